// The grade scale window: its design, loading, the focus rules, the way a
// typed lower bound carries down the scale, Set and Update, the checks before
// saving and a save that fails.
#include "canvas/screenshot.h"
#include "grading_fixture.h"
#include "core/database_messages.h"
#include "teacher/frm_grade_scale.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPointer>
#include <QTest>

namespace {

class GradeScaleTest : public GradingTest {
 protected:
  frmGradeScale& open() {
    frmGradeScale& w = forms::get<frmGradeScale>();
    w.Show();
    w.activateWindow();
    QCoreApplication::processEvents();
    return w;
  }
  static Scale shown(const frmGradeScale& w) {
    Scale s{};
    for (int i = 0; i < 10; ++i) s[i] = w.txtFields[i].Text().toInt();
    return s;
  }
  static void typeInto(frmGradeScale& w, int box, const QString& text) {
    w.txtFields[box].setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&w.txtFields[box], text);
  }
  static void leave(frmGradeScale& w) { w.cmdExit.setFocus(Qt::TabFocusReason); }
  static void click(CommandButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }
};

TEST_F(GradeScaleTest, DesignedAsTheWindowIsDrawn) {
  frmGradeScale& w = open();
  EXPECT_EQ(w.Caption(), QStringLiteral(" Tavorin - Grade Scale"));
  EXPECT_EQ(w.InnerWidthTwips(), 4425);
  EXPECT_EQ(w.InnerHeightTwips(), 3750);
  const double rowTops[5] = {120, 600, 1080, 1560, 2040};
  const char* grades[5] = {"Grade A:", "Grade B:", "Grade C:", "Grade D:", "Grade F:"};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const TextBox& box = w.txtFields[i];
    EXPECT_EQ(box.Top(), rowTops[i / 2]);
    EXPECT_EQ(box.Left(), i % 2 == 0 ? 1095 : 1965);
    EXPECT_EQ(box.Width(), 495);
    EXPECT_EQ(box.Height(), 360);
    const bool editable = i == 1 || i == 3 || i == 5 || i == 7;
    EXPECT_EQ(box.isReadOnly(), !editable);
    EXPECT_EQ(box.focusPolicy() == Qt::StrongFocus, editable);  // read-only boxes: no Tab stop
    EXPECT_EQ(frmGradeScale::MaxLength(i), i == 0 ? 3 : i == 9 ? 1 : 2);
    const QString grade = QString::fromLatin1(grades[i / 2]).mid(6, 1);
    EXPECT_EQ(box.accessibleName(),
              QStringLiteral("Grade %1 %2 bound").arg(grade, i % 2 ? QStringLiteral("lower") : QStringLiteral("upper")));
  }
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(w.lblFields[8 - 2 * row].Caption(), QString::fromLatin1(grades[row]));
    EXPECT_EQ(w.lblFields[9 - 2 * row].Caption(), QStringLiteral("to"));
  }
  EXPECT_EQ(w.chkFields.Caption(), QStringLiteral("Auto Increment"));
  EXPECT_EQ(w.chkFields.Left(), 615);
  EXPECT_EQ(w.chkFields.Top(), 2760);
  const struct {
    CommandButton& b;
    const char* caption;
    double left;
    bool enabled;
  } buttons[] = {{w.cmdSet, "&Set", 1170, true}, {w.cmdUpdate, "&Update", 2250, false}, {w.cmdExit, "E&xit", 3330, true}};
  for (const auto& b : buttons) {
    EXPECT_EQ(b.b.Caption(), QString::fromLatin1(b.caption));
    EXPECT_EQ(b.b.Left(), b.left);
    EXPECT_EQ(b.b.Top(), 3240);
    EXPECT_EQ(b.b.Width(), 1035);
    EXPECT_EQ(b.b.Height(), 375);
    EXPECT_EQ(b.b.isEnabled(), b.enabled);
  }

  // Tab: the four lower bounds, the check box, Set and Exit (Update is disabled).
  w.txtFields[1].setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> visited;
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  const std::vector<QWidget*> expected = {&w.txtFields[3], &w.txtFields[5], &w.txtFields[7], &w.chkFields,
                                          &w.cmdSet,       &w.cmdExit,      &w.txtFields[1]};
  EXPECT_EQ(visited, expected);
}

TEST_F(GradeScaleTest, OpensOnTheStoredScaleWithAutoIncrementAlwaysChecked) {
  const Scale stored = {100, 85, 84, 74, 73, 63, 62, 52, 51, 0};
  setScale(stored, false);
  frmGradeScale& w = open();
  EXPECT_EQ(shown(w), stored);
  EXPECT_EQ(w.chkFields.Value(), 1);
  EXPECT_EQ(GradeScaleRecordset->State(), 1);
}

