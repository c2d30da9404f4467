// The student report: the dialog's lists, dates and View, the report's rows,
// header and totals, and the report window's printing and PDF.
#include "canvas/screenshot.h"
#include "core/globals.h"
#include "core/system.h"
#include "data/convert.h"
#include "data/recordset.h"
#include "announcements.h"
#include "no_busy_wait.h"
#include "scripted_desktop.h"
#include "teacher/data_environment.h"
#include "teacher/frm_reports.h"
#include "teacher/register_forms.h"
#include "teacher/student_report.h"
#include "teacher/teacher_globals.h"
#include "temp_home.h"
#include "testdb.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HomeStandIn : public Form {
 public:
  static constexpr const char* kFormName = "frmEnglishRulerLevel4";
};

const QDate kToday(2026, 12, 11);

struct Answer {
  const char* login;
  const char* ruler;
  bool correct;
  QDate date = kToday;
  const char* test = nullptr;
};

class ReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    ResetGlobals();
    ResetTeacherGlobals();
    ResetDataEnvironment();
    RegisterTeacherForms();
    forms::registerForm<HomeStandIn>();
    forms::setLastFormHandler([] {});
    desk.setNow(QDateTime(kToday, QTime(9, 30)));
    MainConnection = db.connection();
    MainConnection->Execute(QStringLiteral(
        "Update TeacherCorner Set Grade_A_High = 100, Grade_A_Low = 90, Grade_B_High = 89, Grade_B_Low = 80, "
        "Grade_C_High = 79, Grade_C_Low = 70, Grade_D_High = 69, Grade_D_Low = 60, Grade_F_High = 59, "
        "Grade_F_Low = 0 Where ID = 1"));
    db.addAccounts(3);
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
    CurrentLogin = QStringLiteral("Student1");  // as the window's label writes it
  }
  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();
    ResetTeacherGlobals();
    ResetDataEnvironment();
  }

  void add(std::initializer_list<Answer> answers) {
    for (const Answer& a : answers) {
      const data::Value text(QStringLiteral("%1 1/2 ").arg(a.ruler[0] == 'M' ? 3 : 2));
      MainConnection->Execute(
          QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, Correct_Measurement, "
                         "Wrong_Measurement, Ruler, Test_Number, TDate) Values ('F', 'L', ?, ?, ?, ?, ?, ?)"),
          {QString::fromUtf8(a.login), a.correct ? text : data::Value(), a.correct ? data::Value() : text,
           QString::fromUtf8(a.ruler), a.test ? data::Value(a.test) : data::Value(), a.date});
    }
  }
  // Six right and three wrong answers of student1 today, two right ones in test 103
  // and one in test 104;
  // student2's answers and student1's of yesterday count nowhere.
  void addDay() {
    add({{"student1", "English Ruler - Level4", true},
         {"student1", "English Ruler - Level4", true},
         {"student1", "English Ruler - Level4", false},
         {"student1", "Metric Ruler - Level2", true},
         {"student1", "Metric Ruler - Level2", false},
         {"student1", "Architect Scale - 3/4 Inch", false},
         {"student1", "English Ruler - Level4", true, kToday, "103"},
         {"student1", "English Ruler - Level4", true, kToday, "103"},
         {"student1", "English Ruler - Level1", true, kToday, "104"},
         {"student2", "English Ruler - Level4", true, kToday, "103"},
         {"student2", "Architect Scale - 3/4 Inch", true},
         {"student1", "Architect Scale - 3/4 Inch", true, kToday.addDays(-1)}});
  }

  frmReports& open() {
    frmReports& f = forms::get<frmReports>();
    f.Show();
    f.activateWindow();
    QCoreApplication::processEvents();
    return f;
  }
  static void choose(ComboBox& list, const QString& item) {
    list.setFocus(Qt::MouseFocusReason);
    const int i = list.findText(item);
    ASSERT_GE(i, 0) << item.toStdString();
    list.setListIndex(i);
  }
  // Presses View with the mouse (the focus leaves the lists first).
  static void view(frmReports& f) { QTest::mouseClick(&f.cmdView, Qt::LeftButton); }

  // View with every ruler of today's answers: the report window shown.
  StudentReport* viewAllRulers() {
    frmReports& f = open();
    choose(f.cboRulerType, QStringLiteral("All Ruler Types"));
    view(f);
    return shownReport();
  }
  StudentReport* shownReport() {
    auto* r = static_cast<StudentReport*>(forms::find(QStringLiteral("StudentReport")));
    return r && r->isVisible() ? r : nullptr;
  }
  static QString header(const StudentReport& r, const char* name) {
    return r.report.caption(QString::fromLatin1(kReportHeader), QString::fromLatin1(name));
  }
  // The listed rows as "ruler|correct|wrong|date".
  static QStringList listed(const StudentReport& r) {
    const report::RowSource* rows = r.report.rows();
    QStringList out;
    if (!rows) return out;
    for (int i = 0; i < rows->rowCount(); ++i) {
      out << QStringLiteral("%1|%2|%3|%4")
                 .arg(rows->text(i, rows->column(QStringLiteral("Ruler"))),
                      rows->text(i, rows->column(QStringLiteral("Correct_Measurement"))),
                      rows->text(i, rows->column(QStringLiteral("Wrong_Measurement"))),
                      rows->text(i, rows->column(QStringLiteral("TDate"))));
    }
    return out;
  }
  static QString screenshotDir() {
    return qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
  }

  TestDb db;
  ScriptedDesktop desk;
  VirtualScheduler clock;
};

}  // namespace

