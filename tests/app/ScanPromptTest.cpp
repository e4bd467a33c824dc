// The scan prompt's three faces in their order, the ring's texts and turn, the scan buttons and the
// full disk access banner.
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/ObjectNames.h"
#include "app/components/ElidedLabel.h"
#include "app/components/ScanningRing.h"
#include "app/screen/FullDiskAccessBanner.h"
#include "app/screen/ScanPrompt.h"
#include "app/services/UiServices.h"
#include "platform/FullDiskAccess.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Passed to the prompt's constructor and compared on the idle face, to show that the prompt shows
// exactly the title and message it was given.
const QString kTitle = QStringLiteral("No scan yet");
const QString kMessage = QStringLiteral("Scan your disk to see where the space went.");

// A store whose archive read and scan walk wait at gates the test opens; the walk reports one
// progress step first.
struct PromptFixture {
  AppFixture f;
  // The gates are held by shared pointers because the lambdas put into the environment copy them,
  // so a background thread still waiting on one keeps it alive.
  std::shared_ptr<Gate> restoreGate = std::make_shared<Gate>();
  std::shared_ptr<Gate> walkGate = std::make_shared<Gate>();
  // The default step has 12,345 files, a negative byte count (shown as "Zero KB") and a path long
  // enough to be cut in the middle by the label.
  ScanProgressSnapshot reported{
      12345, -5, "/usr/share/doc/some/deeply/nested/folder/with/a/rather/long/name/that/goes/on/file.txt"};
  // A pointer so the destructor can end the store after the gates are open and the prompt is
  // deleted.
  std::unique_ptr<AppState> state;
  QWidget window;
  ScanPrompt* prompt = nullptr;

  // gateRestore keeps the archive read blocked until restoreGate opens, so the store stays in its
  // restoring state; access is what the full disk access probe answers; progress replaces the
  // default step.
  explicit PromptFixture(bool gateRestore = false, bool access = true,
                         std::optional<ScanProgressSnapshot> progress = {}) {
    // Set before the walk lambda below copies it, so the walk reports the chosen step.
    if (progress) reported = *progress;
    f.access->store(access);
    auto env = f.environment();
    if (gateRestore) {
      // The original reader is copied first so the wrapper can call it once the gate opens.
      auto read = env.readArchive;
      env.readArchive = [gate = restoreGate, read](const std::string& path) {
        gate->wait();
        return read(path);
      };
    }
    // Each scan reports one step, blocks until walkGate opens, then ends with no result, which
    // leaves the prompt idle.
    env.walk = [gate = walkGate, progress = reported](Scanner&, const std::string&, const std::set<std::string>&,
                                                      const Scanner::Progress& report) -> std::optional<ScanResult> {
      report(progress.files, progress.bytes, progress.currentPath);
      gate->wait();
      return std::nullopt;
    };
    state = std::make_unique<AppState>(env);
    waitForVolume(*state);
    // Without the gate the restore finishes on its own, so waiting here makes every such fixture
    // start on the idle face.
    if (!gateRestore) waitOrFail([&] { return !state->isRestoringScan(); }, "the saved scan is restored");
    window.resize(1040, 680);
    prompt = new ScanPrompt(*state, kTitle, kMessage, &window);
    prompt->setGeometry(window.rect());
    window.show();
    // Lets the show and layout run before any test reads visibility or sizes.
    QApplication::processEvents();
  }
  // The gates open before the store goes, so its background work can end.
  ~PromptFixture() {
    restoreGate->open();
    walkGate->open();
    delete prompt;
    // The prompt refers to the store, so it is deleted first; deleting it also takes it off the
    // window's children.
    state.reset();
  }

  template <typename T>
  T* child(const char* name) const {
    // findChild searches all descendants by object name and yields null if none has that name and
    // type.
    return prompt->findChild<T*>(QLatin1String(name));
  }
  bool visible(const char* name) const {
    auto* w = child<QWidget>(name);
    // A missing child counts as hidden; isVisible is false while any ancestor is hidden.
    return w && w->isVisible();
  }
  // Which faces are on screen, as restoring/scanning/idle flags.
  std::string faces() const {
    // Only one face should show at a time, so a result such as "RS" would reveal two faces on
    // screen together.
    std::string out;
    if (visible(names::scanPromptRestoring)) out += "R";
    if (visible(names::scanPromptScanning)) out += "S";
    if (visible(names::scanPromptIdle)) out += "I";
    return out;
  }
  void startGatedScan() {
    state->startScan(ScanTarget::folder(f.home.home()));
    // The file count reaching 12,345 proves the walk has reported and is now blocked at its gate;
    // walkGate must still be closed.
    ASSERT_TRUE(waitUntil([&] { return state->progress().files == reported.files; }));
    QApplication::processEvents();
  }
};

}  // namespace

