#pragma once
// The words texts use for the things of the desktop Tolvex runs on: "computer" ("your computer",
// "this computer"), "Files" (its file manager), "Settings" (its settings app) and "the system" (the
// operating system). Each text spells them out whole, as the catalogues need a text to be one literal
// to translate it; a desktop with other names is a translation of its own.
#include "platform/Translatable.h"

namespace tolvex::words {

//: Menu item and button (verb): show the item in the desktop's file manager.
inline constexpr const char* kShowInFileManager = TOLVEX_TR_NOOP("UiText", "Show in Files");

}  // namespace tolvex::words
