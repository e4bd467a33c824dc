#pragma once
// Texts the core composes itself (a count with its noun, a date's words), in the user's language.
// The core has no catalogue: the program installs the screens' lookup once at start
// (app/Translations.cpp), and until then, or without one, the texts are English.
#include <cstdint>
#include <string>

#include "platform/Translatable.h"

namespace tolvex {

// Looks up `text`, marked under `context`; with a count, `text` is the plural English form ("%Ln
// files") and the lookup gives the form the count asks for, or none when no catalogue has one.
using TextLookup = bool (*)(const char* context, const char* text, const int64_t* count, std::string& out);
void setTextLookup(TextLookup lookup);

// `text` (marked under `context`) in the user's language.
std::string localText(const char* context, const char* text);

// A text with a number: `many` ("%Ln files", marked with TOLVEX_TR_N_NOOP under `context`) in the
// user's language, with the form `count` asks for; English's own is `one` for 1 and `many` otherwise.
// "%Ln" stands for `shownCount`, the count as the user's locale writes it (groupedNumber).
std::string countedLocalText(const char* context, const char* one, const char* many, int64_t count,
                             const std::string& shownCount);

// `text` with "%1" replaced by `argument` (and "%2" by `second`), in one pass: markers inside the
// arguments are left as they are.
std::string fillIn(std::string text, const std::string& argument, const std::string& second = {});

}  // namespace tolvex
