#pragma once
// Draws an icon from image files at the size it is drawn: the file an icon theme has for that size
// (its nearest, so a 16-pixel row and a 54-pixel header each get the drawing made for them), or one
// fixed file. SVG files are rendered at the size asked; other images are scaled to fit, centred.
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <optional>

namespace tolvex {

class IconFileEngine : public QIconEngine {
 public:
  // The file for a size in device pixels; none when there is none.
  using Finder = std::function<std::optional<QString>(int pixels)>;
  explicit IconFileEngine(Finder finder) : finder_(std::move(finder)) {}

  // `file` drawn into a transparent `pixels` square; null when it is no image we can read.
  static QImage render(const QString& file, int pixels);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override;
  QString key() const override { return QStringLiteral("tolvex-icon-file"); }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new IconFileEngine(finder_); }

 private:
  QPixmap pixmapOf(int pixels);

  Finder finder_;
  QHash<int, QPixmap> pixmaps_;  // by device pixels: a long list draws each size once
};

}  // namespace tolvex
