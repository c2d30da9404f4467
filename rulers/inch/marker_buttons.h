#pragma once
// The button row of the English and fine-rule windows, right in their button
// frame: "<<", "<", ">", ">>" and "E&xit", placed and wired to the window's
// handlers of the same names.
#include "ui/controls.h"

template <class Window>
void PlaceMarkerButtons(Window& w) {
  w.cmdPreviousInch.Place(QStringLiteral("cmdPreviousInch"), 6150, 195, 555, 420);
  w.cmdPrevious.Place(QStringLiteral("cmdPrevious"), 6735, 195, 555, 420);
  w.cmdNext.Place(QStringLiteral("cmdNext"), 7320, 195, 555, 420);
  w.cmdNextInch.Place(QStringLiteral("cmdNextInch"), 7905, 195, 555, 420);
  w.cmdExit.Place(QStringLiteral("cmdExit"), 8490, 195, 555, 420);
  QObject::connect(&w.cmdPreviousInch, &CommandButton::Click, &w, [&w] { w.cmdPreviousInch_Click(); });
  QObject::connect(&w.cmdPrevious, &CommandButton::Click, &w, [&w] { w.cmdPrevious_Click(); });
  QObject::connect(&w.cmdNext, &CommandButton::Click, &w, [&w] { w.cmdNext_Click(); });
  QObject::connect(&w.cmdNextInch, &CommandButton::Click, &w, [&w] { w.cmdNextInch_Click(); });
  QObject::connect(&w.cmdExit, &CommandButton::Click, &w, [&w] { w.cmdExit_Click(); });
}
