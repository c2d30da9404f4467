// The window menu on the program's own instrument windows, driven as a person
// would: keys and clicks, scripted dialogs, the virtual clock, the database
// read back.
#include "program_windows_fixture.h"

#include "core/frm_about.h"
#include "core/frm_input.h"
#include "no_busy_wait.h"
#include "teacher/teacher_corner_access.h"

namespace {

class MenuWindowsTest : public ProgramWindowsFixture {};

}  // namespace

TEST_F(MenuWindowsTest, AStudentLogsInAndTakesTheLoginToTheWindowChosen) {
  frmEnglishRulerLevel4& w = home();
  logIn(QStringLiteral("LEARNER"));
  EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Learner"));
  EXPECT_EQ(CurrentLogin, QStringLiteral("learner"));

  press(Qt::Key_F7);
  EXPECT_FALSE(w.isVisible());
  ASSERT_NE(shown("frmMetricRulerLevel1"), nullptr);
  EXPECT_EQ(CurrentRulerName, QStringLiteral("Metric Ruler - Level1"));
  // The metric window's own item is grey, its Exit leads home.
  EXPECT_FALSE(menuOf(*shown("frmMetricRulerLevel1")).item(QStringLiteral("mnuViewMetricRulerLevel1"))->Enabled());
  press(Qt::Key_F7);
  EXPECT_NE(shown("frmMetricRulerLevel1"), nullptr);
  press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmMetricRulerLevel1")));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Learner"));
  EXPECT_EQ(CurrentRulerName, QStringLiteral("English Ruler - Level4"));
  desk.verifyDone();
}

TEST_F(MenuWindowsTest, AViewItemEndsTheRunAndNothingOfItFiresLater) {
  frmEnglishRulerLevel4& w = home();
  startRun();
  clock.advance(1);
  ASSERT_TRUE(w.lblMeasurement.isVisible());
  moveTo(TargetMeasurementIndex == 0 ? 1 : 0);
  click(w.cmdCheckMeasurement);  // wrong: the retry is pending
  ASSERT_EQ(answers().size(), 1u);

  press(Qt::Key_F8);
  ASSERT_NE(shown("frmMetricRulerLevel2"), nullptr);
  EXPECT_FALSE(TestRunning);
  EXPECT_EQ(TargetMeasurementIndex, -1);
  EXPECT_EQ(TargetMeasurementText, QString());
  clock.advance(60000);
  // The home window stayed idle: no retry, no new target, nothing stored.
  EXPECT_FALSE(w.lblMeasurement.isVisible());
  EXPECT_FALSE(w.cmdCheckMeasurement.isVisible());
  EXPECT_TRUE(w.cmdAnswer.isEnabled());
  EXPECT_EQ(TargetMeasurementIndex, -1);
  EXPECT_EQ(TargetMeasurementText, QString());
  EXPECT_FALSE(SecondTry);
  EXPECT_EQ(answers().size(), 1u);
  EXPECT_EQ(CurrentRulerName, QStringLiteral("Metric Ruler - Level2"));

  // Back on the home window: idle, its tallies at 0.
  press(Qt::Key_F4);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("0"));
  EXPECT_FALSE(w.cmdEnd.isVisible());
}

TEST_F(MenuWindowsTest, TheReportIsAStudentsAtOnceTheAdministratorIsAskedOnce) {
  home();
  QStringList reports;
  auto expectReport = [&] {
    desk.expectModal(QStringLiteral("frmReports"), [&](Form& f) {
      reports << CurrentLogin;
      f.Unload();
    });
  };
  logIn(QStringLiteral("learner"));
  expectReport();
  press(Qt::Key_P, Qt::ControlModifier);
  logIn(QString());
  expectPassword(QStringLiteral("tarsk"));
  expectReport();
  press(Qt::Key_P, Qt::ControlModifier);
  expectReport();
  press(Qt::Key_P, Qt::ControlModifier);
  desk.verifyDone();
  EXPECT_EQ(reports, (QStringList{QStringLiteral("learner"), QStringLiteral("administrator"),
                                  QStringLiteral("administrator")}));
  // The password also spares the next test start.
  EXPECT_TRUE(AdminVerified);
}