TEST_F(ReportsTest, TheDialogOpensAtTodayWithNothingChosen) {
  frmReports& f = open();
  EXPECT_EQ(f.Caption(), QStringLiteral(" Tavorin - Student Reports"));
  EXPECT_EQ(f.InnerWidthTwips(), 7185);
  EXPECT_EQ(f.InnerHeightTwips(), 2520);
  EXPECT_EQ(f.cboRulerType.Text(), QStringLiteral("Select Ruler Type"));
  EXPECT_EQ(f.cboRulerType.ListCount(), 21);
  EXPECT_EQ(f.cboTestNumber.Text(), QStringLiteral("Select Test Number"));
  EXPECT_EQ(f.cboTestNumber.List(8), QStringLiteral("Test 107"));
  EXPECT_EQ(f.dtpStart.Value(), kToday);
  EXPECT_EQ(f.dtpEnd.Value(), kToday);
  EXPECT_EQ(f.dtpStart.text(), data::ShortDate(kToday));
  EXPECT_EQ(f.lblFields[3].Caption(), QStringLiteral("Test Number:"));
  EXPECT_EQ(f.mnuFileExit.action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
  EXPECT_EQ(f.focusWidget(), &f.cboRulerType);
  ASSERT_TRUE(canvas::saveScreenshot(f, screenshotDir() + QStringLiteral("/student_reports_dialog.png")));
}

TEST_F(ReportsTest, ATestReportListsOnlyTheTestsRowsUnderTotalsOfTheWholeRange) {
  addDay();
  frmReports& f = open();
  choose(f.cboRulerType, QStringLiteral("English Ruler - Level 2"));
  choose(f.cboTestNumber, QStringLiteral("Test 103"));
  view(f);

  EXPECT_EQ(TestNumber, QStringLiteral("103"));
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmReports")));
  StudentReport* r = shownReport();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Caption(), QStringLiteral(" Tavorin - Student Report"));
  const QString day = data::ShortDate(kToday);
  EXPECT_EQ(listed(*r), (QStringList{QStringLiteral("English Ruler - Level4|2 1/2 ||") + day,
                                     QStringLiteral("English Ruler - Level4|2 1/2 ||") + day}));
  // 6 right, 3 wrong of student1 today, whatever the filter: 0.67 -> 67 %, D.
  EXPECT_EQ(header(*r, "lblTotalCorrect"), QStringLiteral("6"));
  EXPECT_EQ(header(*r, "lblTotalWrong"), QStringLiteral("3"));
  EXPECT_EQ(header(*r, "lblPercentage"), QStringLiteral("67%"));
  EXPECT_EQ(header(*r, "lblGrade"), QStringLiteral("D"));
  EXPECT_EQ(header(*r, "lblTestNumber"), QStringLiteral("103"));
  EXPECT_EQ(header(*r, "lblFirstName"), QStringLiteral("First1"));
  EXPECT_EQ(header(*r, "lblLastName"), QStringLiteral("Last1"));
  EXPECT_EQ(header(*r, "lblStartDate"), day);
  EXPECT_EQ(header(*r, "lblEndDate"), day);
  EXPECT_EQ(ReportStartDate, kToday);
  EXPECT_EQ(r->viewer.pageText(), QStringLiteral("Page 1 of 1"));
  // The report's count and its page reads read nothing but the index, from
  // the login's place in it, in its order (no sort).
  const auto queries = TheDataEnvironment().rsStudentData->queries();
  ASSERT_EQ(queries.size(), 2u);
  for (const auto& [sql, params] : queries) {
    const auto plan = MainConnection->Query(QStringLiteral("Explain Query Plan ") + sql, params);
    QStringList steps;
    for (const auto& step : plan.rows) steps << step.at(3).toText();
    SCOPED_TRACE(steps.join(QLatin1String(" / ")).toStdString());
    EXPECT_TRUE(steps.filter(QStringLiteral("StudentData")).join(QString()).contains(
        QLatin1String("SEARCH TABLE StudentData USING COVERING INDEX StudentData_Report (System_Login=?")));
    EXPECT_TRUE(steps.filter(QStringLiteral("B-TREE")).isEmpty());
  }
}

