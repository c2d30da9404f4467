// The administrator password as the gates read it: a password that could not
// be read is told apart from a wrong one (the database's problem is named),
// and both refuse.
#include "core/admin_password.h"
#include "corewin_fixture.h"

#include <functional>

using namespace corewin;

namespace {

class AdminPasswordTest : public CoreWindowTest {
 public:
  using CoreWindowTest::openAccounts;
};

TEST_F(AdminPasswordTest, APasswordThatCannotBeReadIsToldApartFromAWrongOne) {
  struct Case {
    const char* what;
    std::function<void(AdminPasswordTest&)> arrange;
    std::function<StoredPassword()> read;
    QString typed;
    PasswordCheck expected;
    const char* message;  // the whole message, or the problem it names; null: none
  };
  auto current = [] { return CurrentAccountPassword(); };
  auto administrator = [] { return AdministratorPassword(); };
  auto noRow = [](AdminPasswordTest&) {
    TeacherCornerRecordset->MoveLast();
    TeacherCornerRecordset->MoveNext();
  };
  auto nullPassword = [](AdminPasswordTest& t) {
    MainConnection->Execute(QStringLiteral("Update TeacherCorner Set Password = Null Where ID = 1"));
    t.openAccounts();
  };
  const Case cases[] = {
      {"the current row's password", nullptr, current, "tarsk", PasswordCheck::Accepted, nullptr},
      {"the administrator's password", nullptr, administrator, "tarsk", PasswordCheck::Accepted, nullptr},
      {"another letter case", nullptr, current, "Tarsk", PasswordCheck::Wrong, "The password entered is incorrect!"},
      {"no account recordset", [](AdminPasswordTest&) { TeacherCornerRecordset.reset(); }, current, "tarsk",
       PasswordCheck::Unreadable, "the account table is not open"},
      {"no current row", noRow, current, "tarsk", PasswordCheck::Unreadable, "no account row is selected"},
      // A Null password was read: it matches nothing.
      {"no stored password", nullPassword, current, "tarsk", PasswordCheck::Wrong,
       "The password entered is incorrect!"},
      {"no stored administrator password", nullPassword, administrator, "tarsk", PasswordCheck::Wrong,
       "The password entered is incorrect!"},
      {"the database closed", [](AdminPasswordTest&) { MainConnection->Close(); }, administrator, "tarsk",
       PasswordCheck::Unreadable, "the database is not open"},
      {"no account table", [](AdminPasswordTest&) { MainConnection->Execute(QStringLiteral("Drop Table TeacherCorner")); },
       administrator, "tarsk", PasswordCheck::Unreadable, "The database reported a fault."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openAccounts();  // the cases that change the database come last
    if (c.arrange) c.arrange(*this);
    desk.clearCalls();
    if (c.message) desk.expectMessage(desktop::Answer::OK, QString::fromLatin1(c.message));
    const StoredPassword stored = c.read();
    EXPECT_EQ(CheckAdministratorPassword(c.typed, stored, QStringLiteral(" Tavorin - Title")), c.expected);
    desk.verifyDone();
    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), c.message ? 1u : 0u);
    if (!c.message) continue;
    EXPECT_EQ(messages[0].title, QStringLiteral(" Tavorin - Title"));
    if (c.expected == PasswordCheck::Wrong) {
      EXPECT_EQ(messages[0].text, QStringLiteral("The password entered is incorrect!"));
      EXPECT_EQ(messages[0].icon, desktop::Icon::Information);
    } else {
      EXPECT_FALSE(stored.value);
      // The problem named in plain words, and what to do about it.
      EXPECT_EQ(messages[0].text,
                QStringLiteral("The administrator password could not be read from the database (%1), so the "
                               "password cannot be checked. Ask the person who looks after the Tavorin database to "
                               "check it. ")
                    .arg(QString::fromLatin1(c.message)));
      EXPECT_EQ(messages[0].icon, desktop::Icon::Exclamation);
    }
  }
}

}  // namespace
