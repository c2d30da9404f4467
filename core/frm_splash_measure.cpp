#include "core/frm_splash_measure.h"

#include "core/product_info.h"
#include "core/system.h"
#include "ui/forms.h"
#include "ui/geometry.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

constexpr std::uint32_t kDecoration = 0x404040;

// The decoration lines and the frame of the name (Line1..Line4, Shape1), in
// twips inside picFrame.
struct DecorationLine {
  const char* name;
  double x1, y1, x2, y2;
};
constexpr DecorationLine kLines[] = {
    {"Line1", 300, 900, 3855, 900},
    {"Line2", 300, 945, 3855, 945},
    {"Line3", 300, 3930, 3855, 3930},
    {"Line4", 300, 3975, 3855, 3975},
};
constexpr double kShape1[] = {300, 2760, 3555, 1050};  // left, top, width, height

void placeLabel(Label& l, const char* name, double left, double top, double width, double height,
                bool transparent = true) {
  l.setObjectName(QString::fromLatin1(name));
  if (transparent) l.setTransparent(true);
  l.Move(left, top, width, height);
  // A click on a label is the label's own: it does not reach the picture.
  l.setAttribute(Qt::WA_NoMousePropagation);
}

}  // namespace

frmSplashMeasure::frmSplashMeasure() {
  setBorderStyle(BorderStyle::None);
  setBackColor(0xC0E0FF);
  setInnerSizeTwips(4425, 4830);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }

  picFrame.Place(QStringLiteral("picFrame"), 120, 135, 4155, 4545);
  picFrame.setPicture(SplashPicture(picFrame.size()));
  picFrame.setAttribute(Qt::WA_NoMousePropagation);
  picFrame.setPainter([](QPainter& p, const QRect&) {
    p.setPen(QPen(geometry::colorFromBgr(kDecoration), 1));
    for (const DecorationLine& l : kLines)
      p.drawLine(geometry::toPixels(l.x1, l.y1), geometry::toPixels(l.x2, l.y2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(geometry::toPixels(kShape1[0], kShape1[1], kShape1[2], kShape1[3]));
  });

  placeLabel(lblTitle, "lblTitle", 300, 330, 1500, 450);
  lblTitle.setCaption(QStringLiteral("Tavorin"));
  // No title bar: assistive tools announce the window by the title it shows.
  setAccessibleName(lblTitle.Caption());
  lblTitle.setFont(ui::font(QStringLiteral("Times New Roman"), 15.75, true));
  lblTitle.setForeColor(kDecoration);
  lblTitle.setAutoSize(true);

  placeLabel(Label3, "Label3", lblTitle.Left() + lblTitle.Width() + 30, 330, 300, 240);
  Label3.setCaption(QStringLiteral("TM"));
  Label3.setFont(ui::font(QStringLiteral("Arial"), 6.75, true));
  Label3.setForeColor(kDecoration);

  Image1.Place(QStringLiteral("Image1"), 3255, 210, 600, 600);
  Image1.setPicture(SmallPicture(Image1.size()));
  Image1.setAttribute(Qt::WA_NoMousePropagation);

  placeLabel(lblSystemUserName, "lblSystemUserName", 420, 2880, 3315, 360);
  lblSystemUserName.setCaption(QStringLiteral("x"));
  lblSystemUserName.setAlignment(Label::Align::Center);
  lblSystemUserName.setFont(ui::font(QStringLiteral("Arial"), 12, true));
  lblSystemUserName.setForeColor(kDecoration);

  placeLabel(Label1, "Label1", 420, 3330, 3315, 300);
  Label1.setCaption(QString::fromLatin1(product::kMakerName));
  Label1.setAlignment(Label::Align::Center);
  Label1.setFont(ui::font(QStringLiteral("Arial"), 9.75));
  Label1.setForeColor(kDecoration);

  Label& fields0 = lblFields.add(0, &picFrame);
  placeLabel(fields0, "lblFields_0", 420, 3630, 3315, 150);

  placeLabel(Label2, "Label2", 0, 4080, 4155, 465, false);
  Label2.setBackColor(0xE0E0E0);

  placeLabel(lblNotice, "lblNotice", 120, 4200, 3915, 255);
  lblNotice.setCaption(QString::fromLatin1(product::kRightsLine));
  lblNotice.setAlignment(Label::Align::Center);
  lblNotice.setFont(ui::font(QStringLiteral("Arial"), 7.5));
  lblNotice.setForeColor(kDecoration);
  lblNotice.raise();

  Timer1.setObjectName(QStringLiteral("Timer1"));

  connect(&picFrame, &PictureBox::Click, this, &frmSplashMeasure::picFrame_Click);
  connect(&Image1, &PictureBox::Click, this, &frmSplashMeasure::Image1_Click);
  connect(&Label1, &Label::Click, this, &frmSplashMeasure::Label1_Click);
  connect(&Label2, &Label::Click, this, &frmSplashMeasure::Label2_Click);
  connect(&lblNotice, &Label::Click, this, &frmSplashMeasure::lblNotice_Click);
  connect(&lblTitle, &Label::Click, this, &frmSplashMeasure::lblTitle_Click);
  connect(&Timer1, &Timer::Elapsed, this, &frmSplashMeasure::Timer1_Timer);
}

void frmSplashMeasure::ShowHomeAndUnload() {
  if (dismissed_) return;
  dismissed_ = true;
  if (Form* home = forms::get(QString::fromLatin1(kHomeFormName))) home->Show();
  Unload();
}

void frmSplashMeasure::Form_Click() { ShowHomeAndUnload(); }
void frmSplashMeasure::picFrame_Click() { ShowHomeAndUnload(); }
void frmSplashMeasure::Image1_Click() { ShowHomeAndUnload(); }
void frmSplashMeasure::Label1_Click() { ShowHomeAndUnload(); }
void frmSplashMeasure::Label2_Click() { ShowHomeAndUnload(); }
void frmSplashMeasure::lblNotice_Click() { ShowHomeAndUnload(); }
void frmSplashMeasure::lblTitle_Click() { ShowHomeAndUnload(); }
void frmSplashMeasure::Timer1_Timer() { ShowHomeAndUnload(); }

void frmSplashMeasure::Form_Paint() {
  QPainter p(this);
  PaintGradient(*this, p, 255, 255, 220);
}

void frmSplashMeasure::paintEvent(QPaintEvent*) { Form_Paint(); }

void frmSplashMeasure::mousePressEvent(QMouseEvent* event) {
  click_.press(*event);
  Form::mousePressEvent(event);
}

void frmSplashMeasure::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = click_.release(*event, *this);
  Form::mouseReleaseEvent(event);
  if (click) Form_Click();
}

