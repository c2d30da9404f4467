// The names of the Teacher Corner: what a screen reader reads for each record
// box, and what a typed first or last name is.
#include "core/account_names.h"
#include "teacher/student_wizard.h"
#include "teacher_corner_fixture.h"
#include "text_roads.h"

#include <QAccessible>

using tc::TeacherCornerTest;

TEST_F(TeacherCornerTest, EveryRecordBoxIsNamedByItsCaption) {
  frmTeacherCorner& tc = *openTeacherCorner();
  const QStringList names = {"First Name:", "Last Name:", "System Login:", "Password:", "Confirm Password:",
                             "Test Timer Minutes:"};
  for (int i = 0; i <= 5; ++i) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&tc.txtFields(i));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), names[i]) << i;
  }
}

// ---- What a typed first or last name is --------------------------------------------------

namespace {

// Code points by number, so the test shows which character each case holds.
QString chars(std::initializer_list<char32_t> codes) {
  QString s;
  for (const char32_t c : codes) s += QString::fromUcs4(&c, 1);
  return s;
}

}  // namespace

TEST(TypedNameTest, BlanksAndCharactersThatShowNothingAtEitherEndAreNoPartOfAName) {
  struct Case {
    const char* what;
    QString typed, name;
  };
  const Case cases[] = {
      {"blanks", QStringLiteral("  Ann\t"), QStringLiteral("Ann")},
      {"a lone zero-width space", chars({0x200B}), QString()},
      {"invisible marks and odd blanks only",
       chars({0x00A0, 0x200B, 0x20, 0x2060, 0xFEFF, 0x3000, 0x2800, 0x3164, 0xE0020, 0x2065}), QString()},
      {"invisible at the ends", chars({0x200B, 'A', 'n', 'n', 0x200E, 0x00A0}), QStringLiteral("Ann")},
      {"a no-break space inside", chars({'A', 'n', 'n', 0x00A0, 'M', 'a', 'e'}), chars({'A', 'n', 'n', 0x00A0, 'M', 'a', 'e'})},
      {"a non-joiner inside", chars({'M', 'e', 'h', 'r', 0x200C, 'n', 'a', 'z'}), chars({'M', 'e', 'h', 'r', 0x200C, 'n', 'a', 'z'})},
      {"letters outside the BMP", chars({0x200B, 0x1D49C, 'n', 'n', 0x200B}), chars({0x1D49C, 'n', 'n'})},
      {"a lone combining accent shows", chars({0x0301}), chars({0x0301})},
      {"O'Brien", QStringLiteral("O'Brien"), QStringLiteral("O'Brien")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TypedName(c.typed), c.name);
  }
  // The proposed login starts with the first letter that shows.
  EXPECT_EQ(ProposedLogin(chars({0x200B, 'A', 'n', 'n'}), QStringLiteral(" Lee")), QStringLiteral("ALee"));
}

