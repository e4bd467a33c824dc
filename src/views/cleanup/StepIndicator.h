#pragma once
// The three steps of Quick Clean ("Scan", "Review", "Clean") in a capsule: a numbered or ticked
// circle and a title per step, joined by short connectors. A new phase cross-fades from the old look
// with the screen's spring; without animations it changes at once.
#include <QVariantAnimation>
#include <QWidget>

#include "app/AppSection.h"

namespace tolvex {

class StepIndicator : public QWidget {
  Q_OBJECT
 public:
  explicit StepIndicator(QuickCleanPhase phase, QWidget* parent = nullptr);

  QuickCleanPhase phase() const { return phase_; }
  void setPhase(QuickCleanPhase phase);
  bool isAnimating() const { return animation_.state() == QAbstractAnimation::Running; }

  // Where step `index` draws its circle, and where the connector after it (0 or 1) lies: from the
  // left, or from the right in a right-to-left layout.
  QRectF circleRect(int index) const;
  QRectF connectorRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kCircle = 24;
  static constexpr int kConnectorWidth = 48;
  static constexpr int kConnectorHeight = 3;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int titleWidth(int index) const;
  QRectF titleRect(int index) const;
  // The steps are placed from the left; a right-to-left layout reads them from the right.
  QRectF leftToRightCircle(int index) const;
  QRectF mirrored(const QRectF& placed) const;
  void paintLook(QPainter* painter, QuickCleanPhase phase) const;

  QuickCleanPhase phase_;
  QuickCleanPhase from_;
  qreal progress_ = 1;  // of the cross-fade from `from_` to `phase_`
  QVariantAnimation animation_;
};

}  // namespace tolvex
