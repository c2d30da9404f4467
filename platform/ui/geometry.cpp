#include "geometry.h"

#include <cmath>

namespace geometry {

namespace {
double g_twipsPerPixel = 15.0;
}

double twipsPerPixel() { return g_twipsPerPixel; }

void setTwipsPerPixel(double tpp) {
  if (tpp > 0.0 && std::isfinite(tpp)) g_twipsPerPixel = tpp;
}

int toPixels(double twips) { return static_cast<int>(std::lround(twips / g_twipsPerPixel)); }

double toTwips(int pixels) { return pixels * g_twipsPerPixel; }

QPoint toPixels(double leftTwips, double topTwips) { return {toPixels(leftTwips), toPixels(topTwips)}; }

QSize toPixels(QSizeF twips) { return {toPixels(twips.width()), toPixels(twips.height())}; }

QRect toPixels(double left, double top, double width, double height) {
  // Edges are rounded, not sizes, so neighbouring rectangles never overlap or gap.
  const int l = toPixels(left), t = toPixels(top);
  return QRect(l, t, toPixels(left + width) - l, toPixels(top + height) - t);
}

QColor colorFromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

std::uint32_t bgrFromColor(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

}  // namespace geometry