// A first or last name that shows nothing is refused as an empty box, in the
// Teacher Corner and in the wizard; nothing is stored. What shows is stored
// without the invisible characters at its ends.
TEST_F(TeacherCornerTest, ANameThatShowsNothingIsRefusedLikeAnEmptyOne) {
  frmTeacherCorner* tc = openTeacherCorner();
  ASSERT_TRUE(tc);
  openShared();
  tc->RebindToSharedAccounts();
  const auto accounts = [this] {
    return db.connection()->Query(QStringLiteral("Select Count(*) From TeacherCorner")).rows.front().front().toInt64();
  };
  // Add and Update in the Teacher Corner, the answer expected.
  const auto update = [&](const QString& first, const QString& last, const QString& login, const char* told) {
    tc->cmdAdd.click();
    tc->txtFields(0).setText(first);
    tc->txtFields(1).setText(last);
    tc->txtFields(2).setText(login);
    desk.expectMessage(desktop::Answer::OK, QString::fromUtf8(told));
    tc->cmdUpdate.click();
    desk.verifyDone();
  };
  // The wizard from its first page to Finish, the answer expected.
  const auto finish = [&](const QString& first, const QString& last, const QString& login, desktop::Answer answer,
                          const char* told) {
    forms::get<frmStudentSetupWizard1>().Show();
    forms::get<frmStudentSetupWizard1>().cmdNext.click();
    auto& page2 = forms::get<frmStudentSetupWizard2>();
    page2.txtFields[0].setText(first);
    page2.txtFields[1].setText(last);
    page2.txtFields[2].setText(login);
    page2.cmdNext.click();
    forms::get<frmStudentSetupWizard3>().cmdNext.click();
    desk.expectMessage(answer, QString::fromUtf8(told));
    forms::get<frmStudentSetupWizard4>().cmdFinish.click();
    desk.verifyDone();
  };
  const long long before = accounts();
  const QString nothing[] = {chars({0x200B}), chars({0x00A0, 0x200B, 0x20, 0x2060}), chars({0x2800}),
                             chars({0x3164}), chars({0xE0020, 0xE0041})};
  for (const QString& shown : nothing) {
    for (const int box : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "box " << box << ", " << shown.toStdString());
      const QString first = box == 0 ? shown : QStringLiteral("Ann");
      const QString last = box == 1 ? shown : QStringLiteral("Lee");
      update(first, last, QStringLiteral("alee"), "all data fields must be completed");
      EXPECT_EQ(tc->txtFields(box).Text(), QString());
      EXPECT_EQ(accounts(), before);
      tc->cmdCancel_Click();
      finish(first, last, QStringLiteral("alee"), desktop::Answer::OK, "Enter the student's first and last name");
      EXPECT_EQ(accounts(), before);
      forms::get<frmStudentSetupWizard4>().cmdCancel_Click();
    }
  }

  // Invisible characters at the ends go; what stands inside stays as typed.
  const QString inside = chars({'M', 'e', 'h', 'r', 0x200C, 'n', 'a', 'z'});
  update(chars({0x200B, 'A', 'n', 'n', 0x00A0}), inside + chars({0x2060}), QStringLiteral("amehrnaz"),
         "The record was updated successfully! ");
  finish(chars({0x3000, 'B', 'o'}), inside + chars({0x200B}), QStringLiteral("bmehrnaz"), desktop::Answer::No,
         "This student has been successfully entered.");
  for (const char* login : {"amehrnaz", "bmehrnaz"}) {
    SCOPED_TRACE(login);
    EXPECT_EQ(cell(QStringLiteral("First_Name"), QString::fromLatin1(login)).toText(),
              login[0] == 'a' ? QStringLiteral("Ann") : QStringLiteral("Bo"));
    EXPECT_EQ(cell(QStringLiteral("Last_Name"), QString::fromLatin1(login)).toText(), inside);
  }
}

// A name dragged from another program with a line break and a tab in it goes
// in as the same name pasted does, without them: the Teacher Corner's Update
// on a student's row and the wizard's Finish store "ZedQ".
TEST_F(TeacherCornerTest, ADroppedNameIsStoredWithoutItsLineBreakAndTab) {
  const QString dragged = QStringLiteral("Zed\r\n\tQ");
  frmTeacherCorner* tc = openTeacherCorner();
  ASSERT_TRUE(tc);
  for (int i = 0; i < 10 && tc->txtFields(2).Text() != QLatin1String("student1"); ++i) tc->cmdDataFields(2).click();
  ASSERT_EQ(tc->txtFields(2).Text(), QStringLiteral("student1"));
  roads::give(tc->txtFields(0), roads::Road::Drop, dragged);
  EXPECT_EQ(tc->txtFields(0).Text(), QStringLiteral("ZedQ"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  tc->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_EQ(cell(QStringLiteral("First_Name"), QStringLiteral("student1")).toText(), QStringLiteral("ZedQ"));

  forms::get<frmStudentSetupWizard1>().Show();
  forms::get<frmStudentSetupWizard1>().cmdNext.click();
  auto& page2 = forms::get<frmStudentSetupWizard2>();
  roads::give(page2.txtFields[0], roads::Road::Drop, dragged);
  page2.txtFields[1].setText(QStringLiteral("Lee"));
  page2.txtFields[2].setText(QStringLiteral("zlee"));
  page2.cmdNext.click();
  forms::get<frmStudentSetupWizard3>().cmdNext.click();
  desk.expectMessage(desktop::Answer::No, QStringLiteral("This student has been successfully entered."));
  forms::get<frmStudentSetupWizard4>().cmdFinish.click();
  desk.verifyDone();
  EXPECT_EQ(cell(QStringLiteral("First_Name"), QStringLiteral("zlee")).toText(), QStringLiteral("ZedQ"));
}
