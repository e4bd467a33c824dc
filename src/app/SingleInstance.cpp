#include "app/SingleInstance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/HomeFolder.h"
#include "platform/Paths.h"

namespace tolvex {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");

}  // namespace

QString SingleInstance::defaultFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && runtime.startsWith('/')) return QFile::decodeName(runtime);
  const std::string data = appSupportFolder();
  [[maybe_unused]] const bool made = makeFolders(data);
  return QString::fromStdString(data);
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent),
      lockPath_(folder + QStringLiteral("/Tolvex.lock")),
      socketPath_(folder + QStringLiteral("/Tolvex.socket")) {
  lockFd_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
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
  // Holding the lock, this copy is the only one: a socket file left there is a dead copy's.
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) return;
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::readRequests);
}

void SingleInstance::readRequests() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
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
