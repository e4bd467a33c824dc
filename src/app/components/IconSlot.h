#pragma once
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QSet>
#include <QWidget>
#include <chrono>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"

namespace tolvex {

// What an icon stands for, and where its drawings are kept: shared by the engine (UI thread) and the
// loader's deliveries (also on the UI thread). The look-up itself only ever sees a copy of `source`.
struct IconSlot {
  struct Source {
    std::string path;      // the file or folder the icon is of
    std::string iconName;  // the icon its entry names (a theme's name or an image file); may be empty
    bool folder = false;
  };
  struct Drawn {
    QPixmap pixmap;
    std::string file;  // the file it was drawn from, and what that file was then
    FileIdentity identity;
  };
  // Where a size was painted before its drawing had come: the widget and the part of it to paint again
  // when it comes (a row of a table's viewport, an icon of its own). A request that named no widget
  // (a pixmap asked for outside a paint) repaints the windows instead.
  struct Waiting {
    QPointer<QWidget> widget;
    QRegion region;
  };
  Source source;
  QIcon fallback;             // drawn where the look-up found nothing
  QHash<int, Drawn> drawn;    // by device pixels
  QSet<int> asked;            // sizes on their way
  QHash<int, std::vector<Waiting>> waiting;  // by device pixels: who painted the size before it came
  bool waitedUnseen = false;  // a size was asked for outside a widget's paint
  bool nothing = false;       // the look-up found nothing to draw: the fallback is drawn
  std::chrono::steady_clock::time_point checked;  // when the files drawn were last compared
};

}  // namespace tolvex
