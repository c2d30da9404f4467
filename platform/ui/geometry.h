#pragma once
// Twips and colours as the windows write them: 1440 twips to the inch,
// 15 twips to the pixel at 96 dpi; colours as &HBBGGRR numbers.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace geometry {

constexpr int kTwipsPerInch = 1440;

// Twips per pixel at the screen's resolution (15 at 96 dpi). Set once from the
// primary screen's logical dpi by the application; tests keep 15.
double twipsPerPixel();
void setTwipsPerPixel(double tpp);

// Positions and sizes are held as whole twips: a fractional value asked for is
// held as the nearest whole twip (halves to the even one), so a control moved
// by 3.2 twips moves 3.
double wholeTwips(double twips);

int toPixels(double twips);
double toTwips(int pixels);
QPoint toPixels(double leftTwips, double topTwips);
QSize toPixels(QSizeF twips);
// left, top, width, height in twips
QRect toPixels(double left, double top, double width, double height);

// &HBBGGRR -> QColor and back. A system-colour value (&H800000nn: 5 the
// window background, 8 window text, &HF button face, &H12 button text...)
// gives the desktop's colour for that role.
QColor colorFromBgr(std::uint32_t bgr);
std::uint32_t bgrFromColor(const QColor& c);

}  // namespace geometry
