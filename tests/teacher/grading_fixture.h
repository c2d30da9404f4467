#pragma once
// What the grading and grade scale tests share: a fresh database with the
// default grade scale and a few student accounts, the shared connection and
// account recordset open on it, the scripted desktop and the Teacher Corner
// window loaded.
#include "core/globals.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "scripted_desktop.h"
#include "teacher/register_forms.h"
#include "teacher/teacher_globals.h"
#include "teacher/frm_teacher_corner.h"
#include "testdb.h"
#include "ui/forms.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using Scale = std::array<int, 10>;  // A upper, A lower, B upper ... F upper, F lower
inline constexpr Scale kDefaultScale = {100, 90, 89, 80, 79, 70, 69, 60, 59, 0};

class GradingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    ResetGlobals();
    ResetTeacherGlobals();
    RegisterTeacherForms();
    forms::setLastFormHandler([] {});
    db.addAccounts(4);  // student1..student4, rows 2..5
    MainConnection = db.connection();
    setScale(kDefaultScale, true);
    openShared();
    teacherCorner();  // grading shows its results there
  }
  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();
    ResetTeacherGlobals();
  }

  data::Connection& conn() { return *db.connection(); }

  // Writes the scale and the Auto Increment flag (column 18) into row 1.
  void setScale(const Scale& s, bool autoIncrement) {
    data::Params p({autoIncrement, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]});
    conn().Execute(QStringLiteral("Update TeacherCorner Set Level3_Decimals = ?, Grade_A_High = ?, Grade_A_Low = ?, "
                                  "Grade_B_High = ?, Grade_B_Low = ?, Grade_C_High = ?, Grade_C_Low = ?, "
                                  "Grade_D_High = ?, Grade_D_Low = ?, Grade_F_High = ?, Grade_F_Low = ? Where ID = 1"),
                   p);
  }
  Scale storedScale() {
    const data::QueryResult r = conn().Query(QStringLiteral(
        "Select Grade_A_High, Grade_A_Low, Grade_B_High, Grade_B_Low, Grade_C_High, Grade_C_Low, Grade_D_High, "
        "Grade_D_Low, Grade_F_High, Grade_F_Low From TeacherCorner Where ID = 1"));
    Scale s{};
    for (int i = 0; i < 10; ++i) s[i] = static_cast<int>(r.rows.at(0).at(i).toInt64());
    return s;
  }
  bool storedAutoIncrement() {
    return conn().Query(QStringLiteral("Select Level3_Decimals From TeacherCorner Where ID = 1")).rows.at(0).at(0).toBool();
  }

  void setCounts(const QString& login, const data::Value& correct, const data::Value& wrong) {
    conn().Execute(QStringLiteral("Update TeacherCorner Set Correct = ?, Wrong = ? Where System_Login = ?"),
                   {correct, wrong, login});
  }
  void setGrade(const QString& login, const QString& grade, const data::Value& percentage) {
    conn().Execute(QStringLiteral("Update TeacherCorner Set Grade = ?, Percentage = ? Where System_Login = ?"),
                   {grade, percentage, login});
  }
  struct Stored {
    data::Value grade, percentage;
  };
  Stored stored(const QString& login) {
    const data::QueryResult r =
        conn().Query(QStringLiteral("Select Grade, Percentage From TeacherCorner Where System_Login = ?"), {login});
    return {r.rows.at(0).at(0), r.rows.at(0).at(1)};
  }

  // The shared account recordset, as start-up opens it, and a move to a login's row.
  void openShared() {
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
  }
  void goTo(const QString& login) {
    TeacherCornerRecordset->Requery();
    ASSERT_TRUE(TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), login));
  }

  frmTeacherCorner& teacherCorner() { return forms::get<frmTeacherCorner>(); }

  TestDb db;
  ScriptedDesktop desk;
};
