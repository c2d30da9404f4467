#pragma once
// The button row of the English and fine-rule windows, right in their button
// frame: "<<", "<", ">", ">>" and "E&xit", placed and wired to the window's
// handlers of the same names; "&Test" comes before them when tabbing. A
// screen reader hears what the arrows do ("Move next inch").
#include "rulers/practice/marker_arrows.h"
#include "ui/controls.h"

template <class Window>
void PlaceMarkerButtons(Window& w) {
  // Tabbing reaches "&Test" (made with the practice engine) just before the
  // marker buttons, where it stands.
  QWidget* before = w.cmdPreviousInch.previousInFocusChain();
  while (before != &w && !(before->focusPolicy() & Qt::TabFocus)) before = before->previousInFocusChain();
  if (before != &w && before != &w.cmdAnswer) QWidget::setTabOrder(before, &w.cmdAnswer);
  w.cmdPreviousInch.Place(QStringLiteral("cmdPreviousInch"), 6150, 195, 555, 420);
  w.cmdPrevious.Place(QStringLiteral("cmdPrevious"), 6735, 195, 555, 420);
  w.cmdNext.Place(QStringLiteral("cmdNext"), 7320, 195, 555, 420);
  w.cmdNextInch.Place(QStringLiteral("cmdNextInch"), 7905, 195, 555, 420);
  w.cmdExit.Place(QStringLiteral("cmdExit"), 8490, 195, 555, 420);
  const QString inch = QStringLiteral("inch");
  DescribeMarkerArrow(w.cmdPreviousInch, MarkerMove::PreviousJump, inch);
  DescribeMarkerArrow(w.cmdPrevious, MarkerMove::Previous, inch);
  DescribeMarkerArrow(w.cmdNext, MarkerMove::Next, inch);
  DescribeMarkerArrow(w.cmdNextInch, MarkerMove::NextJump, inch);
  QObject::connect(&w.cmdPreviousInch, &CommandButton::Click, &w, [&w] { w.cmdPreviousInch_Click(); });
  QObject::connect(&w.cmdPrevious, &CommandButton::Click, &w, [&w] { w.cmdPrevious_Click(); });
  QObject::connect(&w.cmdNext, &CommandButton::Click, &w, [&w] { w.cmdNext_Click(); });
  QObject::connect(&w.cmdNextInch, &CommandButton::Click, &w, [&w] { w.cmdNextInch_Click(); });
  QObject::connect(&w.cmdExit, &CommandButton::Click, &w, [&w] { w.cmdExit_Click(); });
}
