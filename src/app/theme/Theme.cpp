/*
 * Derives the app's colours and fonts from the current palette and the font in use. Fixed colours
 * and light/dark pairs are function-local statics built once. A pair resolves to its dark or light
 * colour by the palette's window lightness, and text tones are WindowText at reduced opacity. Font
 * sizes scale a design pixel size up, never down, by the ratio of the real body size to
 * kDesignBody. The foreground helpers attach one ForegroundBinding per widget, which re-derives
 * the widget's text colours from its parent's palette whenever that palette or the parent changes.
 */
#include "app/theme/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>

namespace tolvex {

// When isValid() is false the palette's text colour stands in; otherwise the pair picks a side by
// the same test as isDark().
QColor ThemeColor::resolve(const QPalette& palette) const {
  if (!isValid()) return palette.color(QPalette::WindowText);
  return Theme::isDark(palette) ? dark_ : light_;
}

// Resolves against the application palette, so the result follows whichever palette was applied
// last.
QColor ThemeColor::resolve() const { return resolve(QGuiApplication::palette()); }

namespace Theme {

// Reads 0xRRGGBB and ignores the top byte: 0x102030 and 0xFF102030 both give red 16, green 32,
// blue 48, fully opaque.
QColor rgb(quint32 value) {
  return QColor(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>(value & 0xFF), 255);
}

ThemeColor dynamicColor(quint32 light, quint32 dark) { return ThemeColor(rgb(light), rgb(dark)); }

// Each palette colour is built once (function-local statics are initialised thread-safely) and shared.
#define TOLVEX_THEME_COLOR(name, value)     \
  const QColor& name() {                    \
    static const QColor color = rgb(value); \
    return color;                           \
  }
// Each line defines a function returning a reference to its own static, which stays valid for the
// program's life; this is what lets colorFor return const QColor&.
TOLVEX_THEME_COLOR(blue, 0x5B8CFF)
TOLVEX_THEME_COLOR(mint, 0x34C3A0)
TOLVEX_THEME_COLOR(amber, 0xF5B83D)
TOLVEX_THEME_COLOR(pink, 0xFF6B8A)
TOLVEX_THEME_COLOR(purple, 0xB57BFF)
TOLVEX_THEME_COLOR(orange, 0xFF9F43)
TOLVEX_THEME_COLOR(cyan, 0x3DD6F5)
TOLVEX_THEME_COLOR(slate, 0x8E9AAF)
TOLVEX_THEME_COLOR(green, 0x7BE07B)
TOLVEX_THEME_COLOR(tan, 0xC9A27E)
TOLVEX_THEME_COLOR(graphite, 0x4A5068)
TOLVEX_THEME_COLOR(gray, 0xA0A4B0)
TOLVEX_THEME_COLOR(indigo, 0x6E5BFF)
TOLVEX_THEME_COLOR(accent, 0x2FD5C9)
#undef TOLVEX_THEME_COLOR

ThemeColor success() {
  // The first value is used on light palettes, the second on dark ones.
  static const ThemeColor color = dynamicColor(0x188A4A, 0x30C26B);
  return color;
}
ThemeColor warning() {
  static const ThemeColor color = dynamicColor(0xA86400, 0xF2A33A);
  return color;
}
ThemeColor danger() {
  static const ThemeColor color = dynamicColor(0xD13438, 0xE5484D);
  return color;
}

bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightnessF() < 0.5; }

// Runs diagonally from the leading top corner, so indigo sits at the reading start in either
// direction.
QLinearGradient brandGradient(const QRectF& rect, Qt::LayoutDirection direction) {
  const bool rtl = direction == Qt::RightToLeft;
  QLinearGradient g(rtl ? rect.topRight() : rect.topLeft(), rtl ? rect.bottomLeft() : rect.bottomRight());
  g.setColorAt(0.0, indigo());
  g.setColorAt(1.0, accent());
  return g;
}

namespace {
// Per-channel linear blend in floating point: t = 0 gives a, t = 1 gives b. Alpha is always taken
// from a.
QColor mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t), a.alphaF());
}
}  // namespace