TEST_F(MenuWindowsTest, TheWizardRefusedTwiceOpensNothing) {
  home();
  for (const char* typed : {"wrong", "still wrong"}) {
    desk.expectModal(QStringLiteral("frmInputWizard"), [typed](Form& f) {
      auto& p = static_cast<frmInputWizard&>(f);
      p.txtFields.clear();
      QTest::keyClicks(&p.txtFields, QString::fromLatin1(typed));
      click(p.cmdOK);
    });
    if (typed == std::string_view("wrong"))
      desk.expectMessage(desktop::Answer::OK, QStringLiteral("That is an invalid password, try again! "));
  }
  press(Qt::Key_W, Qt::ControlModifier);
  desk.verifyDone();
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmStudentSetupWizard1")));
  EXPECT_TRUE(home().isVisible());
}

TEST_F(MenuWindowsTest, AStudentsLoginGoesWithHimToLevelOneAndHisAnswersAreHis) {
  frmEnglishRulerLevel4& w = home();
  logIn(QStringLiteral("LEARNER"));
  press(Qt::Key_F1);
  EXPECT_FALSE(w.isVisible());
  auto* level1 = static_cast<PracticeWindow*>(shown("frmEnglishRulerLevel1"));
  ASSERT_NE(level1, nullptr);
  EXPECT_EQ(level1->lblStudnetLogin.Caption(), QStringLiteral("Learner"));
  EXPECT_EQ(CurrentRulerName, QStringLiteral("English Ruler - Level1"));
  // A student starts without a password.
  expectChooserOk();
  click(level1->cmdAnswer);
  clock.advance(1);
  ASSERT_TRUE(level1->cmdCheckMeasurement.isVisible());
  click(level1->cmdCheckMeasurement);
  desk.verifyDone();
  const std::vector<AnswerRow> rows = answers();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].login, QStringLiteral("learner"));
  EXPECT_EQ(rows[0].first, QStringLiteral("Lee"));
  EXPECT_EQ(rows[0].ruler, QStringLiteral("English Ruler - Level1"));
  const auto [correct, wrong] = counters(QStringLiteral("learner"));
  EXPECT_EQ(correct + wrong, 1);
}

TEST_F(MenuWindowsTest, EveryRulerWindowEndsItsRunWhenLeftAndNothingFiresThere) {
  struct Case {
    const char* form;
    int key;          // its View item's key, to come to it
    bool chooser;     // "&Test" opens the test chooser
    int leaveKey;     // a View item that leaves it
    const char* next;
  };
  const Case cases[] = {
      {"frmEnglishRulerLevel1", Qt::Key_F1, true, Qt::Key_F2, "frmEnglishRulerLevel2"},
      {"frmEnglishRulerLevel2", Qt::Key_F2, true, Qt::Key_F3, "frmEnglishRulerLevel3"},
      {"frmEnglishRulerLevel3", Qt::Key_F3, true, Qt::Key_F5, "frmArchitecturalRuler"},
      {"frmArchitecturalRuler", Qt::Key_F5, false, Qt::Key_F6, "frmEngineeringRuler"},
      {"frmEngineeringRuler", Qt::Key_F6, false, Qt::Key_F4, "frmEnglishRulerLevel4"},
      {"frmEnglishRulerLevel4", Qt::Key_F4, true, Qt::Key_F9, "frmMetricRulerLevel3"},
      {"frmMetricRulerLevel3", Qt::Key_F9, false, Qt::Key_F7, "frmMetricRulerLevel1"},
      {"frmMetricRulerLevel1", Qt::Key_F7, false, Qt::Key_F8, "frmMetricRulerLevel2"},
      {"frmMetricRulerLevel2", Qt::Key_F8, false, Qt::Key_F1, "frmEnglishRulerLevel1"},
  };
  home();
  AdminVerified = true;  // the administrator gave the password before
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    if (!shown(c.form)) press(c.key);
    auto* w = static_cast<PracticeWindow*>(shown(c.form));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(menuOf(*w).item(QString::fromLatin1(menu::InstrumentWindowByForm(c.form)->viewItem))->Enabled());
    if (c.chooser) expectChooserOk();
    click(w->cmdAnswer);
    clock.advance(1);
    ASSERT_TRUE(w->cmdCheckMeasurement.isVisible());
    ASSERT_FALSE(TargetMeasurementText.isEmpty() && TargetMeasurementIndex < 0);
    click(w->cmdCheckMeasurement);  // an answer: the next step of the run is pending
    const std::size_t stored = answers().size();

    press(c.leaveKey);
    ASSERT_NE(shown(c.next), nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(TestRunning);
    EXPECT_FALSE(w->Timer1.Enabled());
    EXPECT_FALSE(w->Timer2.Enabled());
    EXPECT_FALSE(w->cmdCheckMeasurement.isVisible());
    EXPECT_FALSE(w->cmdEnd.isVisible());
    EXPECT_TRUE(w->cmdAnswer.isEnabled());
    const QString rulerThere = CurrentRulerName;
    clock.advance(60000);
    EXPECT_EQ(TargetMeasurementIndex, -1);
    EXPECT_EQ(TargetMeasurementText, QString());
    EXPECT_EQ(CurrentRulerName, rulerThere);
    EXPECT_EQ(answers().size(), stored);
    desk.verifyDone();
  }
}

