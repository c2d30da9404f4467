// Two computers on one database file, a student at this one: Student Login
// looks the typed login up in the accounts as stored now, a student whose
// account the other computer renamed or deleted is told once and asked to log
// in again (no answer goes to an account that took over the login), and the
// "&Next" setting and the report are the account's as stored now.
#include "no_busy_wait.h"
#include "program_windows_fixture.h"
#include "teacher/frm_reports.h"

namespace {

class AccountsAsStoredNowTest : public ProgramWindowsFixture {
 public:
  void SetUp() override {
    ProgramWindowsFixture::SetUp();
    other.Open(TestDb::localConnectionString());
  }
  // What the other computer's Teacher Corner does.
  void otherAdds(const QString& first, const QString& login) {
    other.Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, "
                                 "Confirm_Password, Test_Number) Values (?, 'Late', ?, 'Pellwin', 'Pellwin', 'N/A')"),
                  {first, login});
  }
  void otherRenames(const QString& from, const QString& to) {
    other.Execute(QStringLiteral("Update TeacherCorner Set System_Login = ? Where System_Login = ?"), {to, from});
    other.Execute(QStringLiteral("Update StudentData Set System_Login = ? Where System_Login = ?"), {to, from});
  }
  // A practice run on the home window, its first target drawn.
  frmEnglishRulerLevel4& running() {
    expectChooserOk();
    click(home().cmdAnswer);
    clock.advance(1);
    EXPECT_TRUE(home().cmdCheckMeasurement.isEnabled());
    return home();
  }
  int messagesShown() { return static_cast<int>(desk.calls(ScriptedDesktop::Kind::Message).size()); }
  // Check pressed: the one answer stored is Lee's, under `login`, and counted there.
  void checkStoresLeesAnswerAs(const QString& login) {
    click(home().cmdCheckMeasurement);
    desk.verifyDone();
    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].login, login);
    EXPECT_EQ(rows[0].first, QStringLiteral("Lee"));
    const auto [correct, wrong] = counters(login);
    EXPECT_EQ(correct + wrong, 1);
  }

  data::Connection other;
};

TEST_F(AccountsAsStoredNowTest, ALoginAddedOrRenamedElsewhereWorksAtOnceAndOnlyByItsNewLogin) {
  home();
  otherAdds(QStringLiteral("Lou"), QStringLiteral("late"));
  logIn(QStringLiteral("late"));
  EXPECT_EQ(CurrentLogin, QStringLiteral("late"));
  EXPECT_EQ(home().lblStudnetLogin.Caption(), QStringLiteral("Late"));

  otherRenames(QStringLiteral("learner"), QStringLiteral("learner2"));
  logIn(QStringLiteral("learner"), false);
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
  logIn(QStringLiteral("LEARNER2"));
  EXPECT_EQ(CurrentLogin, QStringLiteral("learner2"));

  running();
  checkStoresLeesAnswerAs(QStringLiteral("learner2"));
}

// Kim's case with a twist: while "learner" practises, the other computer
// renames the account to "lee2" and gives "learner" to another student.
TEST_F(AccountsAsStoredNowTest, AStudentWhoseAccountWasRenamedElsewhereIsToldOnceAndLogsInAgain) {
  otherAdds(QStringLiteral("Lou"), QStringLiteral("late"));
  home();
  logIn(QStringLiteral("learner"));
  frmEnglishRulerLevel4& w = running();
  const QString target = w.lblMeasurement.Caption();
  otherRenames(QStringLiteral("learner"), QStringLiteral("lee2"));
  otherRenames(QStringLiteral("late"), QStringLiteral("learner"));

  desk.expectMessage(desktop::Answer::OK,
                     QStringLiteral("Your account was changed on another computer: the login \"learner\" is no "
                                    "longer yours (it was renamed, deleted or given to another account). This answer "
                                    "was not recorded. Log in again with your login as it is now."));
  desk.expectInput(QStringLiteral("lee2"));
  click(w.cmdCheckMeasurement);
  desk.verifyDone();
  EXPECT_TRUE(answers().empty());
  EXPECT_EQ(counters(QStringLiteral("learner")), std::make_pair(qint64{0}, qint64{0}));  // Lou's now
  EXPECT_EQ(counters(QStringLiteral("lee2")), std::make_pair(qint64{0}, qint64{0}));
  EXPECT_EQ(CurrentLogin, QStringLiteral("lee2"));
  EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Lee2"));
  EXPECT_EQ(w.lblMeasurement.Caption(), target);

  // The same question, answered again: it is Lee's, under the new login.
  checkStoresLeesAnswerAs(QStringLiteral("lee2"));
  EXPECT_EQ(counters(QStringLiteral("learner")), std::make_pair(qint64{0}, qint64{0}));
  EXPECT_EQ(messagesShown(), 1);
}