TEST(ScanPrompt, FacesFollowRestoringThenScanningThenIdle) {
  PromptFixture p(/*gateRestore=*/true);
  ASSERT_TRUE(p.state->isRestoringScan());
  EXPECT_EQ(p.faces(), "R");
  EXPECT_EQ(p.prompt->face(), ScanPrompt::Face::restoring);
  EXPECT_EQ(p.child<QLabel>(names::scanPromptRestoringText)->text(), QStringLiteral("Loading your last scan…"));

  // A scan starts while the restore still runs: only the spinner shows.
  p.state->startScan(ScanTarget::folder(p.f.home.home()));
  ASSERT_TRUE(waitUntil([&] { return p.state->progress().files == p.reported.files; }));
  ASSERT_TRUE(p.state->isScanning() && p.state->isRestoringScan());
  EXPECT_EQ(p.faces(), "R");
  // The ring exists only on the scanning face, so it is null while the restore still holds the
  // restoring face.
  EXPECT_EQ(p.prompt->ring(), nullptr);

  // The restore ends (and is dropped for the running scan): the ring.
  p.restoreGate->open();
  ASSERT_TRUE(waitUntil([&] { return !p.state->isRestoringScan(); }));
  QApplication::processEvents();
  EXPECT_EQ(p.faces(), "S");
  ASSERT_NE(p.prompt->ring(), nullptr);
  EXPECT_TRUE(p.prompt->ring()->isVisible());

  // The scan ends without a result: idle.
  p.walkGate->open();
  // Opening the walk gate lets the walk return no result, which ends the scan.
  ASSERT_TRUE(waitUntil([&] { return !p.state->isScanning(); }));
  QApplication::processEvents();
  EXPECT_EQ(p.faces(), "I");
  EXPECT_EQ(p.child<QLabel>(names::scanPromptTitle)->text(), kTitle);
  EXPECT_EQ(p.child<QLabel>(names::scanPromptMessage)->text(), kMessage);
  EXPECT_EQ(p.child<QWidget>(names::scanPromptIcon)->property("sfSymbol").toString(),
            QStringLiteral("internaldrive.fill"));
}

// The -5 bytes of the default step become "Zero KB"; the path is elided in the middle, keeping
// "/usr/" at the start and the file name at the end.
TEST(ScanPrompt, RingShowsGroupedFilesZeroForNegativeBytesAndTheCurrentPath) {
  PromptFixture p;
  EXPECT_EQ(p.faces(), "I");
  p.startGatedScan();
  EXPECT_EQ(p.faces(), "S");
  ScanningRing* ring = p.prompt->ring();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->progressText(), QStringLiteral("12,345 files"));
  EXPECT_EQ(ring->detail(), QStringLiteral("Zero KB"));
  EXPECT_EQ(ring->size(), QSize(150, 150));
  auto* path = p.child<ElidedLabel>(names::scanPromptCurrentPath);
  EXPECT_EQ(path->text(), QString::fromStdString(p.reported.currentPath));
  EXPECT_LE(path->width(), 420);
  const QString shown = path->displayedText();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("/usr/"))) << "cut in the middle: " << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("file.txt"))) << shown.toStdString();
}