TEST_F(GradeScaleTest, GettingTheFocusLocksUpdateAndSelectsTheText) {
  frmGradeScale& w = open();
  click(w.cmdSet);
  ASSERT_TRUE(w.cmdUpdate.isEnabled());
  for (int i : {1, 4, 8}) {
    SCOPED_TRACE(i);
    w.txtFields[i].setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(w.cmdUpdate.isEnabled());
    EXPECT_TRUE(w.cmdSet.isEnabled());
    EXPECT_EQ(w.txtFields[i].selectedText(), w.txtFields[i].Text());
  }
  w.txtFields[9].setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(w.txtFields[9].SelLength(), 0);
  // A click into a box selects its text too, not only a Tab into it.
  for (int i : {3, 6}) {
    QTest::mouseClick(&w.txtFields[i], Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_TRUE(w.txtFields[i].hasFocus());
    EXPECT_EQ(w.txtFields[i].selectedText(), w.txtFields[i].Text());
  }
  QTest::mouseClick(&w.txtFields[9], Qt::LeftButton, {}, QPoint(4, 8));
  EXPECT_EQ(w.txtFields[9].SelLength(), 0);
}

TEST_F(GradeScaleTest, ALowerBoundCarriesDownTheScaleWhenLeft) {
  struct Case {
    const char* what;
    bool autoIncrement;
    int box;
    QString typed;  // typed over the selected text; "\b" empties the box
    Scale after;
  };
  const Case cases[] = {
      {"on, A lower 85", true, 1, "85", {100, 85, 84, 74, 73, 63, 62, 52, 51, 0}},
      {"off, A lower 85", false, 1, "85", {100, 85, 84, 80, 79, 70, 69, 60, 59, 0}},
      {"on, C lower 65", true, 5, "65", {100, 90, 89, 80, 79, 65, 64, 54, 53, 0}},
      {"on, D lower 50", true, 7, "50", {100, 90, 89, 80, 79, 70, 69, 50, 49, 0}},
      {"off, D lower 07 shows 7", false, 7, "07", {100, 90, 89, 80, 79, 70, 69, 7, 6, 0}},
      {"on, A lower 25 goes below 0", true, 1, "25", {100, 25, 24, 14, 13, 3, 2, -8, -9, 0}},
      {"on, A lower 91 spans 11 per grade", true, 1, "91", {100, 91, 90, 80, 79, 69, 68, 58, 57, 0}},
      {"on, left unchanged: nothing carried", true, 1, "90", {100, 90, 89, 80, 79, 70, 69, 60, 59, 0}},
      {"on, a box left empty gets its value back", true, 3, "\b", {100, 90, 89, 80, 79, 70, 69, 60, 59, 0}},
      {"off, letters are not taken", false, 3, "7a-5", {100, 90, 89, 75, 74, 70, 69, 60, 59, 0}},
      {"off, at most two digits", false, 5, "654", {100, 90, 89, 80, 79, 65, 64, 60, 59, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmGradeScale& w = open();
    w.chkFields.setValue(c.autoIncrement ? 1 : 0);
    typeInto(w, c.box, c.typed);
    leave(w);
    EXPECT_EQ(shown(w), c.after);
    EXPECT_EQ(storedScale(), kDefaultScale);  // nothing is saved by editing
    w.Unload();
  }
}

TEST_F(GradeScaleTest, PastedTextKeepsOnlyItsDigits) {
  frmGradeScale& w = open();
  w.chkFields.setValue(0);
  QApplication::clipboard()->setText(QStringLiteral("x7y5z"));
  w.txtFields[3].setFocus(Qt::TabFocusReason);
  QTest::keyClick(&w.txtFields[3], Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.txtFields[3].Text(), QStringLiteral("75"));
  leave(w);
  EXPECT_EQ(w.txtFields[4].Text(), QStringLiteral("74"));
}

// A line break or a tab from a paste or a tool is no key the box types: the
// box keeps its number where a typed letter leaves it, and a number with one
// inside goes in without it.
TEST_F(GradeScaleTest, AToolsOrAPastesControlCharactersLeaveTheNumber) {
  frmGradeScale& w = open();
  w.chkFields.setValue(0);
  const struct {
    QString given;
    const char* left;
  } cases[] = {{QStringLiteral("\t"), "75"},         {QStringLiteral("\n"), "75"},
               {QStringLiteral("\r\n"), "75"},      {QStringLiteral("x"), "75"},
               {QStringLiteral("6\t8"), "68"},       {QStringLiteral("6\u20288"), "68"},
               {QString(QChar(0x85)), "75"}};
  for (const auto& c : cases) {
    for (const bool paste : {false, true}) {
      SCOPED_TRACE(c.given.toStdString() + (paste ? " pasted" : " set by a tool"));
      TextBox& box = w.txtFields[3];
      box.setText(QStringLiteral("75"));
      box.setFocus(Qt::TabFocusReason);
      box.selectAllText();
      if (paste) {
        QApplication::clipboard()->setText(c.given);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
      } else {
        QAccessible::queryAccessibleInterface(&box)->setText(QAccessible::Value, c.given);
      }
      EXPECT_EQ(box.Text(), QString::fromLatin1(c.left));
    }
  }
}

TEST_F(GradeScaleTest, LeavingAReadOnlyBoxChangesNothing) {
  const Scale uneven = {100, 91, 88, 80, 77, 70, 68, 61, 57, 0};
  setScale(uneven, true);
  frmGradeScale& w = open();
  for (int i : {0, 2, 4, 6, 8, 9}) {
    SCOPED_TRACE(i);
    w.txtFields[i].setFocus(Qt::MouseFocusReason);
    leave(w);
    EXPECT_EQ(shown(w), uneven);
  }
}

TEST_F(GradeScaleTest, UpdateWritesTheTenBoxesAndTheCheckBoxOnlyAfterSet) {
  for (const bool autoIncrement : {true, false}) {
    SCOPED_TRACE(autoIncrement);
    setScale(kDefaultScale, !autoIncrement);
    frmGradeScale& w = open();
    w.chkFields.setValue(autoIncrement ? 1 : 0);
    typeInto(w, 1, QStringLiteral("85"));
    click(w.cmdUpdate);  // disabled: nothing happens
    EXPECT_EQ(storedScale(), kDefaultScale);
    click(w.cmdSet);     // takes the focus from the box first, so the scale is carried down
    EXPECT_TRUE(w.cmdUpdate.isEnabled());
    EXPECT_TRUE(w.cmdUpdate.hasFocus());
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("Database has been successfully updated! "));
    click(w.cmdUpdate);
    desk.verifyDone();
    const ScriptedDesktop::Call m = desk.calls(ScriptedDesktop::Kind::Message).back();
    EXPECT_EQ(m.text, QStringLiteral("Database has been successfully updated! "));
    EXPECT_EQ(m.title, QStringLiteral(" Tavorin - Grade Scale"));
    EXPECT_EQ(m.icon, desktop::Icon::Information);
    EXPECT_TRUE(w.cmdExit.hasFocus());
    const Scale saved = autoIncrement ? Scale{100, 85, 84, 74, 73, 63, 62, 52, 51, 0}
                                      : Scale{100, 85, 84, 80, 79, 70, 69, 60, 59, 0};
    EXPECT_EQ(storedScale(), saved);
    EXPECT_EQ(storedAutoIncrement(), autoIncrement);
    click(w.cmdExit);
    EXPECT_FALSE(forms::isLoaded<frmGradeScale>());
    EXPECT_EQ(GradeScaleRecordset->State(), 0);
  }
}

TEST_F(GradeScaleTest, ClosingWithoutUpdateSavesNothing) {
  setScale(kDefaultScale, false);
  frmGradeScale& w = open();
  typeInto(w, 3, QStringLiteral("75"));
  click(w.cmdSet);
  w.close();  // the close box
  EXPECT_FALSE(forms::isLoaded<frmGradeScale>());
  EXPECT_EQ(storedScale(), kDefaultScale);
  EXPECT_FALSE(storedAutoIncrement());
  frmGradeScale& again = open();
  EXPECT_EQ(shown(again), kDefaultScale);
  EXPECT_EQ(again.chkFields.Value(), 1);
}

TEST_F(GradeScaleTest, UpdateRefusesAScaleItCannotGradeWith) {
  struct Case {
    const char* what;
    bool autoIncrement;
    int box;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"a bound below 0", true, 1, "25", "Grade D runs from 2 to -8, and every bound must lie between 0 and 100"},
      {"an empty band", false, 3, "95", "Grade B runs from 89 to 95, so no percentage would get a B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmGradeScale& w = open();
    w.chkFields.setValue(c.autoIncrement ? 1 : 0);
    typeInto(w, c.box, QString::fromLatin1(c.typed));
    click(w.cmdSet);
    desk.expectMessage(desktop::Answer::OK, QString::fromLatin1(c.message));
    click(w.cmdUpdate);
    desk.verifyDone();
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).back().icon, desktop::Icon::Exclamation);
    EXPECT_EQ(storedScale(), kDefaultScale);
    EXPECT_TRUE(storedAutoIncrement());
    w.Unload();
  }
  // A bound the database holds no number for.
  conn().Execute(QStringLiteral("Update TeacherCorner Set Grade_F_Low = Null Where ID = 1"));
  frmGradeScale& w = open();
  click(w.cmdSet);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("Grade F has no whole number as its lower bound"));
  click(w.cmdUpdate);
  desk.verifyDone();
}

