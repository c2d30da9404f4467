#pragma once
// What the Teacher Corner tests share: a fresh database with a few student
// accounts and the default grade scale, the shared connection and account
// recordset as start-up leaves them, the Teacher Corner's windows registered,
// and stand-ins for the instrument windows (each sets its ruler name when
// activated, as the real ones do).
#include "core/globals.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "scripted_desktop.h"
#include "teacher/frm_delete.h"
#include "teacher/frm_student_body.h"
#include "teacher/frm_teacher_corner.h"
#include "teacher/register_forms.h"
#include "teacher/student_wizard.h"
#include "teacher/teacher_corner_access.h"
#include "teacher/teacher_globals.h"
#include "testdb.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace tc {

template <const char* Name, const char* Ruler>
class Instrument : public Form {
 public:
  static constexpr const char* kFormName = Name;
  void Form_Activate() override { CurrentRulerName = QString::fromLatin1(Ruler); }
};
inline constexpr char kHome[] = "frmEnglishRulerLevel4";
inline constexpr char kHomeRuler[] = "English Ruler - Level4";
inline constexpr char kScale332[] = "frmArchRuler_3_32";
inline constexpr char kScale332Ruler[] = "Architect Scale - 3/32 Inch";
inline constexpr char kMicrometer[] = "frmMicrometer";
inline constexpr char kMicrometerRuler[] = "Micrometer";
using Home = Instrument<kHome, kHomeRuler>;
using Scale332 = Instrument<kScale332, kScale332Ruler>;
using Micrometer = Instrument<kMicrometer, kMicrometerRuler>;

class TeacherCornerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    ResetGlobals();
    ResetTeacherGlobals();
    frmTeacherCorner::ResetSelectedStudent();
    frmStudentBody::ResetSelected();
    RegisterTeacherForms();
    forms::registerForm<Home>();
    forms::registerForm<Scale332>();
    forms::registerForm<Micrometer>();
    forms::setLastFormHandler([] {});
    db.addAccounts(4);  // student1..student4, rows 2..5
    exec("Update TeacherCorner Set Grade_A_High = 100, Grade_A_Low = 90, Grade_B_High = 89, Grade_B_Low = 80, "
         "Grade_C_High = 79, Grade_C_Low = 70, Grade_D_High = 69, Grade_D_Low = 60, Grade_F_High = 59, "
         "Grade_F_Low = 0 Where ID = 1");
    MainConnection = db.connection();
    openShared();
    CurrentLogin = QStringLiteral("administrator");  // as Main leaves it
    InstallDrive = QStringLiteral("C:\\");
  }
  void TearDown() override {
    desk.verifyDone();
    forms::resetForTests();
    ResetGlobals();
    ResetTeacherGlobals();
  }

  void exec(const char* sql, const data::Params& p = {}) { db.connection()->Execute(QString::fromUtf8(sql), p); }
  data::Value cell(const QString& column, const QString& login) {
    const auto r = db.connection()->Query(
        QStringLiteral("Select %1 From TeacherCorner Where System_Login = ?").arg(column), {login});
    return r.rows.empty() ? data::Value() : r.rows.front().front();
  }
  void openShared() {
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
  }
  QString currentLogin() const { return TeacherCornerRecordset->Fields(3).toText(); }

  // The road in: the notice (skipped once switched off), the login, OK.
  // The Teacher Corner when it opened, else nullptr.
  frmTeacherCorner* openTeacherCorner(const QString& password = QStringLiteral("tarsk")) {
    exec("Update TeacherCorner Set Hide_Password_Notice = 1 Where ID = 1");
    forms::get<Home>().Show();
    mnuTeacherCorner_Click(forms::get<Home>());
    auto* login = qobject_cast<frmLogin*>(forms::find(QStringLiteral("frmLogin")));
    EXPECT_TRUE(login);
    login->txtPassword.setText(password);
    QTest::mouseClick(&login->cmdOK, Qt::LeftButton);
    return qobject_cast<frmTeacherCorner*>(forms::find(QStringLiteral("frmTeacherCorner")));
  }
  // The add-student wizard, opened beside the Teacher Corner, up to page 4:
  // the names typed and the login proposed.
  static frmStudentSetupWizard4& wizardToPage4(const QString& first, const QString& last) {
    forms::get<frmStudentSetupWizard1>().Show();
    forms::get<frmStudentSetupWizard1>().cmdNext.click();
    auto& p2 = forms::get<frmStudentSetupWizard2>();
    p2.txtFields[0].setText(first);
    p2.txtFields[1].setText(last);
    p2.txtFields_GotFocus(2);
    p2.txtFields_LostFocus(2);
    p2.cmdNext.click();
    forms::get<frmStudentSetupWizard3>().cmdNext.click();
    return forms::get<frmStudentSetupWizard4>();
  }
  static bool visible(const char* name) {
    Form* f = forms::find(QString::fromLatin1(name));
    return f && f->isVisible();
  }
  // Saves a picture of `w` as tests/screenshots/<name>.png in the build folder
  // and returns it as read back from that file (a null image when it could
  // not be written), to compare with what the window shows.
  static QImage saveScreenshot(QWidget& w, const QString& name) {
    const QString dir =
        qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/") + name + QStringLiteral(".png");
    if (!w.grab().save(file)) return {};
    return QImage(file);
  }
  // The window as it paints now, in the form a saved picture is compared in.
  static QImage shownNow(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  TestDb db;
  ScriptedDesktop desk;
  VirtualScheduler clock;
};

// The same with another computer: its own connection on the same file, and
// the busy timeout put back after each test (tests shorten it to 0).
class TwoComputersTest : public TeacherCornerTest {
 protected:
  void SetUp() override {
    TeacherCornerTest::SetUp();
    busyBefore = data::Connection::busyTimeout();
    other = std::make_shared<data::Connection>();
    other->Open(TestDb::localConnectionString());
  }
  void TearDown() override {
    // A transaction the other computer was left holding ends here.
    try {
      other->Execute(QStringLiteral("ROLLBACK"));
    } catch (const std::exception&) {
    }
    data::Connection::setBusyTimeout(busyBefore);
    TeacherCornerTest::TearDown();
  }
  // What the other computer does.
  void otherSets(const QString& sql, const data::Params& p = {}) { other->Execute(sql, p); }
  void otherSets(const char* sql, const data::Params& p = {}) { otherSets(QString::fromUtf8(sql), p); }

  // The Teacher Corner showing `login`'s row, reached with ">" as the teacher does.
  frmTeacherCorner& openOn(const QString& login) {
    frmTeacherCorner* w = openTeacherCorner();
    EXPECT_TRUE(w);
    for (int i = 0; i < 10 && w->txtFields(2).Text() != login; ++i) w->cmdDataFields(2).click();
    EXPECT_EQ(w->txtFields(2).Text(), login);
    return *w;
  }
  long long answers(const QString& login) {
    return db.connection()
        ->Query(QStringLiteral("Select Count(*) From StudentData Where System_Login = ?"), {login})
        .rows.at(0)
        .at(0)
        .toInt64();
  }
  long long accounts() {
    return db.connection()->Query(QStringLiteral("Select Count(*) From TeacherCorner")).rows.at(0).at(0).toInt64();
  }

  std::shared_ptr<data::Connection> other;
  int busyBefore = 0;
};

}  // namespace tc
