#pragma once
// The link's two pointer pictures, 32 x 32 monochrome (black, white and
// see-through pixels): a hand pointing up, and the same hand with a "no"
// sign on its palm for a link that is not available. Both point with the
// fingertip at the hot spot.
#include <QCursor>
#include <QImage>
#include <QPoint>

namespace navlet {

inline constexpr int kCursorSize = 32;
inline constexpr QPoint kCursorHotSpot{17, 11};

// The pictures as images (ARGB: black, white or fully transparent).
const QImage& linkCursorImage();
const QImage& noLinkCursorImage();

// The pointers made from them, hot spot at kCursorHotSpot.
QCursor linkCursor();
QCursor noLinkCursor();

}  // namespace navlet
