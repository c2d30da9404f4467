// ShowStudentReport and LoadTestTimeLimit on a started program.
#include "core_fixture.h"
#include "no_busy_wait.h"

using data::Value;

class LauncherTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    install();
    ASSERT_TRUE(Main());
  }
  Value adminTestNumber() {
    return openFile(databasePath())
        ->Query(QStringLiteral("Select Test_Number From TeacherCorner Where ID = 1"))
        .rows.at(0)
        .at(0);
  }
  void setAdminTestNumber(const Value& v) {
    openFile(databasePath())->Execute(QStringLiteral("Update TeacherCorner Set Test_Number = ? Where ID = 1"), {v});
  }
};

TEST_F(LauncherTest, TheReportShowsModallyForTheLoginExactlyAsPassed) {
  struct Case {
    const char* what;
    Value first, last;
    QString expectFirst, expectLast;
  };
  const Case cases[] = {
      {"names", QStringLiteral("Ann"), QStringLiteral("O'Brien"), QStringLiteral("Ann"), QStringLiteral("O'Brien")},
      {"no names", Value(), Value(), QStringLiteral("administrator"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TeacherCornerRecordset->MoveFirst();
    TeacherCornerRecordset->setField(1, c.first);
    TeacherCornerRecordset->setField(2, c.last);
    TeacherCornerRecordset->Update();
    CurrentLogin = QStringLiteral("administrator");
    QString seenLogin;
    desk.expectModal(QStringLiteral("frmReports"), [&](Form& f) {
      seenLogin = CurrentLogin;
      f.Unload();
    });

    ShowStudentReport(QStringLiteral("Administrator"));

    desk.verifyDone();
    EXPECT_EQ(seenLogin, QStringLiteral("Administrator"));
    EXPECT_EQ(CurrentLogin, QStringLiteral("Administrator"));
    EXPECT_EQ(StudentFirstName, c.expectFirst);
    EXPECT_EQ(StudentLastName, c.expectLast);
    EXPECT_EQ(TeacherCornerRecordset->AbsolutePosition(), 1);  // not moved
  }
}

TEST_F(LauncherTest, WithoutACurrentRowTheReportIsNotShownAndTheLoginKept) {
  TeacherCornerRecordset->MoveLast();
  TeacherCornerRecordset->MoveNext();  // EOF
  CurrentLogin = QStringLiteral("student1");
  EXPECT_THROW(ShowStudentReport(QStringLiteral("Administrator")), data::Error);
  EXPECT_EQ(CurrentLogin, QStringLiteral("student1"));
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Modal).empty());
}

TEST_F(LauncherTest, TheTestTimeLimitIsReadAndRepairedWhenUnusable) {
  struct Case {
    const char* what;
    Value stored;
    int minutes;
    Value after;  // the row afterwards
  };
  const Case cases[] = {
      {"20", QStringLiteral("20"), 20, QStringLiteral("20")},
      {"N/A", QStringLiteral("N/A"), 15, QStringLiteral("15")},
      {"2.5 to even", QStringLiteral("2.5"), 2, QStringLiteral("2.5")},
      {"3.5 to even", QStringLiteral("3.5"), 4, QStringLiteral("3.5")},
      {"0", QStringLiteral("0"), 15, QStringLiteral("15")},
      {"-3", QStringLiteral("-3"), 15, QStringLiteral("15")},
      {"99999 out of range", QStringLiteral("99999"), 15, QStringLiteral("15")},
      {"empty", QString(), 15, QStringLiteral("15")},
      {"Null", Value(), 15, QStringLiteral("15")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setAdminTestNumber(c.stored);
    TestTimeLimitMinutes = 0;
    LoadTestTimeLimit();
    EXPECT_EQ(TestTimeLimitMinutes, c.minutes);
    EXPECT_EQ(adminTestNumber(), c.after);
  }
}

TEST_F(LauncherTest, AQueryThatCannotOpenReachesTheCallerAndKeepsTheLimit) {
  TestTimeLimitMinutes = 25;
  MainConnection->Close();
  EXPECT_THROW(LoadTestTimeLimit(), data::Error);
  EXPECT_EQ(TestTimeLimitMinutes, 25);
}

// The usual limit stands in for an unusable one even while another computer
// writes and the repair cannot be saved: the test still has a limit, and the
// row keeps what it holds.
TEST_F(LauncherTest, AnUnusableLimitIsReplacedInMemoryWhenTheRowCannotBeSaved) {
  const NoBusyWait noWait;
  setAdminTestNumber(QStringLiteral("N/A"));
  const std::shared_ptr<data::Connection> other = openFile(databasePath());
  other->Execute(QStringLiteral("Begin Immediate"));
  TestTimeLimitMinutes = 25;
  EXPECT_NO_THROW(LoadTestTimeLimit());
  EXPECT_EQ(TestTimeLimitMinutes, 15);
  other->Execute(QStringLiteral("Rollback"));
  EXPECT_EQ(adminTestNumber(), Value(QStringLiteral("N/A")));
}
