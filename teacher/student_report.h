#pragma once
// The student report: the report StudentReport (its sections, controls, fonts
// and colours as data) and the modeless window " Tavorin - Student Report"
// that shows it a page at a time, with Print… and Save as PDF….
#include "report/busy_retry.h"
#include "report/report.h"
#include "report/viewer.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <QImage>
#include <QSize>

#include <functional>

// Sections of the report by name.
inline constexpr char kReportHeader[] = "Section4";
inline constexpr char kPageHeader[] = "Section2";
inline constexpr char kDetail[] = "Section1";
inline constexpr char kPageFooter[] = "Section3";
inline constexpr char kReportFooter[] = "Section5";

// The report's design: report width 10035 twips, margins 720, text dark grey.
report::Design StudentReportDesign();
// Our picture of two crossed yellow rulers, 57 x 55 pixels.
QImage CrossedRulersPicture();

class StudentReport : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "StudentReport";
  StudentReport();

  report::Report report{StudentReportDesign()};
  report::ReportViewer viewer{this};
  CommandButton cmdPrint{this, QStringLiteral("&Print\u2026")};
  CommandButton cmdSaveAsPdf{this, QStringLiteral("&Save as PDF\u2026")};

  // Shows the rows and header texts just set, from the first page.
  void Refresh();
  // "<First> <Last> - Student Report", as the header names the student: the
  // printed document's name.
  QString documentName() const;
  // documentName() + ".pdf".
  QString suggestedPdfName() const;

  // The window's size when the screen has room for it; on a smaller screen
  // it opens as large as the screen's free area allows, its frame included.
  static constexpr QSize kPreferredSize{960, 900};

  // Print… and Save as PDF… first find the report's rows as counted: while
  // another computer holds the database they wait as a page turn waits (the
  // window answering), and no dialog opens before the wait has ended.
  void cmdPrint_Click();
  void cmdSaveAsPdf_Click();
  bool waitingForRows() const { return counting_.waiting(); }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // Runs `then` once the report's rows are found as counted. Rows changed
  // since, or a database still busy after its busy time, are told once,
  // with `notDone` (what was not done), and `then` does not run. A press
  // while a wait is under way adds nothing to it.
  void whenCounted(const QString& notDone, std::function<void()> then);
  void print();
  void saveAsPdf();

  report::BusyRetry counting_{this};
  bool busyCursor_ = false;
};
