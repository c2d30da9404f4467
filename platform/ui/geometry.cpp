#include "geometry.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>
#include <iterator>

namespace geometry {

namespace {
double g_twipsPerPixel = 15.0;
}

double twipsPerPixel() { return g_twipsPerPixel; }

void setTwipsPerPixel(double tpp) {
  if (tpp > 0.0 && std::isfinite(tpp)) g_twipsPerPixel = tpp;
}

double wholeTwips(double twips) { return std::isfinite(twips) ? std::nearbyint(twips) : twips; }

int toPixels(double twips) { return static_cast<int>(std::lround(twips / g_twipsPerPixel)); }

double toTwips(int pixels) { return pixels * g_twipsPerPixel; }

QPoint toPixels(double leftTwips, double topTwips) { return {toPixels(leftTwips), toPixels(topTwips)}; }

QSize toPixels(QSizeF twips) { return {toPixels(twips.width()), toPixels(twips.height())}; }

QRect toPixels(double left, double top, double width, double height) {
  // Edges are rounded, not sizes, so neighbouring rectangles never overlap or gap.
  const int l = toPixels(left), t = toPixels(top);
  return QRect(l, t, toPixels(left + width) - l, toPixels(top + height) - t);
}

namespace {

// The palette role of system colour nn (&H800000nn).
QColor systemColor(std::uint32_t index) {
  struct Role {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
  };
  static const Role roles[] = {
      {QPalette::Active, QPalette::Button},           // 0 scroll bars
      {QPalette::Active, QPalette::Dark},             // 1 desktop
      {QPalette::Active, QPalette::Highlight},        // 2 active title bar
      {QPalette::Inactive, QPalette::Highlight},      // 3 inactive title bar
      {QPalette::Active, QPalette::Window},           // 4 menu background
      {QPalette::Active, QPalette::Base},             // 5 window background
      {QPalette::Active, QPalette::Shadow},           // 6 window frame
      {QPalette::Active, QPalette::WindowText},       // 7 menu text
      {QPalette::Active, QPalette::Text},             // 8 window text
      {QPalette::Active, QPalette::HighlightedText},  // 9 title bar text
      {QPalette::Active, QPalette::Window},           // 10 active border
      {QPalette::Inactive, QPalette::Window},         // 11 inactive border
      {QPalette::Active, QPalette::Dark},             // 12 application workspace
      {QPalette::Active, QPalette::Highlight},        // 13 highlight
      {QPalette::Active, QPalette::HighlightedText},  // 14 highlighted text
      {QPalette::Active, QPalette::Button},           // 15 button face
      {QPalette::Active, QPalette::Dark},             // 16 button shadow
      {QPalette::Disabled, QPalette::Text},           // 17 grey text
      {QPalette::Active, QPalette::ButtonText},       // 18 button text
      {QPalette::Inactive, QPalette::HighlightedText},  // 19 inactive title bar text
      {QPalette::Active, QPalette::Light},            // 20 button highlight
      {QPalette::Active, QPalette::Shadow},           // 21 3D dark shadow
      {QPalette::Active, QPalette::Midlight},         // 22 3D light
      {QPalette::Active, QPalette::ToolTipText},      // 23 tool tip text
      {QPalette::Active, QPalette::ToolTipBase},      // 24 tool tip background
  };
  const Role r = index < std::size(roles) ? roles[index] : Role{QPalette::Active, QPalette::Window};
  const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  const QPalette palette = gui ? QGuiApplication::palette() : QPalette();
  return palette.color(r.group, r.role);
}

}  // namespace

QColor colorFromBgr(std::uint32_t bgr) {
  if (bgr & 0x80000000u) return systemColor(bgr & 0xFFu);
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

std::uint32_t bgrFromColor(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

}  // namespace geometry
