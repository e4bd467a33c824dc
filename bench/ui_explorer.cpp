// Times the Explorer on a generated scan tree of about a million nodes (no disk needed): the
// sunburst layout of the root with five rings; frames of the map view at 1200 × 800 painted onto an
// image as the screen paints them (the full frame after a folder is opened, the frame after a
// resize, the frames while the pointer moves from arc to arc or enters the map); building the table
// model of the folder with the most entries, and painting one screen of that table after a jump to
// a random row (what one step of scrolling costs). Prints medians, wall and processor time.
//
//   bench_ui_explorer [--nodes N] [--rounds R] [--seed S] [--save PREFIX]
//
// --save writes the map as the view paints it (on the window's colour, plain and with a ring
// hovered), light and dark, at 1040 × 680 and 1600 × 1000, to PREFIX-<appearance>-<size>[-hover].png,
// for comparing pictures before and after a change to its drawing.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <time.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BenchOptions.h"
#include "BestTime.h"
#include "app/theme/Appearance.h"
#include "model/FileNode.h"
#include "platform/Places.h"
#include "views/analysis/NodeTable.h"
#include "views/analysis/SunburstView.h"
#include "views/analysis/logic/NodeLists.h"
#include "views/analysis/logic/NodeSort.h"
#include "views/analysis/logic/Sunburst.h"

using namespace tolvex;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The processor time of this thread so far, in ms: beside the wall time, what a loaded machine
// does not inflate.
double threadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

using bench::median;

// A tree shaped like a full disk: a few top folders, mostly small folders a few levels deep, some
// wide ones (caches, mail, photo libraries) and one very wide folder; file nodes are the large files
// a scan records (512 KiB and up, sizes spread over four orders of magnitude).
struct Generated {
  FileTree tree;
  FileNode* root = nullptr;
  FileNode* widest = nullptr;
  size_t folders = 0, files = 0;
};

void generate(Generated& g, size_t target, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  const StorageBucket buckets[] = {StorageBucket::applications, StorageBucket::documents, StorageBucket::images,
                                   StorageBucket::video,        StorageBucket::developer, StorageBucket::appData,
                                   StorageBucket::system,       StorageBucket::other};
  auto fileSize = [&] { return static_cast<int64_t>(524288.0 * std::pow(4096.0, unit(random) * unit(random))); };
  g.root = g.tree.make("/", nullptr, true, false, FileKind::other, StorageBucket::other);
  std::vector<std::pair<FileNode*, int>> queue{{g.root, 0}};
  size_t count = 1;
  // The widest folder: a tenth of the target, all files.
  FileNode* wide = g.tree.make("Mail", g.root, true, false, FileKind::other, StorageBucket::appData);
  ++count;
  for (size_t i = 0; i < target / 10; ++i) {
    FileNode* f = g.tree.make("message-" + std::to_string(i) + ".emlx", wide, false, false, FileKind::document,
                              StorageBucket::appData);
    set(f->size, fileSize());
    ++count;
  }
  g.widest = wide;
  for (size_t head = 0; head < queue.size() && count < target; ++head) {
    auto [folder, depth] = queue[head];
    const double r = unit(random);
    const int subfolders = depth < 2 ? 8 + static_cast<int>(r * 8)
                                     : (r < 0.6    ? 0
                                        : r < 0.97 ? 1 + static_cast<int>(r * 9)
                                                   : 40);
    const int files = r < 0.02 ? 400 : static_cast<int>(unit(random) * 12);
    for (int i = 0; i < subfolders && count < target; ++i) {
      FileNode* sub = g.tree.make("folder" + std::to_string(i), folder, true, false, FileKind::other,
                                  buckets[random() % std::size(buckets)]);
      ++count;
      queue.emplace_back(sub, depth + 1);
    }
    for (int i = 0; i < files && count < target; ++i) {
      FileNode* f = g.tree.make("file" + std::to_string(i) + ".bin", folder, false, false, FileKind::other,
                                buckets[random() % std::size(buckets)]);
      set(f->size, fileSize());
      ++count;
    }
    if (count < target && head + 1 == queue.size()) queue.emplace_back(g.root, 0);  // keep growing
  }
  // Folder sizes and counts from the bottom up (children always come after their parents).
  std::vector<FileNode*> order{g.root};
  for (size_t i = 0; i < order.size(); ++i)
    for (FileNode* c : order[i]->children) order.push_back(c);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    FileNode* n = *it;
    if (n->isDirectory) {
      ++g.folders;
      add(n->size, 4096);
    } else {
      ++g.files;
      set(n->fileCount, 1);
    }
    if (n->parent) {
      add(n->parent->size, get(n->size));
      add(n->parent->fileCount, get(n->fileCount));
    }
  }
}