TEST_F(ReportsTest, TheRulerListFiltersByTheNameTheWindowsStore) {
  addDay();
  struct Case {
    const char* what;
    std::vector<const char*> choices;  // in the order chosen
    int rows;
    const char* rulerNameAfter;
  };
  const Case cases[] = {
      {"3/4 inch scale", {"Architect 3/4 Inch"}, 1, "Architect Scale - 3/4 Inch"},
      {"metric level 2", {"Metric Ruler - Level 2"}, 2, "Metric Ruler - Level2"},
      {"all after metric level 2", {"Metric Ruler - Level 2", "All Ruler Types"}, 9, "Metric Ruler - Level2"},
      {"level 1", {"English Ruler - Level 1"}, 1, "English Ruler - Level1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmReports& f = open();
    for (const char* item : c.choices) choose(f.cboRulerType, QString::fromLatin1(item));
    EXPECT_EQ(CurrentRulerName, QString::fromLatin1(c.rulerNameAfter));
    view(f);
    StudentReport* r = shownReport();
    ASSERT_TRUE(r);
    EXPECT_EQ(listed(*r).size(), c.rows);
    EXPECT_EQ(header(*r, "lblTestNumber"), QString());
    EXPECT_EQ(header(*r, "lblTotalCorrect"), QStringLiteral("6"));
  }
}

TEST_F(ReportsTest, TheFilterIsWhatTheListsShowWhenViewIsPressed) {
  addDay();
  // A window activated meanwhile reset CurrentRulerName; Enter presses View
  // while the list still has the focus.
  frmReports& f = open();
  choose(f.cboRulerType, QStringLiteral("Metric Ruler - Level 2"));
  CurrentRulerName = QStringLiteral("English Ruler - Level4");
  QTest::keyClick(&f.cboRulerType, Qt::Key_V, Qt::AltModifier);
  StudentReport* r = shownReport();
  ASSERT_TRUE(r);
  EXPECT_EQ(listed(*r).size(), 2);
  EXPECT_TRUE(listed(*r).at(0).startsWith(QLatin1String("Metric Ruler - Level2|")));

  // A test chosen last wins over the ruler chosen before it, also without a focus change.
  frmReports& g = open();
  choose(g.cboRulerType, QStringLiteral("Architect 3/4 Inch"));
  choose(g.cboTestNumber, QStringLiteral("Test 104"));
  g.cmdView_Click();
  r = shownReport();
  ASSERT_TRUE(r);
  EXPECT_EQ(listed(*r), QStringList{QStringLiteral("English Ruler - Level1|2 1/2 ||") + data::ShortDate(kToday)});
}

TEST_F(ReportsTest, AListNeverChangesTheNumberOfAPredefinedTestUnderWay) {
  addDay();
  PredefinedTestActive = true;
  TestNumber = QStringLiteral("105");
  frmReports& f = open();
  choose(f.cboTestNumber, QStringLiteral("Test 103"));
  view(f);
  EXPECT_EQ(TestNumber, QStringLiteral("105"));
  StudentReport* r = shownReport();
  ASSERT_TRUE(r);
  EXPECT_EQ(listed(*r).size(), 2);
  EXPECT_EQ(header(*r, "lblTestNumber"), QStringLiteral("103"));
}

TEST_F(ReportsTest, ViewStopsWithAMessageAndTheDialogStaysOpen) {
  struct Case {
    const char* what;
    bool rows;
    const char* ruler;  // nullptr: nothing chosen
    QDate start, end;
    const char* message;
  };
  const Case cases[] = {
      {"empty table, nothing chosen", false, nullptr, kToday, kToday, "No records are available for this student! "},
      {"nothing chosen", true, nullptr, kToday, kToday, "Select a ruler type or test number to continue! "},
      {"only answers outside the range", true, "English Ruler - Level 4", kToday.addDays(1), kToday.addDays(9),
       "No records are available for this student! "},
      {"no answers on that ruler", true, "Architect 3 Inch", kToday, kToday, "No records are available for this student! "},
      {"start after end", true, "All Ruler Types", kToday, kToday.addDays(-1), "start date is after the end date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainConnection->Execute(QStringLiteral("Delete From StudentData"));
    if (c.rows) addDay();
    frmReports& f = open();
    if (c.ruler) choose(f.cboRulerType, QString::fromLatin1(c.ruler));
    f.dtpStart.setValue(c.start);
    f.dtpEnd.setValue(c.end);
    desk.expectMessage(desktop::Answer::OK, QString::fromLatin1(c.message));
    view(f);
    desk.verifyDone();
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("frmReports")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(shownReport(), nullptr);
    if (c.rows && !c.ruler) {
      EXPECT_EQ(f.focusWidget(), &f.cboRulerType);
    }
    f.cmdExit_Click();  // hides it, keeping its choices
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("frmReports")));
    EXPECT_EQ(f.dtpEnd.Value(), c.end);
  }
  const auto calls = desk.calls(ScriptedDesktop::Kind::Message);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].title, QStringLiteral(" Tavorin"));
  EXPECT_EQ(calls[0].icon, desktop::Icon::Information);
}

TEST_F(ReportsTest, LoginsAreBoundValuesMatchedWithoutCaseAndOnlyThemselves) {
  struct Case {
    const char* account;  // as stored, lower case
    const char* label;    // CurrentLogin, as the window's label shows it
  };
  const Case cases[] = {
      {"o'brien", "O'Brien"},
      {"a%b", "A%B"},
      {"a_b", "A_B"},
      {"élodie", "Élodie"},
  };
  for (const Case& c : cases) {
    MainConnection->Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Test_Number) "
                                           "Values (?, ?, ?, 'N/A')"),
                            {QStringLiteral("Name of ") + QString::fromUtf8(c.account), data::Value(),
                             QString::fromUtf8(c.account)});
    add({{c.account, "English Ruler - Level3", true}});
  }
  // Logins a LIKE pattern or a loose comparison would take in as well.
  add({{"axb", "English Ruler - Level3", true}, {"a%%b", "English Ruler - Level3", true}, {"obrien", "English Ruler - Level3", false}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    CurrentLogin = QString::fromUtf8(c.label);
    frmReports& f = open();
    choose(f.cboRulerType, QStringLiteral("English Ruler - Level 3"));
    view(f);
    StudentReport* r = shownReport();
    ASSERT_TRUE(r);
    EXPECT_EQ(listed(*r).size(), 1);
    EXPECT_EQ(header(*r, "lblTotalCorrect"), QStringLiteral("1"));
    EXPECT_EQ(header(*r, "lblTotalWrong"), QStringLiteral("0"));
    EXPECT_EQ(header(*r, "lblFirstName"), QStringLiteral("Name of ") + QString::fromUtf8(c.account));
    EXPECT_EQ(header(*r, "lblLastName"), QString());
  }
}

TEST_F(ReportsTest, NamesComeFromTheReportLoginsAccountWhereverTheSharedRecordsetStands) {
  addDay();
  add({{"administrator", "English Ruler - Level4", true}});
  TeacherCornerRecordset->MoveFirst();  // the administrator row
  CurrentLogin = QStringLiteral("Student1");
  frmReports& f = open();
  choose(f.cboRulerType, QStringLiteral("All Ruler Types"));
  view(f);
  ASSERT_TRUE(shownReport());
  EXPECT_EQ(header(*shownReport(), "lblFirstName"), QStringLiteral("First1"));
  // The administrator's row has no names: "administrator" and nothing.
  CurrentLogin = QStringLiteral("Administrator");
  frmReports& g = open();
  choose(g.cboRulerType, QStringLiteral("All Ruler Types"));
  view(g);
  EXPECT_EQ(header(*shownReport(), "lblFirstName"), QStringLiteral("administrator"));
  EXPECT_EQ(header(*shownReport(), "lblLastName"), QString());
}

