#include "app/components/IconLoader.h"

#include <QApplication>
#include <QEventLoop>
#include <QMimeDatabase>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <utility>
#include <sys/stat.h>

#include "app/BackgroundWork.h"
#include "app/components/IconImage.h"
#include "model/StorageBucket.h"
#include "platform/DesktopEntry.h"
#include "platform/Paths.h"
#include "platform/Places.h"
#include "system/DesktopSources.h"
#include "system/IconTheme.h"

namespace tolvex {

// The theme of one reading of the desktop's settings; touched only on the loader's thread.
struct IconThemeContext {
  DesktopSources sources;
  std::optional<IconTheme> theme;
  IconTheme& get() {
    if (!theme) theme = IconTheme::forDesktop(sources);
    return *theme;
  }
};

// What the loader's thread hands back for one size of one icon.
struct IconDrawing {
  int pixels = 0;
  QImage image;
  std::string file;
  FileIdentity identity;
  bool nothing = false;    // no file of the icon could be drawn
  bool unchanged = false;  // the file drawn before is still what it was
};

namespace {

// An icon file larger than this is not read: real ones are a few KiB, large SVGs a few hundred.
constexpr size_t kLargestIconFile = 4u << 20;
std::chrono::milliseconds compareInterval{5000};

using Clock = std::chrono::steady_clock;

// One way to find an icon's file: a file named outright, or names looked up in the theme.
struct IconAttempt {
  std::string file;
  std::vector<std::string> names;
};

IconAttempt attemptOfName(const std::string& iconName) {
  if (iconName.starts_with('/')) return {iconName, {}};
  return {{}, {iconName}};
}

// What to try, best first, for an icon; the slot's fallback is drawn when none gives a file.
std::vector<IconAttempt> attemptsFor(const IconSlot::Source& source) {
  if (!source.iconName.empty()) return {attemptOfName(source.iconName), {{}, {"application-x-executable"}}};
  const std::string extension = QString::fromUtf8(pathExtension(source.path)).toLower().toStdString();
  if (!extension.empty() && isPackageExtension(extension)) return {{{}, {"application-x-executable"}}};
  std::vector<IconAttempt> attempts;
  // A launcher shows the icon it names, as in the file manager.
  if (extension == "desktop") {
    const DesktopEntryRead read = readDesktopEntry(source.path);
    const std::string named = read.entry ? read.entry->string("Icon").value_or("") : std::string();
    if (!named.empty()) attempts.push_back(attemptOfName(named));
  }
  if (source.folder) {
    attempts.push_back({{}, {"folder"}});
    return attempts;
  }
  const QMimeDatabase mimes;
  const QMimeType mime = mimes.mimeTypeForFile(QString::fromUtf8(source.path), QMimeDatabase::MatchExtension);
  IconAttempt byType{{}, {mime.iconName().toStdString(), mime.genericIconName().toStdString()}};
  std::erase(byType.names, std::string());
  if (!byType.names.empty()) attempts.push_back(std::move(byType));
  return attempts;
}

std::optional<FileIdentity> followedIdentity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                      static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                      static_cast<int64_t>(st.st_size)};
}

// Looks the icon up for `pixels`, reads its file and draws it; `before` is what it was drawn from
// last time, when it is being compared.
IconDrawing drawIcon(const IconSlot::Source& source, int pixels, IconThemeContext& context,
                     const std::optional<IconSlot::Drawn>& before) {
  IconDrawing drawing;
  drawing.pixels = pixels;
  for (const IconAttempt& attempt : attemptsFor(source)) {
    std::optional<std::string> file = attempt.file.empty() ? context.get().find(attempt.names, pixels) : attempt.file;
    if (!file) continue;
    const auto identity = followedIdentity(*file);
    if (!identity) continue;
    if (before && before->file == *file && before->identity == *identity) {
      drawing.unchanged = true;
      return drawing;
    }
    // Only a regular file is read, through a descriptor that never waits on a FIFO or a device.
    FileRead read = readRegularFile(*file, FileLinks::follow, kLargestIconFile);
    if (read.error) continue;
    const QString name = QString::fromStdString(*file);
    drawing.image = renderIconImage(QByteArray::fromStdString(read.bytes), name, pixels);
    if (drawing.image.isNull()) continue;
    drawing.file = *file;
    drawing.identity = read.identity;
    return drawing;
  }
  drawing.nothing = true;
  return drawing;
}

}  // namespace

