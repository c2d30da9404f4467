// The Teacher Corner's Find: the exact login, letter case aside, with
// apostrophes, % and _ taken as themselves; nothing found goes to the first row.
#include "teacher_corner_fixture.h"

using namespace tc;

namespace {

TEST_F(TeacherCornerTest, FindShowsTheExactLoginLetterCaseAside) {
  for (const char* l : {"o'brien", "50%off", "a_b", "axb", "ann", "joanna"})
    exec("Insert Into TeacherCorner (First_Name, Last_Name, System_Login) Values ('F', 'L', ?)", {QString::fromUtf8(l)});
  frmTeacherCorner* w = openTeacherCorner();
  ASSERT_TRUE(w);
  openShared();
  w->RebindToSharedAccounts();
  struct Case {
    const char* typed;
    const char* shown;  // nullptr: not found, the first row
  };
  const Case cases[] = {{"O'Brien", "o'brien"}, {"50%OFF", "50%off"}, {"a_b", "a_b"}, {"ANN", "ann"},
                        {"%", nullptr},         {"a%", nullptr},      {"nobody", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    desk.expectInput(QString::fromUtf8(c.typed));
    if (!c.shown) desk.expectMessage(desktop::Answer::OK, QStringLiteral("No records were found, try again "));
    w->cmdFind.click();
    desk.verifyDone();
    EXPECT_EQ(w->txtFields(2).Text(), c.shown ? QString::fromUtf8(c.shown) : QStringLiteral("administrator"));
  }
  // An empty answer changes nothing.
  desk.expectInput(QString());
  w->cmdFind.click();
  desk.verifyDone();
  EXPECT_EQ(w->txtFields(2).Text(), QStringLiteral("administrator"));
}

}  // namespace