TEST_F(ReportsTest, EachReportStartsFromEmptyTextsAndFillsTheSameWindow) {
  addDay();
  // An answer row with neither a right nor a wrong answer: nothing to grade.
  MainConnection->Execute(QStringLiteral("Insert Into StudentData (System_Login, Ruler, TDate) Values (?, ?, ?)"),
                          {QStringLiteral("student3"), QStringLiteral("64th Scale Ruler"), kToday});
  frmReports& f = open();
  choose(f.cboTestNumber, QStringLiteral("Test 103"));
  view(f);
  StudentReport* first = shownReport();
  ASSERT_TRUE(first);
  EXPECT_EQ(header(*first, "lblGrade"), QStringLiteral("D"));

  CurrentLogin = QStringLiteral("Student3");
  frmReports& g = open();
  choose(g.cboRulerType, QStringLiteral("64th Scale Ruler"));
  view(g);
  EXPECT_EQ(shownReport(), first);  // the same window
  EXPECT_EQ(listed(*first).size(), 1);
  EXPECT_EQ(header(*first, "lblTotalCorrect"), QStringLiteral("0"));
  EXPECT_EQ(header(*first, "lblPercentage"), QString());
  EXPECT_EQ(header(*first, "lblGrade"), QString());
  EXPECT_EQ(header(*first, "lblTestNumber"), QString());
  EXPECT_EQ(ReportPercentText, QString());
}

TEST_F(ReportsTest, TotalsBeyondSixteenBitsCountRight) {
  // 66,667 right and 33,333 wrong: 0.66667 -> 67 %, D.
  setup::AddSampleAnswers(*MainConnection, 100000, {QStringLiteral("student1")}, kToday);
  frmReports& f = open();
  choose(f.cboRulerType, QStringLiteral("English Ruler - Level 4"));
  view(f);
  StudentReport* r = shownReport();
  ASSERT_TRUE(r);
  EXPECT_EQ(ReportCorrectTotal, 66667);
  EXPECT_EQ(header(*r, "lblTotalCorrect"), QStringLiteral("66667"));
  EXPECT_EQ(header(*r, "lblTotalWrong"), QStringLiteral("33333"));
  EXPECT_EQ(header(*r, "lblPercentage"), QStringLiteral("67%"));
  EXPECT_EQ(header(*r, "lblGrade"), QStringLiteral("D"));
  EXPECT_EQ(r->viewer.pageText(), QStringLiteral("Page 1 of 3847"));
  r->resize(900, 1000);
  ASSERT_TRUE(canvas::saveScreenshot(*r, screenshotDir() + QStringLiteral("/student_report_first_page.png")));
  // Page 3,000 by typing it; its rows are the query's rows at its place, read
  // for it, and no more rows than a few pages' are kept.
  r->viewer.pageBox.selectAll();
  QTest::keyClicks(&r->viewer.pageBox, QStringLiteral("3000"));
  QTest::keyClick(&r->viewer.pageBox, Qt::Key_Return);
  EXPECT_EQ(r->viewer.pageText(), QStringLiteral("Page 3000 of 3847"));
  (void)r->viewer.grab();
  const auto* rows = static_cast<const StudentDataRows*>(r->report.rows());
  EXPECT_LE(rows->rowsKept(), 64);
  const auto [first, end] = r->report.rowsOfPage(2999);
  const data::QueryResult expected = MainConnection->Query(
      QStringLiteral("Select Correct_Measurement, Wrong_Measurement From StudentData "
                     "Where System_Login = 'student1' And Ruler = ? Order By TDate, Ruler, ID Limit 3 Offset ?"),
      {QStringLiteral("English Ruler - Level4"), first});
  ASSERT_EQ(expected.rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows->text(first + i, rows->column(QStringLiteral("Correct_Measurement"))),
              expected.rows[i][0].toText());
    EXPECT_EQ(rows->text(first + i, rows->column(QStringLiteral("Wrong_Measurement"))), expected.rows[i][1].toText());
  }
  ASSERT_TRUE(canvas::saveScreenshot(*r, screenshotDir() + QStringLiteral("/student_report_page_3000.png")));
  // The whole sheet of the last page, footer included, as it prints.
  QImage sheet(816, 1056, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  {
    QPainter p(&sheet);
    p.scale(1.0 / 15, 1.0 / 15);
    r->report.paintPage(p, 3846);
  }
  ASSERT_TRUE(sheet.save(screenshotDir() + QStringLiteral("/student_report_last_sheet.png")));
}

TEST_F(ReportsTest, ADatabaseThatCannotBeReadIsReportedAndNothingShown) {
  addDay();
  frmReports& f = open();
  choose(f.cboRulerType, QStringLiteral("All Ruler Types"));
  MainConnection->Close();
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("could not be made"));
  view(f);
  desk.verifyDone();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(shownReport(), nullptr);
}

TEST_F(ReportsTest, TheReportPrintsAndSavesAsPdfWithTheViewersPageCount) {
  setup::AddSampleAnswers(*MainConnection, 60, {QStringLiteral("student1")}, kToday);
  StudentReport* r = viewAllRulers();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->viewer.pageText(), QStringLiteral("Page 1 of 3"));

  // Save as PDF: the chosen file gets the viewer's pages.
  const QString pdf = db.root() + QStringLiteral("/Student1.pdf");
  desk.expectSaveFile(pdf);
  QTest::mouseClick(&r->cmdSaveAsPdf, Qt::LeftButton);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 3);
  // A folder that does not exist: a message, no file.
  desk.expectSaveFile(db.root() + QStringLiteral("/missing/r.pdf"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("could not be saved"));
  QTest::mouseClick(&r->cmdSaveAsPdf, Qt::LeftButton);
  // Cancelled: nothing.
  desk.expectSaveFile(QString());
  QTest::mouseClick(&r->cmdSaveAsPdf, Qt::LeftButton);

  // Print: the same pages; Cancel prints nothing; a failure is told.
  desk.expectPrintDocument(desktop::PrintResult::Printed);
  desk.expectPrintDocument(desktop::PrintResult::Cancelled);
  desk.expectPrintDocument(desktop::PrintResult::Failed);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("could not be printed"));
  for (int i = 0; i < 3; ++i) QTest::mouseClick(&r->cmdPrint, Qt::LeftButton);
  desk.verifyDone();
  const auto prints = desk.calls(ScriptedDesktop::Kind::PrintDocument);
  ASSERT_EQ(prints.size(), 3u);
  EXPECT_EQ(prints[0].pageCount, 3);
  EXPECT_EQ(prints[0].pagesPrinted, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(prints[1].pagesPrinted.empty());
}

