#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

namespace tolvex {

// One copy of the program per user session. The first copy holds a lock (flock on "Tolvex.lock") and
// listens on a local socket ("Tolvex.socket"), both in `folder`; a copy started while the lock is
// held is the second one: it asks the first to raise its window and leaves. The lock goes with the
// process however it ends, so a crashed first copy never blocks the next start.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // $XDG_RUNTIME_DIR, or our data folder where the session has none.
  static QString defaultFolder();

  explicit SingleInstance(const QString& folder = defaultFolder(), QObject* parent = nullptr);
  ~SingleInstance() override;

  // Whether this is the first copy. A lock that cannot be taken for another reason than a running
  // copy (no folder, no file) lets this one run: failures never stop the application.
  bool isPrimary() const { return primary_; }
  // The second copy: asks the first to raise its window, waiting at most `timeoutMs` for it to listen
  // (it may be starting up). Whether the request was delivered. When the first copy quits meanwhile,
  // this one takes the lock and becomes the first (`isPrimary`).
  bool askPrimaryToRaise(int timeoutMs = 3000);

 signals:
  // A later copy asked for the window.
  void raiseRequested();

 private:
  void listen();
  void readRequests();

  QString lockPath_;
  QString socketPath_;
  int lockFd_ = -1;
  bool primary_ = true;
  QLocalServer* server_ = nullptr;
};

}  // namespace tolvex
