/*
 * Lays out a screen header: a column with the title over the subtitle, and a box holding the
 * trailing row of controls, both handed to `BesideOrUnder`. The trailing row's top margin is the
 * only thing that aligns it with the title. `alignTrailing` recomputes that margin after
 * construction, after each added control, and after font or style changes, since each of these can
 * change either height.
 */
#include "app/components/PageHeader.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ObjectNames.h"
#include "app/components/BesideOrUnder.h"
#include "app/theme/Theme.h"

namespace tolvex {

PageHeader::PageHeader(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(title, this)),
      subtitle_(new QLabel(subtitle, this)),
      trailingBox_(new QWidget(this)),
      trailing_(new QHBoxLayout(trailingBox_)) {
  setObjectName(QLatin1String(names::pageHeader));
  title_->setObjectName(QLatin1String(names::pageHeaderTitle));
  subtitle_->setObjectName(QLatin1String(names::pageHeaderSubtitle));
  title_->setFont(Theme::systemFont(26, QFont::Bold));
  // Plain text, so a title containing markup is shown literally.
  title_->setTextFormat(Qt::PlainText);
  subtitle_->setFont(Theme::font(TextStyle::body));
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setWordWrap(true);
  Theme::setForeground(subtitle_, Tone::secondary);
  // A hidden empty subtitle leaves no spacing gap under the title.
  subtitle_->setVisible(!subtitle.isEmpty());

  auto* texts = new QWidget(this);
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(title_);
  column->addWidget(subtitle_);

  trailing_->setContentsMargins(0, 0, 0, 0);
  trailing_->setSpacing(8);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // The trailing controls go under the title where the window is too narrow for both on one line.
  row->addWidget(new BesideOrUnder({texts, 1, {}, {}}, {trailingBox_, 0, Qt::AlignTop, Qt::AlignLeading}, 16, this));
  // Vertically the header stays at most its size hint, never taking spare height.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  alignTrailing();
}

QString PageHeader::title() const { return title_->text(); }
QString PageHeader::subtitle() const { return subtitle_->text(); }
void PageHeader::setSubtitle(const QString& subtitle) {
  subtitle_->setText(subtitle);
  // Visibility follows the text, as in the constructor.
  subtitle_->setVisible(!subtitle.isEmpty());
}

void PageHeader::addTrailing(QWidget* widget) {
  trailing_->addWidget(widget, 0, Qt::AlignVCenter);
  alignTrailing();
}

void PageHeader::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) alignTrailing();
}

void PageHeader::alignTrailing() {
  // Centre the trailing controls on the title's line: for the usual single-line controls this is
  // within a pixel or two of sharing the title's baseline.
  const int titleLine = title_->sizeHint().height();
  const int controls = trailingBox_->sizeHint().height() - trailing_->contentsMargins().top();
  // Clamped at 0 when the controls are taller than the title line.
  const int top = std::max(0, (titleLine - controls) / 2);
  // Set only on a change, so an unchanged margin triggers no relayout.
  if (trailing_->contentsMargins().top() != top) trailing_->setContentsMargins(0, top, 0, 0);
}

}  // namespace tolvex
