#pragma once
// Numbers, byte counts and platform words as the interface writes them into its texts.
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "model/Formatting.h"
#include "platform/PlatformWords.h"

namespace tolvex {

// A count grouped in the user's locale ("1,234").
inline QString countText(int64_t n) { return QLocale().toString(static_cast<qlonglong>(n)); }

// A count with its noun as English writes it: "1 folder", "2 folders", "0 folders".
inline QString counted(int64_t n, const QString& one, const QString& many) {
  return countText(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

// A name shown on a button as it stands: Qt takes a single "&" in a button's text for a mnemonic
// (dropped from the text a screen reader reads, and an Alt key grabbed), so each is doubled.
inline QString literalButtonText(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }
// What a button given such a text shows, for the buttons that draw their own text.
inline QString shownButtonText(QString text) { return text.replace(QLatin1String("&&"), QLatin1String("&")); }

// A byte count through the shared formatter, a negative count shown as 0.
inline QString bytesText(int64_t bytes) { return QString::fromStdString(formatBytes(std::max<int64_t>(bytes, 0))); }

// "N selected": how many rows a selection holds.
inline QString selectedText(int count) {
  return QCoreApplication::translate("SelectionBar", "%1 selected").arg(QLocale().toString(count));
}

// "Show in Files": the action that shows an item in the desktop's file manager.
inline QString showInFileManagerText() { return QCoreApplication::translate("UiText", words::kShowInFileManager); }

}  // namespace tolvex
