#include "appearance.h"

#include "accessible.h"
#include "controls.h"

#include <QApplication>
#include <QPainter>
#include <QRectF>

#include <algorithm>

namespace ui {

QFont defaultWindowFont() {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  return f;
}

void paintCrossedRulers(QPainter& p, const QRectF& r) {
  constexpr double kDesignWidth = 57, kDesignHeight = 55;
  const double scale = std::min(r.width() / kDesignWidth, r.height() / kDesignHeight);
  const bool small = std::min(r.width(), r.height()) < 32;
  const QColor yellow(0xF2, 0xCC, 0x1D), edge(0x6B, 0x55, 0x10);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(r.center());
  p.scale(scale, scale);
  // Lines at least a pixel wide, whatever the size.
  const double pen = std::max(1.0, 1.0 / scale);
  for (int angle : {-40, 40}) {
    p.save();
    p.rotate(angle);
    const QRectF body(-30, -6, 60, 12);
    p.setPen(QPen(edge, pen));
    p.setBrush(yellow);
    p.drawRect(body);
    // An inch in eighths; at small sizes only the half and whole inches.
    for (int k = 0; k <= 24; ++k) {
      if (small && k % 4 != 0) continue;
      const double x = body.left() + 2.4 * k;
      const double len = k % 8 == 0 ? 6 : (k % 4 == 0 ? 4 : 2.5);
      p.drawLine(QPointF(x, body.top()), QPointF(x, body.top() + len));
    }
    p.restore();
  }
  p.restore();
}

QImage crossedRulers(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paintCrossedRulers(p, QRectF(0, 0, width, height));
  return image;
}

QIcon programIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(crossedRulers(size, size)));
  return icon;
}

void setUpAppearance() {
  for (const FontStandIn& f : kFontStandIns)
    QFont::insertSubstitution(QString::fromLatin1(f.named), QString::fromLatin1(f.standIn));
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  static bool done = false;
  if (done) return;
  done = true;
  QApplication::setFont(defaultWindowFont());
  QApplication::setWindowIcon(programIcon());
  installAccessibleControls();
  pasteAsTyped();
}

}  // namespace ui