// The same rename before "&Test": the student is told once and logs in
// again before any chooser opens, so the setting of the student who took the
// login over is neither shown nor written, and no run starts; then the test
// starts under the new login on the student's own setting.
TEST_F(AccountsAsStoredNowTest, ATestAfterTheAccountWasRenamedElsewhereAsksForTheLoginFirst) {
  otherAdds(QStringLiteral("Lou"), QStringLiteral("late"));
  other.Execute(QStringLiteral("Update TeacherCorner Set Level4_Both = 1 Where System_Login = 'late'"));
  home();
  logIn(QStringLiteral("learner"));
  otherRenames(QStringLiteral("learner"), QStringLiteral("lee2"));
  otherRenames(QStringLiteral("late"), QStringLiteral("learner"));
  const auto kindsOf = [this](const QString& login) {
    const data::QueryResult r = other.Query(
        QStringLiteral("Select Level4_Fractions, Level4_Decimals, Level4_Both From TeacherCorner Where System_Login = ?"),
        {login});
    std::vector<bool> k;
    for (const data::Value& v : r.rows.at(0)) k.push_back(!v.isNull() && v.toBool());
    return k;
  };

  desk.expectMessage(desktop::Answer::OK,
                     QStringLiteral("Your account was changed on another computer: the login \"learner\" is no "
                                    "longer yours (it was renamed, deleted or given to another account). No test was "
                                    "started. Log in again with your login as it is now."));
  desk.expectInput(QStringLiteral("lee2"));  // no chooser before it: the script fails on one
  click(home().cmdAnswer);
  desk.verifyDone();
  clock.advance(1);
  EXPECT_FALSE(home().cmdCheckMeasurement.isVisible()) << "no run started";
  EXPECT_EQ(CurrentLogin, QStringLiteral("lee2"));
  EXPECT_EQ(kindsOf(QStringLiteral("learner")), (std::vector<bool>{false, false, true})) << "Lou's setting untouched";
  EXPECT_EQ(messagesShown(), 1);

  desk.expectModal(QStringLiteral("frmEnglishTest"), [](Form& f) {
    auto& chooser = static_cast<frmEnglishTest&>(f);
    EXPECT_TRUE(chooser.optFields(0).Value()) << "Lee's own setting, not Lou's \"Both\"";
    click(chooser.cmdOK);
  });
  click(home().cmdAnswer);
  desk.verifyDone();
  clock.advance(1);
  EXPECT_TRUE(home().cmdCheckMeasurement.isEnabled());
  checkStoresLeesAnswerAs(QStringLiteral("lee2"));
}

// The same before "&Test" on the other families, through the one practice
// engine: told once, asked to log in again, no run started; and accounts
// that cannot be read now (the file busy) start no run either.
TEST_F(AccountsAsStoredNowTest, EveryFamilysTestChecksTheAccountFirst) {
  const NoBusyWait noWait;  // a busy file is told at once
  for (const char* name : {"frmMetricRulerLevel1", "frmArchRuler_1_8", "frmArchitecturalRuler"}) {
    SCOPED_TRACE(name);
    auto* w = dynamic_cast<PracticeWindow*>(forms::get(QString::fromLatin1(name)));
    ASSERT_NE(w, nullptr);
    w->Show();
    const QString login = QStringLiteral("stu%1").arg(QString::fromLatin1(name).size());
    otherAdds(QStringLiteral("Stu"), login);
    logIn(login);
    otherRenames(login, login + QStringLiteral("x"));
    desk.clearCalls();
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("given to another account). No test was started."));
    desk.expectInput(login + QStringLiteral("x"));
    click(w->cmdAnswer);
    desk.verifyDone();
    clock.advance(1);
    EXPECT_TRUE(w->cmdAnswer.isEnabled()) << "no run started";
    EXPECT_EQ(CurrentLogin, login + QStringLiteral("x"));
    EXPECT_EQ(messagesShown(), 1);

    other.Execute(QStringLiteral("Begin Exclusive"));
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("The database is busy"));
    click(w->cmdAnswer);
    desk.verifyDone();
    other.Execute(QStringLiteral("Rollback"));
    clock.advance(1);
    EXPECT_TRUE(w->cmdAnswer.isEnabled()) << "no run started on a busy file";
    w->Hide();
  }
}