// Save as PDF offers "<First> <Last> - Student Report.pdf" in the documents
// folder (the home folder when there is none) and lets the dialog add ".pdf"
// (so the dialog's own question whether to replace covers the name written);
// the report writes exactly the file the dialog gives and nothing else: an
// existing "notes.pdf" is never replaced behind the dialog's back. Printing
// names the document the same way (printed to a file, the name offered).
TEST_F(ReportsTest, SaveAsPdfSuggestsTheStudentsFileAndWritesOnlyTheChosenOne) {
  const TempHome home;
  addDay();
  StudentReport* r = viewAllRulers();
  ASSERT_TRUE(r);
  desk.expectSaveFile(QString());
  QTest::mouseClick(&r->cmdSaveAsPdf, Qt::LeftButton);
  const QString documents = home.makeDocuments();
  desk.expectPrintDocument(desktop::PrintResult::Cancelled);
  QTest::mouseClick(&r->cmdPrint, Qt::LeftButton);
  const QString notes = db.root() + QStringLiteral("/notes.pdf");
  {
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("my notes");
  }
  desk.expectSaveFile(db.root() + QStringLiteral("/notes"));
  QTest::mouseClick(&r->cmdSaveAsPdf, Qt::LeftButton);
  desk.verifyDone();
  const auto asked = desk.calls(ScriptedDesktop::Kind::SaveFile);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].initialText, home.path()) << "no Documents folder: the home folder";
  EXPECT_EQ(asked[1].initialText, documents);
  for (const auto& a : asked) {
    EXPECT_EQ(a.fileName, QStringLiteral("First1 Last1 - Student Report.pdf"));
    EXPECT_EQ(a.defaultSuffix, QStringLiteral("pdf"));
  }
  const auto printed = desk.calls(ScriptedDesktop::Kind::PrintDocument);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].title, QStringLiteral("First1 Last1 - Student Report"));
  QFile kept(notes);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("my notes"));
  QFile written(db.root() + QStringLiteral("/notes"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().startsWith("%PDF"));
}

// A long save runs page by page under the desktop's progress; its Cancel
// stops it, removes the partly written file and tells nothing more.
TEST_F(ReportsTest, CancelDuringASaveRemovesThePartlyWrittenFile) {
  setup::AddSampleAnswers(*MainConnection, 60, {QStringLiteral("student1")}, kToday);
  StudentReport* r = viewAllRulers();
  ASSERT_TRUE(r);
  const QString pdf = db.root() + QStringLiteral("/report.pdf");
  desk.cancelWorkAt(2);
  desk.expectSaveFile(pdf);
  QTest::mouseClick(&r->cmdSaveAsPdf, Qt::LeftButton);
  desk.verifyDone();
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
  const auto work = desk.calls(ScriptedDesktop::Kind::Progress);
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].pageCount, 3);
  EXPECT_EQ(work[0].stepsRun, 2);
  EXPECT_TRUE(work[0].text.contains(QStringLiteral("Saving")));
}

// The window opens within the screen's free area, frame and all, however
// large the report.
TEST_F(ReportsTest, TheReportWindowOpensNoLargerThanTheScreensFreeArea) {
  addDay();
  StudentReport* r = viewAllRulers();
  ASSERT_TRUE(r);
  // The frame and the free area as the window system gives them.
  const QRect free = r->screen()->availableGeometry();
  const QRect frame = r->frameGeometry();
  ASSERT_NE(frame, r->geometry()) << "the window system gave no frame";
  EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << " x " << frame.height();
  EXPECT_TRUE(r->viewer.isAncestorOf(r->focusWidget())) << "the page has the keys";
}

// The report window by keyboard: it opens with the page area focused (the
// page keys act at once); Tab goes Print…, Save as PDF…, then along the
// viewer's bar to the page area; Escape, or Ctrl+W, closes it as its close
// box does, from any of its controls.
TEST_F(ReportsTest, TheReportWindowGoesByTabInReadingOrderAndClosesByEscapeOrCtrlW) {
  setup::AddSampleAnswers(*MainConnection, 60, {QStringLiteral("student1")}, kToday);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool fromPrint;
  } closings[] = {{Qt::Key_Escape, Qt::NoModifier, false}, {Qt::Key_W, Qt::ControlModifier, true}};
  for (const auto& c : closings) {
    SCOPED_TRACE(c.key == Qt::Key_Escape ? "Escape" : "Ctrl+W");
    StudentReport* r = viewAllRulers();
    ASSERT_TRUE(r);
    QApplication::setActiveWindow(r);
    QWidget* pageArea = QApplication::focusWidget();
    ASSERT_TRUE(pageArea);
    EXPECT_EQ(pageArea->accessibleName(), QStringLiteral("Page area"));
    QTest::keyClick(pageArea, Qt::Key_PageDown);
    ASSERT_EQ(r->viewer.page(), 1);  // every button of the bar enabled
    const std::vector<QWidget*> order = {&r->cmdPrint,          &r->cmdSaveAsPdf,       &r->viewer.firstButton,
                                         &r->viewer.previousButton, &r->viewer.pageBox, &r->viewer.nextButton,
                                         &r->viewer.lastButton,     &r->viewer.zoomBox, pageArea};
    std::vector<QWidget*> walked;
    for (std::size_t i = 0; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      walked.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(walked, order);
    QWidget* at = c.fromPrint ? static_cast<QWidget*>(&r->cmdPrint) : pageArea;
    at->setFocus(Qt::TabFocusReason);
    QTest::keyClick(at, c.key, c.modifiers);
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("StudentReport")));
  }
  desk.verifyDone();
}

