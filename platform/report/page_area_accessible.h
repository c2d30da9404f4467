#pragma once
// The report viewer's page area as assistive tools meet it: its text is the
// page shown, the rows as printed (each printed line a line, the texts of a
// line apart by tabs, a field that prints nothing an empty cell, so a row's
// texts keep their columns), read through the text interface by any boundary; and
// the viewer says the page number when the page turns.
#include <QString>

class QAbstractScrollArea;

namespace report {

class Report;
class ReportViewer;

// Called once by the viewer, for the area its pages show in.
void makePageAreaReadable(ReportViewer& viewer, QAbstractScrollArea& area);

// The texts of page `page` (0-based) of `report` as they are printed, line by
// line from the top; "" for a page the report does not have.
QString printedText(const Report& report, int page);

}  // namespace report
