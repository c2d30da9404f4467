#include "teacher/frm_reports.h"

#include "core/account_names.h"
#include "core/current_account.h"
#include "core/globals.h"
#include "core/system.h"
#include "data/connection.h"
#include "data/convert.h"
#include "data/error.h"
#include "teacher/accounts.h"
#include "teacher/cls_function.h"
#include "teacher/data_environment.h"
#include "core/database_messages.h"
#include "teacher/student_report.h"
#include "teacher/teacher_corner_link.h"
#include "teacher/teacher_globals.h"
#include "ui/desktop.h"
#include "ui/form_watch.h"
#include "ui/forms.h"

#include <QKeySequence>

QDate ReportStartDate;
QDate ReportEndDate;
QString ReportFirstName;
QString ReportLastName;
std::shared_ptr<data::Connection> ReportConnection;

namespace {

const QString kSelectRuler = QStringLiteral("Select Ruler Type");
const QString kAllRulers = QStringLiteral("All Ruler Types");
const QString kSelectTest = QStringLiteral("Select Test Number");
const QString kTitle = QStringLiteral(" Tavorin");
const QString kNoRecords = QStringLiteral("No records are available for this student! ");

struct RulerItem {
  const char* item;
  const char* ruler;  // the name the instrument window stores in Ruler
};
constexpr RulerItem kRulerItems[] = {
    {"English Ruler - Level 1", "English Ruler - Level1"},
    {"English Ruler - Level 2", "English Ruler - Level2"},
    {"English Ruler - Level 3", "English Ruler - Level3"},
    {"English Ruler - Level 4", "English Ruler - Level4"},
    {"32nd Scale Ruler", "32nd Scale Ruler"},
    {"64th Scale Ruler", "64th Scale Ruler"},
    {"Metric Ruler - Level 1", "Metric Ruler - Level1"},
    {"Metric Ruler - Level 2", "Metric Ruler - Level2"},
    {"Metric Ruler - Level 3", "Metric Ruler - Level3"},
    {"Architect 1/8 Inch", "Architect Scale - 1/8 Inch"},
    {"Architect 1/4 Inch", "Architect Scale - 1/4 Inch"},
    {"Architect 1/2 Inch", "Architect Scale - 1/2 Inch"},
    {"Architect 1 Inch", "Architect Scale - 1 Inch"},
    {"Architect 3/8 Inch", "Architect Scale - 3/8 Inch"},
    {"Architect 3/4 Inch", "Architect Scale - 3/4 Inch"},
    {"Architect 1 1/2 Inch", "Architect Scale - 1 1/2 Inch"},
    {"Architect 3 Inch", "Architect Scale - 3 Inch"},
    {"Architect 3/32 Inch", "Architect Scale - 3/32 Inch"},
    {"Architect 3/16 Inch", "Architect Scale - 3/16 Inch"},
};

// "Test 100".."Test 107" -> "100".."107"; "" for any other text.
QString testNumberOfItem(const QString& item) {
  static const QString prefix = QStringLiteral("Test ");
  if (!item.startsWith(prefix)) return QString();
  const QString number = item.mid(prefix.size());
  bool ok = false;
  const int n = number.toInt(&ok);
  return ok && n >= 100 && n <= 107 && number.size() == 3 ? number : QString();
}

void inform(const QString& text, desktop::Icon icon = desktop::Icon::Information) {
  desktop::services().messageBox(text, desktop::Buttons::OK, icon, kTitle);
}

// Columns of an account row by position.
constexpr int kIdColumn = 0, kFirstNameColumn = 1, kLastNameColumn = 2, kLoginColumn = 3;

}  // namespace

QString frmReports::RulerNameOfItem(const QString& item) {
  for (const RulerItem& r : kRulerItems)
    if (item == QLatin1String(r.item)) return QString::fromLatin1(r.ruler);
  return QString();
}

