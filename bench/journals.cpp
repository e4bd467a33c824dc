// Start-up recovery of the journals that killed copies left behind: each stale journal holds one item
// pending (it went to the Trash before the kill) and one completed entry, with its unheld lock file and,
// for every tenth, a temporary file of a write cut short. Times finding the journals, recovering their
// entries, saving them in the history and removing the journals, as a start does it.
//   bench_journals [--journals N[,N…]] [--rounds R] [--dir PARENT] [--keep]
// Prints wall and CPU seconds per count, and the ratio to the previous count (linear work doubles when
// the count doubles). Each count runs in a home of its own, made afresh for each round.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "ProcessClock.h"
#include "engines/AbandonedJournal.h"
#include "engines/DeletionHistory.h"
#include "engines/HistoryJournal.h"
#include "platform/Identifiers.h"
#include "platform/Trash.h"

using namespace tolvex;
using tolvex::bench::cpuSeconds;
using tolvex::bench::wallSeconds;

namespace {

struct Options {
  std::vector<size_t> counts{1000, 10000};
  int rounds = 3;
  std::string parent = std::filesystem::temp_directory_path().string();
  bool keep = false;
};

Options parse(int argc, char** argv) {
  Options o;
  bench::applyOptions(argc, argv,
                      {{"--journals",
                        [&](const std::string& v) {
                          o.counts.clear();
                          for (const std::string& count : bench::commaList(v))
                            o.counts.push_back(std::strtoull(count.c_str(), nullptr, 10));
                        }},
                       bench::atLeastOneOption("--rounds", o.rounds),
                       bench::valueOption("--dir", o.parent),
                       bench::flagOption("--keep", o.keep)},
                      "bench_journals [--journals N[,N…]] [--rounds R] [--dir PARENT] [--keep]");
  return o;
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A home, its data folder with a Trash, and the app folder holding `count` stale journals.
std::string makeStaleJournals(const std::string& root, size_t count, double now) {
  namespace fs = std::filesystem;
  const std::string home = root + "/home", trash = root + "/data/Trash", app = root + "/data/Tolvex";
  for (const std::string& folder : {home, trash + "/files", trash + "/info", app}) fs::create_directories(folder);
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  for (size_t i = 0; i < count; ++i) {
    const std::string name = "item-" + std::to_string(i);
    writeText(trash + "/files/" + name, "x");
    writeText(trash + "/info/" + name + ".trashinfo", "[Trash Info]\nPath=" + percentEncodePath(home + "/" + name) +
                                                          "\nDeletionDate=" + trashDeletionDateText(now - 99) + "\n");
    const HistoryEntry pending{makeUUID(), now - 100, home + "/" + name, std::nullopt, 7, false};
    const HistoryEntry done{makeUUID(), now - 100, home + "/gone-" + std::to_string(i), std::nullopt, 3, false};
    char token[32];
    std::snprintf(token, sizeof token, "4242-%012zx", i);
    writeText(journalFilePath(app, token),
              "{\"pending\":" + encodeHistory({pending}) + ",\"completed\":" + encodeHistory({done}) + "}");
    writeText(journalLockPath(app, token), "");
    if (i % 10 == 0) writeText(app + "/.history-journal-" + token + ".json.Ab12Cd", "cut short");
  }
  return app;
}

// What a start does with them: finds their removals, saves them in the history, removes the journals.
size_t recoverAsAStartDoes(const std::string& app) {
  DeletionHistory history(app + "/history.json");
  AbandonedRemovals found = findAbandonedRemovals(app);
  history.merge(found.entries);
  if (history.save() != 0) return 0;
  found.discard();
  return found.entries.size();
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  std::printf("%10s %10s %10s %10s %8s\n", "journals", "wall s", "cpu s", "recovered", "x prev");
  double previous = 0;
  int status = 0;
  for (size_t count : options.counts) {
    double bestWall = 1e30, bestCpu = 1e30;
    size_t recovered = 0;
    bool leftovers = false;
    for (int round = 0; round < options.rounds; ++round) {
      const std::string root = options.parent + "/tolvex-bench-journals-" + std::to_string(count);
      std::filesystem::remove_all(root);
      const std::string app = makeStaleJournals(root, count, static_cast<double>(std::time(nullptr)));
      const double wall0 = wallSeconds(), cpu0 = cpuSeconds();
      recovered = recoverAsAStartDoes(app);
      bestWall = std::min(bestWall, wallSeconds() - wall0);
      bestCpu = std::min(bestCpu, cpuSeconds() - cpu0);
      // Only the history (and its writers' lock) may be left in the app folder.
      for (const auto& entry : std::filesystem::directory_iterator(app))
        leftovers |= !entry.path().filename().string().starts_with("history.json");
      if (!options.keep) std::filesystem::remove_all(root);
    }
    std::printf("%10zu %10.3f %10.3f %10zu", count, bestWall, bestCpu, recovered);
    if (previous > 0) std::printf(" %8.2f", bestWall / previous);
    if (recovered != 2 * count || leftovers) {
      std::printf("  NOT ALL RECOVERED OR FILES LEFT");
      status = 1;
    }
    std::printf("\n");
    previous = bestWall;
  }
  return status;
}
