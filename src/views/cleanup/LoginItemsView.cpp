/*
 * Builds the Login Items screen: a page header with a settings button and a refresh button, a
 * message line for removal outcomes, a loading panel, and a card that holds the launch item list.
 * Items are read and removed through a pair of loader functions run on BackgroundWork objects; the
 * view only places their results on screen. A removal shows its outcome in the message line and
 * then reloads the list. syncLoading runs whenever loading starts or ends, and keeps the refresh
 * button, the loading panel and the card in step.
 */
#include "views/cleanup/LoginItemsView.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/BackgroundWork.h"
#include "app/ObjectNames.h"
#include "app/components/ActivitySpinner.h"
#include "app/components/Card.h"
#include "app/components/PageHeader.h"
#include "app/components/SymbolView.h"
#include "app/services/FileReveal.h"
#include "app/services/UiServices.h"
#include "views/cleanup/CleanupPieces.h"
#include "views/cleanup/LaunchItemList.h"
#include "views/cleanup/logic/LoginItemsContent.h"

namespace tolvex {

namespace {
constexpr int kMargin = 24;
}  // namespace

// The given clock replaces the context's own only when it is set.
LoginItemsLoaders LoginItemsLoaders::standard(const Places& places, std::function<double()> clock) {
  LaunchItemContext context = LaunchItemContext::forPlaces(places);
  if (clock) context.clock = std::move(clock);
  return forContext(std::move(context));
}

LoginItemsLoaders LoginItemsLoaders::forContext(LaunchItemContext context) {
  // Both loaders share one immutable context through a shared_ptr captured by value, so the
  // closures keep it alive on their own.
  auto shared = std::make_shared<const LaunchItemContext>(std::move(context));
  return {[shared] { return loadLaunchItems(*shared); },
          [shared](const LaunchItem& item) { return performLaunchItemRemoval(item, *shared); }};
}

// The default loaders come from the places and clock of the app state's environment.
LoginItemsView::LoginItemsView(AppState& state, QWidget* parent)
    : LoginItemsView(state, LoginItemsLoaders::standard(state.environment().places, state.environment().clock),
                     parent) {}

LoginItemsView::LoginItemsView(AppState& state, LoginItemsLoaders loaders, QWidget* parent)
    : Screen(state, parent),
      loaders_(std::move(loaders)),
      record_(state.removalRecorder()),
      loads_(new BackgroundWork(this, BackgroundWork::Deliver::newest, BackgroundWork::screensPool())),
      removals_(new BackgroundWork(this, BackgroundWork::Deliver::every, BackgroundWork::screensPool())) {
  setObjectName(QLatin1String(names::loginItemsView));
  QVBoxLayout* page = ambientPage();
  page->setSpacing(14);
  QWidget* host = page->parentWidget();

  page->addWidget(buildHeader());

  messageLabel_ = new SymbolLabel(QString(), QStringLiteral("info.circle"), host);
  messageLabel_->setObjectName(QLatin1String(names::loginItemsMessage));
  messageLabel_->setTextStyle(TextStyle::callout);
  messageLabel_->label()->setWordWrap(true);
  // Plain text, so characters in item names or system messages are shown as they are and never
  // read as markup.
  messageLabel_->label()->setTextFormat(Qt::PlainText);
  // The message can be selected with the mouse.
  messageLabel_->label()->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Theme::setForeground(messageLabel_, Tone::secondary);
  messageLabel_->setContentsMargins(kMargin, 0, kMargin, 0);
  // Hidden until the first removal reports an outcome.
  messageLabel_->hide();
  page->addWidget(messageLabel_);

  loadingPanel_ = buildLoadingPanel();
  // The loading panel and the card both take stretch 1; syncLoading shows exactly one of them.
  page->addWidget(loadingPanel_, 1);

  card_ = new Card(6, host);
  card_->setObjectName(QLatin1String(names::loginItemsCard));
  list_ = new LaunchItemList(card_);
  card_->body()->addWidget(list_);
  auto* cardRow = new QHBoxLayout;
  cardRow->setContentsMargins(kMargin, 0, kMargin, kMargin);
  cardRow->addWidget(card_);
  page->addLayout(cardRow, 1);

  connect(list_, &LaunchItemList::revealRequested, this,
          [](const std::string& path) { revealPathInFileManager(path); });
  connect(list_, &LaunchItemList::removeRequested, this, [this](const LaunchItem& item) { remove(item); });
  connect(loads_, &BackgroundWork::idle, this, &LoginItemsView::syncLoading);  // a load overtaken ended
  // Sets the initial state before anything has loaded: no items and no load running, so the card
  // is shown.
  syncLoading();
}

QWidget* LoginItemsView::buildHeader() {
  auto* header = new PageHeader(tr("Login Items"),
                                tr("Programs and services that start with your computer. Removing one stops it "
                                   "from starting; the app itself stays installed."),
                                this);
  header->setContentsMargins(kMargin, kMargin, kMargin, 0);

  auto* settings = new QPushButton(tr("Open Login Items Settings"), header);
  settings->setObjectName(QLatin1String(names::loginItemsSettings));
  settings->setAutoDefault(false);
  // Does nothing when no openLoginItemsSettings service is set.
  connect(settings, &QPushButton::clicked, this, [this] {
    // The autostart folder in Files (the desktop's default handler for a folder may be some other
    // program), else the desktop's own settings of what starts at login.
    if (auto& open = UiServices::shared().openLoginItemsSettings)
      open(loginItemsFolder(state().environment().places.configHome));
  });
  header->addTrailing(settings);

  refresh_ = new QPushButton(header);
  refresh_->setObjectName(QLatin1String(names::loginItemsRefresh));
  refresh_->setAutoDefault(false);
  refreshButtonLabel(refresh_);
  // A refresh goes through load, which ignores it while a load is running.
  connect(refresh_, &QPushButton::clicked, this, &LoginItemsView::load);
  header->addTrailing(refresh_);
  return header;
}

QWidget* LoginItemsView::buildLoadingPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QLatin1String(names::loginItemsLoading));
  auto* column = new QVBoxLayout(panel);
  column->addStretch(1);
  auto* spinner = new ActivitySpinner(20, panel);
  column->addWidget(spinner, 0, Qt::AlignHCenter);
  //: Progress text.
  auto* text = new QLabel(tr("Reading login items\u2026"), panel);
  text->setFont(Theme::font(TextStyle::body));
  Theme::setForeground(text, Tone::secondary);
  column->addWidget(text, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return panel;
}

