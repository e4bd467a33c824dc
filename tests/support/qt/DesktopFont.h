#pragma once
// A desktop font of another size for the length of a test: the application font set as a desktop
// would set it, then the theme's sizes derived from it as at start-up; the old font comes back at
// the end. Widgets built inside the scope take their sizes from it.
#include <QApplication>
#include <QFont>

#include "shell/TolvexApp.h"

namespace tolvex::test {

class DesktopFont {
 public:
  explicit DesktopFont(int pixels) : saved_(QApplication::font()) {
    QFont font = saved_;
    font.setPixelSize(pixels);
    QApplication::setFont(font);
    TolvexApp::applyFont();
  }
  ~DesktopFont() {
    QApplication::setFont(saved_);
    TolvexApp::applyFont();
  }
  DesktopFont(const DesktopFont&) = delete;
  DesktopFont& operator=(const DesktopFont&) = delete;

 private:
  QFont saved_;
};

}  // namespace tolvex::test