TEST_F(ReportsTest, OpenedModallyByTheReportLauncherTheReportOutlivesTheDialog) {
  addDay();
  TeacherCornerRecordset->setAbsolutePosition(2);  // student1's row, as the login left it
  desk.expectModal(QStringLiteral("frmReports"), [](Form& form) {
    auto& f = static_cast<frmReports&>(form);
    choose(f.cboTestNumber, QStringLiteral("Test 103"));
    f.cmdView_Click();
  });
  ShowStudentReport(QStringLiteral("Student1"));
  desk.verifyDone();
  StudentReport* r = shownReport();
  ASSERT_TRUE(r);
  EXPECT_EQ(listed(*r).size(), 2);
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmReports")));
}

// ---- A report lists, prints and saves exactly the answers it counted ----------

namespace {

// What happens between View and a page turn.
enum class Meanwhile {
  Renamed,            // another computer: dana -> dana2, eve -> dana, answers along (as the Teacher Corner saves)
  AnsweredElsewhere,  // Dana answers 10 times more on another computer
  AnsweredHere,       // ... or on this one, her report open beside her window
  RowsDeleted,        // another computer deletes 5 of Dana's answers
};

class ReportAsCountedTest : public ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    MainConnection->Execute(QStringLiteral(
        "Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Test_Number) "
        "Values ('Dana', 'Ames', 'dana', 'N/A'), ('Eve', 'Bell', 'eve', 'N/A')"));
  }

  // Dana Ames's 151 right and 9 wrong answers (94 %, A, 7 pages) over two
  // days and three rulers, each its own text ("<i> 7/16"); Eve Bell's 149,
  // all "7/8". Returns Dana's in the report's order.
  QStringList seed() {
    data::Connection& c = *MainConnection;
    c.Execute(QStringLiteral("Delete From StudentData"));
    // Their own logins again, by way of logins neither holds.
    for (const char* login : {"'#' || ID", "Lower(First_Name)"})
      c.Execute(QStringLiteral("Update TeacherCorner Set System_Login = %1 Where Last_Name In ('Ames', 'Bell')")
                    .arg(QLatin1String(login)));
    const char* rulers[] = {"English Ruler - Level4", "Metric Ruler - Level2", "Architect Scale - 3/4 Inch"};
    data::Transaction t(c);
    for (int i = 0; i < 160; ++i)
      answer(c, "dana", QStringLiteral("%1 7/16").arg(i), i < 151, rulers[i % 3], i < 70 ? kToday.addDays(-1) : kToday);
    for (int i = 0; i < 149; ++i) answer(c, "eve", QStringLiteral("7/8"), true, rulers[i % 3], kToday);
    t.commit();
    QStringList dana;
    for (const auto& row : c.Query(QStringLiteral("Select Coalesce(Correct_Measurement, Wrong_Measurement) From "
                                                  "StudentData Where System_Login = 'dana' Order By TDate, Ruler, ID"))
                               .rows)
      dana << row.at(0).toText();
    return dana;
  }

  static void answer(data::Connection& c, const char* login, const QString& text, bool correct, const char* ruler,
                     QDate date) {
    c.Execute(QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, Correct_Measurement, "
                             "Wrong_Measurement, Ruler, TDate) Values ('F', 'L', ?, ?, ?, ?, ?)"),
              {QString::fromLatin1(login), correct ? data::Value(text) : data::Value(),
               correct ? data::Value() : data::Value(text), QString::fromLatin1(ruler), date});
  }

  // Dana's report of both days, all rulers: through the dialog, or as an
  // instrument window's Print Student Report opens it.
  StudentReport* viewDana(bool fromPrintItem) {
    const auto viewBothDays = [](frmReports& f) {
      choose(f.cboRulerType, QStringLiteral("All Ruler Types"));
      f.dtpStart.setValue(kToday.addDays(-1));
      view(f);
    };
    CurrentLogin = QStringLiteral("Dana");
    if (fromPrintItem) {
      desk.expectModal(QStringLiteral("frmReports"), [&](Form& f) { viewBothDays(static_cast<frmReports&>(f)); });
      ShowStudentReport(QStringLiteral("Dana"));
    } else {
      viewBothDays(open());
    }
    return shownReport();
  }

  static void happen(Meanwhile what, data::Connection& other) {
    switch (what) {
      case Meanwhile::Renamed:
        for (const auto& [from, to] : {std::pair{"dana", "dana2"}, std::pair{"eve", "dana"}}) {
          data::Transaction t(other);
          other.Execute(QStringLiteral("Update TeacherCorner Set System_Login = ? Where System_Login = ?"), {to, from});
          other.Execute(QStringLiteral("Update StudentData Set System_Login = ? Where System_Login = ?"), {to, from});
          t.commit();
        }
        break;
      case Meanwhile::AnsweredElsewhere:
      case Meanwhile::AnsweredHere:
        // On a ruler that sorts first on the first day: ahead of every row counted.
        for (int i = 0; i < 10; ++i)
          answer(what == Meanwhile::AnsweredHere ? *MainConnection : other, "dana", QStringLiteral("1 1/4"), true,
                 "32nd Scale Ruler", kToday.addDays(-1));
        break;
      case Meanwhile::RowsDeleted:
        other.Execute(QStringLiteral("Delete From StudentData Where ID In (Select ID From StudentData "
                                     "Where System_Login = 'dana' Order By ID Desc Limit 5)"));
        break;
    }
  }

  // The answers the page shown lists, as painted under "Correct" or "Wrong".
  static QStringList answersShown(const StudentReport& r) {
    QStringList out;
    for (const report::PrintedText& t : r.viewer.pageTexts())
      if (t.field && (t.heading == QLatin1String("Correct") || t.heading == QLatin1String("Wrong")) && !t.text.isEmpty())
        out << t.text;
    return out;
  }

  // The answers a PDF file lists, as a reader extracts its words.
  static QStringList answersInPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) ADD_FAILURE() << "pdftotext could not read " << pdf.toStdString();
    QStringList out;
    static const QRegularExpression answer(QStringLiteral("\\b\\d+ 7/16|7/8|1 1/4"));
    for (const QRegularExpressionMatch& m : answer.globalMatch(QString::fromUtf8(p.readAllStandardOutput())))
      out << m.captured();
    return out;
  }
};

}  // namespace

