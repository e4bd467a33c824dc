/*
 * Shows one screen at a time, for the section that AppState holds, inside a scroll area that fills
 * the widget. Screens come from a factory, makeScreen unless setFactory swaps it, and every switch
 * builds a new screen while the old one is hidden, taken out of the scroll area and deleted later.
 * A section change always rebuilds the screen, even for the same section. A scan change rebuilds
 * only the overview, and only when the scan's revision differs from the one last seen.
 */
#include "shell/SectionRouter.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/components/ScrollStyle.h"
#include "app/screen/PendingScreen.h"
#include "views/analysis/ExplorerView.h"
#include "views/analysis/LargeFilesView.h"
#include "views/analysis/OverviewView.h"
#include "views/analysis/TrendsView.h"
#include "views/analysis/TypesView.h"
#include "views/cleanup/AppLeftoversView.h"
#include "views/cleanup/ApplicationsView.h"
#include "views/cleanup/CloudView.h"
#include "views/cleanup/DeveloperView.h"
#include "views/cleanup/DuplicatesView.h"
#include "views/cleanup/HistoryView.h"
#include "views/cleanup/JunkView.h"
#include "views/cleanup/LoginItemsView.h"
#include "views/cleanup/QuickCleanView.h"
#include "views/cleanup/SystemDataView.h"

namespace tolvex {

// section_ and revision_ start from the state, so a scanChanged that carries the same revision
// does nothing.
SectionRouter::SectionRouter(AppState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      factory_(&SectionRouter::makeScreen),
      layout_(new QVBoxLayout(this)),
      section_(state.section()),
      revision_(state.revision()) {
  setObjectName(names::sectionRouter);
  layout_->setContentsMargins(0, 0, 0, 0);
  // A screen fills the area; where the area is smaller than the screen can be (a small screen, a
  // large scale or font) it keeps its size and scrolls, rather than being squeezed or cut.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QLatin1String(names::sectionScroll));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The screen is stretched to the viewport but never below its minimum size; past that the area
  // scrolls.
  scroll_->setWidgetResizable(true);
  scroll_->setFocusPolicy(Qt::NoFocus);  // the screen's own controls take the keyboard
  // With no fill of its own, the viewport lets the router's background show through.
  scroll_->viewport()->setAutoFillBackground(false);
  styleThinScrollBar(scroll_);
  layout_->addWidget(scroll_);
  connect(&state_, &AppState::sectionChanged, this, [this] { show(state_.section()); });
  // Screens other than the overview keep their contents when a new scan arrives.
  connect(&state_, &AppState::scanChanged, this, [this] {
    if (state_.revision() == revision_) return;
    revision_ = state_.revision();
    if (section_ == AppSection::overview) show(section_);
  });
  show(section_);
}

// The new factory takes effect at once: the current section is built again with it.
void SectionRouter::setFactory(Factory factory) {
  factory_ = std::move(factory);
  show(section_);
}

void SectionRouter::show(AppSection section) {
  section_ = section;
  if (current_) {
    current_->hide();
    // takeWidget first, so setting the next screen does not make the scroll area delete the old
    // one itself. Reparenting keeps it under the router, hidden, until deleteLater removes it;
    // deleteLater means a switch started from inside the old screen's own handlers does not
    // destroy it while they still run.
    scroll_->takeWidget();
    current_->setParent(this);  // hidden until it is deleted
    current_->deleteLater();
  }
  current_ = factory_(section, state_);
  current_->setProperty("section", rawValue(section));
  scroll_->setWidget(current_);
  current_->show();
}

void SectionRouter::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Reapplies the thin scroll bar's style when the palette changes, as was done at construction.
  if (event->type() == QEvent::PaletteChange) styleThinScrollBar(scroll_);
}

QWidget* SectionRouter::makeScreen(AppSection section, AppState& state) {
  // Every section's own screen joins here as it is built; until then its header and the scan prompt.
  switch (section) {
    case AppSection::quickClean: return new QuickCleanView(state);
    case AppSection::overview: return new OverviewView(state);
    case AppSection::explorer: return new ExplorerView(state);
    case AppSection::large: return new LargeFilesView(state);
    case AppSection::types: return new TypesView(state);
    case AppSection::trends: return new TrendsView(state);
    case AppSection::apps: return new ApplicationsView(state);
    case AppSection::leftovers: return new AppLeftoversView(state);
    case AppSection::junk: return new JunkView(state);
    case AppSection::duplicates: return new DuplicatesView(state);
    case AppSection::cloud: return new CloudView(state);
    case AppSection::history: return new HistoryView(state, state.history());
    case AppSection::developer: return new DeveloperView(state);
    case AppSection::loginItems: return new LoginItemsView(state);
    case AppSection::systemData: return new SystemDataView(state);
    // Every section not listed above gets the PendingScreen.
    default: return new PendingScreen(state, section);
  }
}

}  // namespace tolvex
