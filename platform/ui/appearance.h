#pragma once
// How the program looks on any desktop: the fonts its windows name, mapped to
// the closest installed ones; its default font; its icon, two crossed rulers.
// Set up once at start-up, for the program and its tests alike, together with
// what every window's controls share (what assistive tools see of them, and a
// paste into a one-line box going in as typed: ui::pasteAsTyped).
#include <QFont>
#include <QIcon>
#include <QImage>

class QPainter;
class QRectF;

namespace ui {

// The installed family each font the windows name is drawn in.
struct FontStandIn {
  const char* named;     // "MS Sans Serif"
  const char* standIn;   // "Liberation Sans"
};
inline constexpr FontStandIn kFontStandIns[] = {
    {.named = "MS Sans Serif", .standIn = "Liberation Sans"},
    {.named = "Arial", .standIn = "Liberation Sans"},
    {.named = "Times New Roman", .standIn = "Liberation Serif"},
};

// A window's font when it names none: MS Sans Serif, 8.25 point.
QFont defaultWindowFont();

// Two crossed yellow rulers filling `r` (drawn for a 57 x 55 design and
// scaled; below 32 pixels the marks are fewer, so the picture stays clear).
void paintCrossedRulers(QPainter& p, const QRectF& r);
// The picture at w x h pixels on a transparent ground.
QImage crossedRulers(int width, int height);
// The program's icon, at 16, 24, 32, 48, 64, 128 and 256 pixels.
QIcon programIcon();

// Maps the fonts, sets the default window font and the windows' icon. Needs
// the application object; calling it again changes nothing.
void setUpAppearance();

}  // namespace ui