frmReports::frmReports()
    : menu(*this),
      mnuFile(menu.addMenu(QStringLiteral("mnuFile"), QStringLiteral("File"))),
      mnuFileExit(mnuFile.addItem(QStringLiteral("mnuFileExit"), QStringLiteral("Exit"), QKeySequence(QStringLiteral("Ctrl+X")))) {
  setCaption(QStringLiteral(" Tavorin - Student Reports"));
  setBorderStyle(BorderStyle::FixedDialog);
  setBackColor(0xC0C0C0);
  setInnerSizeTwips(7185, 2520);

  struct Caption {
    int index;
    const char* text;
    double left, top;
  };
  const Caption captions[] = {
      {2, "Ruler Type:", 300, 360}, {3, "Test Number:", 135, 810}, {0, "Start Date:", 420, 1260}, {1, "End Date:", 3825, 1260}};
  for (const Caption& c : captions) {
    Label& l = lblFields.add(c.index, this, QString::fromLatin1(c.text));
    l.Place(QStringLiteral("lblFields_%1").arg(c.index), c.left, c.top, 1185, 255);
    l.setTransparent(true);
    l.setAutoSize(true);
  }

  cboRulerType.Place(QStringLiteral("cboRulerType"), 1395, 300, 5655, 315);
  cboRulerType.setAccessibleName(QStringLiteral("Ruler Type"));
  cboRulerType.AddItem(kSelectRuler);
  cboRulerType.AddItem(kAllRulers);
  for (const RulerItem& r : kRulerItems) cboRulerType.AddItem(QString::fromLatin1(r.item));

  cboTestNumber.Place(QStringLiteral("cboTestNumber"), 1395, 750, 5655, 315);
  cboTestNumber.setAccessibleName(QStringLiteral("Test Number"));
  cboTestNumber.AddItem(kSelectTest);
  for (int n = 100; n <= 107; ++n) cboTestNumber.AddItem(QStringLiteral("Test %1").arg(n));

  dtpStart.Place(QStringLiteral("dtpStart"), 1395, 1200, 2265, 315);
  dtpStart.setAccessibleName(QStringLiteral("Start Date"));
  dtpEnd.Place(QStringLiteral("dtpEnd"), 4785, 1200, 2265, 315);
  dtpEnd.setAccessibleName(QStringLiteral("End Date"));

  Line1.setFrameShape(QFrame::HLine);
  Line1.setFrameShadow(QFrame::Sunken);
  Line1.Place(QStringLiteral("Line1"), 150, 1845, 6870, 30);

  cmdView.Place(QStringLiteral("cmdView"), 4620, 2040, 1185, 345);
  cmdExit.Place(QStringLiteral("cmdExit"), 5850, 2040, 1185, 345);

  setTabOrder(&cboRulerType, &cboTestNumber);
  setTabOrder(&cboTestNumber, &dtpStart);
  setTabOrder(&dtpStart, &dtpEnd);
  setTabOrder(&dtpEnd, &cmdView);
  setTabOrder(&cmdView, &cmdExit);

  connect(&cboRulerType, &ComboBox::Click, this, &frmReports::cboRulerType_Click);
  connect(&cboRulerType, &ComboBox::LostFocus, this, &frmReports::cboRulerType_LostFocus);
  connect(&cboTestNumber, &ComboBox::LostFocus, this, &frmReports::cboTestNumber_LostFocus);
  connect(&cmdView, &CommandButton::Click, this, &frmReports::cmdView_Click);
  connect(&cmdExit, &CommandButton::Click, this, &frmReports::cmdExit_Click);
  connect(&mnuFileExit, &MenuItem::Click, this, &frmReports::mnuFileExit_Click);
}

frmReports::~frmReports() = default;

void frmReports::Form_Load() {
  ReportGrader = std::make_unique<clsFunction>();
  cboRulerType.setListIndex(cboRulerType.findText(kSelectRuler));
  cboTestNumber.setListIndex(cboTestNumber.findText(kSelectTest));
  const QDate today = desktop::services().now().date();
  dtpStart.setValue(today);
  dtpEnd.setValue(today);
  cboRulerType.setFocus();
}

void frmReports::cboRulerType_Click() {
  const QString chosen = cboRulerType.Text();
  if (chosen == kAllRulers) return;
  const QString ruler = RulerNameOfItem(chosen);
  CurrentRulerName = ruler.isEmpty() ? chosen : ruler;
}

