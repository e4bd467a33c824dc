#include "app/components/EmptyNote.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ObjectNames.h"
#include "app/components/SymbolView.h"
#include "app/theme/Theme.h"

namespace tolvex {

namespace {
// The message's measure: lines a reader takes in at a glance, widened with the desktop's font.
constexpr int kEmptyNoteMeasure = 420;
constexpr int kEmptyNoteSymbol = 36;
}  // namespace

EmptyNote::EmptyNote(const QString& symbol, QWidget* parent) : QWidget(parent) {
  setObjectName(QLatin1String(names::emptyNote));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(Theme::scaled(16), Theme::scaled(16), Theme::scaled(16), Theme::scaled(16));
  column->setSpacing(Theme::scaled(8));
  column->addStretch(1);
  symbol_ = new SymbolView(symbol, Theme::scaled(kEmptyNoteSymbol), this);
  Theme::setForeground(symbol_, Tone::tertiary);
  column->addWidget(symbol_, 0, Qt::AlignHCenter);
  title_ = new QLabel(this);
  title_->setObjectName(QLatin1String(names::emptyNoteTitle));
  Theme::setTextStyle(title_, TextStyle::title3, QFont::DemiBold);
  title_->setWordWrap(true);
  title_->setAlignment(Qt::AlignHCenter);
  column->addWidget(title_);
  message_ = new QLabel(this);
  message_->setObjectName(QLatin1String(names::emptyNoteMessage));
  message_->setFont(Theme::font(TextStyle::body));
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignHCenter);
  Theme::setForeground(message_, Tone::secondary);
  column->addWidget(message_);
  column->addStretch(1);
}

EmptyNote* EmptyNote::over(QAbstractScrollArea* list, const QString& symbol) {
  auto* note = new EmptyNote(symbol, list->viewport());
  // The list keeps its clicks and its menu; the note is only read.
  note->setAttribute(Qt::WA_TransparentForMouseEvents);
  note->setGeometry(list->viewport()->rect());
  list->viewport()->installEventFilter(note);
  note->hide();
  return note;
}

bool EmptyNote::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == parent()) setGeometry(static_cast<QWidget*>(watched)->rect());
  return QWidget::eventFilter(watched, event);
}

void EmptyNote::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitSymbol();
}

void EmptyNote::fitSymbol() {
  // The texts take the middle of the width, no wider than the measure; they wrap in it.
  auto* column = static_cast<QVBoxLayout*>(layout());
  const int edge = Theme::scaled(16);
  const int side = std::max(edge, (width() - Theme::scaled(kEmptyNoteMeasure)) / 2);
  column->setContentsMargins(side, edge, side, edge);
  // In a short list (a small window, a large font) the words matter more than the picture: the
  // symbol gives way first, so the title and the message keep every line.
  const QMargins m = column->contentsMargins();
  const int measure = std::max(1, width() - m.left() - m.right());
  const int words = title_->heightForWidth(measure) + column->spacing() +
                    (message_->text().isEmpty() ? 0 : message_->heightForWidth(measure));
  const int withSymbol = words + symbol_->sizeHint().height() + column->spacing() + m.top() + m.bottom();
  symbol_->setVisible(withSymbol <= height());
}

void EmptyNote::setTexts(const QString& title, const QString& message) {
  title_->setText(title);
  message_->setText(message);
  message_->setVisible(!message.isEmpty());
  setAccessibleName(title);
  setAccessibleDescription(message);
  fitSymbol();
}

QString EmptyNote::title() const { return title_->text(); }
QString EmptyNote::message() const { return message_->text(); }

}  // namespace tolvex