TEST_F(MenuWindowsTest, EveryScaleOpensByItsKeyAndALeavingViewItemEndsItsTestWithoutAsking) {
  struct Case {
    const char* form;
    Qt::Key key;  // with Ctrl
    const char* partner;
    const char* rulerName;
  };
  const Case cases[] = {
      {"frmArchRuler_1_8", Qt::Key_A, "frmArchRuler_1_4", "Architect Scale - 1/8 Inch"},
      {"frmArchRuler_1_4", Qt::Key_B, "frmArchRuler_1_8", "Architect Scale - 1/4 Inch"},
      {"frmArchRuler_1_2", Qt::Key_C, "frmArchRuler_1", "Architect Scale - 1/2 Inch"},
      {"frmArchRuler_1", Qt::Key_D, "frmArchRuler_1_2", "Architect Scale - 1 Inch"},
      {"frmArchRuler_3_8", Qt::Key_E, "frmArchRuler_3_4", "Architect Scale - 3/8 Inch"},
      {"frmArchRuler_3_4", Qt::Key_F, "frmArchRuler_3_8", "Architect Scale - 3/4 Inch"},
      {"frmArchRuler_1_1_2", Qt::Key_G, "frmArchRuler_3", "Architect Scale - 1 1/2 Inch"},
      {"frmArchRuler_3", Qt::Key_H, "frmArchRuler_1_1_2", "Architect Scale - 3 Inch"},
      {"frmArchRuler_3_32", Qt::Key_I, "frmArchRuler_3_16", "Architect Scale - 3/32 Inch"},
      {"frmArchRuler_3_16", Qt::Key_J, "frmArchRuler_3_32", "Architect Scale - 3/16 Inch"},
  };
  home();
  logIn(QStringLiteral("learner"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    press(c.key, Qt::ControlModifier);
    auto* w = dynamic_cast<ArchitectScaleWindow*>(shown(c.form));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(shown(menu::kHomeWindow));
    EXPECT_EQ(CurrentRulerName, QString::fromLatin1(c.rulerName));
    EXPECT_EQ(w->lblStudnetLogin.Caption(), QStringLiteral("Learner"));
    EXPECT_FALSE(menuOf(*w).item(QString::fromLatin1(menu::InstrumentWindowByForm(c.form)->viewItem))->Enabled());

    // A student's test: no password; the markers moved, an answer given, the next step pending.
    click(w->cmdTest);
    clock.advance(1);
    ASSERT_EQ(w->cmdTest.Caption(), QStringLiteral("End &Test"));
    click(w->cmdNextFootGraduation(1));
    click(w->cmdNextInchGraduation(0));
    click(w->cmdCheckMeasurement);
    ASSERT_TRUE(w->Timer1.Enabled() || w->Timer2.Enabled());
    const std::size_t stored = answers().size();

    press(Qt::Key_F4);
    ASSERT_NE(shown(menu::kHomeWindow), nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(TestRunning);
    EXPECT_FALSE(w->Timer1.Enabled());
    EXPECT_FALSE(w->Timer2.Enabled());
    EXPECT_EQ(w->cmdTest.Caption(), QStringLiteral("Start &Test"));
    EXPECT_EQ(w->footIndex(), 0);
    EXPECT_EQ(w->inchIndex(), 0);
    EXPECT_EQ(w->picScale.line(QStringLiteral("MeasureLine"), 0).x1(), w->row().zeroX);
    EXPECT_EQ(w->picScale.line(QStringLiteral("MeasureLine"), 1).x1(), w->row().zeroX);
    EXPECT_EQ(TargetMeasurementText, QString());
    const QString rulerThere = CurrentRulerName;
    clock.advance(60000);
    EXPECT_EQ(TargetMeasurementText, QString());
    EXPECT_EQ(CurrentRulerName, rulerThere);
    EXPECT_EQ(answers().size(), stored);

    // Its partner switch, and the teacher login's lookup by ruler name.
    press(c.key, Qt::ControlModifier);
    ASSERT_TRUE(w->isVisible());
    w->optFields(1).setValue(true);
    EXPECT_FALSE(w->isVisible());
    ASSERT_NE(shown(c.partner), nullptr);
    press(c.key, Qt::ControlModifier);
    ASSERT_TRUE(w->isVisible());
    menu::HideInstrumentWindow(QString::fromLatin1(c.rulerName));
    EXPECT_FALSE(w->isVisible());
    home().activateWindow();
    QApplication::processEvents();
    desk.verifyDone();
  }
  EXPECT_EQ(CurrentLogin, QStringLiteral("learner"));
}

TEST_F(MenuWindowsTest, TheMicrometerCarriesTheMenuToo) {
  frmEnglishRulerLevel4& w = home();
  press(Qt::Key_F11);
  Form* micrometer = shown("frmMicrometer");
  ASSERT_NE(micrometer, nullptr);
  EXPECT_EQ(CurrentRulerName, QStringLiteral("Micrometer"));
  EXPECT_EQ(menuOf(*micrometer).item(QStringLiteral("mnuPrintStudentReport")), nullptr);
  EXPECT_FALSE(menuOf(*micrometer).item(QStringLiteral("mnuViewMicrometer"))->Enabled());
  // Its login changes the login only; its View items go anywhere, its Exit goes home.
  logIn(QStringLiteral("learner"));
  EXPECT_EQ(CurrentLogin, QStringLiteral("learner"));
  press(Qt::Key_F2);
  ASSERT_NE(shown("frmEnglishRulerLevel2"), nullptr);
  EXPECT_FALSE(micrometer->isVisible());
  press(Qt::Key_F11);
  TargetMeasurementText = QStringLiteral("left over");
  press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmMicrometer")));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(TargetMeasurementText, QString());
  EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Learner"));
  desk.verifyDone();
}

TEST_F(MenuWindowsTest, ExitOnTheHomeWindowEndsTheProgramOnce) {
  home();
  press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(programEnded, 1);
  EXPECT_TRUE(forms::loaded().empty());
}

TEST_F(MenuWindowsTest, ExitDuringAPredefinedTestAsksTwice) {
  frmEnglishRulerLevel4& w = home();
  startRun(QStringLiteral("106"));
  clock.advance(1);
  ASSERT_TRUE(PredefinedTestActive);
  // No at the first question: nothing changes.
  desk.expectMessage(desktop::Answer::No, QStringLiteral("Test Number 106 has not ended.  It is not recomended"));
  press(Qt::Key_X, Qt::ControlModifier);
  // Yes, then No at the closing question: the test goes on.
  desk.expectMessage(desktop::Answer::Yes, QStringLiteral("It is not recomended to exit the system."));
  desk.expectMessage(desktop::Answer::No, QStringLiteral("Click Yes to exit the system and No to cancel."));
  press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(PredefinedTestActive);
  EXPECT_EQ(programEnded, 0);
  // Yes twice: the program ends, once.
  desk.expectMessage(desktop::Answer::Yes, QStringLiteral("It is not recomended to exit the system."));
  desk.expectMessage(desktop::Answer::Yes, QStringLiteral("Click Yes to exit the system and No to cancel."));
  press(Qt::Key_X, Qt::ControlModifier);
  desk.verifyDone();
  EXPECT_EQ(programEnded, 1);
  EXPECT_TRUE(forms::loaded().empty());
  for (const auto& m : desk.calls(ScriptedDesktop::Kind::Message)) EXPECT_EQ(m.title, QStringLiteral(" Tavorin"));
}

TEST_F(MenuWindowsTest, ScreenshotsWithTheMenuBar) {
  frmEnglishRulerLevel4& w = home();
  press(Qt::Key_F6);
  ASSERT_NE(shown("frmEngineeringRuler"), nullptr);
  saveShot(*shown("frmEngineeringRuler"), QStringLiteral("menu_64th"));
  press(Qt::Key_F4);
  saveShot(w, QStringLiteral("menu_home"));
  press(Qt::Key_G, Qt::ControlModifier);
  ASSERT_NE(shown("frmArchRuler_1_1_2"), nullptr);
  saveShot(*shown("frmArchRuler_1_1_2"), QStringLiteral("menu_scale_1_1_2"));
  press(Qt::Key_F4);
  const QImage image = canvas::renderToImage(w);
  EXPECT_EQ(image.height(), 6705 / 15 + menuOf(w).bar().widget()->height());
  // The lists, as they drop down: File, and View's English rulers with the home window's own item grey.
  for (const char* list : {"mnuFile", "mnuViewEnglishRuler", "mnuHelp"}) {
    QMenu* m = menuOf(w).item(QString::fromLatin1(list))->menu();
    m->popup(w.mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    saveShot(*m, QStringLiteral("menu_home_") + QString::fromLatin1(list));
    m->hide();
  }
}

// With the file busy (another computer writing) when the right password is
// given, every password gate says the database is busy and opens nothing: the
// person may try again. The gates: "&Test", Print Student Report, Add Student
// Wizard, the update of the about box, the Teacher Corner's login.
TEST_F(MenuWindowsTest, EveryPasswordGateTellsABusyFileAsBusyAndOpensNothing) {
  const NoBusyWait noWait;
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  frmEnglishRulerLevel4& w = home();
  const auto typeAndOk = [&other](Form& f) {
    auto& prompt = static_cast<frmInput&>(f);
    QTest::keyClicks(&prompt.txtFields, QStringLiteral("tarsk"));
    other.Execute(QStringLiteral("Begin Exclusive"));  // as the teacher types
    click(prompt.cmdOK);
  };
  struct Gate {
    const char* what;
    const char* prompt;  // nullptr: the gate is a window of its own
    std::function<void()> open;
  };
  const Gate gates[] = {
      {"Test", "frmInput", [&w] { click(w.cmdAnswer); }},
      {"Print Student Report", "frmInput", [this] { press(Qt::Key_P, Qt::ControlModifier); }},
      {"Add Student Wizard", "frmInputWizard", [this] { press(Qt::Key_W, Qt::ControlModifier); }},
      {"the update", "frmInput", [] { LaunchAutoUpdate(); }},
      {"the Teacher Corner's login", nullptr,
       [&other] {
         auto& login = forms::get<frmLogin>();
         login.Show();
         login.txtPassword.setText(QStringLiteral("tarsk"));
         other.Execute(QStringLiteral("Begin Exclusive"));
         click(login.cmdOK);
       }},
  };
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.what);
    AdminVerified = false;
    desk.clearCalls();
    if (g.prompt) desk.expectModal(QString::fromLatin1(g.prompt), typeAndOk);
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("busy"));
    g.open();
    desk.verifyDone();
    other.Execute(QStringLiteral("Rollback"));

    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("the database is busy"), Qt::CaseInsensitive))
        << messages[0].text.toStdString();
    EXPECT_FALSE(messages[0].text.contains(QStringLiteral("invalid"), Qt::CaseInsensitive));
    EXPECT_FALSE(messages[0].text.contains(QStringLiteral("incorrect"), Qt::CaseInsensitive));
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Modal).size(), g.prompt ? 1u : 0u) << "nothing opened past the gate";
    EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::StartProgram).empty());
    EXPECT_FALSE(AdminVerified);
    EXPECT_FALSE(w.cmdCheckMeasurement.isVisible());
    for (const char* opened : {"frmEnglishTest", "frmReports", "frmStudentSetupWizard1", "frmTeacherCorner"})
      EXPECT_EQ(shown(opened), nullptr) << opened;
    if (Form* login = forms::find(QStringLiteral("frmLogin"))) login->Unload();
  }
}
