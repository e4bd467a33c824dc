/*
 * Turns SIGTERM and SIGINT into an ordinary quit: the handler writes the signal number as one byte
 * to a socket pair, a notifier on the other end wakes the event loop, and `readSignal` drains the
 * bytes, emitting `quitting` and asking the application to quit. Both ends are shared by the whole
 * file.
 */
#include "app/QuitOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tolvex {

namespace {

int pipeEnds[2] = {-1, -1};  // [0] read by the event loop, [1] written by the handler

void onSignal(int signal) {
  // The handler's write may change errno under the code it interrupted, so errno is restored.
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
  errno = saved;
}

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
  // On failure no handler is installed and `notifier_` stays null, so the destructor does nothing.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) return;
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignals::readSignal);
  setHandler(SIGTERM, onSignal);
  setHandler(SIGINT, onSignal);
}

QuitOnSignals::~QuitOnSignals() {
  if (!notifier_) return;
  // Default actions come back before the ends close, so a late signal never writes to a closed
  // descriptor.
  setHandler(SIGTERM, SIG_DFL);
  setHandler(SIGINT, SIG_DFL);
  delete notifier_;
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  pipeEnds[0] = pipeEnds[1] = -1;
}

void QuitOnSignals::readSignal() {
  unsigned char byte = 0;
  // The read end is nonblocking: the loop stops once no byte is left.
  while (::read(pipeEnds[0], &byte, 1) == 1) {
    emit quitting(byte);
    QCoreApplication::quit();
  }
}

}  // namespace tolvex
