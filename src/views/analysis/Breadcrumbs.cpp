/*
 * Shows AppState's explorer stack as a row of clickable crumbs in a scroll area, between a back
 * button and a button that reveals the current folder in the file manager. goBack and jumpTo each
 * copy the stack, trim it and hand it back through setExplorerStack. refresh reads the stack again
 * and enables back and its Ctrl+[ shortcut only when the stack holds two or more entries. It
 * rebuilds the crumbs only when the list of node serials differs from shown_. The row layout
 * always ends in a stretch, so crumbs and separators are inserted before that last item.
 */
#include "views/analysis/Breadcrumbs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/services/UiServices.h"
#include "app/components/FocusRing.h"
#include "app/components/SymbolView.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "views/analysis/logic/NodeLists.h"
#include "app/UiText.h"

namespace tolvex {
namespace {

// Builds the auto-raised, tab-reachable 16 px icon button used for both back and reveal, drawn in
// a default ThemeColor.
QToolButton* symbolButton(const QString& symbol, const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setIcon(Symbols::icon(symbol, ThemeColor(), 16));
  button->setIconSize(QSize(16, 16));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::TabFocus);
  Symbols::tag(button, symbol);
  return button;
}

}  // namespace

CrumbButton::CrumbButton(const QString& text, bool current, QWidget* parent)
    : QAbstractButton(parent), current_(current) {
  setText(text);
  setObjectName(QLatin1String(names::breadcrumbCrumb));
  setFont(Theme::font(TextStyle::callout, current ? QFont::DemiBold : QFont::Normal));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);  // Tab reaches every crumb; Space jumps there
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CrumbButton::sizeHint() const {
  const QFontMetrics fm(font());
  // The extra 12 and 6 match the 6 px side and 3 px top and bottom insets paintEvent draws the
  // text within, so text 40 px wide gives a crumb 52 px wide.
  return {fm.horizontalAdvance(text()) + 12, fm.height() + 6};
}

void CrumbButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Only the current crumb, the last in the stack, gets a faint rounded fill.
  if (current_) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(shape, Theme::primary(palette(), 0.06));
  }
  painter.setFont(font());
  painter.setPen(current_ ? Theme::primary(palette()) : Theme::secondary(palette()));
  painter.drawText(rect().adjusted(6, 3, -6, -3), Qt::AlignCenter | Qt::TextSingleLine, text());
  if (showsFocusRing(this)) paintFocusRing(&painter, QRectF(rect()), 6, palette());
}

Breadcrumbs::Breadcrumbs(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QLatin1String(names::breadcrumbs));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  // Back points the way the path reads from: right in a right-to-left layout.
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  back_ = symbolButton(rightToLeft ? QStringLiteral("chevron.right") : QStringLiteral("chevron.left"),
                       names::breadcrumbBack, this);
  //: Button tooltip (verb): go back to the previous folder.
  back_->setToolTip(tr("Back"));
  back_->setAccessibleName(back_->toolTip());
  connect(back_, &QToolButton::clicked, this, &Breadcrumbs::goBack);
  layout->addWidget(back_);
  // The shortcut runs the same goBack, and refresh enables it under the same rule as back_.
  shortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), this);
  connect(shortcut_, &QShortcut::activated, this, &Breadcrumbs::goBack);

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->viewport()->setAutoFillBackground(false);
  // row_ has no parent until setWidget below reparents it into the scroll area.
  row_ = new QWidget;
  rowLayout_ = new QHBoxLayout(row_);
  rowLayout_->setContentsMargins(0, 0, 0, 0);
  rowLayout_->setSpacing(2);
  // Added first, this stretch stays the last item and keeps the crumbs packed to the start;
  // refresh relies on it being last when it clears with count() > 1 and inserts at count() - 1.
  rowLayout_->addStretch(1);
  scroll_->setWidget(row_);
  row_->setAutoFillBackground(false);  // the scroll area turns it on; the bar shows what lies behind
  scroll_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The height comes from a throwaway demi-bold crumb, so the bar keeps one height whatever it
  // holds; with both scroll bars off, refresh scrolls it in code.
  scroll_->setFixedHeight(CrumbButton(QStringLiteral("X"), true).sizeHint().height());
  layout->addWidget(scroll_, 1);

  reveal_ = symbolButton(QStringLiteral("arrow.up.forward.app"), names::breadcrumbReveal, this);
  reveal_->setToolTip(showInFileManagerText());
  reveal_->setAccessibleName(reveal_->toolTip());
  connect(reveal_, &QToolButton::clicked, this, [this] {
    const auto& stack = state_.explorerStack();
    // With an empty stack there is nothing to reveal, and refresh hides the button then; the file
    // manager hook is called only if it is set.
    if (stack.empty()) return;
    if (auto& reveal = UiServices::shared().revealInFileManager) reveal(stack.back()->path());
  });
  layout->addWidget(reveal_);
  refresh();
}

