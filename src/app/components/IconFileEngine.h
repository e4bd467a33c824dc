#pragma once
// Draws an icon from image files at the size it is drawn: the file an icon theme has for that size
// (its nearest, so a 16-pixel row and a 54-pixel header each get the drawing made for them), or one
// fixed file. SVG files are rendered at the size asked; other images are scaled to fit, centred.
//
// Nothing here touches a file: each size is looked up, read and drawn by the icon loader off the
// UI thread. Until it arrives the icon draws nothing (the loader repaints the windows when it does),
// and where no file can be drawn the icon draws its fallback (a symbol) instead.
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <chrono>
#include <memory>
#include <string>

#include "platform/AtomicFile.h"

namespace tolvex {

// What an icon stands for, and where its drawings are kept: shared by the engine (UI thread) and the
// loader's deliveries (also on the UI thread). The look-up itself only ever sees a copy of `source`.
struct IconSlot {
  struct Source {
    std::string path;      // the file or folder the icon is of
    std::string iconName;  // the icon its entry names (a theme's name or an image file); may be empty
    bool folder = false;
  };
  struct Drawn {
    QPixmap pixmap;
    std::string file;  // the file it was drawn from, and what that file was then
    FileIdentity identity;
  };
  Source source;
  QIcon fallback;             // drawn where the look-up found nothing
  QHash<int, Drawn> drawn;    // by device pixels
  QSet<int> asked;            // sizes on their way
  bool nothing = false;       // the look-up found nothing to draw: the fallback is drawn
  std::chrono::steady_clock::time_point checked;  // when the files drawn were last compared
};

class IconFileEngine : public QIconEngine {
 public:
  explicit IconFileEngine(std::shared_ptr<IconSlot> slot) : slot_(std::move(slot)) {}

  // `bytes` (of a file named `fileName`, whose extension tells an SVG) drawn into a transparent
  // `pixels` square; null when it is no image we can read. Safe on any thread.
  static QImage render(const QByteArray& bytes, const QString& fileName, int pixels);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override;
  QString key() const override { return QStringLiteral("tolvex-icon-file"); }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new IconFileEngine(slot_); }

 private:
  QPixmap pixmapOf(int pixels);

  std::shared_ptr<IconSlot> slot_;
};

}  // namespace tolvex