void frmReports::cboRulerType_LostFocus() {
  if (cboRulerType.Text() != kSelectRuler) cboTestNumber.setListIndex(cboTestNumber.findText(kSelectTest));
}

void frmReports::cboTestNumber_LostFocus() {
  // A predefined test under way stores its answers under TestNumber: the list
  // leaves it alone then (the report takes its number from the list).
  const QString number = testNumberOfItem(cboTestNumber.Text());
  if (!number.isEmpty() && !PredefinedTestActive) TestNumber = number;
  if (cboTestNumber.Text() != kSelectTest) cboRulerType.setListIndex(cboRulerType.findText(kSelectRuler));
}

void frmReports::cmdView_Click() {
  // A list that still has the focus (View by its key or by Enter) has its
  // lost-focus step now, as a click on View would have given it.
  if (cboRulerType.hasFocus()) cboRulerType_LostFocus();
  if (cboTestNumber.hasFocus()) cboTestNumber_LostFocus();
  const FormWatch watch(*this);  // making the report may tell something
  try {
    if (!makeReport() || watch.gone()) return;
  } catch (const data::Error& e) {
    inform(messages::StepFailed(QStringLiteral("The student report could not be made."), e), desktop::Icon::Exclamation);
    return;
  }
  StudentReport& shown = forms::get<StudentReport>();
  // Leaving the Teacher Corner closes the report it opened.
  shown.setProperty(kReportFromTeacherCornerProperty, forms::isLoaded(QStringLiteral("frmTeacherCorner")));
  shown.Refresh();
  // The report is in front before the dialog goes: a window manager hands
  // the keyboard to the window under a dialog that goes while it has the
  // keyboard, and the report would take it back only after that window was
  // activated on the way.
  shown.Show();
  Unload();
}