IconLoader::IconLoader(QObject* parent)
    : QObject(parent), work_(new BackgroundWork(this, BackgroundWork::Deliver::every, BackgroundWork::ownThread)) {
  reloadTheme();
}

IconLoader& IconLoader::instance() {
  static QPointer<IconLoader> loader;
  if (!loader) loader = new IconLoader(QCoreApplication::instance());
  return *loader;
}

void IconLoader::setCompareInterval(std::chrono::milliseconds interval) { compareInterval = interval; }

void IconLoader::reloadTheme() {
  context_ = std::make_shared<IconThemeContext>();
  context_->sources = DesktopSources::current(Places::current());
}

void IconLoader::ask(const std::shared_ptr<IconSlot>& slot, int pixels) {
  if (slot->asked.contains(pixels)) return;
  slot->asked.insert(pixels);
  work_->run<IconDrawing>(
      [source = slot->source, pixels, context = context_] { return drawIcon(source, pixels, *context, std::nullopt); },
      [this, slot](IconDrawing& drawing) { received(*slot, drawing); });
}

void IconLoader::compareLater(const std::shared_ptr<IconSlot>& slot) {
  const auto now = Clock::now();
  if (now - slot->checked < compareInterval || !slot->asked.isEmpty()) return;
  slot->checked = now;
  for (auto it = slot->drawn.constBegin(); it != slot->drawn.constEnd(); ++it) {
    const int pixels = it.key();
    slot->asked.insert(pixels);
    IconSlot::Drawn before{{}, it->file, it->identity};
    work_->run<IconDrawing>(
        [source = slot->source, pixels, context = context_, before] { return drawIcon(source, pixels, *context, before); },
        [this, slot](IconDrawing& drawing) { received(*slot, drawing); });
  }
}

void IconLoader::received(IconSlot& slot, const IconDrawing& drawing) {
  slot.asked.remove(drawing.pixels);
  slot.checked = Clock::now();
  if (drawing.unchanged) return;
  // Nothing to draw for an icon drawn before (its file gone since) keeps the last drawing, as a
  // theme removed while we run does.
  if (drawing.nothing) {
    slot.nothing = slot.drawn.isEmpty();
    if (!slot.nothing) return;
  } else {
    slot.drawn.insert(drawing.pixels, {QPixmap::fromImage(drawing.image), drawing.file, drawing.identity});
  }
  // What was painted without this drawing is painted again where it lies: a window's update does not
  // reach a table's viewport. With nothing to draw, every size draws the fallback from now on.
  const QList<int> sizes = slot.nothing ? slot.waiting.keys() : QList<int>{drawing.pixels};
  for (int pixels : sizes)
    for (const IconSlot::Waiting& waiting : slot.waiting.take(pixels))
      if (waiting.widget) waiting.widget->update(waiting.region);
  windowsWaited_ = std::exchange(slot.waitedUnseen, false) || windowsWaited_;
  scheduleRepaint();
}

void IconLoader::scheduleRepaint() {
  if (repaintScheduled_) return;
  repaintScheduled_ = true;
  // Once for all that arrived together.
  QTimer::singleShot(0, this, [this] {
    repaintScheduled_ = false;
    // A drawing asked for outside a paint (a pixmap) leaves nowhere to repaint but the windows.
    if (std::exchange(windowsWaited_, false))
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) window->update();
    emit arrived();
  });
}

void IconLoader::waitUntilIdle() {
  while (work_->busy()) {
    QEventLoop loop;
    connect(work_, &BackgroundWork::idle, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

}  // namespace tolvex
