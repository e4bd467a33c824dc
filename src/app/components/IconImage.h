#pragma once
// An icon's image file drawn at the size it is shown: SVG rendered at that size, other images
// scaled to fit, centred.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace tolvex {

// `bytes` (of a file named `fileName`, whose extension tells an SVG) drawn into a transparent
// `pixels` square; null when it is no image we can read. Safe on any thread.
QImage renderIconImage(const QByteArray& bytes, const QString& fileName, int pixels);

}  // namespace tolvex