// Dana's report stays open while the answers change, then Last, First, Save
// as PDF and Print. Every page and the file list the answers counted at
// View, in the report's order: a login renamed away takes its answers along
// (the report follows the account's ID), and an answer given since is not
// listed, as it is not counted. Where the counted answers are no longer
// stored as they were, the window says so plainly and lists none, and
// nothing is saved or printed.
TEST_F(ReportAsCountedTest, PagesAndFilesListExactlyTheAnswersCountedAtView) {
  const struct {
    const char* what;
    Meanwhile meanwhile;
    bool fromPrintItem;
    bool asCounted;
  } cases[] = {
      {"renamed, from the dialog", Meanwhile::Renamed, false, true},
      {"renamed, from the print item", Meanwhile::Renamed, true, true},
      {"answered elsewhere", Meanwhile::AnsweredElsewhere, false, true},
      {"answered here, from the print item", Meanwhile::AnsweredHere, true, true},
      {"deleted elsewhere", Meanwhile::RowsDeleted, false, false},
      {"deleted elsewhere, from the print item", Meanwhile::RowsDeleted, true, false},
  };
  data::Connection other;  // another computer sharing the database
  other.Open(TestDb::localConnectionString());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList counted = seed();
    ASSERT_EQ(counted.size(), 160);
    StudentReport* r = viewDana(c.fromPrintItem);
    ASSERT_TRUE(r);
    EXPECT_EQ(header(*r, "lblTotalCorrect"), QStringLiteral("151"));
    EXPECT_EQ(header(*r, "lblGrade"), QStringLiteral("A"));
    EXPECT_EQ(r->viewer.pageText(), QStringLiteral("Page 1 of 7"));
    EXPECT_EQ(answersShown(*r), counted.mid(0, 20));

    happen(c.meanwhile, other);
    QTest::mouseClick(&r->viewer.lastButton, Qt::LeftButton);
    EXPECT_EQ(r->viewer.pageText(), QStringLiteral("Page 7 of 7"));
    EXPECT_EQ(answersShown(*r), c.asCounted ? counted.mid(150) : QStringList());
    QTest::mouseClick(&r->viewer.firstButton, Qt::LeftButton);
    EXPECT_EQ(answersShown(*r), c.asCounted ? counted.mid(0, 20) : QStringList());
    EXPECT_EQ(r->viewer.unreadNotice.isVisibleTo(r), !c.asCounted);
    if (!c.asCounted) {
      EXPECT_TRUE(r->viewer.unreadNotice.text().startsWith(QLatin1String("The answers of this report changed after it was made")));
    }
    EXPECT_EQ(header(*r, "lblFirstName"), QStringLiteral("Dana"));
    EXPECT_EQ(header(*r, "lblTotalCorrect"), QStringLiteral("151"));

    const QString pdf = db.root() + QStringLiteral("/dana.pdf");
    const std::size_t asked = desk.calls(ScriptedDesktop::Kind::SaveFile).size();
    if (c.asCounted) {
      desk.expectSaveFile(pdf);
      desk.expectPrintDocument(desktop::PrintResult::Printed);
    } else {
      desk.expectMessage(desktop::Answer::OK, QStringLiteral("changed after it was made (on this computer or another). Nothing was saved."));
      desk.expectMessage(desktop::Answer::OK, QStringLiteral("Nothing was printed."));
    }
    QTest::mouseClick(&r->cmdSaveAsPdf, Qt::LeftButton);
    QTest::mouseClick(&r->cmdPrint, Qt::LeftButton);
    desk.verifyDone();
    const auto saves = desk.calls(ScriptedDesktop::Kind::SaveFile);
    if (c.asCounted) {
      ASSERT_EQ(saves.size(), asked + 1);
      EXPECT_EQ(saves.back().fileName, QStringLiteral("Dana Ames - Student Report.pdf"));
      EXPECT_EQ(answersInPdf(pdf), counted);
      EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::PrintDocument).back().pagesPrinted.size(), 7u);
    } else {
      EXPECT_EQ(saves.size(), asked) << "no file asked for";
    }
    QFile::remove(pdf);
    r->Unload();
  }
}

// Print… while another computer deletes one of the report's answers (the
// print dialog up, after View), or holds the file busy past the wait: the
// job stops before anything reaches the printer, no file printed to is left,
// and one message says nothing was printed. From the dialog and from Print
// Student Report alike. With nothing in the way the file lists every answer
// counted.
TEST_F(ReportAsCountedTest, APrintWhosePageCannotListItsRowsPrintsNothing) {
  const NoBusyWait noWait;  // the busy file is found busy at once
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  const QString pdf = db.root() + QStringLiteral("/printed.pdf");
  const struct {
    const char* what;
    bool fromPrintItem;
    bool busy;
  } cases[] = {{"deleted elsewhere, from the dialog", false, false},
               {"deleted elsewhere, from the print item", true, false},
               {"held busy, from the dialog", false, true},
               {"held busy, from the print item", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seed();
    StudentReport* r = viewDana(c.fromPrintItem);
    ASSERT_TRUE(r);
    desk.clearCalls();
    desk.expectPrintDocumentToFile(pdf, [&] {
      if (c.busy) other.Execute(QStringLiteral("Begin Exclusive"));
      else happen(Meanwhile::RowsDeleted, other);
    });
    desk.expectMessage(desktop::Answer::OK,
                       c.busy ? QStringLiteral("Nothing was printed: the report's rows could not be read (the database "
                                               "may be busy")
                              : QStringLiteral("changed after it was made (on this computer or another). Nothing was "
                                               "printed. Make the report again (View)"));
    QTest::mouseClick(&r->cmdPrint, Qt::LeftButton);
    desk.verifyDone();
    if (c.busy) other.Execute(QStringLiteral("Rollback"));
    EXPECT_FALSE(QFile::exists(pdf)) << "no file printed to is left";
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u);
    EXPECT_LT(desk.calls(ScriptedDesktop::Kind::PrintDocument).at(0).pagesPrinted.size(), 7u) << "stopped at once";
    r->Unload();
  }
  const QStringList counted = seed();
  StudentReport* r = viewDana(true);
  ASSERT_TRUE(r);
  desk.expectPrintDocumentToFile(pdf);
  QTest::mouseClick(&r->cmdPrint, Qt::LeftButton);
  desk.verifyDone();
  EXPECT_EQ(answersInPdf(pdf), counted);
}

