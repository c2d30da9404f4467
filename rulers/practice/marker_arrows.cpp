#include "rulers/practice/marker_arrows.h"

#include <QWidget>

QString MarkerArrowDescription(MarkerMove move, const QString& jumpsTo, const QString& marker) {
  const bool back = move == MarkerMove::Previous || move == MarkerMove::PreviousJump;
  const bool jump = move == MarkerMove::PreviousJump || move == MarkerMove::NextJump;
  QString words = QStringLiteral("Move ");
  if (!marker.isEmpty()) words += marker + QStringLiteral(" marker ");
  words += back ? QStringLiteral("previous") : QStringLiteral("next");
  if (jump) words += QLatin1Char(' ') + jumpsTo;
  return words;
}

void DescribeMarkerArrow(QWidget& button, MarkerMove move, const QString& jumpsTo, const QString& marker) {
  button.setAccessibleDescription(MarkerArrowDescription(move, jumpsTo, marker));
}
