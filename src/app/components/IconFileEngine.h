#pragma once
// Draws an icon from image files at the size it is drawn: the file an icon theme has for that size
// (its nearest, so a 16-pixel row and a 54-pixel header each get the drawing made for them), or one
// fixed file. SVG files are rendered at the size asked; other images are scaled to fit, centred.
//
// Nothing here touches a file: each size is looked up, read and drawn by the icon loader off the
// UI thread. Until it arrives the icon draws nothing (the loader repaints where it was painted when it does),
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

#include "app/components/IconSlot.h"

namespace tolvex {

class IconFileEngine : public QIconEngine {
 public:
  explicit IconFileEngine(std::shared_ptr<IconSlot> slot) : slot_(std::move(slot)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override;
  QString key() const override { return QStringLiteral("tolvex-icon-file"); }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new IconFileEngine(slot_); }

 private:
  // The drawing of `pixels`, asked for when it has not come yet; `painter` and `rect` say where it
  // was to be painted, so that the place is painted again when it comes.
  QPixmap pixmapOf(int pixels, const QPainter* painter, const QRect& rect);
  void waitFor(int pixels, const QPainter* painter, const QRect& rect);

  std::shared_ptr<IconSlot> slot_;
};

}  // namespace tolvex
