#include "app/SingleInstance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <memory>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/HomeFolder.h"

namespace tolvex {

namespace {

constexpr qint64 kLongestLine = LaunchRequest::kLongestLine;
constexpr int kMostLines = 16;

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
    : QObject(parent) {
  socketPaths_ << socketFolder + QStringLiteral("/Tolvex.socket");
  if (lockFolder != socketFolder) socketPaths_ << lockFolder + QStringLiteral("/Tolvex.socket");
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
  // else at the name is left alone and the next place is taken.
  for (const QString& socketPath : std::as_const(socketPaths_)) {
    struct stat st {};
    const QByteArray path = QFile::encodeName(socketPath);
    if (::lstat(path.constData(), &st) == 0) {
      if (!S_ISSOCK(st.st_mode) || st.st_uid != ::getuid()) continue;
      ::unlink(path.constData());
    }
    if (server_->listen(socketPath)) {
      listening_ = socketPath;
      connect(server_, &QLocalServer::newConnection, this, &SingleInstance::readRequests);
      return;
    }
  }
}

void SingleInstance::readRequests() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsUs(*socket)) {
      socket->abort();
      continue;
    }
    // Only whole requests count: the lines up to "raise". A copy that sends anything longer is cut off.
    auto lines = std::make_shared<QList<QByteArray>>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, lines] {
      while (socket->canReadLine()) {
        QByteArray line = socket->readLine(kLongestLine + 1);
        if (!line.endsWith('\n') || lines->size() >= kMostLines) return socket->abort();
        line.chop(1);
        if (line != LaunchRequest::endLine()) {
          lines->append(line);
          continue;
        }
        const LaunchRequest request = LaunchRequest::decode(*lines);
        lines->clear();
        emit raiseRequested(request);
      }
      if (socket->bytesAvailable() > kLongestLine) socket->abort();
    });
  }
}

bool SingleInstance::handOver(const LaunchRequest& request, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < timeoutMs) {
    // The first copy may have quit meanwhile: then this one is the first.
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
      primary_ = true;
      listen();
      return false;
    }
    for (const QString& socketPath : std::as_const(socketPaths_)) {
      struct stat st {};
      if (::lstat(QFile::encodeName(socketPath).constData(), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
      QLocalSocket socket;
      socket.connectToServer(socketPath);
      if (!socket.waitForConnected(200)) continue;
      // Only our own copy hears it: a socket another user put at this name gets nothing.
      if (!peerIsUs(socket)) continue;
      socket.write(request.encode());
      const bool sent = socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      return sent;
    }
    QThread::msleep(50);  // the first copy may not be listening yet
  }
  return false;
}

}  // namespace tolvex