// A light sheet with an inch rule lying across it, its marker on 2 3/4.
QPixmap frmSplashMeasure::SplashPicture(QSize size) {
  QPixmap pm(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(255, 252, 240));
  sky.setColorAt(1, QColor(236, 228, 205));
  p.fillRect(pm.rect(), sky);

  const double w = size.width(), h = size.height();
  p.save();
  p.translate(w * 0.5, h * 0.47);
  p.rotate(-12);
  const QRectF body(-w * 0.56, -h * 0.075, w * 1.12, h * 0.15);
  p.setPen(QPen(QColor(120, 90, 40), 1.2));
  p.setBrush(QColor(255, 224, 160));
  p.drawRoundedRect(body, 3, 3);
  // Sixteenths along the top edge, the inch numbers under the long lines.
  const double inch = body.width() / 4.2;
  p.setPen(QPen(QColor(40, 40, 40), 1));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(qMax(8, int(h * 0.035)));
  p.setFont(f);
  for (int i = 0; i <= 16 * 4; ++i) {
    const double x = body.left() + inch * 0.1 + i * inch / 16;
    const double len = i % 16 == 0 ? 0.6 : i % 8 == 0 ? 0.45 : i % 4 == 0 ? 0.32 : i % 2 == 0 ? 0.22 : 0.14;
    p.drawLine(QPointF(x, body.top()), QPointF(x, body.top() + body.height() * len));
    if (i % 16 == 0 && i > 0)
      p.drawText(QRectF(x - 12, body.top() + body.height() * 0.6, 24, body.height() * 0.38), Qt::AlignCenter,
                 QString::number(i / 16));
  }
  // The red marker.
  const double mx = body.left() + inch * 0.1 + 44 * inch / 16;
  p.setPen(QPen(QColor(200, 0, 0), 2));
  p.drawLine(QPointF(mx, body.top() - h * 0.05), QPointF(mx, body.top() + body.height() * 0.7));
  QPainterPath tip;
  tip.moveTo(mx, body.top() - h * 0.02);
  tip.lineTo(mx - 5, body.top() - h * 0.06);
  tip.lineTo(mx + 5, body.top() - h * 0.06);
  tip.closeSubpath();
  p.fillPath(tip, QColor(200, 0, 0));
  p.restore();
  return pm;
}

// A small set square with a pencil mark: the picture beside the title.
QPixmap frmSplashMeasure::SmallPicture(QSize size) {
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = qMin(size.width(), size.height());
  QPainterPath square;
  square.moveTo(s * 0.1, s * 0.9);
  square.lineTo(s * 0.1, s * 0.1);
  square.lineTo(s * 0.9, s * 0.9);
  square.closeSubpath();
  p.setPen(QPen(QColor(64, 64, 64), 1.2));
  p.setBrush(QColor(120, 170, 220));
  p.drawPath(square);
  p.setPen(QPen(QColor(64, 64, 64), 1));
  for (int i = 1; i < 8; ++i) {
    const double y = s * 0.9 - i * s * 0.1;
    p.drawLine(QPointF(s * 0.1, y), QPointF(s * 0.1 + (i % 2 ? s * 0.06 : s * 0.12), y));
  }
  p.setPen(QPen(QColor(200, 0, 0), 2));
  p.drawLine(QPointF(s * 0.55, s * 0.2), QPointF(s * 0.85, s * 0.5));
  return pm;
}
