#include "shell/TolvexApp.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QTimer>

#include "app/AppState.h"
#include "app/Settings.h"
#include "app/theme/Appearance.h"
#include "app/theme/DesktopScheme.h"
#include "app/theme/Theme.h"
#include "model/Formatting.h"
#include "shell/MainWindow.h"

namespace tolvex {

namespace {

// The desktop's scheme as last seen, so that the next start opens in it before the desktop answers.
const QString kLastDesktopScheme = QStringLiteral("lastDesktopScheme");

}  // namespace

std::unique_ptr<DesktopScheme> TolvexApp::followDesktopScheme(Settings& settings, DesktopSchemeSources sources) {
  // The first window opens at once, in the scheme the desktop had last time; the desktop's answer
  // (a portal that is slow to start, a program run) switches it when it comes.
  sources.initial = settings.stringValue(kLastDesktopScheme) == QLatin1String("dark") ? ColorScheme::dark
                                                                                       : ColorScheme::light;
  auto scheme = std::make_unique<DesktopScheme>(std::move(sources));
  Appearance::setDesktopDark(scheme->current() == ColorScheme::dark);
  QObject::connect(scheme.get(), &DesktopScheme::changed, scheme.get(), [&settings](ColorScheme now) {
    Appearance::setDesktopDark(now == ColorScheme::dark);
    settings.setString(kLastDesktopScheme, now == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light"));
  });
  return scheme;
}

void TolvexApp::applyAppearance(Settings& settings) {
  desktopScheme_ = followDesktopScheme(settings, DesktopSchemeSources::standard());
  Appearance::apply(appAppearanceOrSystem(settings.stringValue(keys::appearance)));
}

void TolvexApp::applyFont() {
  // The desktop's font (GNOME's text scaling, KDE's font settings and QT_FONT_DPI all reach it) in
  // pixels, so that the screens' sizes follow it; never below the size they are drawn for.
  QFont font = QApplication::font();
  const QScreen* screen = QGuiApplication::primaryScreen();
  font.setPixelSize(
      std::max(Theme::kDesignBody, Theme::fontPixels(font, screen ? screen->logicalDotsPerInchY() : 96.0)));
  QApplication::setFont(font);
}

void TolvexApp::applyLocale() {
  const QLocale locale;
  NumberFormat format;
  format.groupSeparator = locale.groupSeparator().toStdString();
  format.decimalSeparator = locale.decimalPoint().toStdString();
  setNumberFormat(format);
}

TolvexApp::TolvexApp() {
  applyFont();
  applyLocale();
  state_ = std::make_unique<AppState>();
  applyAppearance(state_->settings());
  window_ = std::make_unique<MainWindow>(*state_);
}

TolvexApp::~TolvexApp() {
  window_.reset();
  state_.reset();
}

}  // namespace tolvex
