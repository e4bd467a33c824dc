#pragma once
// The child side of a benchmark driven by commands (see ChildProcess.h): the running application
// reads one command a line on its standard input and answers each with one line on its output.
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>

namespace tolvex::bench {

// Writes one line of answer and flushes it, as the parent waits for it.
inline void reply(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

// Runs each command line given to `run` from the event loop, as a user's click would, so that what
// one command let go of (a screen's deferred deletion) is gone before the next one runs; the input
// is not read meanwhile, so commands may come all at once (a script piped in, under a profiler). A
// command `run` does not know (it answers false) is answered "error". The end of the input quits.
class CommandReader {
 public:
  explicit CommandReader(std::function<bool(const std::string&)> run) : run_(std::move(run)), input_(0, QSocketNotifier::Read) {
    QObject::connect(&input_, &QSocketNotifier::activated, &input_, [this] { readMore(); });
  }

 private:
  void readMore() {
    char buffer[4096];
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n <= 0) {
      QCoreApplication::quit();
      return;
    }
    pending_.append(buffer, static_cast<size_t>(n));
    input_.setEnabled(false);
    QTimer::singleShot(0, &input_, [this] { runNext(); });
  }

  void runNext() {
    const size_t end = pending_.find('\n');
    if (end == std::string::npos) {
      input_.setEnabled(true);
      return;
    }
    const std::string command = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    if (!run_(command)) reply("error");
    QTimer::singleShot(0, &input_, [this] { runNext(); });
  }

  std::function<bool(const std::string&)> run_;
  QSocketNotifier input_;
  std::string pending_;
};

}  // namespace tolvex::bench
