#pragma once
// Small pieces the cleanup and system screens share. They hold no state of their own.
#include <QIcon>
#include <QString>
#include <string>

class QAbstractButton;
class QWidget;

namespace tolvex {

struct JunkRule;

// "Refresh" with the "arrow.clockwise" symbol, on a refresh button.
void refreshButtonLabel(QAbstractButton* button);

// Shows the item in the file manager. A path that no longer exists shows nothing and reports nothing.
void revealPathInFileManager(const std::string& path);

// The "magnifyingglass" symbol, the icon of the "Show in Files" row buttons.
QIcon searchSymbolImage(int px = 14);

// A page header in its box, 24 points in from the page's sides and top.
QWidget* pageHeaderBox(QWidget* header);

// What a screen shows while its list is read: a spinner over a line of secondary text, in the middle.
// `objectName` names the panel, so that tests find it.
QWidget* loadingPanel(const QString& text, const char* objectName);

// The title line of a junk rule: its title (body, medium), its risk badge, and how it removes
// ("Moved to Trash" / "Deleted immediately", caption2, tertiary).
QWidget* ruleTitleLine(const JunkRule& rule, QWidget* parent = nullptr);
// The removal text of that line.
QString ruleRemovalText(const JunkRule& rule);

}  // namespace tolvex
