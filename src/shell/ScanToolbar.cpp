/*
 * The constructor builds both faces in one horizontal layout and fixes the widget's height to the
 * tallest face. refresh, driven by AppState's scanningChanged, scanChanged and changed signals,
 * shows one face at a time, fills in the progress lines or sets the button's text and stale style,
 * and notes the steady clock's time when a scan ends. The split button's click handler compares
 * that time with the clock to drop clicks meant for Stop. The menu entries start scans of fixed
 * targets, and Choose Folder goes through UiServices' folder dialog and starts a scan from its
 * callback.
 */
#include "shell/ScanToolbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/ScanTargetInfo.h"
#include "app/components/ActivitySpinner.h"
#include "app/components/ElidedLabel.h"
#include "app/services/UiServices.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "model/Formatting.h"
#include "app/UiText.h"

namespace tolvex {

// %Ln picks the plural form and formats the number for the locale. With 12 files this gives "12
// files · " followed by bytesText of the size.
QString ScanToolbar::progressText(int64_t files, int64_t bytes) {
  //: Scan progress; %1 is a count of files ('12 files'), %2 a size.
  return tr("%1 · %2").arg(tr("%Ln files", nullptr, pluralCount(files)), bytesText(bytes));
}

namespace {
// The split button's look while the scan is older than a day.
QString prominentStyle() {
  // The menu part keeps its own width and is set off by a thin line, as on the plain button.
  return QStringLiteral(
             "QToolButton { background: %1; color: white; border-radius: 6px; padding: 3px 8px;"
             " padding-right: 24px; }"
             "QToolButton::menu-button { width: 18px; border-left: 1px solid rgba(255, 255, 255, 90);"
             " border-top-right-radius: 6px; border-bottom-right-radius: 6px; }")
      .arg(Theme::indigo().name());
}
}  // namespace

// The initialiser order follows the order of the members' declarations, which puts running_ first
// so the widgets parented to it get a real parent; reordering those members would hand them an
// unset pointer.
ScanToolbar::ScanToolbar(AppState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      running_(new QWidget(this)),
      spinner_(new ActivitySpinner(16, running_)),
      counts_(new QLabel(running_)),
      path_(new ElidedLabel(QString(), running_)),
      //: Button (verb): stop the scan.
      stop_(new QPushButton(tr("Stop"), running_)),
      scan_(new QToolButton(this)) {
  setObjectName(names::scanToolbar);
  // A fixed horizontal policy keeps the toolbar at its size hint's width.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 8, 0);  // clear of the window's edge
  layout->setSpacing(8);

  // Running face.
  auto* runningLayout = new QHBoxLayout(running_);
  runningLayout->setContentsMargins(0, 0, 0, 0);
  runningLayout->setSpacing(8);
  spinner_->setObjectName(names::scanSpinner);
  runningLayout->addWidget(spinner_, 0, Qt::AlignVCenter);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(0);
  counts_->setObjectName(names::scanProgressCounts);
  counts_->setFont(Theme::monospacedDigitFont(TextStyle::caption));
  path_->setObjectName(names::scanProgressPath);
  path_->setElideMode(Qt::ElideMiddle);
  path_->setFont(Theme::font(TextStyle::caption2));
  // A fixed width means paths of different lengths never resize the toolbar; middle elision keeps
  // both the start of the path and its last part.
  path_->setFixedWidth(Theme::scaled(260));
  Theme::setForeground(path_, Tone::secondary);
  lines->addWidget(counts_);
  lines->addWidget(path_);
  runningLayout->addLayout(lines);
  stop_->setObjectName(names::scanStopButton);
  stop_->setAutoDefault(false);
  stop_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  runningLayout->addWidget(stop_, 0, Qt::AlignVCenter);
  layout->addWidget(running_);
  connect(stop_, &QPushButton::clicked, &state_, &AppState::cancelScan);

  // Idle face: a split button.
  scan_->setObjectName(names::scanButton);
  // In this mode the button's body emits clicked, while its arrow only opens the menu.
  scan_->setPopupMode(QToolButton::MenuButtonPopup);
  scan_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  scan_->setIcon(Symbols::icon(QStringLiteral("arrow.clockwise"), 16));
  Symbols::tag(scan_, QStringLiteral("arrow.clockwise"));
  auto* menu = new QMenu(scan_);
  menu->setObjectName(names::scanMenu);
  //: Menu item: scan the whole disk. & marks the access key.
  QAction* disk = menu->addAction(tr("Entire &Disk"));
  disk->setObjectName(names::scanMenuDisk);
  //: Menu item: scan the home folder.
  QAction* home = menu->addAction(tr("&Home Folder"));
  home->setObjectName(names::scanMenuHome);
  //: Menu item (verb phrase).
  QAction* folder = menu->addAction(tr("&Choose Folder…"));
  folder->setObjectName(names::scanMenuFolder);
  scan_->setMenu(menu);
  layout->addWidget(scan_);
  // For example, if a scan ended at 100.2 s on the steady clock, a click at 100.5 s is 300 ms late
  // and is dropped, while one at 100.8 s (600 ms) starts the scan. startScan with no argument
  // scans the current target again.
  connect(scan_, &QToolButton::clicked, this, [this] {
    const double now = state_.environment().steadyClock();
    if (stopLeftAt_ && (now - *stopLeftAt_) * 1000 < kLateClickMs) return;  // a click meant for Stop
    state_.startScan();
  });
  connect(disk, &QAction::triggered, this, [this] { state_.startScan(ScanTarget::wholeDisk()); });
  connect(home, &QAction::triggered, this, [this] { state_.startScan(ScanTarget::home()); });
  connect(folder, &QAction::triggered, this, &ScanToolbar::chooseFolder);

  // One height for both faces (the stale look of the split button included), each centred in it.
  layout->setAlignment(running_, Qt::AlignVCenter);
  layout->setAlignment(scan_, Qt::AlignVCenter);
  // Measures the plain button, then the button with the prominent style, and takes the tallest of
  // these and the running face. The style is then cleared, and refresh sets the real property and
  // style afterwards.
  const int idle = scan_->sizeHint().height();
  scan_->setProperty("prominent", true);
  scan_->setStyleSheet(prominentStyle());
  setFixedHeight(std::max({running_->sizeHint().height(), idle, scan_->sizeHint().height()}));
  scan_->setStyleSheet(QString());

  connect(&state_, &AppState::scanningChanged, this, &ScanToolbar::refresh);
  connect(&state_, &AppState::scanChanged, this, &ScanToolbar::refresh);
  connect(&state_, &AppState::changed, this, &ScanToolbar::refresh);
  refresh();
}

void ScanToolbar::refresh() {
  const bool scanning = state_.isScanning();
  // Recorded only when a scan ends; at construction scanning_ is false, so no time is set.
  if (scanning_ && !scanning) stopLeftAt_ = state_.environment().steadyClock();
  scanning_ = scanning;
  running_->setVisible(scanning);
  scan_->setVisible(!scanning);
  //: %1 is what the scan covers ('Entire disk').
  const QString tip = tr("Scan: %1").arg(title(state_.scanTarget()));
  running_->setToolTip(tip);
  scan_->setToolTip(tip);
  if (scanning) {
    const auto& progress = state_.progress();
    counts_->setText(progressText(progress.files, progress.bytes));
    // The path is copied with its explicit length, so it need not end with a null character.
    path_->setText(QString::fromUtf8(progress.currentPath.data(), static_cast<qsizetype>(progress.currentPath.size())));
    return;
  }
  //: Button (verb): scan again.
  scan_->setText(state_.scan() ? tr("Rescan") : tr("Scan"));
  const bool stale = state_.isScanStale();
  scan_->setProperty("prominent", stale);
  scan_->setStyleSheet(stale ? prominentStyle() : QString());
  // A stale scan gets a white icon on the indigo button; otherwise the icon takes the theme's
  // colour.
  scan_->setIcon(Symbols::icon(QStringLiteral("arrow.clockwise"), stale ? ThemeColor(Qt::white) : ThemeColor(), 16));
}

// The dialog opens at the home folder. A cancel reaches the callback as an empty optional, and
// then no scan starts.
void ScanToolbar::chooseFolder() {
  UiServices::shared().chooseFolder(window(), tr("Scan"), state_.environment().places.home,
                                    [this](std::optional<std::string> path) {
                                      if (path) state_.startScan(ScanTarget::folder(*path));
                                    });
}

}  // namespace tolvex