// Another computer holds the file (an exclusive transaction) while the
// teacher turns to a page: the turn returns at once and the window answers
// meanwhile, the page shown and the page area's text list no rows alike,
// and after the busy time (on the scheduler's clock) the notice says busy,
// once. Once the hold ends the next turn lists its page and the notice goes.
TEST_F(ReportAsCountedTest, ATurnOnABusyFileWaitsOnceWithTheWindowAnswering) {
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  const QStringList counted = seed();
  StudentReport* r = viewDana(false);
  ASSERT_TRUE(r);
  auto* area = r->viewer.findChild<QAbstractScrollArea*>();
  ASSERT_TRUE(area);
  const auto areaText = [area] {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(area)->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
  };
  const Announcements heard;

  other.Execute(QStringLiteral("Begin Exclusive"));
  QElapsedTimer took;
  took.start();
  QTest::mouseClick(&r->viewer.lastButton, Qt::LeftButton);
  EXPECT_LT(took.elapsed(), data::Connection::busyTimeout()) << "the turn does not wait in the read";
  EXPECT_TRUE(r->viewer.waitingForRows());
  bool answered = false;
  QTimer::singleShot(0, r, [&] { answered = true; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(answered) << "the window answers while it waits";
  EXPECT_TRUE(answersShown(*r).isEmpty());
  EXPECT_FALSE(areaText().contains(QStringLiteral("7/16")));
  EXPECT_FALSE(r->viewer.unreadNotice.isVisibleTo(r));

  clock.advance(data::Connection::busyTimeout() + 1000);  // the busy time and a margin
  EXPECT_FALSE(r->viewer.waitingForRows());
  EXPECT_TRUE(r->viewer.unreadNotice.isVisibleTo(r));
  EXPECT_EQ(r->viewer.unreadNotice.text(), r->viewer.busyText);
  EXPECT_EQ(heard.said.count(r->viewer.busyText), 1) << "said once";
  EXPECT_TRUE(answersShown(*r).isEmpty());
  EXPECT_FALSE(areaText().contains(QStringLiteral("7/16")));

  other.Execute(QStringLiteral("Rollback"));
  QTest::mouseClick(&r->viewer.previousButton, Qt::LeftButton);
  EXPECT_FALSE(r->viewer.waitingForRows());
  EXPECT_EQ(answersShown(*r), counted.mid(124, 26));
  EXPECT_TRUE(areaText().contains(counted.at(124)));
  EXPECT_FALSE(r->viewer.unreadNotice.isVisibleTo(r));
}

// Print… and Save as PDF… while another computer holds the file (an
// exclusive transaction): each press returns at once and the window answers
// while it waits, as a page turn waits; a second press meanwhile adds no
// second wait. After the busy time (on the scheduler's clock) one message
// says the database is busy and what was not done, and no dialog opened.
// Once the hold ends both open their dialogs and list every answer counted.
TEST_F(ReportAsCountedTest, PrintAndSaveOnABusyFileWaitOnceWithTheWindowAnswering) {
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  const QStringList counted = seed();
  StudentReport* r = viewDana(false);
  ASSERT_TRUE(r);
  const struct {
    const char* what;
    CommandButton StudentReport::*button;
    const char* told;
  } presses[] = {
      {"Print\u2026", &StudentReport::cmdPrint,
       "Nothing was printed: the report's rows could not be read (the database may be busy"},
      {"Save as PDF\u2026", &StudentReport::cmdSaveAsPdf,
       "Nothing was saved: the report's rows could not be read (the database may be busy"},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(p.what);
    desk.clearCalls();
    other.Execute(QStringLiteral("Begin Exclusive"));
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(&(r->*p.button), Qt::LeftButton);
    QTest::mouseClick(&(r->*p.button), Qt::LeftButton);
    EXPECT_LT(took.elapsed(), data::Connection::busyTimeout()) << "the press does not wait in the read";
    EXPECT_TRUE(r->waitingForRows());
    bool answered = false;
    QTimer::singleShot(0, r, [&] { answered = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered) << "the window answers while it waits";
    EXPECT_TRUE(desk.calls().empty()) << "no dialog and no word before the busy time";

    desk.expectMessage(desktop::Answer::OK, QString::fromUtf8(p.told));
    clock.advance(data::Connection::busyTimeout() + 1000);  // the busy time and a margin
    desk.verifyDone();
    EXPECT_FALSE(r->waitingForRows());
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u) << "said once";
    EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::SaveFile).empty());
    EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::PrintDocument).empty());
    EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Progress).empty());
    other.Execute(QStringLiteral("Rollback"));
  }

  const QString saved = db.root() + QStringLiteral("/saved.pdf"), printed = db.root() + QStringLiteral("/printed.pdf");
  desk.expectSaveFile(saved);
  desk.expectPrintDocumentToFile(printed);
  QTest::mouseClick(&r->cmdSaveAsPdf, Qt::LeftButton);
  QTest::mouseClick(&r->cmdPrint, Qt::LeftButton);
  desk.verifyDone();
  EXPECT_FALSE(r->waitingForRows());
  EXPECT_EQ(answersInPdf(saved), counted);
  EXPECT_EQ(answersInPdf(printed), counted);
}
