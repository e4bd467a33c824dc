/*
 * Shows the largest folders of the current scan, as picked by BiggestFolders, in a card. The
 * constructor lays out a title, a column widget that holds the rows, and an empty note that starts
 * hidden. refresh picks the folders again, compares each one's serial and size with the list shown
 * last, and calls rebuild only on the first call or when something differs. rebuild replaces every
 * row, and each row's bar is scaled against the first folder's size. Clicking a row opens its
 * folder in the Explorer, but only while a scan exists and the node is not gone.
 */
#include "views/analysis/BiggestFoldersCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/ElidedLabel.h"
#include "app/components/EmptyNote.h"
#include "app/components/FileIcon.h"
#include "app/components/RowButton.h"
#include "app/components/SizeCell.h"
#include "app/theme/Theme.h"
#include "model/DisplayPath.h"
#include "model/Formatting.h"
#include "views/analysis/ExplorerNavigation.h"
#include "views/analysis/RowDivider.h"
#include "views/analysis/logic/BiggestFolders.h"

namespace tolvex {
BiggestFoldersCard::BiggestFoldersCard(AppState& state, QWidget* parent) : Card(18, parent), state_(state) {
  setObjectName(QLatin1String(names::biggestFolders));
  body()->setSpacing(12);
  //: Card title (noun phrase).
  auto* title = new QLabel(tr("Largest folders"), this);
  title->setFont(Theme::font(TextStyle::headline));
  body()->addWidget(title);
  list_ = new QWidget(this);
  auto* column = new QVBoxLayout(list_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  body()->addWidget(list_);
  empty_ = new EmptyNote(QStringLiteral("folder"), this);
  // The threshold and the depth are those of the list (BiggestFolders), so the words stay true.
  //: %1 is a size.
  empty_->setTexts(tr("No folder over %1 to list").arg(bytesText(BiggestFolders::kMinimumSize)),
                   //: %1 is a size; %n the number of folder levels below the scanned folder.
                   tr("Folders are listed here when they hold more than %1 and lie at least %n levels inside "
                      "what was scanned. Open Explorer to see every folder of this scan.",
                      nullptr, BiggestFolders::kMinimumDepth)
                       .arg(bytesText(BiggestFolders::kMinimumSize)));
  empty_->hide();
  body()->addWidget(empty_);
  body()->addStretch(1);
}

void BiggestFoldersCard::refresh() {
  const std::optional<ScanResult>& scan = state_.scan();
  const std::vector<FileNode*> folders = BiggestFolders::folders(scan ? scan->root : nullptr);
  std::vector<Shown> shown;
  // The fingerprint of a folder is its serial and its size. A change of order, of membership or of
  // any size therefore causes a rebuild, while a change that keeps both values does not.
  for (FileNode* folder : folders) shown.push_back({folder->serial, get(folder->size)});
  // built_ makes the first call build even when no folder is picked, since an empty result equals
  // the default empty shown_.
  if (built_ && shown == shown_) return;
  built_ = true;
  shown_ = std::move(shown);
  rebuild(folders);
  // The note appears only when a scan exists and it yields no folders; without a scan the note
  // stays hidden.
  empty_->setVisible(scan && folders.empty());
}

void BiggestFoldersCard::rebuild(const std::vector<FileNode*>& folders) {
  auto* column = static_cast<QVBoxLayout*>(list_->layout());
  removeRows(column);
  rows_.clear();
  // The first folder sets the bar scale, so its bar is full. For example, with 800 MB first, a 200
  // MB folder gets a fraction of 0.25. The fallback of 1.0 applies only when there are no rows to
  // scale.
  const double largest = folders.empty() ? 1.0 : static_cast<double>(get(folders.front()->size));
  for (FileNode* folder : folders) {
    const std::string path = folder->path();
    const int64_t size = get(folder->size);
    auto* row = new RowButton(list_);
    row->setObjectName(QLatin1String(names::biggestFolderRow));
    row->setText(
        literalButtonText(QString::fromUtf8(folder->name.data(), static_cast<qsizetype>(folder->name.size()))));
    row->setProperty("serial", QVariant::fromValue<qulonglong>(folder->serial));
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new FileIcon(path, 18, row));
    auto* name = new ElidedLabel(row->text(), row);
    name->setFont(Theme::font(TextStyle::body));
    head->addWidget(name, 1);
    // A negative size is shown as zero bytes, but the bar cell below still receives the raw size.
    auto* bytes = new QLabel(QString::fromStdString(formatBytes(std::max<int64_t>(size, 0))), row);
    bytes->setFont(Theme::monospacedDigitFont(TextStyle::body, QFont::DemiBold));
    head->addWidget(bytes);
    lines->addLayout(head);
    auto* where = new ElidedLabel(QString::fromStdString(state_.shownPath(path)), row);
    where->setObjectName(QLatin1String(names::biggestFolderPath));
    where->setElideMode(Qt::ElideMiddle);
    where->setFont(Theme::font(TextStyle::caption));
    Theme::setForeground(where, Tone::secondary);
    lines->addWidget(where);
    auto* cell = new SizeCell(size, static_cast<double>(size) / largest, Theme::colorFor(get(folder->bucket)), row);
    cell->setLabelsHidden(true);  // the size is already in the first line
    lines->addWidget(cell);
    row->passMouseThroughChildren();
    // The row holds the node only for the click: a node of a pruned tree is not opened.
    connect(row, &RowButton::clicked, this, [this, folder] {
      if (state_.scan() && !folder->isGone()) openInExplorer(state_, folder);
    });
    column->addWidget(row);
    // A divider follows every row, the last one included.
    column->addWidget(new RowDivider(list_));
    rows_.push_back(row);
  }
}

}  // namespace tolvex
