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

void TolvexApp::applyAppearance(const Settings& settings) {
  desktopScheme_ = std::make_unique<DesktopScheme>(DesktopSchemeSources::standard());
  // The first window opens in the desktop's colours, without a flash of the other ones.
  desktopScheme_->waitForPortal();
  Appearance::setDesktopDark(desktopScheme_->current() == ColorScheme::dark);
  QObject::connect(desktopScheme_.get(), &DesktopScheme::changed, desktopScheme_.get(),
                   [](ColorScheme scheme) { Appearance::setDesktopDark(scheme == ColorScheme::dark); });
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
