#pragma once
// The arrow buttons that move an instrument's marker ("<<", "<", ">", ">>")
// tell by their captions only which way they point. A screen reader gives
// each its description as well, in the words of the Teacher Corner's arrows
// ("Move previous", "Move next"); the captions stay as they are.
#include <QString>

class QWidget;

enum class MarkerMove {
  Previous,      // one graduation back
  Next,          // one graduation on
  PreviousJump,  // back to the mark before ("<<" on a ruler: the inch before)
  NextJump,      // on to the next mark
};

// The words for a move. `jumpsTo` names what the jumps land on ("inch",
// "centimetre", "major mark"); `marker` names the marker the button moves on
// a window with two ("foot"), and is empty where there is one.
QString MarkerArrowDescription(MarkerMove move, const QString& jumpsTo, const QString& marker = QString());

// Gives `button` its description.
void DescribeMarkerArrow(QWidget& button, MarkerMove move, const QString& jumpsTo,
                         const QString& marker = QString());