bool frmReports::makeReport() {
  if (!MainConnection || MainConnection->State() == 0)
    throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
  data::Connection& db = *MainConnection;

  // 1. An empty answer table: nothing to report, whatever is chosen.
  if (db.Query(QStringLiteral("Select Exists (Select 1 From StudentData)")).rows.at(0).at(0).toInt64() == 0) {
    inform(kNoRecords);
    return false;
  }

  // 2. What the lists show now is the report's filter.
  const QString testNumber = testNumberOfItem(cboTestNumber.Text());
  const QString rulerItem = cboRulerType.Text();
  const bool testReport = cboTestNumber.Text() != kSelectTest;
  if (!testReport && rulerItem == kSelectRuler) {
    const FormWatch watch(*this);
    inform(QStringLiteral("Select a ruler type or test number to continue! "));
    if (!watch.gone()) cboRulerType.setFocus();
    return false;
  }
  const QDate start = dtpStart.Value();
  const QDate end = dtpEnd.Value();
  if (start > end) {
    const FormWatch watch(*this);
    inform(QStringLiteral("The start date is after the end date.  Choose a start date on or before the end date. "));
    if (!watch.gone()) dtpStart.setFocus();
    return false;
  }

  // 3. The report reads the database the program has open.
  ReportConnection = MainConnection;
  DataEnvironment& env = TheDataEnvironment();
  env.Connection1 = MainConnection;
  ReportStartDate = start;
  ReportEndDate = end;

  // 4. Whose report. From the Teacher Corner, whose report window stays open
  // while the teacher moves on, the account it shows now, by its ID, and only
  // while it is stored as shown (not under a login typed over it and not
  // saved); elsewhere the current login's account as stored now. The answers
  // are those of the login that account holds now, under its own names: an
  // account renamed on another computer never lends its name to the answers
  // of another that took over its login.
  std::vector<data::Value> account;
  if (!reportAccount(db, account)) return false;
  const QString login = account.at(kLoginColumn).toText();

  // 5. The command: the account's answers in the range (of the chosen test
  // or ruler), by date, then ruler, then in the order they were given; their
  // count and which they are are fixed now, so the pages list the very
  // answers the totals count, whenever they are read.
  QString ruler;
  if (!testReport && rulerItem != kAllRulers) {
    ruler = RulerNameOfItem(rulerItem);
    if (ruler.isEmpty()) ruler = rulerItem;
  }
  if (env.rsStudentData->State() != 0) env.rsStudentData->Close();
  env.StudentDataCommand = {.AccountID = account.at(kIdColumn).toInt64(),
                            .StartDate = start,
                            .EndDate = end,
                            .Ruler = ruler,
                            .TestNumber = testReport ? testNumber : QString()};
  env.StudentData();
  if (env.rsStudentData->BOF() && env.rsStudentData->EOF()) {
    inform(kNoRecords);
    return false;
  }

  // 6. Names from the report's own account.
  const AccountNames names = NamesAsStored(account.at(kFirstNameColumn), account.at(kLastNameColumn));
  ReportFirstName = names.first;
  ReportLastName = names.last;

  // 7. Totals of every answer of the account in the range, whatever the
  // filter, counted with the rows listed, graded afresh: nothing of an
  // earlier report is carried over.
  ReportCorrectTotal = env.rsStudentData->correctTotal();
  ReportWrongTotal = env.rsStudentData->wrongTotal();
  ReportGradeLetter.clear();
  ReportPercentText.clear();
  ReportGrader->StudentTestingGrade();

  // 8. The header.
  StudentReport& shown = forms::get<StudentReport>();
  shown.setProperty(kReportLoginProperty, login);  // a student login closes another account's report
  report::Report& r = shown.report;
  const QString header = QString::fromLatin1(kReportHeader);
  r.setCaption(header, QStringLiteral("lblFirstName"), ReportFirstName);
  r.setCaption(header, QStringLiteral("lblLastName"), ReportLastName);
  r.setCaption(header, QStringLiteral("lblStartDate"), data::ShortDate(ReportStartDate));
  r.setCaption(header, QStringLiteral("lblEndDate"), data::ShortDate(ReportEndDate));
  r.setCaption(header, QStringLiteral("lblTotalCorrect"), QString::number(ReportCorrectTotal));
  r.setCaption(header, QStringLiteral("lblTotalWrong"), QString::number(ReportWrongTotal));
  r.setCaption(header, QStringLiteral("lblPercentage"), ReportPercentText);
  r.setCaption(header, QStringLiteral("lblGrade"), ReportGradeLetter);
  r.setCaption(header, QStringLiteral("lblTestNumber"), testReport ? testNumber : QString());
  r.setCaption(QString::fromLatin1(kPageFooter), QStringLiteral("lblPrintDate"),
               data::ShortDate(desktop::services().now().date()));
  r.setRows(env.rsStudentData);
  return true;
}

bool frmReports::reportAccount(data::Connection& db, std::vector<data::Value>& account) {
  const auto& shownRow = teacherCornerLink().shownRow;
  const teacher::ShownRow shown = shownRow ? shownRow() : teacher::ShownRow();
  if (shown.isEmpty()) {
    if (std::optional<std::vector<data::Value>> now = CurrentAccountNow(db)) {
      account = std::move(*now);
      return true;
    }
    const QString outcome = QStringLiteral("No report was made.");
    // Opened by the student's Print Student Report: the dialog closes, nothing
    // is made or shown, and she takes the road back to Student Login.
    if (const auto accountChanged = StudentReportAccountChanged()) {
      Unload();
      accountChanged(outcome);
      return false;
    }
    inform(LoginGoneText(CurrentLogin, outcome), desktop::Icon::Exclamation);
    return false;
  }
  const teacher::ShownRow::Since since = shown.SinceShown(db, &account);
  if (since == teacher::ShownRow::Since::Unchanged) return true;
  // Told after the Teacher Corner shows the accounts as they are now.
  if (const auto& show = teacherCornerLink().showStoredNow) show(since);
  inform(teacher::OnAnotherComputerText(since, QStringLiteral("No report was made."), QString()));
  return false;
}

void frmReports::cmdExit_Click() { Hide(); }

void frmReports::mnuFileExit_Click() { Hide(); }