TEST(ScanPrompt, TextsOfTheRing) {
  struct Case {
    ScanProgressSnapshot progress;
    QString files;
    QString bytes;
  };
  // INT64_MIN is included because it has no positive counterpart in a 64-bit signed integer.
  const Case cases[] = {
      {{0, 0, ""}, QStringLiteral("0 files"), QStringLiteral("Zero KB")},
      {{1234567, 1'500'000'000, ""}, QStringLiteral("1,234,567 files"), QStringLiteral("1.5 GB")},
      {{3, -1, ""}, QStringLiteral("3 files"), QStringLiteral("Zero KB")},
      {{3, INT64_MIN, ""}, QStringLiteral("3 files"), QStringLiteral("Zero KB")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScanPrompt::progressText(c.progress), c.files);
    EXPECT_EQ(ScanPrompt::detailText(c.progress), c.bytes);
  }
  // Restoring wins over scanning when both flags are set, as in the test above, where a scan
  // starts during the restore.
  EXPECT_EQ(ScanPrompt::faceFor(true, true), ScanPrompt::Face::restoring);
  EXPECT_EQ(ScanPrompt::faceFor(false, true), ScanPrompt::Face::scanning);
  EXPECT_EQ(ScanPrompt::faceFor(false, false), ScanPrompt::Face::idle);
}

TEST(ScanPrompt, EachScanGetsANewRingFromZero) {
  PromptFixture p;
  p.startGatedScan();
  QPointer<ScanningRing> first = p.prompt->ring();
  ASSERT_TRUE(first);
  // A fresh ring starts at angle zero; the test checks this for the first ring only.
  EXPECT_EQ(first->angle(), 0.0);
  EXPECT_FALSE(first->isSpinning()) << "animations are off in tests: the ring is drawn still";
  p.state->cancelScan();
  QApplication::processEvents();
  EXPECT_EQ(p.faces(), "I");
  p.startGatedScan();
  EXPECT_NE(p.prompt->ring(), first.data());
  // Flushing deferred deletions lets the check pass even if the old ring was released with
  // deleteLater; QPointer becomes null once its object is destroyed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!first) << "the old ring is gone";
}

// With animations on, the arc turns clockwise at constant speed, one turn every 1.1 s, forever.
TEST(ScanningRing, TurnsOncePerPeriodLinearlyForever) {
  // The variable is saved and unset before the ring is built so the animation runs, then put back
  // at the end.
  const QByteArray saved = qgetenv("TOLVEX_NO_ANIMATIONS");
  qunsetenv("TOLVEX_NO_ANIMATIONS");
  {
    QWidget host;
    auto* ring = new ScanningRing(QStringLiteral("1 files"), QStringLiteral("1 KB"), &host);
    EXPECT_FALSE(ring->isSpinning()) << "it starts when it first appears";
    host.show();
    QApplication::processEvents();
    EXPECT_TRUE(ring->isSpinning());
    const QVariantAnimation& spin = ring->spinAnimation();
    EXPECT_EQ(spin.duration(), 1100);
    // In Qt a loop count of -1 repeats the animation until it is stopped.
    EXPECT_EQ(spin.loopCount(), -1);
    EXPECT_EQ(spin.direction(), QAbstractAnimation::Forward);
    EXPECT_EQ(spin.easingCurve().type(), QEasingCurve::Linear);
    EXPECT_EQ(spin.startValue().toReal(), 0.0);
    EXPECT_EQ(spin.endValue().toReal(), 360.0);
    // The angle is proportional to the time into the current turn.
    QTest::qWait(300);
    // For example, 300 ms into a turn gives 300 × 360 / 1100 ≈ 98.2 degrees; the current value
    // must lie within half a degree of that.
    const qreal expected = spin.currentLoopTime() * 360.0 / 1100.0;
    EXPECT_NEAR(spin.currentValue().toReal(), expected, 0.5);
    EXPECT_GT(spin.currentValue().toReal(), 0.0);
    // Hidden, it pauses; shown again, it goes on (it does not start over).
    host.hide();
    EXPECT_EQ(spin.state(), QAbstractAnimation::Paused);
    host.show();
    EXPECT_TRUE(ring->isSpinning());
  }
  qputenv("TOLVEX_NO_ANIMATIONS", saved);
}

TEST(ScanPrompt, ScanButtonsStartTheirTargets) {
  {
    // Each case gets its own fixture and store, so a scan started by one button cannot carry over
    // into the next case.
    PromptFixture p(false, /*access=*/true);
    QTest::mouseClick(p.child<QPushButton>(names::scanPromptScanHome), Qt::LeftButton);
    EXPECT_TRUE(p.state->isScanning());
    EXPECT_EQ(p.state->scanTarget().kind, ScanTarget::Kind::home);
    QApplication::processEvents();
    EXPECT_EQ(p.faces(), "S");
  }
  {
    PromptFixture p(false, /*access=*/true);
    QTest::mouseClick(p.child<QPushButton>(names::scanPromptScanDisk), Qt::LeftButton);
    EXPECT_TRUE(p.state->isScanning());
    EXPECT_EQ(p.state->scanTarget().kind, ScanTarget::Kind::wholeDisk);
  }
  {
    // Without access the store asks for it instead of scanning.
    PromptFixture p(false, /*access=*/false);
    QTest::mouseClick(p.child<QPushButton>(names::scanPromptScanDisk), Qt::LeftButton);
    EXPECT_FALSE(p.state->isScanning());
    EXPECT_TRUE(p.state->showAccessOnboarding());
    // The store keeps the whole-disk target it was asked for, even though it shows the access
    // onboarding instead of scanning.
    EXPECT_EQ(p.state->scanTarget().kind, ScanTarget::Kind::wholeDisk);
    EXPECT_EQ(p.faces(), "I");
  }
}

TEST(ScanPrompt, BannerFollowsFullDiskAccess) {
  PromptFixture p(false, /*access=*/false);
  ASSERT_FALSE(p.state->hasFullDiskAccess());
  EXPECT_TRUE(p.visible(names::fullDiskAccessBanner));
  EXPECT_LE(p.child<QWidget>(names::fullDiskAccessBanner)->width(), 520);

  // Opening the settings goes through the URL opener and changes nothing.
  UiServices& services = UiServices::shared();
  // UiServices::shared() is used by the whole process, so the opener is put back after the click.
  const auto savedOpen = services.openUrl;
  std::vector<QUrl> opened;
  services.openUrl = [&opened](const QUrl& url) {
    opened.push_back(url);
    return false;  // nothing handles it here
  };
  QTest::mouseClick(p.child<QPushButton>(names::fullDiskAccessOpenSettings), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toString(), QString::fromLatin1(kFullDiskAccessSettingsURL));
  EXPECT_FALSE(p.state->hasFullDiskAccess());
  EXPECT_TRUE(p.visible(names::fullDiskAccessBanner));
  services.openUrl = savedOpen;

  // "I’ve Done It" probes again: still no access, the banner stays.
  auto* done = p.child<QPushButton>(names::fullDiskAccessDone);
  EXPECT_EQ(done->text(), QStringLiteral("I’ve Done It"));
  QTest::mouseClick(done, Qt::LeftButton);
  EXPECT_TRUE(p.visible(names::fullDiskAccessBanner));
  // Access granted meanwhile: the banner goes at once and the buttons end the face.
  p.f.access->store(true);
  QTest::mouseClick(done, Qt::LeftButton);
  EXPECT_TRUE(p.state->hasFullDiskAccess());
  EXPECT_FALSE(p.visible(names::fullDiskAccessBanner));
  EXPECT_TRUE(p.visible(names::scanPromptScanDisk));
  // And it comes back if the store learns access is gone again.
  p.state->setHasFullDiskAccess(false);
  EXPECT_TRUE(p.visible(names::fullDiskAccessBanner));
}

// ---- Gallery (the tolvex_gallery target runs it) ----------------

#include <QDir>

#include "app/theme/Appearance.h"

TEST(ScanPromptGallery, GrabsTheThreeFacesInLightAndDark) {
  // Returns early unless the run is a gallery run, so ordinary test runs write no images.
  TOLVEX_GALLERY_ONLY();
  // Appearance::apply changes the application palette, so it is restored after both looks are
  // grabbed.
  const QPalette saved = QApplication::palette();
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp"));
  const ScanProgressSnapshot progress{
      184'213, 23'456'789'012, "/usr/share/doc/libqt6widgets6/examples/widgets/painting/pathstroke/pathstroke.qrc"};
  // Every grab is resized to 800×600 and waits 50 ms for painting, so all images have the same
  // size.
  auto save = [&](PromptFixture& p, const QString& name) {
    p.window.resize(800, 600);
    p.prompt->setGeometry(p.window.rect());
    QApplication::processEvents();
    QTest::qWait(50);
    const QString file = QDir(dir).filePath(name);
    EXPECT_TRUE(p.window.grab().save(file)) << file.toStdString();
  };
  for (AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
    Appearance::apply(appearance);
    const QString a = rawValue(appearance);
    {
      // A gated restore keeps the restoring face on screen.
      PromptFixture p(true, true, progress);
      save(p, QStringLiteral("tolvex-prompt-restoring-%1.png").arg(a));
    }
    {
      PromptFixture p(false, true, progress);
      // The gated scan holds the scanning face with the large progress step.
      p.startGatedScan();
      save(p, QStringLiteral("tolvex-prompt-scanning-%1.png").arg(a));
    }
    {
      // Without access the idle face also shows the banner; the next case shows idle without it.
      PromptFixture p(false, false, progress);
      save(p, QStringLiteral("tolvex-prompt-idle-%1.png").arg(a));
    }
    {
      PromptFixture p(false, true, progress);
      save(p, QStringLiteral("tolvex-prompt-idle-access-%1.png").arg(a));
    }
  }
  QApplication::setPalette(saved);
}
