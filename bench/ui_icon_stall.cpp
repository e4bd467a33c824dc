// The longest time the UI thread cannot answer while the Applications screen is first shown, under
// several icon themes: the machine's Papirus and Adwaita (where installed), a theme of 100,000
// sub-folders (45,000 of them in its index, as many as a 1 MiB index holds), and a theme whose icon
// files are FIFOs.
//
//   bench_ui_icon_stall [--rounds R] [--apps N] [--limit SECONDS]
//
// Each show is a fresh process (the application offscreen in a temporary home whose GTK settings
// name the theme, with N generated launchers whose icons the themes have), the themes taken in
// turn, round after round. A thread beside the UI thread posts it an event every millisecond; the
// longest wait of any of them is the stall. Measured from the switch to Applications until the
// list is loaded and its icons have come in (the window repainted, then half a second more for late
// icons). A show that does not end within the limit (default 20 s) counts as blocked.
// Run pinned, e.g. `taskset -c 4,5 bench_ui_icon_stall`: every theme gets the same processors.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

#include "BestTime.h"
#include "app/AppState.h"
#include "shell/MainWindow.h"
#include "shell/TolvexApp.h"

extern char** environ;

using namespace tolvex;
using Clock = std::chrono::steady_clock;

namespace {

// Icon names most themes have: applications, then generic ones.
const char* const kIconNames[] = {
    "firefox",          "gimp",           "inkscape",          "vlc",          "thunderbird",
    "libreoffice-writer", "utilities-terminal", "org.gnome.Nautilus", "accessories-text-editor",
    "system-file-manager", "preferences-system", "help-browser",  "web-browser",  "mail-client",
    "multimedia-video-player", "accessories-calculator", "image-viewer", "text-editor", "fifo-icon",
    "applications-games"};

// An event stamped when it was posted.
class Stamp : public QEvent {
 public:
  static QEvent::Type kind() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  Stamp() : QEvent(kind()), posted(Clock::now()) {}
  Clock::time_point posted;
};

class StallMeter : public QObject {
 public:
  double longest = 0;
  bool event(QEvent* e) override {
    if (e->type() != Stamp::kind()) return QObject::event(e);
    longest = std::max(longest, std::chrono::duration<double>(Clock::now() -
                                                             static_cast<Stamp*>(e)->posted).count());
    return true;
  }
};

// `--show`: starts the application as main() does, shows Applications and prints the stall.
int showOnce(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  TolvexApp tolvex;
  tolvex.window().resize(1040, 680);
  tolvex.window().show();
  QCoreApplication::processEvents();
  StallMeter meter;
  std::atomic<bool> probing{true};
  std::thread probe([&] {
    while (probing) {
      QCoreApplication::postEvent(&meter, new Stamp);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  QElapsedTimer shown;
  shown.start();
  tolvex.state().setSection(AppSection::apps);
  while (tolvex.state().appsLoading() || tolvex.state().apps().empty())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  tolvex.window().repaint();
  const double loaded = static_cast<double>(shown.nsecsElapsed()) / 1e9;
  QTimer::singleShot(500, &app, &QCoreApplication::quit);
  app.exec();
  probing = false;
  probe.join();
  QCoreApplication::sendPostedEvents(&meter);
  std::printf("stall %.6f loaded %.6f apps %zu\n", meter.longest, loaded, tolvex.state().apps().size());
  std::fflush(stdout);
  tolvex.state().waitForBackgroundWork();
  std::_Exit(0);  // what the theme's look-ups still do is not this show's
}

struct Show {
  double stall = 0, loaded = 0, cpu = 0;
  bool blocked = false;
};

// One show in a fresh process under `theme`.
Show timedShow(const std::string& self, const std::string& configHome, const std::string& theme, double limit) {
  std::ofstream(configHome + "/gtk-3.0/settings.ini") << "[Settings]\ngtk-icon-theme-name=" << theme << "\n";
  int fds[2];
  if (::pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  char* args[] = {const_cast<char*>(self.c_str()), const_cast<char*>("--show"), nullptr};
  pid_t pid;
  const int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  Show show;
  if (error != 0) return show;
  std::string line;
  const auto deadline = Clock::now() + std::chrono::duration<double>(limit);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd fd{fds[0], POLLIN, 0};
    if (left <= 0 || ::poll(&fd, 1, static_cast<int>(left)) <= 0) {
      show.blocked = true;
      ::kill(pid, SIGKILL);
      break;
    }
    char buffer[256];
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<size_t>(n));
    if (line.find('\n') != std::string::npos) break;
  }
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  show.cpu = bench::cpuSeconds(usage);
  size_t apps = 0;
  if (!show.blocked && std::sscanf(line.c_str(), "stall %lf loaded %lf apps %zu", &show.stall, &show.loaded, &apps) != 3)
    show.blocked = true;
  if (show.blocked) show.stall = show.loaded = limit;
  return show;
}

void writeText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

// A data folder with `apps` launchers and the two hostile themes.
void makeData(const std::string& data, int apps) {
  for (int i = 0; i < apps; ++i) {
    const char* icon = kIconNames[i % std::size(kIconNames)];
    writeText(data + "/applications/bench-app-" + std::to_string(i) + ".desktop",
              "[Desktop Entry]\nType=Application\nName=Bench App " + std::to_string(i) + "\nExec=true\nIcon=" +
                  icon + "\n");
  }
  // Many folders: 100,000 present, and as many listed in the index as its 1 MiB allows (short names).
  std::string index = "[Icon Theme]\nName=Many\nDirectories=";
  std::string groups;
  for (int i = 0; i < 100'000; ++i) {
    std::string folder;
    for (int n = i, k = 0; k < 4; ++k, n /= 36) folder += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
    std::filesystem::create_directories(data + "/icons/ManyFolders/" + folder);
    if (i >= 45'000) continue;
    index += folder + ",";
    groups += "\n[" + folder + "]\nSize=48\n";
  }
  writeText(data + "/icons/ManyFolders/index.theme", index + "\n" + groups);
  writeText(data + "/icons/FifoIcon/index.theme",
            "[Icon Theme]\nName=Fifo\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
  std::filesystem::create_directories(data + "/icons/FifoIcon/48x48/apps");
  ::mkfifo((data + "/icons/FifoIcon/48x48/apps/fifo-icon.png").c_str(), 0600);
  ::mkfifo((data + "/icons/FifoIcon/48x48/apps/firefox.png").c_str(), 0600);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && !std::strcmp(argv[1], "--show")) return showOnce(argc, argv);
  int rounds = 5, apps = 60;
  double limit = 20;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--apps")) apps = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--limit")) limit = std::atof(argv[++i]);
  }
  char base[] = "/tmp/tolvex-bench-icons.XXXXXX";
  if (!::mkdtemp(base)) return 1;
  const std::string home = base;
  for (const char* sub : {"/data", "/config", "/config/gtk-3.0", "/cache", "/runtime", "/system"})
    ::mkdir((home + sub).c_str(), 0700);
  makeData(home + "/system", apps);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
  setenv("XDG_DATA_DIRS", (home + "/system:/usr/share").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("TOLVEX_NO_ANIMATIONS", "1", 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");

  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return 1;
  const std::string self(exe, static_cast<size_t>(n));
  std::vector<std::string> themes;
  for (const char* theme : {"Adwaita", "Papirus"})
    if (std::filesystem::exists(std::string("/usr/share/icons/") + theme + "/index.theme")) themes.emplace_back(theme);
  themes.emplace_back("ManyFolders");
  themes.emplace_back("FifoIcon");
  std::vector<std::vector<Show>> shows(themes.size());
  for (int r = 0; r < rounds; ++r)
    for (size_t t = 0; t < themes.size(); ++t) shows[t].push_back(timedShow(self, home + "/config", themes[t], limit));
  std::printf("%d launchers, %d rounds, themes alternated; medians (slowest)\n", apps, rounds);
  for (size_t t = 0; t < themes.size(); ++t) {
    std::vector<double> stall, loaded, cpu;
    int blocked = 0;
    for (const Show& s : shows[t]) {
      stall.push_back(s.stall);
      loaded.push_back(s.loaded);
      cpu.push_back(s.cpu);
      blocked += s.blocked;
    }
    std::printf("%-12s longest UI stall %8.1f ms (%8.1f)  list loaded %7.1f ms  process CPU %6.2f s%s\n",
                themes[t].c_str(), bench::median(stall) * 1e3, *std::max_element(stall.begin(), stall.end()) * 1e3,
                bench::median(loaded) * 1e3, bench::median(cpu), blocked ? "  BLOCKED past the limit in some shows" : "");
  }
  std::filesystem::remove_all(home);
  return 0;
}