// "&Next" follows the account's setting as stored now; the report of an
// account deleted elsewhere is not opened, and the student logs in again.
TEST_F(AccountsAsStoredNowTest, TheNextSettingAndTheReportAreTheAccountsAsStoredNow) {
  home();
  logIn(QStringLiteral("learner"));
  other.Execute(QStringLiteral("Update TeacherCorner Set Disable_Next_Button = 1 Where System_Login = 'learner'"));
  frmEnglishRulerLevel4& w = running();
  EXPECT_FALSE(w.cmdNextFact.isEnabled());
  click(w.cmdEnd);
  other.Execute(QStringLiteral("Update TeacherCorner Set Disable_Next_Button = 0 Where System_Login = 'learner'"));
  running();
  EXPECT_TRUE(w.cmdNextFact.isEnabled());
  click(w.cmdEnd);

  other.Execute(QStringLiteral("Delete From TeacherCorner Where System_Login = 'learner'"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("No report was opened."));
  desk.expectInput(QString());  // Cancel: the administrator
  press(Qt::Key_P, Qt::ControlModifier);
  desk.verifyDone();
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmReports")));
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
  EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Administrator"));
}

// Print Student Report's dialog stays open while the other computer renames
// her account, or renames it and gives her login to another account (a
// swap). View then takes the road Test and an answer take: she is told once
// that her account was changed, the dialog closes, no report is made or
// shown, and Student Login asks for her login again.
TEST_F(AccountsAsStoredNowTest, TheReportDialogOpenAcrossARenameOrASwapTakesHerBackToStudentLogin) {
  otherAdds(QStringLiteral("Lou"), QStringLiteral("late"));
  other.Execute(QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, Correct_Measurement, "
                               "Ruler, TDate) Values ('Lee', 'L', 'learner', '1/2', 'English Ruler - Level4', ?)"),
                {desk.now().date()});
  home();
  const struct {
    const char* what;
    const char* login;     // hers when the dialog opens
    const char* renamed;   // hers after
    bool swap;             // her login given to Lou's account
  } cases[] = {{"renamed", "learner", "lee2", false}, {"renamed and her login given to another", "lee2", "lee3", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    logIn(QString::fromLatin1(c.login));
    desk.clearCalls();
    desk.expectModal(QStringLiteral("frmReports"), [&](Form& f) {
      auto& dialog = static_cast<frmReports&>(f);
      otherRenames(QString::fromLatin1(c.login), QString::fromLatin1(c.renamed));
      if (c.swap) otherRenames(QStringLiteral("late"), QString::fromLatin1(c.login));
      dialog.cboRulerType.setListIndex(dialog.cboRulerType.findText(QStringLiteral("All Ruler Types")));
      click(dialog.cmdView);
      EXPECT_FALSE(dialog.isVisible()) << "the dialog closed";
    });
    desk.expectMessage(desktop::Answer::OK,
                       QStringLiteral("Your account was changed on another computer: the login \"%1\" is no longer "
                                      "yours (it was renamed, deleted or given to another account). No report was "
                                      "made. Log in again")
                           .arg(QString::fromLatin1(c.login)));
    desk.expectInput(QString::fromLatin1(c.renamed));
    press(Qt::Key_P, Qt::ControlModifier);
    desk.verifyDone();
    EXPECT_EQ(messagesShown(), 1);
    const Form* dialog = forms::find(QStringLiteral("frmReports"));
    EXPECT_FALSE(dialog && dialog->isVisible());
    const Form* shown = forms::find(QStringLiteral("StudentReport"));
    EXPECT_FALSE(shown && shown->isVisible()) << "no report shown";
    EXPECT_EQ(CurrentLogin, QString::fromLatin1(c.renamed));
    EXPECT_EQ(home().lblStudnetLogin.Caption(), QString::fromLatin1(c.renamed).replace(0, 1, QLatin1Char('L')));
  }
}

}  // namespace