// A frame of the map: the view's paint event onto `image`, as a repaint of its window runs it.
void render(SunburstView& view, QImage& image) { view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags()); }

// The pointer moved to `point` (off the map: the pointer left it).
void pointAt(SunburstView& view, const QPointF& point) {
  if (!view.rect().contains(point.toPoint())) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    return;
  }
  QMouseEvent move(QEvent::MouseMove, point, view.mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
}

void savePictures(FileNode* root, const std::string& prefix) {
  for (const auto& [appearance, name] : {std::pair{AppAppearance::light, "light"}, {AppAppearance::dark, "dark"}}) {
    Appearance::apply(appearance);
    const QColor window = QApplication::palette().color(QPalette::Window);
    SunburstView view(5);
    for (const QSize size : {QSize(1040, 680), QSize(1600, 1000)})
      for (const bool hovered : {false, true}) {
        view.resize(size);
        view.setRoot(root);
        pointAt(view, hovered && !view.arcs().empty() ? SunburstView::pointIn(view.arcs().front(), view.mapGeometry())
                                                      : QPointF(-1, -1));
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(window);
        render(view, image);
        const std::string file = prefix + "-" + name + "-" + std::to_string(size.width()) + "x" +
                                 std::to_string(size.height()) + (hovered ? "-hover" : "") + ".png";
        image.save(QString::fromStdString(file));
      }
  }
}

// Wall and processor times of one kind of frame.
struct Times {
  std::vector<double> wall, cpu;
  template <typename Frame>
  void add(Frame&& frame) {
    const double cpu0 = threadCpuMs();
    const auto t0 = Clock::now();
    frame();
    wall.push_back(ms(Clock::now() - t0));
    cpu.push_back(threadCpuMs() - cpu0);
  }
  void print(const char* what) const {
    std::printf("  %-46s %5.2f ms (CPU %.2f ms)\n", what, median(wall), median(cpu));
  }
};

// The map's frames at 1200 × 800.
void timeMap(const Generated& g, int rounds) {
  std::vector<double> layoutTimes;
  size_t arcCount = 0;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = Clock::now();
    arcCount = sunburst::layout(g.root, 5).size();
    layoutTimes.push_back(ms(Clock::now() - t0));
  }
  SunburstView view(5);
  view.resize(1200, 800);
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  const QColor window = QApplication::palette().color(QPalette::Window);
  // Another folder to come from: the largest first-ring folder.
  FileNode* other = nullptr;
  for (FileNode* child : g.root->children)
    if (child->isDirectory && (!other || get(child->size) > get(other->size))) other = child;

  Times opened, resized, moved, entered, firstMove;
  for (int r = 0; r < rounds; ++r) {
    view.setRoot(other);
    render(view, image);
    image.fill(window);  // the ground a repaint lays first, not timed
    opened.add([&] {
      view.setRoot(g.root);
      render(view, image);
    });
  }
  for (int r = 0; r < rounds; ++r) {
    view.resize(1201, 801);
    render(view, image);
    view.resize(1200, 800);
    image.fill(window);
    resized.add([&] { render(view, image); });
  }
  const std::vector<sunburst::Arc> arcs = view.arcs();
  const auto geometry = view.mapGeometry();
  for (int r = 0; r < rounds; ++r) {
    // Arcs far apart in the list, so that each frame dims and brightens different parts of the map.
    const sunburst::Arc& arc = arcs[static_cast<size_t>(r) * 37 % arcs.size()];
    image.fill(window);
    moved.add([&] {
      pointAt(view, SunburstView::pointIn(arc, geometry));
      render(view, image);
    });
  }
  for (int r = 0; r < rounds; ++r) {
    pointAt(view, QPointF(-1, -1));
    render(view, image);
    image.fill(window);
    entered.add([&] {
      pointAt(view, SunburstView::pointIn(arcs[static_cast<size_t>(r) * 37 % arcs.size()], geometry));
      render(view, image);
    });
  }
  for (int r = 0; r < rounds; ++r) {
    view.setRoot(other);
    render(view, image);
    view.setRoot(g.root);
    render(view, image);
    image.fill(window);
    firstMove.add([&] {
      pointAt(view, SunburstView::pointIn(arcs[static_cast<size_t>(r) * 37 % arcs.size()], geometry));
      render(view, image);
    });
  }
  std::printf("map (%zu arcs, 1200x800): layout %.2f ms; frames:\n", arcCount, median(layoutTimes));
  opened.print("full (folder opened: layout, rings drawn)");
  resized.print("after a resize (rings drawn)");
  moved.print("pointer onto another arc");
  entered.print("pointer entering the map (all of it dims)");
  firstMove.print("pointer onto an arc, first after a full frame");
}

}  // namespace

