#pragma once
// The add-student wizard's pictures, drawn in code: the icon at the right of
// the banner on pages 2 to 4, and the ornaments of the welcome page's dark band
// (lines, a shape and two icons).
#include <QRect>

class QPainter;
class Label;

// A student's head and shoulders with a green plus: adding a student.
void PaintWizardIcon(QPainter& p, const QRect& r);

// The welcome band's ornaments on its navy ground: two thin lines down the
// band's right side, a rounded light frame, the program's crossed rulers in
// it and the student icon below.
void PaintWelcomeBand(QPainter& p, const QRect& r);

// Lays a picture over the band that draws PaintWelcomeBand; the band keeps its
// own colour underneath.
void DecorateWelcomeBand(Label& band);
