#include "linklabel/cursors.h"

#include <QBitmap>

#include <array>
#include <cmath>

namespace navlet {

namespace {

enum Pixel : unsigned char { Clear, White, Black };
using Picture = std::array<std::array<Pixel, kCursorSize>, kCursorSize>;  // [y][x]

struct Area {
  int left, top, right, bottom;  // inclusive
};

// The inside of the hand: four fingers (the index finger up to the hot spot),
// the thumb and the palm. The outline is every pixel that touches the inside.
constexpr Area kHand[] = {
    {16, 12, 19, 21},  // index finger
    {21, 16, 23, 21},  // middle finger
    {25, 17, 27, 21},  // ring finger
    {29, 19, 30, 21},  // little finger
    {11, 21, 15, 24},  // thumb
    {12, 25, 15, 25},
    {14, 22, 30, 29},  // palm
};
// Rounded fingertips.
constexpr QPoint kCutCorners[] = {{16, 12}, {19, 12}, {21, 16}, {23, 16}, {25, 17}, {27, 17}};

Picture hand() {
  Picture inside{};
  for (const Area& a : kHand)
    for (int y = a.top; y <= a.bottom; ++y)
      for (int x = a.left; x <= a.right; ++x) inside[y][x] = White;
  for (const QPoint& p : kCutCorners) inside[p.y()][p.x()] = Clear;

  Picture out = inside;
  for (int y = 0; y < kCursorSize; ++y)
    for (int x = 0; x < kCursorSize; ++x) {
      if (inside[y][x] == White) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy)
        for (int dx = -1; dx <= 1 && !touches; ++dx) {
          const int nx = x + dx, ny = y + dy;
          touches = nx >= 0 && ny >= 0 && nx < kCursorSize && ny < kCursorSize && inside[ny][nx] == White;
        }
      if (touches) out[y][x] = Black;
    }
  return out;
}

// A ring with a stroke from its upper left to its lower right, on the palm.
Picture withNoSign(Picture p) {
  constexpr double cx = 22, cy = 25, r = 4.5;
  for (int y = 0; y < kCursorSize; ++y)
    for (int x = 0; x < kCursorSize; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      const bool ring = d >= r - 0.5 && d < r + 0.5;
      const bool stroke = d < r && (x - cx) == (y - cy);
      if (ring || stroke) p[y][x] = Black;
      else if (d < r) p[y][x] = White;
    }
  return p;
}

QImage toImage(const Picture& p) {
  QImage img(kCursorSize, kCursorSize, QImage::Format_ARGB32);
  for (int y = 0; y < kCursorSize; ++y)
    for (int x = 0; x < kCursorSize; ++x)
      img.setPixel(x, y, p[y][x] == Black ? qRgba(0, 0, 0, 255) : p[y][x] == White ? qRgba(255, 255, 255, 255) : 0);
  return img;
}

// Pixels chosen by `pick` become 1 in the bitmap.
QBitmap bitmapOf(const QImage& img, bool (*pick)(QRgb)) {
  QImage mono(kCursorSize, kCursorSize, QImage::Format_MonoLSB);
  mono.setColor(0, qRgb(255, 255, 255));
  mono.setColor(1, qRgb(0, 0, 0));
  for (int y = 0; y < kCursorSize; ++y)
    for (int x = 0; x < kCursorSize; ++x) mono.setPixel(x, y, pick(img.pixel(x, y)) ? 1 : 0);
  return QBitmap::fromImage(mono);
}

QCursor cursorOf(const QImage& img) {
  const QBitmap black = bitmapOf(img, [](QRgb c) { return qAlpha(c) != 0 && qRed(c) == 0; });
  const QBitmap opaque = bitmapOf(img, [](QRgb c) { return qAlpha(c) != 0; });
  return QCursor(black, opaque, kCursorHotSpot.x(), kCursorHotSpot.y());
}

}  // namespace

const QImage& linkCursorImage() {
  static const QImage img = toImage(hand());
  return img;
}

const QImage& noLinkCursorImage() {
  static const QImage img = toImage(withNoSign(hand()));
  return img;
}

QCursor linkCursor() { return cursorOf(linkCursorImage()); }
QCursor noLinkCursor() { return cursorOf(noLinkCursorImage()); }

}  // namespace navlet