int main(int argc, char** argv) {
  size_t nodes = 1'000'000;
  int rounds = 31;
  uint64_t seed = 7;
  std::optional<std::string> save;
  bench::applyOptions(argc, argv,
                      {bench::valueOption("--nodes", nodes),
                       bench::valueOption("--rounds", rounds),
                       bench::valueOption("--seed", seed),
                       {"--save", [&](const std::string& v) { save = v; }}},
                      "bench_ui_explorer [--nodes N] [--rounds R] [--seed S] [--save PREFIX]");
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TOLVEX_NO_ANIMATIONS", "1", 1);
  QApplication app(argc, argv);
  Appearance::apply(AppAppearance::light);

  Generated g;
  const auto built = Clock::now();
  generate(g, nodes, seed);
  std::printf("tree: %zu nodes (%zu folders, %zu files) in %.0f ms; widest folder: %zu entries\n", g.tree.nodeCount(),
              g.folders, g.files, ms(Clock::now() - built), g.widest->children.size());

  if (save) {
    savePictures(g.root, *save);
    return 0;
  }

  timeMap(g, rounds);

  // Table of the widest folder: rows (children still there), sorted by size, into the model.
  const SafetyContext safety = SafetyContext::forPlaces(Places::current());
  NodeTable table({{NodeColumn::name, "Name", NodeKey::name, 220, 340},
                   {NodeColumn::size, "Size", NodeKey::size, 150, 200},
                   {NodeColumn::percent, "%", NodeKey::size, 50, 50},
                   {NodeColumn::files, "Files", NodeKey::fileCount, 60, 80},
                   {NodeColumn::category, "Category", NodeKey::category, 90, 140},
                   {NodeColumn::modified, "Modified", NodeKey::modified, 80, 100},
                   {NodeColumn::risk, "Risk", std::nullopt, 80, 90}},
                  30, safety);
  table.resize(1100, 600);
  std::vector<double> modelTimes, nameSortTimes, scrollTimes;
  for (int r = 0; r < std::max(3, rounds / 3); ++r) {
    const auto t0 = Clock::now();
    std::vector<FileNode*> rows = shownChildren(*g.widest);
    sortNodes(rows, defaultSortOrder());
    table.nodeModel()->resetRows(std::move(rows));
    modelTimes.push_back(ms(Clock::now() - t0));

    std::vector<FileNode*> byName = shownChildren(*g.widest);
    const auto t1 = Clock::now();
    sortNodes(byName, {{NodeKey::name, true}, {NodeKey::size, false}});
    nameSortTimes.push_back(ms(Clock::now() - t1));
  }
  table.nodeModel()->setScale(get(g.widest->size), get(g.widest->size));
  QImage screen(table.size(), QImage::Format_ARGB32_Premultiplied);
  std::mt19937 jumps(seed);
  for (int r = 0; r < rounds; ++r) {
    table.scrollTo(table.model()->index(static_cast<int>(jumps() % table.model()->rowCount()), 0));
    const auto t0 = Clock::now();
    table.render(&screen);
    scrollTimes.push_back(ms(Clock::now() - t0));
  }
  std::printf(
      "table of %d rows: model %.2f ms (rows, size sort, reset), name sort %.2f ms, one screen after a jump %.2f ms\n",
      table.model()->rowCount(), median(modelTimes), median(nameSortTimes), median(scrollTimes));
  return 0;
}