QLinearGradient gradient(const QColor& color, const QRectF& rect) {
  QLinearGradient g(rect.topLeft(), rect.bottomLeft());
  g.setColorAt(0.0, mix(color, QColor(Qt::white), 0.14));
  g.setColorAt(1.0, mix(color, QColor(Qt::black), 0.04));
  return g;
}

// Every enumerator has a case; the return after the switch is reached only by a value outside the
// enum.
const QColor& colorFor(StorageBucket bucket) {
  switch (bucket) {
    case StorageBucket::applications: return blue();
    case StorageBucket::documents: return mint();
    case StorageBucket::images: return amber();
    case StorageBucket::video: return pink();
    case StorageBucket::audio: return purple();
    case StorageBucket::archives: return orange();
    case StorageBucket::developer: return cyan();
    case StorageBucket::appData: return slate();
    case StorageBucket::junk: return green();
    case StorageBucket::trash: return tan();
    case StorageBucket::system: return graphite();
    case StorageBucket::other: return gray();
  }
  return gray();
}

const QColor& colorFor(FileKind kind) {
  switch (kind) {
    case FileKind::document: return mint();
    case FileKind::image: return amber();
    case FileKind::video: return pink();
    case FileKind::audio: return purple();
    case FileKind::archive:
    case FileKind::diskImage: return orange();
    case FileKind::code: return cyan();
    case FileKind::application: return blue();
    case FileKind::other: return gray();
  }
  return gray();
}

// Returns by value because a ThemeColor resolves per palette at the point of use.
ThemeColor colorFor(Risk risk) {
  switch (risk) {
    case Risk::safe: return success();
    case Risk::review: return warning();
    case Risk::protected_: return danger();
  }
  return success();
}

// Multiplies the existing alpha rather than replacing it: alpha 0.5 at opacity 0.5 gives 0.25. The
// clamp keeps an opacity above 1 at fully opaque.
QColor withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(static_cast<float>(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
  return color;
}

QColor primary(const QPalette& palette) { return palette.color(QPalette::WindowText); }
QColor primary(const QPalette& palette, qreal opacity) { return withOpacity(primary(palette), opacity); }
// Secondary text stays above 4.5:1 against the window, the base and the alternate base of both
// palettes (a test computes it).
QColor secondary(const QPalette& palette) { return primary(palette, isDark(palette) ? 0.60 : 0.64); }
// The same fraction in both palettes, unlike secondary.
QColor tertiary(const QPalette& palette) { return primary(palette, 0.26); }

QColor tone(Tone tone, const QPalette& palette) {
  switch (tone) {
    case Tone::primary: return primary(palette);
    case Tone::secondary: return secondary(palette);
    case Tone::tertiary: return tertiary(palette);
  }
  return primary(palette);
}

// An explicit pixel size wins; otherwise points × dpi / 72, rounded and at least 1: 10 pt at 96
// dpi is 13.33, so 13.
int fontPixels(const QFont& font, qreal dpi) {
  if (font.pixelSize() > 0) return font.pixelSize();
  return std::max(1, static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0)));
}

// Never shrinks. At or below the design body the design size stands; above it the size grows in
// proportion: with a body 1.5 times the design body, 13 becomes lround(19.5) = 20.
int scaledPixels(int designPx, int bodyPx) {
  if (bodyPx <= kDesignBody) return designPx;
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(designPx) * bodyPx / kDesignBody)));
}

// Uses the primary screen's logical vertical DPI, or 96 when there is no screen.
int bodyPixels() {
  const QFont font = QGuiApplication::font();
  if (font.pixelSize() > 0) return font.pixelSize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return fontPixels(font, screen ? screen->logicalDotsPerInchY() : 96.0);
}

int scaled(int designPx) { return scaledPixels(designPx, bodyPixels()); }