TEST_F(GradeScaleTest, ASaveThatFailsSaysWhyAndNeverReportsSuccess) {
  conn().Execute(QStringLiteral("Create Trigger refuse Before Update On TeacherCorner When Old.ID = 1 "
                                "Begin Select Raise(Abort, 'database is locked'); End"));
  frmGradeScale& w = open();
  typeInto(w, 1, QStringLiteral("85"));
  click(w.cmdSet);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The grade scale could not be saved."));
  click(w.cmdUpdate);
  desk.verifyDone();
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u);
  const QString told = desk.calls(ScriptedDesktop::Kind::Message).back().text;
  EXPECT_TRUE(told.contains(QStringLiteral("The database reported a fault. Nothing was changed.")));
  EXPECT_FALSE(told.contains(QStringLiteral("database is locked")));  // the database's wording stays out
  EXPECT_EQ(storedScale(), kDefaultScale);
  EXPECT_EQ(GradeScaleRecordset->editMode(), data::EditMode::None);
}

TEST_F(GradeScaleTest, ExitPressedWhileTheSuccessMessageIsUpClosesTheWindowAndNothingTouchesItAfter) {
  // An assistive tool presses Exit while the message is up: the window is
  // unloaded and deleted before the message returns.
  QPointer<frmGradeScale> w = &open();
  typeInto(*w, 1, QStringLiteral("85"));
  click(w->cmdSet);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("successfully updated"), [&w] { w->cmdExit.click(); });
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_FALSE(w);
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmGradeScale")));
  EXPECT_EQ(storedScale()[1], 85);
}

