#pragma once
// Numbers, byte counts and platform words as the interface writes them into its texts.
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "model/Formatting.h"
#include "platform/PlatformWords.h"

namespace tolvex {

// A count grouped in the user's locale ("1,234").
inline QString countText(int64_t n) { return QLocale().toString(static_cast<qlonglong>(n)); }

// The number a text with plural forms is given (`tr("%Ln files", nullptr, pluralCount(n))`): the
// catalogue of the user's language picks the form, English's gives "1 file", "2 files", "0 files", and
// %Ln groups the digits in the user's locale.
template <typename Count>
inline int pluralCount(Count n) {
  return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(n), 0, std::numeric_limits<int>::max()));
}

// A text the core marked under `context` (platform/Translatable.h), in the user's language.
inline QString coreText(const char* context, const std::string& text) {
  return QCoreApplication::translate(context, text.c_str());
}

// A reason the core gives (a safety verdict's, a failure's, a junk rule's explanation, which is also the
// verdict of what the rule holds), in the user's language: every reason is filed under the one context
// "Reason", so each text has one translation wherever it is shown. One no catalogue knows is shown as
// it is (a reason the core filled in is already in the user's language). A clean that left an item for
// review says so before the item's own reason, and each part is translated.
QString reasonText(const std::string& reason);

// A name shown on a button as it stands: Qt takes a single "&" in a button's text for a mnemonic
// (dropped from the text a screen reader reads, and an Alt key grabbed), so each is doubled.
inline QString literalButtonText(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }
// What a button given such a text shows, for the buttons that draw their own text.
inline QString shownButtonText(QString text) { return text.replace(QLatin1String("&&"), QLatin1String("&")); }

// A byte count through the shared formatter, a negative count shown as 0.
inline QString bytesText(int64_t bytes) { return QString::fromStdString(formatBytes(std::max<int64_t>(bytes, 0))); }

// "N selected": how many rows a selection holds.
inline QString selectedText(int count) {
  //: %Ln is the number of selected rows.
  return QCoreApplication::translate("tolvex::SelectionBar", "%Ln selected", nullptr, pluralCount(count));
}

// "Show in Files": the action that shows an item in the desktop's file manager.
inline QString showInFileManagerText() { return QCoreApplication::translate("UiText", words::kShowInFileManager); }

}  // namespace tolvex