namespace {
// Headline and body share a size; only the weight (bold for headline) sets them apart.
int designPixelSize(TextStyle style) {
  switch (style) {
    case TextStyle::largeTitle: return 26;
    case TextStyle::title: return 22;
    case TextStyle::title2: return 17;
    case TextStyle::title3: return 15;
    case TextStyle::headline: return 13;
    case TextStyle::body: return 13;
    case TextStyle::callout: return 12;
    case TextStyle::subheadline: return 11;
    case TextStyle::footnote: return 10;
    case TextStyle::caption: return 10;
    case TextStyle::caption2: return 10;
  }
  return kDesignBody;
}
}  // namespace

int pixelSize(TextStyle style) { return scaledPixels(designPixelSize(style), bodyPixels()); }

QFont::Weight weight(TextStyle style) {
  switch (style) {
    case TextStyle::headline: return QFont::Bold;
    case TextStyle::caption2: return QFont::Medium;
    default: return QFont::Normal;
  }
}

// px is a design size and is scaled here, so passing an already scaled size would scale it twice.
QFont systemFont(int px, QFont::Weight w) {
  QFont f = QGuiApplication::font();
  f.setPixelSize(std::max(scaledPixels(px, bodyPixels()), 1));
  f.setWeight(w);
  return f;
}

QFont font(TextStyle style) { return systemFont(designPixelSize(style), weight(style)); }
QFont font(TextStyle style, QFont::Weight w) { return systemFont(designPixelSize(style), w); }

// QFontInfo reports the font actually matched, so a named family that is absent and falls back to
// a proportional font is skipped. With no fixed-pitch match the first candidate is returned, and
// an empty list gives a default QFont.
QFont firstFixedPitch(const QList<QFont>& candidates) {
  for (const QFont& candidate : candidates)
    if (QFontInfo(candidate).fixedPitch()) return candidate;
  return candidates.isEmpty() ? QFont() : candidates.front();
}

namespace {
// Chosen once: the font database does not change while we run. Main thread only, as all fonts.
const QFont& fixedPitchFamily() {
  // Candidates in order: the platform's fixed font, two common named families, then a generic
  // monospace request that carries the style hint.
  static const QFont chosen = [] {
    QFont hinted(QStringLiteral("monospace"));
    hinted.setStyleHint(QFont::Monospace);
    hinted.setFixedPitch(true);
    return firstFixedPitch({QFontDatabase::systemFont(QFontDatabase::FixedFont),
                            QFont(QStringLiteral("DejaVu Sans Mono")), QFont(QStringLiteral("Liberation Mono")),
                            hinted});
  }();
  return chosen;
}
}  // namespace

// The family is chosen once; only size and weight follow the style.
QFont fixedFont(TextStyle style, QFont::Weight w) {
  QFont f = fixedPitchFamily();
  f.setPixelSize(pixelSize(style));
  f.setWeight(w);
  return f;
}
QFont fixedFont(TextStyle style) { return fixedFont(style, weight(style)); }

namespace {
bool hasTabularDigits(const QFont& f) {
  // One answer per family is enough; the main thread is the only caller.
  static QHash<QString, bool> known;
  // Keyed by family and weight, not size, so every size of a family shares one measurement.
  const QString key = f.family() + QLatin1Char('/') + QString::number(f.weight());
  auto it = known.constFind(key);
  if (it != known.constEnd()) return *it;
  QFont probe = f;
  // Measured at 40 px, where small width differences between digits are large enough to show.
  probe.setPixelSize(40);
  const QFontMetricsF fm(probe);
  const qreal zero = fm.horizontalAdvance(QLatin1Char('0'));
  bool equal = true;
  // Digits '1' to '9' are each compared with the advance of '0'; a single mismatch makes the
  // answer false.
  for (char d = '1'; d <= '9'; ++d) equal = equal && qFuzzyCompare(fm.horizontalAdvance(QLatin1Char(d)), zero);
  known.insert(key, equal);
  return equal;
}
}  // namespace

