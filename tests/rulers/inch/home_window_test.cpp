// The home window as the home window: the first-start offer of the
// add-student wizard, activation, the login label, the ways out of the
// program, "View &Metric Ruler", and a picture of it for review.
#include "home_fixture.h"

#include "canvas/screenshot.h"
#include "core/frm_metric_ruler.h"
#include "core/system.h"
#include "rulers/inch/tavorin_module.h"

#include <QDir>

namespace {

// Stands in for the add-student wizard, which belongs to the Teacher Corner.
struct WizardStub : Form {
  static constexpr const char* kFormName = "frmStudentSetupWizard1";
};

class HomeWindowTest : public HomeFixture {
 public:
  bool firstStartFlag() {
    return db.connection()
        ->Query(QStringLiteral("Select Level3_Fractions From TeacherCorner Where ID = 1"))
        .rows.at(0)
        .at(0)
        .toBool();
  }
};

TEST_F(HomeWindowTest, FirstStartOffersTheWizardOnceAfterOneSecond) {
  forms::registerForm<WizardStub>();
  ASSERT_FALSE(firstStartFlag());
  frmEnglishRulerLevel4& w = home();
  EXPECT_TRUE(firstStartFlag()) << "the flag is set at once";
  clock.advance(999);
  EXPECT_FALSE(forms::isLoaded<WizardStub>());
  clock.advance(1);
  ASSERT_TRUE(forms::isLoaded<WizardStub>());
  EXPECT_TRUE(forms::get<WizardStub>().isVisible());
  EXPECT_FALSE(forms::get<WizardStub>().isShownModal());
  EXPECT_FALSE(w.Timer3.Enabled());
  forms::get<WizardStub>().Unload();
  clock.advance(5000);
  EXPECT_FALSE(forms::isLoaded<WizardStub>());

  // The next start does not offer it.
  forms::resetForTests();
  forms::registerForm<WizardStub>();
  openAccounts();
  home();
  EXPECT_FALSE(home().Timer3.Enabled());
  clock.advance(5000);
  EXPECT_FALSE(forms::isLoaded<WizardStub>());
}

TEST_F(HomeWindowTest, ActivationShowsTheLoginInProperCaseAndRestartsTheTallies) {
  frmEnglishRulerLevel4& w = home();
  EXPECT_EQ(CurrentRulerName, QStringLiteral("English Ruler - Level4"));
  EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Administrator"));

  struct Case {
    const char* login;
    const char* shown;
    bool keepsVerified;
  };
  for (const Case& k : {Case{"mary ann", "Mary Ann", false}, Case{"Administrator", "Administrator", false},
                        Case{"administrator", "Administrator", true}}) {
    SCOPED_TRACE(k.login);
    AdminVerified = true;
    CurrentLogin = QString::fromLatin1(k.login);
    w.lblTally(0).setCaption(QStringLiteral("5"));
    tally(TallyWindow::EnglishLevel4).TallyCorrect = 5;
    TargetMeasurementText = QStringLiteral("2 3/4 ");
    WrongAnswerStage = 1;
    w.Hide();
    w.Show();
    EXPECT_EQ(w.lblStudnetLogin.Caption(), QString::fromLatin1(k.shown));
    EXPECT_EQ(AdminVerified, k.keepsVerified);
    EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
    EXPECT_EQ(tally(TallyWindow::EnglishLevel4).TallyCorrect, 0);
    EXPECT_EQ(TargetMeasurementText, QString());
    EXPECT_EQ(WrongAnswerStage, 0);
  }
}

TEST_F(HomeWindowTest, ExitEndsTheProgramWithoutAQuestionOutsideATest) {
  frmEnglishRulerLevel4& w = home();
  TestRunning = true;
  click(w.cmdExit);
  EXPECT_EQ(programEnded, 1);
  EXPECT_FALSE(TestRunning);
  EXPECT_EQ(MainConnection, nullptr);
  EXPECT_TRUE(forms::loaded().empty());
  desk.verifyDone();  // nothing was asked
}

TEST_F(HomeWindowTest, TheCloseBoxEndsTheProgramOnce) {
  frmEnglishRulerLevel4& w = home();
  forms::get<frmMetricRuler>().Show();
  w.close();
  EXPECT_EQ(programEnded, 1);
  EXPECT_TRUE(forms::loaded().empty());
}

TEST_F(HomeWindowTest, AnEndingProgramClosesTheWindowWithoutQuestions) {
  startRun(QStringLiteral("106"));
  ASSERT_TRUE(PredefinedTestActive);
  ExitProgram();  // another window ends the program (a history reset, a new database)
  desk.verifyDone();
  EXPECT_EQ(programEnded, 1);
  EXPECT_TRUE(forms::loaded().empty());
}

TEST_F(HomeWindowTest, ViewMetricRulerEndsTheRunAndShowsTheMetricChooser) {
  forms::registerForm<frmMetricRuler>();  // as the program registers the core's windows
  startRun();
  frmEnglishRulerLevel4& w = home();
  clock.advance(1);
  click(w.cmdCheckMeasurement);
  click(w.Command1);
  EXPECT_FALSE(TestRunning);
  EXPECT_FALSE(w.Timer1.Enabled() || w.Timer2.Enabled());
  ASSERT_TRUE(forms::isLoaded<frmMetricRuler>());
  EXPECT_TRUE(forms::get<frmMetricRuler>().isVisible());
  EXPECT_TRUE(w.cmdAnswer.isEnabled());
}

TEST_F(HomeWindowTest, WithoutTheAccountRecordsetNothingFailsHard) {
  // No shared account recordset: the load offers the wizard, the chooser shows
  // the first kind; no kind can be read, so no target comes and a check stores
  // nothing. A target drawn all the same is stored under the login's own names.
  TeacherCornerRecordset.reset();
  db.addAccounts(1);
  CurrentLogin = QStringLiteral("student1");
  frmEnglishRulerLevel4& w = home();
  EXPECT_TRUE(w.Timer3.Enabled());
  desk.expectModal(QStringLiteral("frmEnglishTest"), [](Form& f) {
    auto& chooser = static_cast<frmEnglishTest&>(f);
    EXPECT_TRUE(chooser.optFields(0).Value());
    click(chooser.cmdOK);
  });
  click(w.cmdAnswer);
  desk.verifyDone();
  ASSERT_TRUE(TestRunning);
  clock.advance(1);
  EXPECT_TRUE(w.cmdNextFact.isEnabled());
  EXPECT_EQ(w.lblMeasurement.Caption(), QString());
  const auto before = counters(QStringLiteral("student1"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("there is no measurement to answer yet"));
  click(w.cmdCheckMeasurement);
  desk.verifyDone();
  EXPECT_TRUE(answers().empty());
  EXPECT_EQ(counters(QStringLiteral("student1")), before);
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());

  RandomSixteenthFraction();
  ASSERT_FALSE(w.lblMeasurement.Caption().isEmpty());
  click(w.cmdCheckMeasurement);
  desk.verifyDone();
  const auto rows = answers();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].login, QStringLiteral("student1"));
  EXPECT_NE(rows[0].first, QStringLiteral("administrator"));

  // Without a database nothing is stored and the person is told.
  MainConnection.reset();
  clock.advance(4000);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The answer could not be recorded"));
  click(w.cmdCheckMeasurement);
  desk.verifyDone();
  EXPECT_EQ(answers().size(), 1u);
}

TEST_F(HomeWindowTest, ScreenshotForReview) {
  frmEnglishRulerLevel4& w = home();
  const QString dir = qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
  moveTo(43);
  ASSERT_TRUE(canvas::saveScreenshot(w, dir + QStringLiteral("/home_level4_navigation.png")));
  startRun();
  clock.advance(1);
  moveTo(20);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);  // the correct graduation shown
  ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
  EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("2"));
  ASSERT_TRUE(canvas::saveScreenshot(w, dir + QStringLiteral("/home_level4_practice.png")));
  const QImage image = canvas::renderToImage(w);
  EXPECT_EQ(image.width(), 9270 / 15);
  EXPECT_EQ(image.height(), 6705 / 15 + w.clientTop());  // the client area below the menu bar
}

}  // namespace
