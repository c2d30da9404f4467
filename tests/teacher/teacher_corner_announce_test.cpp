// The Teacher Corner says where a move or a search went: the record label and
// the name of the account now shown, as a screen reader hears it.
#include "announcements.h"
#include "teacher_corner_fixture.h"

using namespace tc;

namespace {

TEST_F(TeacherCornerTest, AMoveOrAFindSaysTheRecordAndTheName) {
  exec("Update TeacherCorner Set First_Name = 'Tess', Last_Name = 'Teacher' Where ID = 1");
  frmTeacherCorner& w = *openTeacherCorner();
  const struct {
    int button;  // "<<", "<", ">", ">>"
    const char* said;
  } moves[] = {
      {2, "Record: 2 of 5, First1 Last1"},
      {3, "Record: 5 of 5, First4 Last4"},
      {2, "Record: 5 of 5, First4 Last4"},  // ">" on the last row stays there, and says so
      {1, "Record: 4 of 5, First3 Last3"},
      {0, "Record: 1 of 5, Tess Teacher"},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.said);
    const Announcements heard;
    w.cmdDataFields(m.button).click();
    EXPECT_EQ(heard.said, QStringList{QString::fromLatin1(m.said)});
  }

  const struct {
    const char* typed;
    bool found;
    const char* said;
  } finds[] = {
      {"STUDENT3", true, "Record: 4 of 5, First3 Last3"},
      {"nobody", false, "Record: 1 of 5, Tess Teacher"},  // after the message, the first row
  };
  for (const auto& f : finds) {
    SCOPED_TRACE(f.typed);
    const Announcements heard;
    desk.expectInput(QString::fromLatin1(f.typed));
    if (!f.found) desk.expectMessage(desktop::Answer::OK, QStringLiteral("No records were found"));
    w.cmdFind.click();
    desk.verifyDone();
    EXPECT_EQ(heard.said, QStringList{QString::fromLatin1(f.said)});
  }
}

}  // namespace