// Fonts without equal-width digits are swapped for the fixed-pitch family. It takes f's pixel
// size, or 13 when f is sized in points, and keeps f's weight.
QFont monospacedDigitFont(const QFont& f) {
  if (hasTabularDigits(f)) return f;
  QFont fixed = fixedPitchFamily();
  fixed.setPixelSize(f.pixelSize() > 0 ? f.pixelSize() : 13);
  fixed.setWeight(f.weight());
  return fixed;
}
QFont monospacedDigitFont(TextStyle style, QFont::Weight w) { return monospacedDigitFont(font(style, w)); }
QFont monospacedDigitFont(TextStyle style) { return monospacedDigitFont(font(style)); }

namespace {

// Watches one widget and keeps its text roles at a colour derived from the palette it inherits.
class ForegroundBinding : public QObject {
 public:
  // Parented to the widget so it is deleted with it; the object name is how bind finds it again.
  ForegroundBinding(QWidget* widget, Tone tone, ThemeColor color, bool usesTone)
      : QObject(widget), widget_(widget), tone_(tone), color_(std::move(color)), usesTone_(usesTone) {
    setObjectName(QStringLiteral("tolvexForegroundBinding"));
    widget->installEventFilter(this);
    update();
  }

  void rebind(Tone tone, ThemeColor color, bool usesTone) {
    tone_ = tone;
    color_ = std::move(color);
    usesTone_ = usesTone;
    update();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The colour comes from the parent's palette, so a reparent can change it as much as a palette
    // change can. The event always passes on.
    if (watched == widget_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)) {
      update();
    }
    return false;
  }

 private:
  void update() {
    if (!widget_) return;
    // The palette the widget would have without our roles: its parent's, or the application's.
    const QPalette base = widget_->parentWidget() ? widget_->parentWidget()->palette() : QApplication::palette(widget_);
    const QColor color = usesTone_ ? Theme::tone(tone_, base) : color_.resolve(base);
    QPalette p = widget_->palette();
    bool changed = false;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled text is the same colour at half its opacity.
        const QColor c = group == QPalette::Disabled ? withOpacity(color, 0.5) : color;
        // A role whose colour already matches but is only inherited is still set, so it is pinned
        // on the widget and not replaced by the parent's value.
        if (p.color(group, role) != c || !p.isBrushSet(group, role)) {
          p.setColor(group, role, c);
          changed = true;
        }
      }
    }
    if (changed) widget_->setPalette(p);  // sends PaletteChange; the second pass finds nothing to change
  }

  // QPointer makes update a no-op once the widget has been destroyed.
  QPointer<QWidget> widget_;
  Tone tone_;
  ThemeColor color_;
  bool usesTone_;
};

// A null widget is ignored. A second call rebinds the existing binding instead of adding another
// event filter.
void bind(QWidget* widget, Tone tone, const ThemeColor& color, bool usesTone) {
  if (!widget) return;
  auto* existing =
      widget->findChild<ForegroundBinding*>(QStringLiteral("tolvexForegroundBinding"), Qt::FindDirectChildrenOnly);
  if (existing) {
    existing->rebind(tone, color, usesTone);
  } else {
    new ForegroundBinding(widget, tone, color, usesTone);
  }
}

}  // namespace

// The tone path leaves the colour unset; the colour path passes Tone::primary, which update()
// never reads while usesTone is false.
void setForeground(QWidget* widget, Tone tone) { bind(widget, tone, ThemeColor(), true); }
void setForeground(QWidget* widget, const ThemeColor& color) { bind(widget, Tone::primary, color, false); }

// The widget must not be null here; these call setFont directly.
void setTextStyle(QWidget* widget, TextStyle style) { widget->setFont(font(style)); }
void setTextStyle(QWidget* widget, TextStyle style, QFont::Weight w) { widget->setFont(font(style, w)); }

}  // namespace Theme
}  // namespace tolvex
