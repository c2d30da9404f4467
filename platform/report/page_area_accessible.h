#pragma once
// The report viewer's page area as assistive tools meet it: its text is the
// page shown, laid out as it is printed (each printed line a line, the texts
// of a line apart by tabs), read through the text interface by any boundary;
// a row's text under a column heading is read with that heading ("Correct:
// 2 7/8", "Wrong: 2 7/8"), so a row says which column each of its texts is
// in, and the viewer says the page number when the page turns. Each
// character tells where it is painted on the screen (over its glyph; a
// heading read before a row's text, which is not printed, where the text
// begins; a line scrolled out of the area off the screen), and a point on
// the page shown which character is there; the
// area's caret, which Up and Down move from line to line, is where a screen
// reader reads (it hears each line as it comes).
#include <QString>

#include <vector>

class QScrollArea;

namespace report {

class Report;
class ReportViewer;
struct PrintedText;

// Called once by the viewer, for the area its pages show in.
void makePageAreaReadable(ReportViewer& viewer, QScrollArea& area);

// Page `page` (0-based) of `report` as it is read: its printed texts line by
// line from the top, a detail row's field led by its column's heading ("" for
// a field that prints nothing under a heading, an empty cell for one without
// a heading); "" for a page the report does not have.
QString pageReading(const Report& report, int page);
// The same for the texts of a page as it was read (Report::pageTexts).
QString pageReading(std::vector<PrintedText> texts);

}  // namespace report
