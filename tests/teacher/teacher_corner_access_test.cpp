// The road into the Teacher Corner: the password notice, the teacher login,
// hiding the instrument window that asked.
#include "teacher_corner_fixture.h"

using namespace tc;

namespace {

frmDisplayPassword* notice() { return qobject_cast<frmDisplayPassword*>(forms::find(QStringLiteral("frmDisplayPassword"))); }
frmLogin* login() { return qobject_cast<frmLogin*>(forms::find(QStringLiteral("frmLogin"))); }

TEST_F(TeacherCornerTest, TheNoticeShowsOnlyForTheAdministratorUntilSwitchedOff) {
  struct Case {
    const char* login;
    const char* flag;  // Hide_Password_Notice of row 1
    bool shown;
  };
  const Case cases[] = {
      {"administrator", "0", true},
      {"administrator", "1", false},
      {"Administrator", "0", false},  // compared exactly
      {"student2", "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.login) + " flag " + c.flag);
    exec("Update TeacherCorner Set Hide_Password_Notice = ? Where ID = 1", {QString::fromLatin1(c.flag).toInt()});
    CurrentLogin = QString::fromLatin1(c.login);
    TeacherCornerRecordset->MoveFirst();
    TeacherCornerRecordset->MoveNext();  // the current account is some other row
    mnuTeacherCorner_Click(forms::get<Home>());
    EXPECT_EQ(visible("frmDisplayPassword"), c.shown);
    EXPECT_TRUE(visible("frmLogin") != c.shown);
    if (c.shown) {
      EXPECT_EQ(notice()->lblFields.Caption(),
                QStringLiteral("A password is required to enter this section. The default password is \"tarsk\" "
                               "in all lower case. Once in Teacher Corner, the password can be changed."));
    }
    EXPECT_EQ(TeacherCornerRecordset->AbsolutePosition(), 2);  // the notice does not move the accounts
    if (Form* f = notice()) f->Unload();
    if (Form* f = login()) f->Unload();
  }
}

TEST_F(TeacherCornerTest, TickAndNextSwitchTheNoticeOffNextAloneDoesNot) {
  mnuTeacherCorner_Click(forms::get<Home>());
  mnuTeacherCorner_Click(forms::get<Home>());  // the same notice, shown again
  ASSERT_TRUE(notice());
  EXPECT_EQ(forms::loaded().size(), 2u);  // the home window and one notice
  QTest::mouseClick(&notice()->cmdNext, Qt::LeftButton);
  EXPECT_FALSE(notice());
  EXPECT_TRUE(visible("frmLogin"));
  EXPECT_FALSE(cell("Hide_Password_Notice", "administrator").toBool());
  login()->Unload();

  mnuTeacherCorner_Click(forms::get<Home>());
  ASSERT_TRUE(visible("frmDisplayPassword"));
  notice()->chkFields.setValue(1);
  QTest::mouseClick(&notice()->cmdNext, Qt::LeftButton);
  EXPECT_TRUE(cell("Hide_Password_Notice", "administrator").toBool());
  login()->Unload();

  mnuTeacherCorner_Click(forms::get<Home>());
  EXPECT_FALSE(visible("frmDisplayPassword"));
  EXPECT_TRUE(visible("frmLogin"));
}

TEST_F(TeacherCornerTest, ANoticeThatCannotBeSavedSaysSoAndGoesOnToTheLogin) {
  mnuTeacherCorner_Click(forms::get<Home>());
  notice()->chkFields.setValue(1);
  exec("Create Trigger NoNotice Before Update Of Hide_Password_Notice On TeacherCorner "
       "Begin Select Raise(Abort, 'read-only'); End");
  desk.expectMessage(desktop::Answer::OK, "could not be switched off");
  QTest::mouseClick(&notice()->cmdNext, Qt::LeftButton);
  EXPECT_TRUE(visible("frmLogin"));
  EXPECT_FALSE(cell("Hide_Password_Notice", "administrator").toBool());
}

TEST_F(TeacherCornerTest, TheLoginComparesExactlyAndRefusesTheStudentPassword) {
  struct Case {
    const char* stored;  // nullptr: Null
    const char* typed;
    const char* message;  // nullptr: the Teacher Corner opens
  };
  const Case cases[] = {
      {"tarsk", "TARSK", "Invalid Password, try again! "},
      {"tarsk", "tarsk ", "Invalid Password, try again! "},
      {"tarsk", "", "Invalid Password, try again! "},
      {nullptr, "", "Invalid Password, try again! "},
      {"Pellwin", "Pellwin", "You must be an administrator to access this section! "},
      {"Pellwin", "pellwin", "Invalid Password, try again! "},
      {"O'Brien é", "O'Brien é", nullptr},
      {"tarsk", "tarsk", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "Null") + " / " + c.typed);
    exec("Update TeacherCorner Set Password = ? Where ID = 1",
         {c.stored ? data::Value(QString::fromUtf8(c.stored)) : data::Value()});
    if (c.message) desk.expectMessage(desktop::Answer::OK, QString::fromLatin1(c.message));
    frmTeacherCorner* opened = openTeacherCorner(QString::fromUtf8(c.typed));
    desk.verifyDone();
    if (c.message) {
      ASSERT_TRUE(login());
      const ScriptedDesktop::Call shown = desk.calls(ScriptedDesktop::Kind::Message).back();
      EXPECT_EQ(shown.text, QString::fromLatin1(c.message));
      EXPECT_EQ(shown.icon, desktop::Icon::Information);
      const bool invalid = QString::fromLatin1(c.message).startsWith(QLatin1String("Invalid"));
      EXPECT_EQ(shown.title, invalid ? QStringLiteral(" Tavorin - Login") : QStringLiteral(" Tavorin"));
      if (invalid) {
        EXPECT_EQ(login()->txtPassword.selectedText(), QString::fromUtf8(c.typed));
      }
      EXPECT_EQ(login()->txtPassword.Text(), QString::fromUtf8(c.typed));
      EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmTeacherCorner")));
      EXPECT_TRUE(visible(kHome));
      QTest::mouseClick(&login()->cmdCancel, Qt::LeftButton);
      EXPECT_FALSE(login());
    } else {
      EXPECT_FALSE(login());
      ASSERT_TRUE(opened);
      frmTeacherCorner& tc = *opened;
      EXPECT_TRUE(tc.isVisible());
      EXPECT_FALSE(visible(kHome));  // the window that asked is hidden
      EXPECT_EQ(tc.txtFields(2).Text(), QStringLiteral("administrator"));
      EXPECT_FALSE(tc.txtFields(2).isEnabled());
      EXPECT_TRUE(tc.txtFields(3).isEnabled());
      EXPECT_TRUE(tc.txtFields(4).isEnabled());
      EXPECT_TRUE(tc.txtFields(5).isEnabled());
      EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
      tc.Unload();
    }
    desk.clearCalls();
  }
}

TEST_F(TeacherCornerTest, ARefusalLeavesTheAccountsOnTheCurrentLoginsRow) {
  struct Case {
    const char* current;
    int position;
    const char* after;
  };
  const Case cases[] = {{"student3", 4, "student3"}, {"STUDENT2", 3, "student2"}, {"gone", 1, "administrator"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    CurrentLogin = QString::fromLatin1(c.current);
    desk.expectMessage(desktop::Answer::OK, "Invalid Password");
    openTeacherCorner(QStringLiteral("wrong"));
    EXPECT_EQ(TeacherCornerRecordset->AbsolutePosition(), c.position);
    if (c.position == 1) {
      EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
    }
    login()->Unload();
  }
}

TEST_F(TeacherCornerTest, AnUnreadableAccountTableRefusesTheLogin) {
  CurrentLogin = QStringLiteral("student1");  // no notice
  MainConnection = std::make_shared<data::Connection>();  // never opened
  desk.expectMessage(desktop::Answer::OK, "could not be read");
  openTeacherCorner();
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmTeacherCorner")));
  ASSERT_TRUE(login());
  EXPECT_TRUE(visible(kHome));

  MainConnection = db.connection();
  exec("Drop Table TeacherCorner");
  desk.expectMessage(desktop::Answer::OK, "could not be read");
  QTest::mouseClick(&login()->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmTeacherCorner")));
}

TEST_F(TeacherCornerTest, AnEmptyAccountTableLetsInTheDefaultPasswordWithoutHiding) {
  exec("Delete From TeacherCorner");
  CurrentLogin = QStringLiteral("student1");  // no notice (on an empty table it would show)
  desk.expectMessage(desktop::Answer::OK, "You must be an administrator");
  openTeacherCorner(QStringLiteral("Pellwin"));
  ASSERT_TRUE(login());
  desk.expectMessage(desktop::Answer::OK, "Invalid Password");
  login()->txtPassword.setText(QStringLiteral("other"));
  QTest::mouseClick(&login()->cmdOK, Qt::LeftButton);
  login()->txtPassword.setText(QStringLiteral("tarsk"));
  QTest::mouseClick(&login()->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(login());
  frmTeacherCorner& tc = forms::get<frmTeacherCorner>();
  EXPECT_TRUE(tc.isVisible());
  EXPECT_TRUE(visible(kHome));
  EXPECT_EQ(tc.lblRecordCount.Caption(), QStringLiteral(" Record: 0 of 0 "));
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(tc.txtFields(i).Text(), QString());
  QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton);  // navigation does nothing
  EXPECT_EQ(tc.lblRecordCount.Caption(), QStringLiteral(" Record: 0 of 0 "));
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
}

TEST_F(TeacherCornerTest, ASuccessfulLoginHidesTheWindowItsRulerNameNames) {
  struct Case {
    const char* window;
    bool hidden;
  };
  for (const Case& c : {Case{kScale332, true}, Case{kMicrometer, true}, Case{nullptr, false}}) {
    SCOPED_TRACE(c.window ? c.window : "no window");
    exec("Update TeacherCorner Set Hide_Password_Notice = 1 Where ID = 1");
    Form& asking = c.window ? *forms::get(QString::fromLatin1(c.window)) : forms::get<Home>();
    asking.Show();
    mnuTeacherCorner_Click(asking);
    if (!c.window) CurrentRulerName = QStringLiteral("Nowhere");  // names no instrument window
    login()->txtPassword.setText(QStringLiteral("tarsk"));
    QTest::mouseClick(&login()->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(visible("frmTeacherCorner"));
    EXPECT_EQ(asking.isVisible(), !c.hidden);
    forms::get<frmTeacherCorner>().Unload();
    asking.Hide();
  }
}

TEST_F(TeacherCornerTest, CancelClosesTheLoginAndChangesNothing) {
  forms::get<Home>().Show();
  CurrentLogin = QStringLiteral("student1");
  mnuTeacherCorner_Click(forms::get<Home>());
  desk.expectMessage(desktop::Answer::OK, "Invalid Password");
  login()->txtPassword.setText(QStringLiteral("x"));
  QTest::mouseClick(&login()->cmdOK, Qt::LeftButton);
  frmLogin* l = login();
  QTest::mouseClick(&l->cmdCancel, Qt::LeftButton);
  EXPECT_FALSE(l->LoginSucceeded);
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmLogin")));
  EXPECT_TRUE(visible(kHome));
  EXPECT_EQ(currentLogin(), QStringLiteral("student1"));
  mnuTeacherCorner_Click(forms::get<Home>());  // a fresh login: an empty box
  EXPECT_EQ(login()->txtPassword.Text(), QString());
}

TEST_F(TeacherCornerTest, CancelPressedWhileTheRefusalIsUpClosesTheLoginAndNothingTouchesItAfter) {
  // An assistive tool presses Cancel while "Invalid Password" is up: the login
  // is unloaded and deleted before the message returns.
  forms::get<Home>().Show();
  CurrentLogin = QStringLiteral("student1");
  mnuTeacherCorner_Click(forms::get<Home>());
  QPointer<frmLogin> l = login();
  ASSERT_TRUE(l);
  l->txtPassword.setText(QStringLiteral("wrong"));
  desk.expectMessage(desktop::Answer::OK, "Invalid Password", [&l] { l->cmdCancel.click(); });
  l->cmdOK.click();
  desk.verifyDone();
  EXPECT_FALSE(l);
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmLogin")));
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmTeacherCorner")));
  EXPECT_TRUE(visible(kHome));
  EXPECT_EQ(currentLogin(), QStringLiteral("student1"));
}

TEST_F(TeacherCornerTest, OkRebindsATeacherCornerAlreadyOpen) {
  frmTeacherCorner& tc = *openTeacherCorner();
  QTest::mouseClick(&tc.cmdDataFields(3), Qt::LeftButton);  // student4
  const auto before = TeacherCornerRecordset;
  forms::get<frmLogin>().Show();
  login()->txtPassword.setText(QStringLiteral("tarsk"));
  QTest::mouseClick(&login()->cmdOK, Qt::LeftButton);
  ASSERT_NE(TeacherCornerRecordset, before);
  TeacherCornerRecordset->MoveLast();  // the new recordset moves the window's boxes
  EXPECT_EQ(tc.txtFields(2).Text(), QStringLiteral("student4"));
  TeacherCornerRecordset->MoveFirst();
  EXPECT_EQ(tc.txtFields(2).Text(), QStringLiteral("administrator"));
}

TEST_F(TeacherCornerTest, ScreenshotsOfTheNoticeAndTheLogin) {
  // Each picture is of the window in the state asserted beside it.
  mnuTeacherCorner_Click(forms::get<Home>());
  frmDisplayPassword& n = *notice();
  EXPECT_TRUE(n.isVisible());
  EXPECT_EQ(n.lblFields.Caption(),
            QStringLiteral("A password is required to enter this section. The default password is \"tarsk\" in all "
                           "lower case. Once in Teacher Corner, the password can be changed."));
  EXPECT_EQ(n.chkFields.Caption(), QStringLiteral("Don't show this message again!"));
  EXPECT_EQ(n.chkFields.Value(), 0);
  EXPECT_EQ(n.cmdNext.Caption(), QStringLiteral("&Next >>"));
  for (QWidget* shown : std::initializer_list<QWidget*>{&n.lblFields, &n.chkFields, &n.cmdNext})
    EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
  const QImage noticeShot = saveScreenshot(n, QStringLiteral("teacher_password_notice"));
  ASSERT_FALSE(noticeShot.isNull());
  EXPECT_EQ(noticeShot.convertToFormat(QImage::Format_RGB32), shownNow(n));

  QTest::mouseClick(&notice()->cmdNext, Qt::LeftButton);
  frmLogin& l = *login();
  l.txtPassword.setText(QStringLiteral("tarsk"));
  EXPECT_TRUE(l.isVisible());
  EXPECT_EQ(l.Caption(), QStringLiteral(" Tavorin - Login"));
  EXPECT_EQ(l.lblLabel1.Caption(), QStringLiteral("Password:"));
  EXPECT_EQ(l.txtPassword.displayText(), QStringLiteral("*****"));  // the password never shows
  EXPECT_EQ(l.cmdOK.Caption(), QStringLiteral("&OK"));
  EXPECT_EQ(l.cmdCancel.Caption(), QStringLiteral("&Cancel"));
  const QImage loginShot = saveScreenshot(l, QStringLiteral("teacher_login"));
  ASSERT_FALSE(loginShot.isNull());
  EXPECT_EQ(loginShot.convertToFormat(QImage::Format_RGB32), shownNow(l));
  // The typed text is masked in the picture too: typed in clear, it would paint differently.
  l.txtPassword.setEchoMode(QLineEdit::Normal);
  EXPECT_NE(loginShot.convertToFormat(QImage::Format_RGB32), shownNow(l));
}

}  // namespace
