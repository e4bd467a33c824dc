#pragma once
// What an empty list says in its place: a symbol, a title that says what is empty and a message
// that says why, and what to do where there is something to do. Laid over a list's viewport
// (`over`), it follows the viewport's size, lets the clicks through to the list and leaves the
// list's header in place; put in a layout, it is a plain widget.
#include <QWidget>

class QAbstractScrollArea;
class QLabel;

namespace tolvex {

class SymbolView;

// What an empty list says: what is empty, then why and what to do.
struct EmptyTexts {
  QString title;
  QString message;
};

class EmptyNote : public QWidget {
  Q_OBJECT
 public:
  explicit EmptyNote(const QString& symbol, QWidget* parent = nullptr);
  // A note over `list`'s viewport, hidden until it is given texts with `show`.
  static EmptyNote* over(QAbstractScrollArea* list, const QString& symbol);

  void setTexts(const QString& title, const QString& message);
  void setTexts(const EmptyTexts& texts) { setTexts(texts.title, texts.message); }
  QString title() const;
  QString message() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitSymbol();

  SymbolView* symbol_;
  QLabel* title_;
  QLabel* message_;
};

}  // namespace tolvex