TEST_F(GradeScaleTest, ScreenshotForReview) {
  // The picture is of the scale after 85 was typed as A's lower bound, carried
  // down the scale by Auto Increment.
  frmGradeScale& w = open();
  typeInto(w, 1, QStringLiteral("85"));
  leave(w);
  EXPECT_EQ(shown(w), (Scale{100, 85, 84, 74, 73, 63, 62, 52, 51, 0}));
  EXPECT_EQ(w.chkFields.Value(), 1);
  EXPECT_TRUE(w.cmdSet.isEnabled());
  EXPECT_FALSE(w.cmdUpdate.isEnabled());
  const QString file = qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) +
                       QStringLiteral("/tests/screenshots/grade_scale.png");
  ASSERT_TRUE(canvas::saveScreenshot(w, file));
  const QImage shot(file);
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.convertToFormat(QImage::Format_RGB32),
            canvas::renderToImage(w).convertToFormat(QImage::Format_RGB32));
  // The boxes' numbers are in the picture: other numbers would paint differently.
  w.txtFields[3].setText(QStringLiteral("75"));
  EXPECT_NE(shot.convertToFormat(QImage::Format_RGB32),
            canvas::renderToImage(w).convertToFormat(QImage::Format_RGB32));
}

}  // namespace

namespace {

TEST_F(GradeScaleTest, ShownModalFromTheTeacherCornerItSavesAndHandsBack) {
  frmTeacherCorner& tc = teacherCorner();
  tc.Show();
  desk.expectModal(QStringLiteral("frmGradeScale"), [this](Form& f) {
    auto& w = static_cast<frmGradeScale&>(f);
    w.activateWindow();
    QCoreApplication::processEvents();
    typeInto(w, 5, QStringLiteral("65"));
    click(w.cmdSet);
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("successfully updated"));
    click(w.cmdUpdate);
    click(w.cmdExit);
  });
  forms::get<frmGradeScale>().ShowModal();
  desk.verifyDone();
  EXPECT_FALSE(forms::isLoaded<frmGradeScale>());
  EXPECT_EQ(storedScale(), (Scale{100, 90, 89, 80, 79, 65, 64, 54, 53, 0}));
  EXPECT_EQ(forms::activeForm(), &tc);
}

}  // namespace

