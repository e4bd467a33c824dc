#include "app/SingleInstance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/HomeFolder.h"

namespace tolvex {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");

// Whether the copy at the other end of `socket` runs as this user.
bool peerIsUs(const QLocalSocket& socket) {
  struct ucred peer {};
  socklen_t length = sizeof peer;
  const auto fd = static_cast<int>(socket.socketDescriptor());
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

}  // namespace

bool isPrivateFolder(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 07777) == 0700;
}

QString SingleInstance::defaultFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.startsWith('/') && isPrivateFolder(QFile::decodeName(runtime))) return QFile::decodeName(runtime);
  return dataFolder();
}

QString SingleInstance::dataFolder() { return QString::fromStdString(appSupportFolder()); }

SingleInstance::SingleInstance(const QString& socketFolder, const QString& lockFolder, QObject* parent)
    : QObject(parent), socketPath_(socketFolder + QStringLiteral("/Tolvex.socket")) {
  // The folder itself is locked: no file planted at a lock's name (a link, a FIFO, a folder) can stand
  // in the way.
  lockFd_ = ::open(QFile::encodeName(lockFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (lockFd_ >= 0 && (::fstat(lockFd_, &st) != 0 || st.st_uid != ::getuid())) {
    // Another user's folder: whoever holds it, it tells nothing of our copies.
    ::close(lockFd_);
    lockFd_ = -1;
  }
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    primary_ = errno != EWOULDBLOCK;
    if (!primary_) return;
  }
  listen();
}

SingleInstance::~SingleInstance() {
  delete server_;  // removes the socket file while the lock still keeps later copies waiting
  if (lockFd_ >= 0) ::close(lockFd_);
}

void SingleInstance::listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Holding the lock, this copy is the only one: a socket of ours left there is a dead copy's. Anything
  // else at the name is left alone (and this copy then cannot be raised).
  struct stat st {};
  const QByteArray path = QFile::encodeName(socketPath_);
  if (::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid())
    ::unlink(path.constData());
  if (!server_->listen(socketPath_)) return;
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::readRequests);
}

void SingleInstance::readRequests() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsUs(*socket)) {
      socket->abort();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      // Only whole requests count; a copy that sends anything else is ignored.
      while (socket->canReadLine())
        if (socket->readLine(64) == kRaise) emit raiseRequested();
    });
  }
}

bool SingleInstance::askPrimaryToRaise(int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < timeoutMs) {
    // The first copy may have quit meanwhile: then this one is the first.
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
      primary_ = true;
      listen();
      return false;
    }
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(200)) {
      // Only our own copy hears it: a socket another user put at this name gets nothing.
      if (!peerIsUs(socket)) return false;
      socket.write(kRaise);
      const bool sent = socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      return sent;
    }
    QThread::msleep(50);  // the first copy may not be listening yet
  }
  return false;
}

}  // namespace tolvex
