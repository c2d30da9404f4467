#pragma once
// What the student list and delete window tests share: a database with a few
// student accounts (one of them O'Brien) and their answers, the shared
// connection and account recordset, the scripted desktop, a virtual clock,
// and a Teacher Corner display that records what the windows do to it.
#include "core/globals.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "scripted_desktop.h"
#include "teacher/register_forms.h"
#include "teacher/teacher_corner_link.h"
#include "teacher/teacher_globals.h"
#include "testdb.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

class AccountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    ResetGlobals();
    ResetTeacherGlobals();
    RegisterTeacherForms();
    forms::setLastFormHandler([] {});
    db.addAccounts(3);  // student1..student3
    conn().Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, "
                                  "Confirm_Password, Test_Number, Correct, Wrong) "
                                  "Values ('Pat', 'O''Brien', 'o''brien', 'x', 'x', '5', 7, 3)"));
    conn().Execute(QStringLiteral("Update TeacherCorner Set Test_Number = '25', Correct = 4 Where ID = 1"));
    for (const char* login : {"student1", "student2", "student3", "o'brien", "administrator"})
      db.addAnswers(5, QString::fromUtf8(login));
    MainConnection = db.connection();
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);

    TeacherCornerLink& link = teacherCornerLink();
    link.loginText = [this] { return shownLogin; };
    link.bindRecordControls = [this] { ++rebinds; };
    link.setRecordCount = [this](const QString& t) { recordCount = t; };
    link.showResetCounters = [this] { ++resetShown; };
    link.setSelectedStudent = [this](const QString& s) { handedBack << s; };
  }
  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();
    ResetTeacherGlobals();
  }

  data::Connection& conn() { return *db.connection(); }
  // The Teacher Corner shows `login`'s row.
  void show(const QString& login) {
    TeacherCornerRecordset->MoveFirst();
    ASSERT_TRUE(TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), login));
  }
  QStringList logins() {
    QStringList out;
    for (const auto& row : conn().Query(QStringLiteral("Select System_Login From TeacherCorner Order By ID")).rows)
      out << row.at(0).toText();
    return out;
  }
  int answers(const QString& login = QString()) {
    const data::QueryResult r =
        login.isEmpty() ? conn().Query(QStringLiteral("Select Count(*) From StudentData"))
                        : conn().Query(QStringLiteral("Select Count(*) From StudentData Where System_Login = ?"), {login});
    return static_cast<int>(r.rows.at(0).at(0).toInt64());
  }
  data::Value column(const QString& login, const QString& name) {
    return conn()
        .Query(QStringLiteral("Select ") + name + QStringLiteral(" From TeacherCorner Where System_Login = ?"), {login})
        .rows.at(0)
        .at(0);
  }

  TestDb db;
  ScriptedDesktop desk;
  VirtualScheduler clock;
  QString shownLogin = QStringLiteral("student2");
  int rebinds = 0, resetShown = 0;
  QString recordCount;
  QStringList handedBack;
};