namespace {

TEST_F(GradeScaleTest, ABusyDatabaseIsToldAsBusyAndTheScaleStaysAsStored) {
  const int before = data::Connection::busyTimeout();
  data::Connection::setBusyTimeout(0);
  data::Connection other;  // another computer writing to the same file
  other.Open(TestDb::localConnectionString());
  frmGradeScale& w = open();
  typeInto(w, 1, QStringLiteral("85"));
  click(w.cmdSet);
  other.Execute(QStringLiteral("BEGIN IMMEDIATE"));
  desk.expectMessage(desktop::Answer::OK, messages::kDatabaseBusy);
  click(w.cmdUpdate);
  desk.verifyDone();
  other.Execute(QStringLiteral("ROLLBACK"));
  data::Connection::setBusyTimeout(before);
  const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages.front().text.startsWith(QStringLiteral("The grade scale could not be saved.")));
  EXPECT_FALSE(messages.front().text.contains(QStringLiteral("Tavorin.mdb")));
  EXPECT_EQ(storedScale(), kDefaultScale);
}

}  // namespace

namespace {

// Another computer saves a scale while this window is open: Update writes
// nothing over it, says so, and shows the scale as stored now.
TEST_F(GradeScaleTest, AScaleSavedOnAnotherComputerMeanwhileIsNotWrittenOver) {
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  frmGradeScale& w = open();
  const Scale theirs = {100, 95, 94, 85, 84, 75, 74, 65, 64, 0};
  other.Execute(QStringLiteral("Update TeacherCorner Set Grade_A_Low = 95, Grade_B_High = 94, Grade_B_Low = 85, "
                               "Grade_C_High = 84, Grade_C_Low = 75, Grade_D_High = 74, Grade_D_Low = 65, "
                               "Grade_F_High = 64 Where ID = 1"));
  typeInto(w, 5, QStringLiteral("65"));
  click(w.cmdSet);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The grade scale was changed on another computer; it is shown "
                                                         "as it is now. Type your change again."));
  click(w.cmdUpdate);
  desk.verifyDone();
  EXPECT_EQ(storedScale(), theirs);
  EXPECT_EQ(shown(w), theirs);
  EXPECT_FALSE(w.cmdUpdate.isEnabled());

  // Typed again over the scale shown now, it is saved.
  typeInto(w, 7, QStringLiteral("60"));
  click(w.cmdSet);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("successfully updated"));
  click(w.cmdUpdate);
  desk.verifyDone();
  EXPECT_EQ(storedScale(), (Scale{100, 95, 94, 85, 84, 75, 74, 60, 59, 0}));
}

// Opened while another computer held the database, the window shows the usual
// scale and says so. Update reads the stored scale again first: still busy, it
// says the scale could not be read; the usual scale stored, the change is
// saved; another scale stored, nothing is written and that scale is shown.
TEST_F(GradeScaleTest, OpenedWhileBusyItReadsTheScaleAgainBeforeSaving) {
  const int before = data::Connection::busyTimeout();
  data::Connection::setBusyTimeout(0);
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  const Scale custom = {100, 85, 84, 74, 73, 63, 62, 52, 51, 0};
  struct Case {
    const char* what;
    Scale stored;
    bool saved;
  };
  for (const Case& c : {Case{"the usual scale stored", kDefaultScale, true}, Case{"another scale stored", custom, false}}) {
    SCOPED_TRACE(c.what);
    setScale(c.stored, true);
    other.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("The grade scale could not be read; the boxes show the "
                                                           "usual scale."));
    frmGradeScale& w = open();
    desk.verifyDone();
    EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).back().text.contains(messages::kDatabaseBusy));
    EXPECT_EQ(shown(w), kDefaultScale);
    typeInto(w, 7, QStringLiteral("55"));
    click(w.cmdSet);

    // Still busy: not saved, and said so in those words.
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("The grade scale could not be read, so it was not saved."));
    click(w.cmdUpdate);
    desk.verifyDone();
    EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).back().text.contains(messages::kDatabaseBusy));
    EXPECT_FALSE(desk.calls(ScriptedDesktop::Kind::Message).back().text.contains(QStringLiteral("not open")));
    other.Execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(storedScale(), c.stored);

    desk.expectMessage(desktop::Answer::OK, c.saved ? QStringLiteral("successfully updated")
                                                    : QStringLiteral("The grade scale could not be read when this "
                                                                     "window opened"));
    click(w.cmdUpdate);
    desk.verifyDone();
    if (c.saved) {
      EXPECT_EQ(storedScale(), (Scale{100, 90, 89, 80, 79, 70, 69, 55, 54, 0}));
    } else {
      EXPECT_EQ(storedScale(), custom);
      EXPECT_EQ(shown(w), custom);
    }
    click(w.cmdExit);
    desk.clearCalls();
  }
  data::Connection::setBusyTimeout(before);
}

}  // namespace