// The items live in the list's model, so this is empty until the first load delivers.
const std::vector<LaunchItem>& LoginItemsView::items() const { return list_->itemModel()->items(); }

const std::optional<std::string>& LoginItemsView::selection() const { return list_->selectedPath(); }

void LoginItemsView::refresh() {
  // Nothing of the store is shown here.
}

// Only show events that are not spontaneous, that is not sent by the window system, can start the
// first read.
void LoginItemsView::showEvent(QShowEvent* event) {
  Screen::showEvent(event);
  // A screen shown again with its items still loaded does not read them again.
  if (!event->spontaneous() && items().empty() && !loading()) reload();
}

// The guarded entry for the refresh button; reload itself starts a read even while one is running,
// as after a removal.
void LoginItemsView::load() {
  if (loading()) return;
  reload();
}

bool LoginItemsView::loading() const { return loads_->busy(); }

void LoginItemsView::reload() {
  // The loader is copied into the closure, so the background task never reads the view's members.
  auto loadItems = loaders_.load;
  // An unset loader gives an empty list; the result is handed to the list, the loading state is
  // synced and itemsChanged is emitted.
  loads_->run<std::vector<LaunchItem>>([loadItems] { return loadItems ? loadItems() : std::vector<LaunchItem>(); },
                                       [this](std::vector<LaunchItem>& items) {
                                         list_->setItems(std::move(items));
                                         syncLoading();
                                         emit itemsChanged();
                                       });
  // Synced right after starting, so the refresh button is disabled at once.
  syncLoading();
}

void LoginItemsView::remove(const LaunchItem& item) {
  // Copied for the same reason as in reload; the item and recorder are captured by value too.
  auto removeItem = loaders_.remove;
  removals_->run<LaunchItemRemoval>(
      [removeItem, item, record = record_]() -> LaunchItemRemoval {
        // Without a way to remove, nothing was removed: never report success.
        if (!removeItem) return {std::string(kCouldNotRemoveMessage), std::nullopt};
        LaunchItemRemoval outcome = removeItem(item);
        // Recorded from here, so that the record is kept even if the screen is left meanwhile.
        if (outcome.trashed && record) record({*outcome.trashed});
        return outcome;
      },
      [this, item](LaunchItemRemoval& outcome) {
        // The outcome text is kept in message_ as well as shown in the label.
        message_ = launchItemRemovalOutcome(item, outcome);
        messageLabel_->setText(*message_);
        // What the system itself said stays within reach, for whoever helps the user further.
        messageLabel_->setToolTip(launchItemRemovalDetail(outcome));
        messageLabel_->setAccessibleDescription(launchItemRemovalDetail(outcome));
        messageLabel_->show();
        emit messageChanged();
        // Reloading drops the removed item from the list; the selection comes back by path if the
        // item is still listed.
        reload();
      });
}

void LoginItemsView::syncLoading() {
  refresh_->setEnabled(!loading());
  // The panel shows only while loading with no items yet, so a refresh over a loaded list keeps
  // the list on screen.
  const bool waiting = loading() && items().empty();
  loadingPanel_->setVisible(waiting);
  card_->setVisible(!waiting);
}

}  // namespace tolvex
