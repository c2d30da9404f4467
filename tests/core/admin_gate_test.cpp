// The administrator gate of the Test buttons and the Print Student Report
// item: who is asked, what a right, wrong or unreadable password does.
#include "core/frm_input.h"
#include "core/globals.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "core/admin_gate.h"
#include "scripted_desktop.h"
#include "testdb.h"
#include "ui/forms.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

struct GateWindow : Form {
  static constexpr const char* kFormName = "frmGateWindow";
};

class AdminGate : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    ResetGlobals();
    MainConnection = db.connection();
    openAccounts();
    CurrentLogin = QStringLiteral("administrator");
  }
  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();
  }
  void openAccounts() {
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
  }
  void expectPassword(const QString& password) {
    desk.expectModal(QStringLiteral("frmInput"), [password](Form& f) {
      auto& prompt = static_cast<frmInput&>(f);
      QTest::keyClicks(&prompt.txtFields, password);
      QTest::mouseClick(&prompt.cmdOK, Qt::LeftButton);
    });
  }

  TestDb db;
  ScriptedDesktop desk;
};

TEST_F(AdminGate, WhoIsAskedAndWhatTheAnswerDoes) {
  struct Case {
    const char* name;
    QString login;
    bool verified;
    std::optional<QString> typed;  // nullopt: no prompt expected
    std::function<void(AdminGate&)> arrange;
    GateResult result;
    std::optional<QString> message;  // a part of the one message expected
  };
  const QString wrong = QStringLiteral("The password entered is incorrect!");
  const Case cases[] = {
      {"a student", QStringLiteral("student1"), false, std::nullopt, nullptr, GateResult::Passed, std::nullopt},
      {"administrator verified", QStringLiteral("administrator"), true, std::nullopt, nullptr, GateResult::Passed,
       std::nullopt},
      {"the proper-cased administrator is asked too", QStringLiteral("Administrator"), false, QStringLiteral("tarsk"),
       nullptr, GateResult::Passed, std::nullopt},
      {"right password", QStringLiteral("administrator"), false, QStringLiteral("tarsk"), nullptr, GateResult::Passed,
       std::nullopt},
      {"empty answer", QStringLiteral("administrator"), false, QString(), nullptr, GateResult::Declined,
       std::nullopt},
      {"wrong password", QStringLiteral("administrator"), false, QStringLiteral("Tarsk"), nullptr,
       GateResult::Refused, wrong},
      {"no current row", QStringLiteral("administrator"), false, QStringLiteral("tarsk"),
       [](AdminGate&) {
         TeacherCornerRecordset->MoveLast();
         TeacherCornerRecordset->MoveNext();
       },
       GateResult::Refused, QStringLiteral("could not be read from the database (no account row is selected)")},
      {"table never opened", QStringLiteral("administrator"), false, QStringLiteral("tarsk"),
       [](AdminGate&) { TeacherCornerRecordset = std::make_shared<data::Recordset>(); }, GateResult::Refused,
       QStringLiteral("could not be read from the database (the account table is not open)")},
      {"the account removed on another computer", QStringLiteral("administrator"), false, QStringLiteral("tarsk"),
       [](AdminGate&) { MainConnection->Execute(QStringLiteral("Delete From TeacherCorner Where ID = 1")); },
       GateResult::Refused, QStringLiteral("could not be read from the database (the account no longer exists)")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    openAccounts();
    CurrentLogin = k.login;
    AdminVerified = k.verified;
    if (k.arrange) k.arrange(*this);
    desk.clearCalls();
    if (k.typed) expectPassword(*k.typed);
    if (k.message) desk.expectMessage(desktop::Answer::OK, *k.message);
    GateWindow& w = forms::get<GateWindow>();
    EXPECT_EQ(AdministratorGate(w), k.result);
    desk.verifyDone();
    // Only the administrator's right password (or an earlier one) makes the flag True.
    EXPECT_EQ(AdminVerified, k.verified || (k.typed && k.result == GateResult::Passed));
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), k.message ? 1u : 0u);
    if (k.message && *k.message != wrong) {
      const auto m = desk.calls(ScriptedDesktop::Kind::Message).at(0);
      EXPECT_FALSE(m.text.contains(QStringLiteral("incorrect")));
      EXPECT_EQ(m.title, QStringLiteral(" Tavorin - Administrator Login"));
    }
    // A refusal brings the window back to the front.
    EXPECT_EQ(w.isVisible(), k.result == GateResult::Refused);
    w.Hide();
  }
}

// Computer B changes the administrator password while computer A runs with
// the account rows it read at start: A's gate takes the new password at once
// and refuses the old one.
TEST_F(AdminGate, APasswordChangedOnAnotherComputerCountsAtOnce) {
  data::Connection b;
  b.Open(TestDb::localConnectionString());
  b.Execute(QStringLiteral("Update TeacherCorner Set Password = ?, Confirm_Password = ? Where ID = 1"),
            {QStringLiteral("Chalk9"), QStringLiteral("Chalk9")});
  GateWindow& w = forms::get<GateWindow>();

  expectPassword(QStringLiteral("tarsk"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The password entered is incorrect!"));
  EXPECT_EQ(AdministratorGate(w), GateResult::Refused);
  desk.verifyDone();
  EXPECT_FALSE(AdminVerified);

  expectPassword(QStringLiteral("Chalk9"));
  EXPECT_EQ(AdministratorGate(w), GateResult::Passed);
  desk.verifyDone();
  EXPECT_TRUE(AdminVerified);
}

TEST_F(AdminGate, ThePromptTakesTheCallersTitleOrKeepsItsOwn) {
  expectPassword(QStringLiteral("tarsk"));
  GateWindow& w = forms::get<GateWindow>();
  EXPECT_EQ(AdministratorGate(w, QStringLiteral(" Tavorin - Administrator Password")), GateResult::Passed);
  desk.verifyDone();
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Modal).at(0).text, QStringLiteral(" Tavorin - Administrator Password"));
}

}  // namespace
