#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include "app/LaunchRequest.h"

class QLocalServer;

namespace tolvex {

// One copy of the program per user. The first copy holds an advisory lock (flock) on the app's own
// data folder, the place every copy of this user shares, however it was started (with or without a
// session's runtime folder, under su or sudo -u), and listens on a local socket ("Tolvex.socket"); a
// copy started while the lock is held is a second one: it asks the first to raise its window and
// leaves. The lock goes with the process however it ends, so a crashed first copy never blocks the next
// start.
//
// The socket lives in the session's runtime folder only when that is a folder of this user's closed
// to everyone else (mode 0700), else in the data folder: a folder others may write to could hold their
// socket under our name. When something that is not our socket stands at that name (a folder, a file
// of the user's), the first copy avoids it and listens in the data folder, where later copies look
// next. A request goes only to a copy run by this user, and only a socket of ours is ever removed.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // $XDG_RUNTIME_DIR when it is ours and private, else the data folder.
  static QString defaultFolder();
  // Our data folder (made when missing).
  static QString dataFolder();

  explicit SingleInstance(const QString& socketFolder = defaultFolder(), const QString& lockFolder = dataFolder(),
                          QObject* parent = nullptr);
  ~SingleInstance() override;

  // Whether this is the first copy. A lock that cannot be taken for another reason than a running
  // copy of ours (no folder, a folder of another user) lets this one run: failures never stop the
  // application.
  bool isPrimary() const { return primary_; }
  // The second copy: hands the first its launch request (a folder to scan, the launcher's proofs) and
  // asks it to raise its window, waiting at most `timeoutMs` for it to listen (it may be starting up).
  // Whether the request was delivered. When the first copy quits meanwhile, this one takes the lock
  // and becomes the first (`isPrimary`).
  bool handOver(const LaunchRequest& request, int timeoutMs = 3000);
  bool askPrimaryToRaise(int timeoutMs = 3000) { return handOver({}, timeoutMs); }
  // Where this copy listens (empty when it could not).
  QString socketPath() const { return listening_; }

 signals:
  // A later copy asked for the window, with what its launch asked for.
  void raiseRequested(const tolvex::LaunchRequest& request);

 private:
  void listen();
  void readRequests();

  QStringList socketPaths_;  // where the first copy may listen, in the order copies look
  QString listening_;
  int lockFd_ = -1;
  bool primary_ = true;
  QLocalServer* server_ = nullptr;
};

// Whether `path` is a folder (not a link) owned by this user with mode 0700: the only runtime folder
// that is ours alone.
bool isPrivateFolder(const QString& path);

}  // namespace tolvex
