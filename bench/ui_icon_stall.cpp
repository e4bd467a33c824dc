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

#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchOptions.h"
#include "BestTime.h"
#include "ProgramRun.h"
#include "StallProbe.h"
#include "app/AppState.h"
#include "shell/MainWindow.h"
#include "shell/TolvexApp.h"

using namespace tolvex;

namespace {

// Icon names most themes have: applications, then generic ones.
const char* const kIconNames[] = {
    "firefox",          "gimp",           "inkscape",          "vlc",          "thunderbird",
    "libreoffice-writer", "utilities-terminal", "org.gnome.Nautilus", "accessories-text-editor",
    "system-file-manager", "preferences-system", "help-browser",  "web-browser",  "mail-client",
    "multimedia-video-player", "accessories-calculator", "image-viewer", "text-editor", "fifo-icon",
    "applications-games"};

// `--show`: starts the application as main() does, shows Applications and prints the stall.
int showOnce(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  TolvexApp tolvex;
  tolvex.window().resize(1040, 680);
  tolvex.window().show();
  QCoreApplication::processEvents();
  bench::StallProbe probe;
  QElapsedTimer shown;
  shown.start();
  tolvex.state().setSection(AppSection::apps);
  while (tolvex.state().appsLoading() || tolvex.state().apps().empty())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  tolvex.window().repaint();
  const double loaded = static_cast<double>(shown.nsecsElapsed()) / 1e9;
  QTimer::singleShot(500, &app, &QCoreApplication::quit);
  app.exec();
  const double stall = probe.stop();
  std::printf("stall %.6f loaded %.6f apps %zu\n", stall, loaded, tolvex.state().apps().size());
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
  const bench::ProgramRun run = bench::runProgram({self, "--show"}, {.firstLine = true, .limit = limit});
  Show show;
  if (!run.started) return show;
  show.blocked = run.timedOut;
  show.cpu = run.cpu;
  size_t apps = 0;
  if (!show.blocked &&
      std::sscanf(run.output.c_str(), "stall %lf loaded %lf apps %zu", &show.stall, &show.loaded, &apps) != 3)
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
  bench::applyOptions(argc, argv,
                      {bench::atLeastOneOption("--rounds", rounds), bench::atLeastOneOption("--apps", apps),
                       bench::valueOption("--limit", limit)},
                      "bench_ui_icon_stall [--rounds R] [--apps N] [--limit SECONDS]");
  const std::string home = bench::makeBenchHome("/tmp/tolvex-bench-icons.XXXXXX");
  if (home.empty()) return 1;
  for (const char* sub : {"/config/gtk-3.0", "/system"}) ::mkdir((home + sub).c_str(), 0700);
  makeData(home + "/system", apps);
  setenv("XDG_DATA_DIRS", (home + "/system:/usr/share").c_str(), 1);
  setenv("TOLVEX_NO_ANIMATIONS", "1", 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");

  const std::string self = bench::ownExecutable();
  if (self.empty()) return 1;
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
