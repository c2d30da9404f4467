// A person's way through the program on a freshly installed database: start
// it, press "&Test", give the password, answer questions with the retry and
// the correct graduation, take test 106 to its end and to its time limit,
// and find every answer in StudentData.
#include "home_fixture.h"

#include "core/register_forms.h"
#include "core/system.h"
#include "data/install.h"
#include "rulers/inch/predefined_tests.h"
#include "rulers/inch/register_forms.h"

#include <QFile>

namespace {

class EndToEndTest : public HomeFixture {
 public:
  void SetUp() override {
    HomeFixture::SetUp();
    // The program opens its own connection and shared recordset.
    TeacherCornerRecordset.reset();
    MainConnection.reset();
    QFile marker(setup::FirstStartPath(db.root()));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    RegisterCoreForms();
    RegisterInchForms();
  }

  // The program as it starts: Main, then the splash's three seconds.
  frmEnglishRulerLevel4& start() {
    EXPECT_TRUE(Main());
    clock.advance(3000);
    EXPECT_TRUE(forms::isLoaded<frmEnglishRulerLevel4>());
    frmEnglishRulerLevel4& w = forms::get<frmEnglishRulerLevel4>();
    EXPECT_TRUE(w.isVisible());
    return w;
  }
};

TEST_F(EndToEndTest, PracticeAndTest106AreStoredWithTheRightTexts) {
  frmEnglishRulerLevel4& w = start();
  ASSERT_NE(MainConnection, nullptr);
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmSplashMeasure")));

  // A practice run: a correct answer, then two wrong ones and the correct graduation.
  startRun();
  clock.advance(1);
  const QString first = DrawnMeasurementText;
  moveTo(TargetMeasurementIndex);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  const QString second = DrawnMeasurementText;
  const int secondIndex = TargetMeasurementIndex;
  moveTo(secondIndex == 0 ? 1 : 0);
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), second);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
  EXPECT_EQ(w.markedGraduation(), secondIndex);
  clock.advance(4000);
  click(w.cmdEnd);

  // Test 106 to its end.
  startRun(QStringLiteral("106"));
  const std::vector<TargetEntry> questions = PredefinedTestQuestions(QStringLiteral("106"));
  clock.advance(1);
  for (int q = 1; q <= 25; ++q) {
    ASSERT_EQ(w.lblMeasurement.Caption(), questions[static_cast<std::size_t>(q - 1)].text) << q;
    moveTo(q == 10 ? 90 : questions[static_cast<std::size_t>(q - 1)].index);
    click(w.cmdCheckMeasurement);
    clock.advance(3000);
  }
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Test Number 106 has ended. "));
  click(w.cmdEnd);

  const std::vector<AnswerRow> rows = answers();
  ASSERT_EQ(rows.size(), 3u + 25u);
  EXPECT_EQ(rows[0].correct, first);
  EXPECT_EQ(rows[1].wrong, second);
  EXPECT_EQ(rows[2].wrong, second);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)].test, QStringLiteral("<null>"));
  for (int q = 1; q <= 25; ++q) {
    const AnswerRow& r = rows[static_cast<std::size_t>(2 + q)];
    EXPECT_EQ(q == 10 ? r.wrong : r.correct, questions[static_cast<std::size_t>(q - 1)].text) << q;
    EXPECT_EQ(r.test, QStringLiteral("106"));
  }
  for (const AnswerRow& r : rows) {
    EXPECT_EQ(r.first, QStringLiteral("administrator"));
    EXPECT_EQ(r.last, QString());
    EXPECT_EQ(r.login, QStringLiteral("administrator"));
    EXPECT_EQ(r.ruler, QStringLiteral("English Ruler - Level4"));
    EXPECT_EQ(r.date, QStringLiteral("2026-12-11"));
  }
  EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(25LL, 3LL));

  click(w.cmdExit);
  EXPECT_EQ(programEnded, 1);
  EXPECT_TRUE(forms::loaded().empty());
}

TEST_F(EndToEndTest, AStudentsTestEndsAtItsTimeLimit) {
  execute(QStringLiteral("Update TeacherCorner Set Test_Number = '1' Where ID = 1"));
  execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password) "
                         "Values ('Lee', 'Park', 'lee', 'x')"));
  frmEnglishRulerLevel4& w = start();
  // The window menu's student login would do this: the account row, the login label.
  CurrentLogin = QStringLiteral("lee");
  ASSERT_TRUE(TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), CurrentLogin, false));
  w.lblStudnetLogin.setCaption(CurrentLogin);
  EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Lee"));

  startRun(QStringLiteral("106"));
  clock.advance(1);
  for (int q = 1; q <= 3; ++q) {
    moveTo(TargetMeasurementIndex);
    click(w.cmdCheckMeasurement);
    clock.advance(3000);
  }
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("Test number 106 has ended. "));
  clock.advance(60000 - 9001);
  desk.verifyDone();
  EXPECT_FALSE(PredefinedTestActive);
  EXPECT_TRUE(w.cmdAnswer.isEnabled());
  clock.advance(60000);

  const std::vector<AnswerRow> rows = answers();
  ASSERT_EQ(rows.size(), 3u);
  for (const AnswerRow& r : rows) {
    EXPECT_EQ(r.first, QStringLiteral("Lee"));
    EXPECT_EQ(r.last, QStringLiteral("Park"));
    EXPECT_EQ(r.login, QStringLiteral("lee"));
    EXPECT_EQ(r.test, QStringLiteral("106"));
  }
  EXPECT_EQ(counters(QStringLiteral("lee")), std::make_pair(3LL, 0LL));
  ExitProgram();
}

}  // namespace
