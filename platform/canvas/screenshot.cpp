#include "screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace canvas {

QImage renderToImage(QWidget& widget) {
  widget.ensurePolished();
  // Not adjustSize(): it caps a top-level widget at a share of the screen.
  if (!widget.testAttribute(Qt::WA_Resized)) widget.resize(widget.sizeHint());
  const QSize size = widget.size();
  if (size.isEmpty()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(widget.palette().color(widget.backgroundRole()));
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return image;
}

bool saveScreenshot(QWidget& widget, const QString& path) {
  const QImage image = renderToImage(widget);
  if (image.isNull()) return false;
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) return false;
  return image.save(info.absoluteFilePath(), "PNG");
}

}  // namespace canvas
