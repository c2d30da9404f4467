#include "teacher/wizard_pictures.h"

#include "ui/appearance.h"
#include "ui/controls.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

void PaintWizardIcon(QPainter& p, const QRect& r) {
  const double s = std::min(r.width(), r.height());
  const QRectF box(r.x() + (r.width() - s) / 2.0, r.y() + (r.height() - s) / 2.0, s, s);
  auto at = [&](double fx, double fy) { return QPointF(box.x() + fx * s, box.y() + fy * s); };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor skin(0xF3, 0xC9, 0x9C), shirt(0x2E, 0x5C, 0xB8), outline(0x33, 0x33, 0x33);
  p.setPen(QPen(outline, std::max(1.0, s / 40)));
  // Shoulders, then the head over them.
  QPainterPath shoulders;
  shoulders.moveTo(at(0.12, 0.95));
  shoulders.cubicTo(at(0.12, 0.62), at(0.30, 0.55), at(0.45, 0.55));
  shoulders.cubicTo(at(0.60, 0.55), at(0.78, 0.62), at(0.78, 0.95));
  shoulders.closeSubpath();
  p.setBrush(shirt);
  p.drawPath(shoulders);
  p.setBrush(skin);
  p.drawEllipse(QRectF(at(0.28, 0.12), at(0.62, 0.52)));
  // The plus, at the upper right.
  const QRectF badge(at(0.60, 0.05), at(0.95, 0.40));
  p.setBrush(QColor(0x2E, 0x9E, 0x3C));
  p.drawEllipse(badge);
  p.setPen(QPen(Qt::white, std::max(1.5, s / 14), Qt::SolidLine, Qt::RoundCap));
  const QPointF c = badge.center();
  const double arm = badge.width() * 0.28;
  p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
  p.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
  p.restore();
}

void PaintWelcomeBand(QPainter& p, const QRect& r) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor light(0x80, 0x80, 0xC0), pale(0xC0, 0xC0, 0xE0);
  // Two ornamental lines down the band's right side.
  p.setPen(QPen(light, 1));
  p.drawLine(QPointF(r.right() - 12.5, r.top() + 8), QPointF(r.right() - 12.5, r.bottom() - 8));
  p.setPen(QPen(pale, 1));
  p.drawLine(QPointF(r.right() - 8.5, r.top() + 8), QPointF(r.right() - 8.5, r.bottom() - 8));
  // The shape: a rounded frame holding the program's rulers.
  const double side = std::min(r.width() - 40.0, 88.0);
  const QRectF frame(r.left() + (r.width() - 20 - side) / 2.0, r.top() + 24, side, side);
  p.setPen(QPen(pale, 2));
  p.setBrush(QColor(0x20, 0x20, 0xA0));
  p.drawRoundedRect(frame, 10, 10);
  ui::paintCrossedRulers(p, frame.adjusted(10, 10, -10, -10));
  // The student icon below it.
  const int icon = static_cast<int>(side * 0.6);
  const QRect student(static_cast<int>(frame.center().x() - icon / 2.0), static_cast<int>(frame.bottom() + 24), icon,
                      icon);
  PaintWizardIcon(p, student);
  p.restore();
}

void DecorateWelcomeBand(Label& band) {
  auto* ornaments = new PictureBox(&band);
  ornaments->setObjectName(QStringLiteral("imgBand"));
  ornaments->setGeometry(band.rect());
  ornaments->setAttribute(Qt::WA_TransparentForMouseEvents);
  ornaments->setPainter(PaintWelcomeBand);
}
