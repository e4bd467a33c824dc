#include "shell/TolvexApp.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include "app/AppState.h"
#include "app/Settings.h"
#include "app/theme/Appearance.h"
#include "app/theme/DesktopScheme.h"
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
  QFont font = QApplication::font();
  font.setPixelSize(13);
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
