// The Teacher Corner shows a row once: a move, a Find (found or not) and Exit
// from the student list change each box's text at most once (each change is
// one text event to a screen reader), leave a box whose text stays alone,
// and announce where the record now stands after the last of them.
#include "teacher_corner_fixture.h"

#include "ui/accessible.h"

#include <QAccessible>

#include <map>
#include <vector>

using namespace tc;

namespace {

// What the six boxes and the window say while one lives, in order: each
// change of a box's text and each announcement.
class Told {
 public:
  explicit Told(frmTeacherCorner& w) {
    for (int box = 0; box <= 5; ++box) {
      before_[box] = w.txtFields(box).Text();
      connections_.push_back(QObject::connect(&w.txtFields(box), &QLineEdit::textChanged, [this, box](const QString& t) {
        events.push_back({box, t});
      }));
    }
  }
  ~Told() {
    for (const auto& c : connections_) QObject::disconnect(c);
  }
  Told(const Told&) = delete;
  Told& operator=(const Told&) = delete;

  struct Event {
    int box;  // -1: an announcement
    QString text;
  };
  std::vector<Event> events;

  // Each box's changes, and that every change came before the one announcement.
  void expectEachChangeOnceThenSaid(frmTeacherCorner& w, const QString& said) const {
    std::map<int, int> changes;
    int announcements = 0;
    for (const Event& e : events) {
      if (e.box < 0) {
        ++announcements;
        EXPECT_EQ(e.text, said);
        continue;
      }
      ++changes[e.box];
      EXPECT_EQ(announcements, 0) << "box " << e.box << " changed after the announcement";
    }
    EXPECT_EQ(announcements, 1) << dump();
    for (int box = 0; box <= 5; ++box) {
      const bool changed = before_.at(box) != w.txtFields(box).Text();
      EXPECT_EQ(changes[box], changed ? 1 : 0) << "box " << box << '\n' << dump();
    }
  }
  std::string dump() const {
    std::string out;
    for (const Event& e : events) out += std::to_string(e.box) + " \"" + e.text.toStdString() + "\"\n";
    return out;
  }

 private:
  std::map<int, QString> before_;
  std::vector<QMetaObject::Connection> connections_;
  ui::AccessibilityEventTap tap_{[this](const QAccessibleEvent& e) {
    QAccessibleInterface* i = e.accessibleInterface();
    if (e.type() == QAccessible::ObjectShow && i && i->role() == QAccessible::Notification)
      events.push_back({-1, i->text(QAccessible::Name)});
  }};
};

TEST_F(TeacherCornerTest, AMoveAFindAndTheListChangeEachBoxOnceThenSayTheRecord) {
  // Every row's time limit differs from the next, one empty ("N/A" shown); the administrator has names.
  exec("Update TeacherCorner Set First_Name = 'Tess', Last_Name = 'Teacher', Test_Number = '30' Where ID = 1");
  exec("Update TeacherCorner Set Test_Number = Null Where System_Login = 'student1'");
  exec("Update TeacherCorner Set Test_Number = '5' Where System_Login = 'student2'");
  frmTeacherCorner& w = *openTeacherCorner();
  ASSERT_EQ(w.txtFields(2).Text(), QStringLiteral("administrator"));

  // The student list, student2 chosen in it and Exit pressed.
  const auto pickStudent2 = [&] {
    desk.expectModal(QStringLiteral("frmStudentBody"), [](Form& f) {
      frmStudentBody::Choose(QStringLiteral("student2"));
      static_cast<frmStudentBody&>(f).cmdExit.click();
    });
    w.cmdStudentList.click();
  };
  const struct Step {
    const char* name;
    std::function<void()> act;
    const char* said;
  } steps[] = {
      {">", [&] { w.cmdDataFields(2).click(); }, "Record: 2 of 5, First1 Last1"},
      {">", [&] { w.cmdDataFields(2).click(); }, "Record: 3 of 5, First2 Last2"},
      {">>", [&] { w.cmdDataFields(3).click(); }, "Record: 5 of 5, First4 Last4"},
      {"> on the last row", [&] { w.cmdDataFields(2).click(); }, "Record: 5 of 5, First4 Last4"},
      {"<<", [&] { w.cmdDataFields(0).click(); }, "Record: 1 of 5, Tess Teacher"},
      {"< on the first row", [&] { w.cmdDataFields(1).click(); }, "Record: 1 of 5, Tess Teacher"},
      {"Find, found",
       [&] {
         desk.expectInput(QStringLiteral("STUDENT3"));
         w.cmdFind.click();
       },
       "Record: 4 of 5, First3 Last3"},
      {"Find, the row shown", [&] {
         desk.expectInput(QStringLiteral("student3"));
         w.cmdFind.click();
       }, "Record: 4 of 5, First3 Last3"},
      {"Find, not found",
       [&] {
         desk.expectInput(QStringLiteral("nobody"));
         desk.expectMessage(desktop::Answer::OK, QStringLiteral("No records were found"));
         w.cmdFind.click();
       },
       "Record: 1 of 5, Tess Teacher"},
      {"Exit from the student list", pickStudent2, "Record: 3 of 5, First2 Last2"},
      {"Exit from the student list on the row shown", pickStudent2, "Record: 3 of 5, First2 Last2"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const Told told(w);
    s.act();
    desk.verifyDone();
    told.expectEachChangeOnceThenSaid(w, QString::fromLatin1(s.said));
  }
}

}  // namespace
