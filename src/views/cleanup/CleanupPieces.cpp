/*
 * Small shared pieces for the cleanup screens: the Refresh button's label, revealing a path in the
 * file manager through the UI services, the page header's margin box, a centred loading panel, and
 * a junk rule's title line. Each builder returns a new widget, owned by its parent or by the
 * layout it is later added to.
 */
#include "views/cleanup/CleanupPieces.h"

#include <sys/stat.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/components/ActivitySpinner.h"
#include "app/components/RiskBadge.h"
#include "app/components/SymbolView.h"
#include "app/services/UiServices.h"
#include "app/theme/Symbols.h"
#include "app/UiText.h"
#include "app/theme/Theme.h"
#include "model/JunkRule.h"

namespace tolvex {

namespace {}  // namespace

// Translated in the "CleanupPieces" context, with the clockwise-arrow symbol.
void refreshButtonLabel(QAbstractButton* button) {
  //: Button (verb): look for junk again.
  labelWithSymbol(button, QCoreApplication::translate("CleanupPieces", "Refresh"), QStringLiteral("arrow.clockwise"));
}

void revealPathInFileManager(const std::string& path) {
  // The row may outlive its file (removed by hand, or by another screen); then the click does nothing.
  struct stat st {};
  // `lstat` checks the entry itself, so a symbolic link is still revealed when its target is gone.
  // An empty path is skipped.
  if (path.empty() || lstat(path.c_str(), &st) != 0) return;
  auto& services = UiServices::shared();
  // Without a reveal service set, nothing happens.
  if (services.revealInFileManager) services.revealInFileManager(path);
}

QIcon searchSymbolImage(int px) { return Symbols::icon(QStringLiteral("magnifyingglass"), px); }

QWidget* pageHeaderBox(QWidget* header) {
  auto* box = new QWidget;
  auto* margins = new QVBoxLayout(box);
  // 24 px at the left, top and right, and none at the bottom, so the header sits close to what
  // follows.
  margins->setContentsMargins(24, 24, 24, 0);
  margins->addWidget(header);
  return box;
}

QWidget* loadingPanel(const QString& text, const char* objectName) {
  auto* panel = new QWidget;
  panel->setObjectName(QLatin1String(objectName));
  auto* column = new QVBoxLayout(panel);
  // Equal stretches above and below centre the spinner and the text vertically.
  column->addStretch(1);
  column->addWidget(new ActivitySpinner(24, panel), 0, Qt::AlignHCenter);
  auto* label = new QLabel(text, panel);
  Theme::setForeground(label, Tone::secondary);
  column->addWidget(label, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return panel;
}

QString ruleRemovalText(const JunkRule& rule) {
  //: How a cleaned item was removed (caption).
  return rule.removal == Removal::trash ? QCoreApplication::translate("CleanupPieces", "Moved to Trash")
                                        //: How a cleaned item was removed (caption).
                                        : QCoreApplication::translate("CleanupPieces", "Deleted immediately");
}

QWidget* ruleTitleLine(const JunkRule& rule, QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("ruleTitleLine"));
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);

  // The rule's title goes through `coreText` with the "JunkRule" context before it is shown.
  auto* title = new QLabel(coreText("JunkRule", rule.title), line);
  title->setObjectName(QStringLiteral("ruleTitle"));
  Theme::setTextStyle(title, TextStyle::body, QFont::Medium);
  row->addWidget(title);

  row->addWidget(new RiskBadge(rule.risk, false, line));

  auto* removal = new QLabel(ruleRemovalText(rule), line);
  removal->setObjectName(QStringLiteral("ruleRemoval"));
  Theme::setTextStyle(removal, TextStyle::caption2);
  Theme::setForeground(removal, Tone::secondary);
  row->addWidget(removal);
  // The trailing stretch keeps the title, the badge and the caption together at the left.
  row->addStretch(1);
  return line;
}

}  // namespace tolvex
