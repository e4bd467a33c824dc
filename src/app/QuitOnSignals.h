#pragma once
#include <QObject>

class QSocketNotifier;

namespace tolvex {

// SIGTERM and SIGINT (a session ending, Ctrl+C in a terminal) end the program as a quit from its menu
// does: the event loop returns, and the writes still waiting reach their files. The handler only
// writes a byte to a pipe; the event loop reads it and quits. One at a time per process.
class QuitOnSignals : public QObject {
  Q_OBJECT

 public:
  explicit QuitOnSignals(QObject* parent = nullptr);
  // The signals get their default action back.
  ~QuitOnSignals() override;

 signals:
  // Just before the application is asked to quit.
  void quitting(int signal);

 private:
  void readSignal();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tolvex
