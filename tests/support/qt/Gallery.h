#pragma once
// Screenshot galleries: tests that grab screens in light and dark for a person to look at. They are
// left out of ctest and skip unless asked for; the build's `tolvex_gallery` target runs them all:
//   cmake --build build --target tolvex_gallery      (PNGs in build/gallery)
#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#define TOLVEX_GALLERY_ONLY()                                                            \
  do {                                                                                   \
    if (qEnvironmentVariable("TOLVEX_GALLERY") != QLatin1String("1"))                    \
      GTEST_SKIP() << "a screenshot gallery: build the tolvex_gallery target to run it"; \
  } while (false)

namespace tolvex::test {
// The sizes a screen is looked at: the smallest window, and a roomy one; or those TOLVEX_GALLERY_SIZES
// names ("1280x720,1366x768"), to look at a small screen.
inline std::vector<QSize> gallerySizes() {
  std::vector<QSize> sizes;
  for (const QString& size : qEnvironmentVariable("TOLVEX_GALLERY_SIZES").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList wh = size.split(QLatin1Char('x'));
    if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0) sizes.emplace_back(wh[0].toInt(), wh[1].toInt());
  }
  if (sizes.empty()) sizes = {QSize(1040, 680), QSize(1600, 1000)};
  return sizes;
}
inline const std::vector<QSize> kGallerySizes = gallerySizes();
}  // namespace tolvex::test
