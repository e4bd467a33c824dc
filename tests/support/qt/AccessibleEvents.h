#pragma once
// What a screen reader would be told: while an AccessibleEvents lives, accessibility is on and every
// event Qt sends to assistive technologies is recorded (its type, the object, and the name and
// description of what it is about at that moment); both are put back as it goes.
#include <QAccessible>
#include <QObject>
#include <QString>
#include <vector>

namespace tolvex::test {

struct AccessibleEvent {
  QAccessible::Event type;
  QObject* object;
  int child;  // the child of the object's interface it is about, or -1 for the object itself
  QString name, description;
};

class AccessibleEvents {
 public:
  AccessibleEvents() : wasActive_(QAccessible::isActive()) {
    seen().clear();
    previous_ = QAccessible::installUpdateHandler(&record);
    QAccessible::setActive(true);
  }
  ~AccessibleEvents() {
    QAccessible::installUpdateHandler(previous_);
    QAccessible::setActive(wasActive_);
  }
  AccessibleEvents(const AccessibleEvents&) = delete;
  AccessibleEvents& operator=(const AccessibleEvents&) = delete;

  // The events of `type` (about `object`, when given; about one of its children, with `children`)
  // recorded since the start or the last `clear`.
  std::vector<AccessibleEvent> of(QAccessible::Event type, const QObject* object = nullptr,
                                  bool children = false) const {
    std::vector<AccessibleEvent> found;
    for (const AccessibleEvent& e : seen())
      if (e.type == type && (!object || e.object == object) && (!children || e.child >= 0)) found.push_back(e);
    return found;
  }
  void clear() { seen().clear(); }

 private:
  static std::vector<AccessibleEvent>& seen() {
    static std::vector<AccessibleEvent> events;
    return events;
  }
  static void record(QAccessibleEvent* event) {
    QAccessibleInterface* about = event->accessibleInterface();
    const QString name = about ? about->text(QAccessible::Name) : QString();
    const QString description = about ? about->text(QAccessible::Description) : QString();
    seen().push_back({event->type(), event->object(), event->child(), name, description});
  }

  QAccessible::UpdateHandler previous_ = nullptr;
  bool wasActive_ = false;
};

}  // namespace tolvex::test
