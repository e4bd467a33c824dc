/*
 * Checks the sunburst logic against small in-memory trees built with MemTree: the arc layout, hit
 * testing, taps, opacities, centre titles and keyboard steps. Each test builds a tree and calls
 * layout(root, 5), which returns a flat vector of arcs in pre-order. It then checks the arcs'
 * spans, depths and colour indices, or passes them with a Geometry from Geometry::of to hitTest,
 * tap, opacity or step. The helpers span and arcOf recompute a child's expected angle and look up
 * a node's arc.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "views/MemTree.h"
#include "views/analysis/logic/Sunburst.h"

using namespace tolvex;
using namespace tolvex::sunburst;
using tolvex::test::MemTree;

namespace {

// A full turn in radians: the span shared by the first ring's arcs when every byte of the root is
// shown.
constexpr double kTwoPi = 2 * std::numbers::pi;

// The span a child gets, computed as the layout does.
double span(double parentSpan, int64_t size, int64_t parentSize) {
  // Multiplies before dividing, in double, as the layout does. For example span(2π, 500, 1300) ≈
  // 2.417 rad.
  return parentSpan * static_cast<double>(size) / static_cast<double>(parentSize);
}

// Linear search that returns the first arc drawn for the node, or null when the node was left out.
// Tests use the null as "no arc" with EXPECT_FALSE.
const Arc* arcOf(const std::vector<Arc>& arcs, const FileNode* node) {
  for (const Arc& a : arcs)
    if (a.node == node) return &a;
  return nullptr;
}

}  // namespace

TEST(SunburstLayout, EmptyAndWholeRoots) {
  MemTree empty;
  empty.folder(empty.root, "nothing");
  EXPECT_TRUE(layout(empty.root, 5).empty());  // size 0: no arcs
  // A null root must also give an empty vector.
  EXPECT_TRUE(layout(nullptr, 5).empty());

  MemTree one;
  FileNode* only = one.file(one.root, "all.bin", 4096);
  const auto arcs = layout(one.root, 5);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].node, only);
  // The root itself gets no arc; its children form ring 1, at depth 1.
  EXPECT_EQ(arcs[0].depth, 1);
  EXPECT_EQ(arcs[0].start, 0.0);
  // Compared exactly, not within a tolerance: a child holding all of the root's bytes must end at
  // exactly 2π.
  EXPECT_EQ(arcs[0].end, kTwoPi);
  EXPECT_EQ(arcs[0].colorIndex, 0);
  // Colour index 0 maps to the first palette entry.
  EXPECT_EQ(arcs[0].color(), QColor(0x5B, 0x8C, 0xFF));
  // A ring limit of 0 leaves no ring to fill, so nothing is laid out.
  EXPECT_TRUE(layout(one.root, 0).empty());
}

TEST(SunburstLayout, ChildrenLargestFirstInPreOrderWithProportionalSpans) {
  MemTree t;
  FileNode* small = t.file(t.root, "small", 200);
  FileNode* big = t.folder(t.root, "big");
  FileNode* bigA = t.file(big, "a", 300);
  FileNode* bigB = t.file(big, "b", 100);
  t.own(big, 100);  // the folder's own bytes leave part of its span empty
  FileNode* mid = t.file(t.root, "mid", 300);
  FileNode* tie = t.file(t.root, "tie", 300);  // equal sizes keep their stored order
  // 1300 = small 200 + big (300 + 100 + its own 100) + mid 300 + tie 300.
  const int64_t total = get(t.root->size);
  ASSERT_EQ(total, 1300);

  const auto arcs = layout(t.root, 5);
  std::vector<const FileNode*> order;
  for (const Arc& a : arcs) order.push_back(a.node);
  // Siblings are sorted by size, descending: big 500, mid 300, tie 300, small 200. Each folder's
  // arcs follow it at once, so bigA and bigB come before mid.
  EXPECT_EQ(order, (std::vector<const FileNode*>{big, bigA, bigB, mid, tie, small}));

  // Expected ring-1 spans: 2π·500/1300 for big, 2π·300/1300 for mid and tie, and 2π·200/1300 for
  // small.
  const double sBig = span(kTwoPi, 500, total), sMid = span(kTwoPi, 300, total), sSmall = span(kTwoPi, 200, total);
  EXPECT_DOUBLE_EQ(arcOf(arcs, big)->start, 0.0);
  EXPECT_DOUBLE_EQ(arcOf(arcs, big)->end, sBig);
  EXPECT_DOUBLE_EQ(arcOf(arcs, bigA)->start, 0.0);
  // bigA's share is taken against big's whole 500, own bytes included, so big's children fill only
  // 400/500 of its span.
  EXPECT_DOUBLE_EQ(arcOf(arcs, bigA)->end, span(sBig, 300, 500));
  // bigB starts where bigA ends: children are packed from the parent's start with no gaps.
  EXPECT_DOUBLE_EQ(arcOf(arcs, bigB)->end, span(sBig, 300, 500) + span(sBig, 100, 500));
  EXPECT_LT(arcOf(arcs, bigB)->end, sBig);  // the folder's own 100 bytes stay empty
  EXPECT_DOUBLE_EQ(arcOf(arcs, mid)->start, sBig);
  EXPECT_DOUBLE_EQ(arcOf(arcs, tie)->start, sBig + sMid);
  EXPECT_DOUBLE_EQ(arcOf(arcs, small)->end, sBig + 2 * sMid + sSmall);
  // Near rather than equal, because adding up the spans rounds differently from 2π itself.
  EXPECT_NEAR(arcOf(arcs, small)->end, kTwoPi, 1e-12);

  // Ranks give the colours; deeper arcs carry their first-ring ancestor's colour.
  EXPECT_EQ(arcOf(arcs, big)->colorIndex, 0);
  EXPECT_EQ(arcOf(arcs, bigA)->colorIndex, 0);
  EXPECT_EQ(arcOf(arcs, bigB)->colorIndex, 0);
  // The colour index follows rank among the root's children: mid 1, tie 2, small 3.
  EXPECT_EQ(arcOf(arcs, mid)->colorIndex, 1);
  EXPECT_EQ(arcOf(arcs, tie)->colorIndex, 2);
  EXPECT_EQ(arcOf(arcs, small)->colorIndex, 3);
  // bigA sits one ring out from big.
  EXPECT_EQ(arcOf(arcs, bigA)->depth, 2);
}

TEST(SunburstLayout, TwelfthAndThirteenthColours) {
  MemTree t;
  std::vector<FileNode*> kids;
  for (int i = 0; i < 13; ++i) {
    FileNode* f = t.folder(t.root, "f" + std::to_string(i));
    // The sizes fall from 1000 to 988, so folder i ranks i-th. Each folder holds a single file, so
    // its size is that file's size.
    t.file(f, "inner", 1000 - i);
    kids.push_back(f);
  }
  const auto arcs = layout(t.root, 5);
  // The twelfth folder, index 11, gets the last palette entry.
  EXPECT_EQ(arcOf(arcs, kids[11])->color(), QColor(45, 212, 191));
  // The thirteenth folder wraps back to index 0, so colour indices cycle through the twelve
  // entries.
  EXPECT_EQ(arcOf(arcs, kids[12])->colorIndex, 0);
  EXPECT_EQ(arcOf(arcs, kids[12])->color(), QColor(0x5B, 0x8C, 0xFF));
  // Its file in ring 2 carries the same colour as its first-ring ancestor.
  EXPECT_EQ(arcOf(arcs, kids[12]->children[0])->color(), QColor(0x5B, 0x8C, 0xFF));
  const auto& p = palette();
  const std::array<QColor, 12> expected = {QColor("#5B8CFF"), QColor("#34C3A0"), QColor("#F5B83D"), QColor("#FF6B8A"),
                                           QColor("#B57BFF"), QColor("#FF9F43"), QColor("#3DD6F5"), QColor("#7BE07B"),
                                           QColor("#E879F9"), QColor("#60A5FA"), QColor("#FACC15"), QColor("#2DD4BF")};
  // Streaming i names the palette entry that differs.
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(p[i], expected[i]) << i;
}

TEST(SunburstLayout, CutOffEndsTheRingEvenBeforeLargerDescendants) {
  // With 10,000,000 bytes in the root, 6,367 bytes span just over 0.004 radians and 6,366 just under.
  MemTree t;
  FileNode* kept = t.file(t.root, "kept", 6367);
  FileNode* cut = t.folder(t.root, "cut");
  FileNode* cutChild = t.file(cut, "inside", 6366);
  FileNode* after = t.file(t.root, "after", 10);
  // "rest" brings the root to exactly 10,000,000 bytes. Being the largest child, it is laid out
  // first.
  t.file(t.root, "rest", 10'000'000 - 6367 - 6366 - 10);
  // kMinAngle lies between the two spans, so "kept" is just above it and "cut" just below.
  ASSERT_GE(span(kTwoPi, 6367, 10'000'000), kMinAngle);
  ASSERT_LT(span(kTwoPi, 6366, 10'000'000), kMinAngle);
  const auto arcs = layout(t.root, 5);
  EXPECT_TRUE(arcOf(arcs, kept));
  // "cut" falls below kMinAngle, so neither it nor its child inside gets an arc.
  EXPECT_FALSE(arcOf(arcs, cut));
  EXPECT_FALSE(arcOf(arcs, cutChild));
  // "after", smaller still and ordered after "cut", is left out as well.
  EXPECT_FALSE(arcOf(arcs, after));
  // The two arcs are "rest" and "kept".
  EXPECT_EQ(arcs.size(), 2u);
  // arcs.back() is "kept"; the spans of the left-out children stay unfilled.
  EXPECT_LT(arcs.back().end, kTwoPi);  // the rest of the ring stays empty

  // The cut-off also applies inside a folder's span, not against the whole circle.
  MemTree d;
  FileNode* half = d.folder(d.root, "half");
  FileNode* wide = d.file(half, "wide", 1000);
  FileNode* narrow = d.file(half, "narrow", 1);  // 2π·½·(1/1001) ≈ 0.0031 rad
  // "other" is as large as "half" (1001 bytes), so each takes π of ring 1.
  d.file(d.root, "other", 1001);
  const auto inner = layout(d.root, 5);
  // "wide" gets π·1000/1001, well above the cut-off.
  EXPECT_TRUE(arcOf(inner, wide));
  EXPECT_FALSE(arcOf(inner, narrow));
}

TEST(SunburstLayout, DeletedAndEmptyChildrenAreLeftOut) {
  MemTree t;
  FileNode* gone = t.file(t.root, "gone", 5000);
  FileNode* emptyFolder = t.folder(t.root, "empty");
  FileNode* cleared = t.folder(t.root, "cleared");
  FileNode* x = t.file(cleared, "x", 400);
  FileNode* y = t.file(cleared, "y", 400);
  FileNode* keep = t.file(t.root, "keep", 1000);
  set(gone->deleted, true);
  set(x->deleted, true);
  set(y->deleted, true);
  // "gone", "x" and "y" are marked deleted; no sizes were changed.
  const auto arcs = layout(t.root, 5);
  EXPECT_FALSE(arcOf(arcs, gone));
  // A folder holding nothing has size 0 and gets no arc.
  EXPECT_FALSE(arcOf(arcs, emptyFolder));
  EXPECT_FALSE(arcOf(arcs, x));
  EXPECT_FALSE(arcOf(arcs, y));
  // "cleared" keeps its arc because its size still counts its deleted children, even though the
  // children themselves are left out.
  ASSERT_TRUE(arcOf(arcs, cleared));
  EXPECT_EQ(arcOf(arcs, keep)->colorIndex, 0);  // the deleted child takes no rank
  // "cleared" (800) ranks after "keep" (1000).
  EXPECT_EQ(arcOf(arcs, cleared)->colorIndex, 1);
}

TEST(SunburstLayout, FiveRingsAtMost) {
  MemTree t;
  std::vector<FileNode*> chain{t.root};
  for (int depth = 1; depth <= 7; ++depth) chain.push_back(t.folder(chain.back(), "d" + std::to_string(depth)));
  t.file(chain.back(), "deep.bin", 1 << 20);
  const auto arcs = layout(t.root, 5);
  // With a limit of 5, only d1 to d5 get arcs; d6, d7 and the file lie beyond the last ring.
  ASSERT_EQ(arcs.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(arcs[static_cast<size_t>(i)].depth, i + 1);
    EXPECT_EQ(arcs[static_cast<size_t>(i)].node, chain[static_cast<size_t>(i) + 1]);
  }
  const Geometry g = Geometry::of(1200, 800, 5);
  // The radius is half the shorter side: 800 / 2 = 400.
  EXPECT_DOUBLE_EQ(g.radius, 400);
  // The thickness is radius / (rings + 1). The extra band is the centre disc, so ring k spans k·t
  // to (k+1)·t.
  EXPECT_DOUBLE_EQ(g.thickness, 400.0 / 6);
  // The centre is the middle of the 1200×800 area.
  EXPECT_EQ(g.centre, QPointF(600, 400));
}

TEST(SunburstHitTest, RingsAnglesEdgesAndEmptyParts) {
  // Two halves: [0, π) and [π, 2π) in ring 1; the first half holds a file over its first half in ring 2.
  MemTree t;
  FileNode* right = t.folder(t.root, "right");
  FileNode* inner = t.file(right, "inner.bin", 256);
  // Its own 256 bytes bring "right" to 512, equal to "left". "right", stored first, takes [0, π)
  // and "inner" covers half of it in ring 2.
  t.own(right, 256);
  FileNode* left = t.file(t.root, "left.bin", 512);
  const auto arcs = layout(t.root, 5);
  ASSERT_EQ(arcOf(arcs, right)->end, std::numbers::pi);
  ASSERT_EQ(arcOf(arcs, left)->start, std::numbers::pi);

  const Geometry g = Geometry::of(600, 400, 5);  // R 200, t 200/6, centre (300, 200)
  const double t1 = g.thickness;
  auto at = [&](double angle, double radius) {
    // Angles run clockwise from 12 o'clock: x grows with the sine, and screen y falls with the
    // cosine.
    return QPointF(g.centre.x() + radius * std::sin(angle), g.centre.y() - radius * std::cos(angle));
  };
  auto hit = [&](QPointF p) -> const FileNode* {
    // hitTest returns an optional index into arcs.
    auto i = hitTest(arcs, g, p);
    return i ? arcs[*i].node : nullptr;
  };
  struct Case {
    const char* what;
    QPointF point;
    const FileNode* expected;
  };
  // The 6 o'clock case lies exactly on the shared boundary π and goes to "left", so each arc holds
  // its start but not its end. A point 0.5 inside ring 1's outer edge still hits ring 1.
  const Case cases[] = {
      {"12 o'clock, ring 1", QPointF(300, 200 - 1.5 * t1), right},
      {"3 o'clock, ring 1", QPointF(300 + 1.5 * t1, 200), right},
      {"6 o'clock: the end of the first arc starts the next", QPointF(300, 200 + 1.5 * t1), left},
      {"9 o'clock", QPointF(300 - 1.5 * t1, 200), left},
      {"just inside ring 1", QPointF(300, 200 - 1.0001 * t1), right},
      {"in ring 1's outer gap", QPointF(300, 200 - (2 * t1 - 0.5)), right},
      {"ring 2, 12 o'clock", QPointF(300, 200 - 2.5 * t1), inner},
      {"ring 2 past the file: the folder's own bytes", at(0.75 * std::numbers::pi, 2.5 * t1), nullptr},
      {"ring 3: nothing", at(0.1, 3.5 * t1), nullptr},
      {"centre disc", QPointF(300 + 0.9 * t1, 200), nullptr},
      {"corner outside the circle", QPointF(590, 10), nullptr},
      {"just outside the circle", QPointF(300, 200 - 200.01), nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(hit(c.point), c.expected) << c.what;
  // 12 o'clock is angle 0.
  EXPECT_EQ(g.angle(QPointF(300, 100)), 0.0);
  EXPECT_EQ(g.angle(QPointF(300, 300)), std::numbers::pi);
  // 3 o'clock is a quarter turn, π/2.
  EXPECT_EQ(g.angle(QPointF(400, 200)), std::numbers::pi / 2);
  EXPECT_LT(g.angle(QPointF(300 - 1e-12, 100)), kTwoPi);  // never a full turn
}

TEST(SunburstHitTest, TapsGoUpOpenFoldersAndIgnoreTheRest) {
  MemTree t;
  FileNode* folder = t.folder(t.root, "folder");
  t.file(folder, "x.bin", 300);
  FileNode* package = t.folder(t.root, "Tool.app", StorageBucket::applications, true);
  t.file(package, "binary", 300);
  t.file(t.root, "file.bin", 300);
  // Its own 300 bytes bring the root to 1200, so each of the three children and the empty
  // remainder take a quarter. Equal sizes keep stored order, so the empty quarter comes last.
  t.own(t.root, 300);  // a quarter of ring 1 stays empty
  const auto arcs = layout(t.root, 5);
  const Geometry g = Geometry::of(400, 400, 5);
  auto pointAt = [&](double angle, int ring) {
    // The middle of ring `ring`, halfway between its inner edge at ring·t and its outer edge at
    // (ring+1)·t.
    const double r = (ring + 0.5) * g.thickness;
    return QPointF(g.centre.x() + r * std::sin(angle), g.centre.y() - r * std::cos(angle));
  };
  const double quarter = std::numbers::pi / 2;
  // A tap on the centre disc goes up a level.
  EXPECT_EQ(tap(arcs, g, g.centre).kind, Tap::Kind::up);
  // Just inside the disc's edge still counts as the disc.
  EXPECT_EQ(tap(arcs, g, g.centre + QPointF(g.thickness - 0.01, 0)).kind, Tap::Kind::up);
  // A folder in ring 1 opens on a tap.
  const Tap open = tap(arcs, g, pointAt(0.5 * quarter, 1));
  EXPECT_EQ(open.kind, Tap::Kind::open);
  EXPECT_EQ(open.node, folder);
  EXPECT_EQ(tap(arcs, g, pointAt(0.5 * quarter, 2)).kind, Tap::Kind::nothing);  // a file in ring 2
  EXPECT_EQ(tap(arcs, g, pointAt(1.5 * quarter, 1)).kind, Tap::Kind::nothing);  // the package
  EXPECT_EQ(tap(arcs, g, pointAt(2.5 * quarter, 1)).kind, Tap::Kind::nothing);  // a file
  EXPECT_EQ(tap(arcs, g, pointAt(3.5 * quarter, 1)).kind, Tap::Kind::nothing);  // the empty quarter
  // A zero-sized geometry has no disc, so even its centre gives nothing.
  EXPECT_EQ(tap(arcs, Geometry::of(0, 0, 5), QPointF(0, 0)).kind, Tap::Kind::nothing);
}

TEST(SunburstDrawing, OpacitiesByRingAndHover) {
  // Ring opacity drops 0.12 per ring from 1.0 and stops at 0.45 from depth 6 on, since 0.52 − 0.12
  // would fall below 0.45.
  const double expected[] = {1.0, 0.88, 0.76, 0.64, 0.52, 0.45, 0.45};
  for (int depth = 1; depth <= 7; ++depth) EXPECT_NEAR(ringOpacity(depth), expected[depth - 1], 1e-12) << depth;

  MemTree t;
  FileNode* a = t.folder(t.root, "a");
  FileNode* b = t.folder(a, "b");
  FileNode* file = t.file(b, "f.bin", 1000);
  FileNode* sibling = t.file(b, "g.bin", 500);
  FileNode* other = t.file(t.root, "other.bin", 800);
  const auto arcs = layout(t.root, 5);
  auto opacityOf = [&](const FileNode* n, const FileNode* hovered) { return opacity(*arcOf(arcs, n), hovered); };
  // Hovering the file in ring 3 dims everything else, its own folders included.
  EXPECT_DOUBLE_EQ(opacityOf(file, file), 0.76);
  // The file's own folders a and b are dimmed as well.
  for (const FileNode* n : {a, b, sibling, other}) EXPECT_DOUBLE_EQ(opacityOf(n, file), kDimmedOpacity);
  // Hovering a folder keeps it and what lies below it.
  EXPECT_DOUBLE_EQ(opacityOf(a, a), 1.0);
  // b lies below a, so it keeps its ring opacity.
  EXPECT_DOUBLE_EQ(opacityOf(b, a), 0.88);
  EXPECT_DOUBLE_EQ(opacityOf(sibling, a), 0.76);
  EXPECT_DOUBLE_EQ(opacityOf(other, a), kDimmedOpacity);
  // With nothing hovered, each arc shows its ring opacity.
  EXPECT_DOUBLE_EQ(opacityOf(other, nullptr), 1.0);
}

TEST(SunburstDrawing, CentreTitles) {
  struct Case {
    const char* root;
    const char* child;
    const char* title;
  };
  // The data volume's root and "/" are titled "Disk". Other nodes show their last path component,
  // with any trailing slash ignored. "Datafile" shows that only an exact path match counts.
  const Case cases[] = {
      {"/System/Volumes/Data", nullptr, "Disk"},         {"/", nullptr, "Disk"},
      {"/System/Volumes/Data", "Users", "Users"},        {"/home/someone", nullptr, "someone"},
      {"/System/Volumes/Datafile", nullptr, "Datafile"}, {"/mnt/", "x", "x"},
  };
  for (const Case& c : cases) {
    MemTree t(c.root);
    const FileNode* n = c.child ? t.folder(t.root, c.child) : t.root;
    EXPECT_EQ(centreTitle(*n), QString::fromUtf8(c.title)) << c.root;
  }
  MemTree users("/System/Volumes/Data");
  FileNode* x = users.folder(users.folder(users.root, "Users"), "x");
  // A folder deeper below Users is titled by its own name.
  EXPECT_EQ(centreTitle(*x), QStringLiteral("x"));
}

// The keys walk the rings as the eye does: along a ring round and round, out to an arc's largest
// child, in to its folder; a step with nowhere to go stays.
TEST(SunburstKeys, StepsAlongRingsAndBetweenThem) {
  MemTree t;
  FileNode* a = t.folder(t.root, "a");
  FileNode* a1 = t.file(a, "a1", 500);
  FileNode* a2 = t.folder(a, "a2");
  FileNode* a2x = t.file(a2, "a2x", 200);
  FileNode* b = t.folder(t.root, "b");
  FileNode* b1 = t.file(b, "b1", 300);
  FileNode* c = t.file(t.root, "c", 100);
  // Arc order: a (700), a1, a2, a2x, b (300), b1, c (100).
  const auto arcs = layout(t.root, 5);
  // Maps a node to its arc index, failing the test when the node has no arc.
  auto at = [&](const FileNode* n) -> std::optional<size_t> {
    for (size_t i = 0; i < arcs.size(); ++i)
      if (arcs[i].node == n) return i;
    ADD_FAILURE() << "no arc for " << n->name;
    return std::nullopt;
  };
  const FileNode* none = nullptr;
  struct Case {
    const FileNode* from;
    Step step;
    const FileNode* to;
  };
  // With no selection, any step starts at the first arc. Clockwise and anticlockwise wrap around
  // the ring. Outward goes to the largest child. A step with nowhere to go (ring 3 has only a2x,
  // ring 1 has no inner ring, c has no children) keeps the selection.
  const Case cases[] = {
      {none, Step::clockwise, a}, {none, Step::inward, a},     {a, Step::clockwise, b},       {b, Step::clockwise, c},
      {c, Step::clockwise, a},    {a, Step::anticlockwise, c}, {a, Step::outward, a1},        {a1, Step::clockwise, a2},
      {a2, Step::clockwise, b1},  {b1, Step::clockwise, a1},   {a1, Step::anticlockwise, b1}, {a2, Step::outward, a2x},
      {a2x, Step::outward, a2x},  {a2x, Step::clockwise, a2x}, {a2x, Step::inward, a2},       {a2, Step::inward, a},
      {b1, Step::inward, b},      {a, Step::inward, a},        {c, Step::outward, c},
  };
  for (const Case& k : cases) {
    // The step is printed as its enum value.
    SCOPED_TRACE((k.from ? k.from->name : std::string("none")) + " step " + std::to_string(static_cast<int>(k.step)));
    EXPECT_EQ(step(arcs, k.from ? at(k.from) : std::nullopt, k.step), at(k.to));
  }
  // With no arcs and no selection, there is nowhere to go.
  EXPECT_EQ(step({}, std::nullopt, Step::clockwise), std::nullopt);
}
