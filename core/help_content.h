#pragma once
// The nine help pages' instructions, written for this program, and the
// picture each page shows: a heading with the topic, the numbered steps and
// a tip, painted to fit the page's picture area.
#include <QString>
#include <QStringList>

class QPainter;
class QRect;

struct HelpTopic {
  QString title;      // the Help menu item that opens the page
  QStringList steps;  // numbered instructions
  QString tip;        // one closing hint
};

inline constexpr int kHelpTopicCount = 9;

// Page 1 to 9.
const HelpTopic& helpTopic(int page);

// The text page `page`'s picture shows, in reading order, a line each: the
// page line, the title, the numbered steps ("1. ..."), the tip ("Tip: ...").
// Assistive tools read it in place of the picture.
QString helpPictureText(int page);

// Paints page `page`'s picture into `area`. Returns the lowest pixel row the
// text needs; at the page's own size it stays inside `area`.
int paintHelpPicture(QPainter& painter, const QRect& area, int page);
