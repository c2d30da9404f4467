#pragma once
// Images of widgets for tests and documentation: the widget painted offscreen
// into an image of its own size, one image pixel per widget pixel.
#include <QImage>
#include <QString>

class QWidget;

namespace canvas {

// The widget and its children as they would paint now. A widget that was
// never sized is first given its size hint.
QImage renderToImage(QWidget& widget);

// Writes renderToImage(widget) as a PNG file, making its folder when needed.
// False when the image could not be written.
bool saveScreenshot(QWidget& widget, const QString& path);

}  // namespace canvas