// The stretch has no widget and separators are not CrumbButtons, so the cast drops both and the
// crumbs come out in stack order.
std::vector<CrumbButton*> Breadcrumbs::crumbs() const {
  std::vector<CrumbButton*> out;
  for (int i = 0; i < rowLayout_->count(); ++i)
    if (auto* crumb = qobject_cast<CrumbButton*>(rowLayout_->itemAt(i)->widget())) out.push_back(crumb);
  return out;
}

void Breadcrumbs::goBack() {
  auto stack = state_.explorerStack();
  // With fewer than two entries the root stays.
  if (stack.size() < 2) return;
  stack.pop_back();
  state_.setExplorerStack(std::move(stack));
}

void Breadcrumbs::jumpTo(size_t index) {
  auto stack = state_.explorerStack();
  // For a stack of 4, index 1 keeps 2 entries; index 3 (the current folder) or any larger index
  // returns at once.
  if (index + 1 >= stack.size()) return;  // the last crumb leaves the stack as it is
  stack.resize(index + 1);
  state_.setExplorerStack(std::move(stack));
}

void Breadcrumbs::refresh() {
  const auto& stack = state_.explorerStack();
  // These run before the early return below, so they follow every change of stack size.
  back_->setEnabled(stack.size() >= 2);
  shortcut_->setEnabled(stack.size() >= 2);
  reveal_->setVisible(!stack.empty());
  std::vector<uint64_t> serials;
  for (const FileNode* n : stack) serials.push_back(n->serial);
  // Equal serials skip the rebuild only when crumbs are already built; an empty stack always runs
  // through, but adds nothing.
  if (serials == shown_ && rowLayout_->count() > 1) return;
  shown_ = std::move(serials);

  // A crumb may be the one whose click led here: old crumbs go once the click is over.
  while (rowLayout_->count() > 1) {
    QLayoutItem* item = rowLayout_->takeAt(0);
    if (QWidget* widget = item->widget()) {
      // Hidden now so old crumbs vanish at once, since deleteLater frees them only back in the
      // event loop.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  for (size_t i = 0; i < stack.size(); ++i) {
    // Taken before the separator goes in; the crumb is then inserted at the new count() - 1, after
    // its separator.
    const int at = rowLayout_->count() - 1;  // before the trailing stretch
    if (i > 0) {
      const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
      auto* separator = new SymbolView(
          rightToLeft ? QStringLiteral("chevron.compact.left") : QStringLiteral("chevron.compact.right"), 12, row_);
      separator->setObjectName(QLatin1String(names::breadcrumbSeparator));
      Theme::setForeground(separator, Tone::tertiary);
      rowLayout_->insertWidget(at, separator, 0, Qt::AlignVCenter);
      separator->show();
    }
    auto* crumb =
        new CrumbButton(crumbLabel(*stack[i], i, state_.environment().places.home), i + 1 == stack.size(), row_);
    crumb->setProperty("crumbIndex", static_cast<int>(i));
    // i is captured by value, so each crumb jumps to its own depth.
    connect(crumb, &CrumbButton::clicked, this, [this, i] { jumpTo(i); });
    rowLayout_->insertWidget(rowLayout_->count() - 1, crumb, 0, Qt::AlignVCenter);
    crumb->show();
  }
  // Tab goes back button, crumbs from the root, then the reveal button, whenever the crumbs were made.
  QWidget* previous = back_;
  for (CrumbButton* crumb : crumbs()) {
    setTabOrder(previous, crumb);
    previous = crumb;
  }
  setTabOrder(previous, reveal_);
  // Keep the current folder in view once the row has its new width.
  QTimer::singleShot(0, scroll_, [bar = QPointer<QScrollBar>(scroll_->horizontalScrollBar())] {
    if (bar) bar->setValue(bar->maximum());
  });
}

}  // namespace tolvex
