#include "micrometer/micrometer_pictures.h"

#include "ui/geometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace micrometer_pictures {

namespace {

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

// A picture of the given size on the window's background colour.
QImage canvasOf(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(geometry::colorFromBgr(kBackground));
  return image;
}

// Light from above: a cylinder lying along the x axis, between rows top and
// bottom, in shades of `base`.
QLinearGradient cylinderShade(double top, double bottom, const QColor& base) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0.0, base.darker(125));
  g.setColorAt(0.25, base.lighter(125));
  g.setColorAt(0.45, base.lighter(108));
  g.setColorAt(1.0, base.darker(170));
  return g;
}

void hLine(QPainter& p, int x1, int x2, int y, const QColor& c) {
  p.fillRect(QRect(QPoint(x1, y), QPoint(x2, y)), c);
}

void vLine(QPainter& p, int x, int y1, int y2, const QColor& c) {
  p.fillRect(QRect(QPoint(x, y1), QPoint(x, y2)), c);
}

}  // namespace

QPixmap sleeve() {
  constexpr int w = 222, h = 79;
  QImage image = canvasOf(w, h);
  QPainter p(&image);
  p.fillRect(QRect(0, 0, w, h), cylinderShade(0, h, rgb(196, 198, 202)));
  const QColor edge = rgb(96, 98, 104), mark = rgb(40, 40, 44);
  hLine(p, 0, w - 1, 0, edge);
  hLine(p, 0, w - 1, h - 1, edge);
  // The index line, two pixels thick.
  hLine(p, 0, w - 1, kSleeveIndexRow, mark);
  hLine(p, 0, w - 1, kSleeveIndexRow + 1, mark);
  for (int i = 0; i <= 40; ++i) {
    const int x = kSleeveZeroMark + kSleeveMarkStep * i;
    vLine(p, x, kSleeveIndexRow + 2, kSleeveIndexRow + 7, mark);  // 0.025 inch, below
    if (i % 4 == 0) vLine(p, x, kSleeveIndexRow - 10, kSleeveIndexRow - 1, mark);  // 0.1 inch
    else if (i % 2 == 0) vLine(p, x, kSleeveIndexRow - 6, kSleeveIndexRow - 1, mark);  // 0.05 inch
  }
  p.end();
  return QPixmap::fromImage(image);
}

QPixmap thimble() {
  constexpr int w = 230, h = 121;
  constexpr int bevelEnd = 26, bodyEnd = 204;
  QImage image = canvasOf(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor steel = rgb(190, 192, 196), outline = rgb(80, 82, 88);

  // The ratchet stub, knurled.
  const QRect stub(bodyEnd, 34, w - bodyEnd, 53);
  p.fillRect(stub, cylinderShade(stub.top(), stub.bottom(), steel.darker(108)));
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int x = stub.left() + 3; x < stub.right(); x += 4) vLine(p, x, stub.top() + 2, stub.bottom() - 2, outline.lighter(130));
  p.setPen(outline);
  p.setBrush(Qt::NoBrush);
  p.drawRect(stub.adjusted(0, 0, -1, -1));

  // The body and its bevelled left end, where the graduations lie.
  QPainterPath body;
  body.moveTo(0, 16);
  body.lineTo(bevelEnd, 4);
  body.lineTo(bodyEnd, 4);
  body.lineTo(bodyEnd, 116);
  body.lineTo(bevelEnd, 116);
  body.lineTo(0, 104);
  body.closeSubpath();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillPath(body, cylinderShade(4, 116, steel));
  QPainterPath bevel;
  bevel.moveTo(0, 16);
  bevel.lineTo(bevelEnd, 4);
  bevel.lineTo(bevelEnd, 116);
  bevel.lineTo(0, 104);
  bevel.closeSubpath();
  p.fillPath(bevel, cylinderShade(4, 116, steel.lighter(112)));
  p.setPen(QPen(outline, 1));
  p.drawPath(body);
  p.setRenderHint(QPainter::Antialiasing, false);
  vLine(p, bevelEnd, 5, 115, outline);
  // A grip band towards the knob.
  for (int x = 150; x < bodyEnd - 2; x += 5) vLine(p, x, 6, 114, steel.darker(130));
  p.end();
  return QPixmap::fromImage(image);
}

QPixmap frame() {
  constexpr int w = 148, h = 211;
  QImage image = canvasOf(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor blue = geometry::colorFromBgr(kFrameBlue);

  QPainterPath outer;
  outer.addRoundedRect(QRectF(2, 10, 144, 198), 34, 34);
  QPainterPath inner;
  inner.addRoundedRect(QRectF(30, -40, 82, 180), 26, 26);
  const QPainterPath u = outer.subtracted(inner);
  QLinearGradient shade(0, 0, w, 0);
  shade.setColorAt(0.0, blue.lighter(135));
  shade.setColorAt(0.5, blue);
  shade.setColorAt(1.0, blue.darker(140));
  p.fillPath(u, shade);
  p.setPen(QPen(blue.darker(170), 1));
  p.drawPath(u);

  // The anvil on the left arm, its face on the measuring axis.
  const QColor light = rgb(214, 216, 220), outline = rgb(70, 72, 78);
  const QRectF anvil(22, 31, kAnvilFace - 22, 23);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(anvil, cylinderShade(anvil.top(), anvil.bottom(), light));
  p.setPen(outline);
  p.drawRect(anvil.adjusted(0, 0, -1, -1));
  // The sleeve mount on the right arm, where the spindle comes out.
  const QRectF mount(111, 22, 37, 41);
  p.fillRect(mount, cylinderShade(mount.top(), mount.bottom(), rgb(168, 172, 182)));
  p.drawRect(mount.adjusted(0, 0, -1, -1));
  p.end();
  return QPixmap::fromImage(image);
}

QPixmap spindle() {
  constexpr int w = 135, h = 23;
  QImage image = canvasOf(w, h);
  QPainter p(&image);
  p.fillRect(QRect(0, 0, w, h), cylinderShade(0, h, rgb(226, 228, 232)));
  p.setPen(rgb(60, 62, 68));
  p.drawRect(0, 0, w - 1, h - 1);
  p.end();
  return QPixmap::fromImage(image);
}

}  // namespace micrometer_pictures
