#pragma once
// The large round Scan button of Quick Clean: a circle of the brand gradient with an indigo glow,
// the "wand.and.stars" symbol and "Scan" in white. While it can be seen it breathes: the circle grows
// by 3 % and its glow widens from 18 to 34, 1.8 s each way, for ever (held wide without animations).
// Only the circle answers clicks; the widget leaves room around it for the glow.
//
// It is the one animation on screen while Quick Clean waits, so it must cost next to nothing: the
// two glows (at rest and widest) are blurred once into pixmaps and cross-faded, the circle with its
// symbol and title is drawn once and laid down at each frame's scale, frames come at the rate a slow
// breath needs, and the breath pauses while its window is hidden, minimised, not exposed (covered,
// on another workspace, where the window system says so) or not the active one.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

class QWindow;

namespace tolvex {

class ScanButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit ScanButton(QWidget* parent = nullptr);

  // 0 at rest, 1 at the widest breath.
  qreal pulse() const { return pulse_; }
  bool isBreathing() const { return frames_.isActive(); }
  qreal scale() const { return 1.0 + (kWidest - 1) * pulse_; }
  qreal glowRadius() const { return 18 + 16 * pulse_; }

  static constexpr int kCircle = 170;
  static constexpr qreal kWidest = 1.03;  // the circle's scale at the widest breath
  static constexpr int kSide = 250;  // room for the widest glow
  // One breath out and in. The glow's soft edge moves at most 14 pixels a second and the circle's
  // 2: at 12.5 frames a second a step is about a pixel of a 18-34 pixel blur, which the eye sees as
  // smooth; more frames would cost more and show nothing.
  static constexpr int kBreathMs = 3600;
  static constexpr int kFrameMs = 80;

  QSize sizeHint() const override { return {kSide, kSide}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRectF circleRect() const;
  // Runs the frames while the button can be seen, pauses them (keeping the breath's phase) otherwise.
  void updateBreathing();
  void pause();
  void nextFrame();
  void watchWindow();
  void paintGlow(QPainter* painter);
  QImage renderGlow(qreal pulse, qreal dpr) const;
  QPixmap renderFace(qreal dpr) const;
  QRect breathRect(qreal pulse) const;

  qreal pulse_ = 0;
  bool shown_ = false;  // between a show and a hide event
  QTimer frames_;
  QElapsedTimer clock_;  // runs while breathing
  qint64 phaseMs_ = 0;   // the breath's phase when it last paused
  QPointer<QWindow> watched_;
  QImage glows_[2];      // at rest and at the widest breath
  QImage blend_;         // the two cross-faded for this frame
  QRgb glowColour_ = 0;  // what the glows were drawn with
  qreal glowRatio_ = 0;
  QPixmap face_;  // the circle, its symbol and title at the widest breath
  QString faceKey_;
};

}  // namespace tolvex
