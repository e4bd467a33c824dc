#include "views/cleanup/IdleStage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/components/DiskRing.h"
#include "app/components/FlowLayout.h"
#include "app/theme/Theme.h"
#include "views/cleanup/Promise.h"
#include "views/cleanup/ScanButton.h"
#include "views/cleanup/logic/QuickCleanTexts.h"
#include "platform/PlatformWords.h"

namespace tolvex {
namespace {

constexpr int kSentenceWidth = 520;

// The sentence under the title: the design's 520 pixels wide, narrower where the window is (a small
// screen, a large scale or font), its lines centred. The column asks its height for the column's
// width: it is that of its text at the width it is given, never wider than 520.
class Sentence : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override { return {kSentenceWidth, heightForWidth(kSentenceWidth)}; }
  QSize minimumSizeHint() const override {
    return {std::min(kSentenceWidth, QLabel::minimumSizeHint().width()), heightForWidth(kSentenceWidth)};
  }
  // An empty label has no height for a width (-1): it takes none.
  int heightForWidth(int width) const override {
    return text().isEmpty() ? 0 : std::max(0, QLabel::heightForWidth(std::min(width, kSentenceWidth)));
  }
};

// The dial: the ring of used space with the Scan button in its middle.
QWidget* makeDial(DiskRing* ring, ScanButton* button, QWidget* parent) {
  auto* dial = new QWidget(parent);
  dial->setObjectName(QLatin1String(names::idleDial));
  dial->setFixedSize(ScanButton::kSide, ScanButton::kSide);
  auto* stack = new QGridLayout(dial);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(ring, 0, 0);
  stack->addWidget(button, 0, 0, Qt::AlignCenter);
  ring->setFixedSize(250, 250);
  return dial;
}

}  // namespace

IdleStage::IdleStage(AppState& state, QWidget* parent) : QuickCleanStage(parent), state_(state) {
  setObjectName(QLatin1String(names::idleStage));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(26);

  ring_ = new DiskRing(0, 0, this);
  button_ = new ScanButton(this);
  connect(button_, &QAbstractButton::clicked, this, &IdleStage::startScan);
  column->addWidget(makeDial(ring_, button_, this), 0, Qt::AlignHCenter);

  auto* headline = new QVBoxLayout;
  headline->setSpacing(6);
  auto* title = new QLabel(tr("Free up space safely"), this);
  title->setObjectName(QLatin1String(names::idleTitle));
  title->setFont(Theme::systemFont(28, QFont::Bold));
  title->setAlignment(Qt::AlignCenter);
  headline->addWidget(title, 0, Qt::AlignHCenter);
  sentence_ = new Sentence(this);
  sentence_->setObjectName(QLatin1String(names::idleSentence));
  sentence_->setWordWrap(true);
  sentence_->setAlignment(Qt::AlignCenter);
  sentence_->setMaximumWidth(kSentenceWidth);
  Theme::setTextStyle(sentence_, TextStyle::body);
  Theme::setForeground(sentence_, Tone::secondary);
  headline->addWidget(sentence_, 0, Qt::AlignHCenter);
  column->addLayout(headline);

  // The promises wrap onto a second line, centred, where one line is too narrow for them (a small
  // window, a large font, a longer language) rather than being cut.
  auto* promiseBox = new QWidget(this);
  auto* promises = new FlowLayout(14, 10, promiseBox);
  promises->setCentred(true);
  promises->addWidget(
      new Promise(QStringLiteral("checkmark.shield.fill"), tr("Never touches the system"), Theme::success(), this));
  promises->addWidget(new Promise(QStringLiteral("arrow.uturn.backward.circle.fill"),
                                  tr("You review before anything is cleaned"), Theme::indigo(), this));
  promises->addWidget(
      new Promise(QStringLiteral("lock.fill"), tr("Everything stays on your computer"), Theme::accent(), this));
  column->addWidget(promiseBox);

  // The Scan button is the default action; the stage leaves at the first press, taking its key along.
  for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, button_, &QAbstractButton::click);
  }
  refresh();
}

void IdleStage::refresh() {
  const std::optional<VolumeInfo>& volume = state_.volume();
  ring_->setVisible(volume.has_value());
  if (volume) ring_->setValues(idleUsedSpace(*volume), volume->capacity());
  const std::optional<QString> sentence = idleVolumeSentence(volume);
  sentence_->setVisible(sentence.has_value());
  sentence_->setText(sentence.value_or(QString()));
}

void IdleStage::startScan() { state_.startQuickClean(); }

}  // namespace tolvex
