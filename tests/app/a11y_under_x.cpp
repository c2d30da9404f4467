// The whole program as a screen reader meets it (app_a11y_bus_test starts an
// X server and the desktop's accessibility bus and runs this program there):
// a listener registered on the bus as a screen reader registers records every
// event the program sends, and asks the program what a screen reader asks.
// Nothing here sleeps: each step waits for what the bus carries.
#include "a11y_bus.h"
#include "core/globals.h"
#include "data/connection.h"
#include "data/install.h"
#include "report/page_area_accessible.h"
#include "report/report.h"
#include "rulers/inch/frm_english_ruler_level4.h"
#include "rulers/inch/frm_english_test.h"
#include "teacher/frm_input_wizard.h"
#include "teacher/frm_reports.h"
#include "teacher/frm_student_body.h"
#include "teacher/frm_teacher_corner.h"
#include "teacher/student_report.h"
#include "teacher/student_wizard.h"
#include "teacher/teacher_corner_access.h"
#include "ui/accessible.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/forms.h"
#include "ui/menu.h"
#include "whole_program.h"
#include "x_input.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QDBusVariant>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <iostream>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

using a11ybus::BusEvent;
using a11ybus::BusListener;
using a11ybus::kPatience;

BusListener* g_reader = nullptr;  // the screen reader, made once the application is up

bool becomesActive(const QWidget& w) {
  return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, kPatience);
}

// Every event the program sent on to the bridge, as it went: its kind, its
// control, and the text it carried (inserted, removed or new text, a value).
struct Sent {
  QAccessible::Event type;
  QString window;  // the form the control stands on
  QString text;
  bool passwordBox;
};

class Sending {
 public:
  std::vector<Sent> sent;

 private:
  static QString carried(const QAccessibleEvent& e) {
    switch (e.type()) {
      case QAccessible::TextInserted: return static_cast<const QAccessibleTextInsertEvent&>(e).textInserted();
      case QAccessible::TextRemoved: return static_cast<const QAccessibleTextRemoveEvent&>(e).textRemoved();
      case QAccessible::TextUpdated: {
        const auto& u = static_cast<const QAccessibleTextUpdateEvent&>(e);
        return u.textRemoved() + u.textInserted();
      }
      case QAccessible::ValueChanged: return static_cast<const QAccessibleValueChangeEvent&>(e).value().toString();
      default: return QString();
    }
  }
  ui::AccessibilityEventTap tap_{[this](const QAccessibleEvent& e) {
    auto* box = qobject_cast<QLineEdit*>(e.object());
    auto* w = qobject_cast<QWidget*>(e.object());
    sent.push_back({e.type(), w ? w->window()->objectName() : QString(), carried(e),
                    box && box->echoMode() != QLineEdit::Normal});
  }};
};

// The program's own modal windows and the input box really shown and run;
// each is acted on (keys, checks over the bus) once the window system has
// made it the active window, and must be closed by that.
class LiveDesktop : public ScriptedDesktop {
 public:
  std::map<QString, std::function<void(Form&)>> whileModal;
  std::function<void(QInputDialog&)> whileInput;

  void runModal(Form& form) override {
    const auto it = whileModal.find(form.formName());
    if (it == whileModal.end()) return ScriptedDesktop::runModal(form);
    QPointer<Form> f = &form;
    auto act = it->second;
    QMetaObject::invokeMethod(
        &form, [f, act] { if (f && becomesActive(*f)) act(*f); }, Qt::QueuedConnection);
    real_.runModal(form);
  }
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
    if (!whileInput) return ScriptedDesktop::inputBox(prompt, title, defaultText);
    Answerer answer(whileInput);
    return real_.inputBox(prompt, title, defaultText);
  }

 private:
  struct Answerer : QObject {
    explicit Answerer(std::function<void(QInputDialog&)> act) : act_(std::move(act)) { qApp->installEventFilter(this); }
    ~Answerer() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* dialog = qobject_cast<QInputDialog*>(o);
      if (dialog && e->type() == QEvent::WindowActivate && act_) {
        QPointer<QInputDialog> d = dialog;
        QMetaObject::invokeMethod(
            dialog, [d, act = std::exchange(act_, {})] { if (d) act(*d); }, Qt::QueuedConnection);
      }
      return false;
    }
    std::function<void(QInputDialog&)> act_;
  };
  desktop::QtDesktop real_;
};

// Keys typed into `box` as a person types them. While a screen reader
// listens, the toolkit shows each key to the bus first and hands it to the box
// when the bus has answered: this waits until every key has edited the box.
void typeInto(QLineEdit& box, const QString& keys) {
  QSignalSpy edits(&box, &QLineEdit::textEdited);
  QTest::keyClicks(&box, keys);
  EXPECT_TRUE(QTest::qWaitFor([&] { return edits.count() >= keys.size(); }, kPatience))
      << "the keys " << keys.toStdString() << " never reached the box";
}

// A screen reader's requests (org.a11y.atspi) to the object at `path`; an
// object that is gone (a window closed since) answers with an error, which
// `mayBeGone` allows.
QVariantList ask(const QString& path, const char* interface, const char* method, const QVariantList& args = {},
                 bool mayBeGone = false) {
  bool answered = false;
  const QVariantList reply = g_reader->call(path, QStringLiteral("org.a11y.atspi.") + QLatin1String(interface),
                                            QString::fromLatin1(method), args, &answered);
  if (!mayBeGone) {
    EXPECT_TRUE(answered) << method << " on " << path.toStdString() << " got no answer";
  }
  return reply;
}
QString roleOf(const QString& path, bool mayBeGone = false) {
  return ask(path, "Accessible", "GetRoleName", {}, mayBeGone).value(0).toString();
}
QString nameOf(const QString& path) {
  bool answered = false;
  const QVariantList reply =
      g_reader->call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                     {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")}, &answered);
  return reply.value(0).value<QDBusVariant>().variant().toString();
}
QString textOf(const QString& path) { return ask(path, "Text", "GetText", {0, -1}).value(0).toString(); }

std::string said(const std::vector<BusEvent>& events, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < events.size(); ++i) {
    const BusEvent& e = events[i];
    out += (e.kind + QLatin1Char(' ') + e.detail + QLatin1Char(' ') + QString::number(e.detail1) + QLatin1Char(' ') +
            e.path.section(QLatin1Char('/'), -1) + QLatin1Char(' ') + e.text + QLatin1Char('\n'))
               .toStdString();
  }
  return out;
}

class OnTheBus : public WholeProgram {
 protected:
  void SetUp() override {
    WholeProgram::SetUp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(g_reader && g_reader->ready()) << "the program's events do not reach the accessibility bus";
    // The teacher has set a password and hidden the notice; Ann and Ben are students.
    db().Execute(QStringLiteral("Update TeacherCorner Set First_Name = 'Tess', Last_Name = 'Teacher', Password = ?, "
                                "Confirm_Password = ?, Hide_Password_Notice = 1 Where ID = 1"),
                 {kAdminPassword, kAdminPassword});
    for (const char* login : {"ann", "ben"})
      db().Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, "
                                  "Confirm_Password, Test_Number) Values ('A', 'B', ?, 'Pellwin', 'Pellwin', 'N/A')"),
                   {QString::fromLatin1(login)});
    home = startAtTheHomeWindow();
    ASSERT_TRUE(home);
    ASSERT_TRUE(becomesActive(*home));
  }
  void TearDown() override {
    db_.reset();
    WholeProgram::TearDown();
  }

  data::Connection& db() {
    if (!db_) {
      db_ = std::make_unique<data::Connection>();
      db_->OpenFile(setup::DatabasePath(root.path()), QString::fromLatin1(setup::DatabasePassword));
    }
    return *db_;
  }
  Form& showWithKeyboard(const QString& name) {
    Form* f = forms::get(name);
    EXPECT_TRUE(f) << name.toStdString();
    f->Show();
    EXPECT_TRUE(becomesActive(*f)) << name.toStdString();
    return *f;
  }
  static void trigger(Form& window, const char* item) {
    auto* i = window.findChild<MenuItem*>(QString::fromLatin1(item));
    ASSERT_TRUE(i) << item;
    i->action()->trigger();
  }
  static std::size_t mark() { return g_reader->events().size(); }
  // The event since `from` that says `path` has the focus; -1 when none came.
  static int focusOn(const QString& path, std::size_t from) {
    return g_reader->waitFor([&](const BusEvent& e) { return e.kind == QLatin1String("Focus:Focus") && e.path == path; },
                             from);
  }
  // The index of the announcement of `text` (a notification shown) since
  // `from`, once it came; -1 when none came.
  static int announced(const QString& text, std::size_t from) {
    std::set<QString> asked;
    return g_reader->waitFor(
        [&](const BusEvent& e) {
          if (e.kind != QLatin1String("Object:StateChanged") || e.detail != QLatin1String("showing") || e.detail1 != 1 ||
              !asked.insert(e.path).second)
            return false;
          return roleOf(e.path, true) == QLatin1String("notification") && nameOf(e.path) == text;
        },
        from);
  }
  static bool heard(const QString& text, std::size_t from) { return announced(text, from) >= 0; }
  // The Teacher Corner, opened by the administrator's password at the login.
  frmTeacherCorner& openTeacherCorner() {
    trigger(*home, "mnuTeacherCorner");
    auto& login = forms::get<frmLogin>();
    EXPECT_TRUE(becomesActive(login));
    login.txtPassword.setFocus();
    typeInto(login.txtPassword, kAdminPassword);
    QTest::mouseClick(&login.cmdOK, Qt::LeftButton);
    auto& tc = forms::get<frmTeacherCorner>();
    EXPECT_TRUE(becomesActive(tc));
    return tc;
  }

  // The Add Student Wizard opened, its prompt answered by `typePassword`
  // (by default the administrator's password typed and OK), and on to its
  // names page with "Cy" and "Dee" typed.
  frmStudentSetupWizard2& wizardWithNames(LiveDesktop& live, std::function<void(Form&)> typePassword = {}) {
    if (!typePassword)
      typePassword = [](Form& f) {
        auto* box = f.findChild<TextBox*>(QStringLiteral("txtFields"));
        ASSERT_TRUE(box);
        box->setFocus();
        typeInto(*box, kAdminPassword);
        QTest::mouseClick(f.findChild<CommandButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
      };
    live.whileModal[QStringLiteral("frmInputWizard")] = typePassword;
    trigger(*home, "mnuFileAddStudentWizard");
    auto& page1 = forms::get<frmStudentSetupWizard1>();
    EXPECT_TRUE(becomesActive(page1));
    QTest::mouseClick(&page1.cmdNext, Qt::LeftButton);
    auto& page2 = forms::get<frmStudentSetupWizard2>();
    EXPECT_TRUE(becomesActive(page2));
    page2.txtFields[0].setFocus();
    typeInto(page2.txtFields[0], QStringLiteral("Cy"));
    page2.txtFields[1].setFocus();
    typeInto(page2.txtFields[1], QStringLiteral("Dee"));
    return page2;
  }
  static inline const QString kAdminPassword = QStringLiteral("S3cret!");
  Form* home = nullptr;
  std::unique_ptr<data::Connection> db_;
};

}  // namespace

// The screen reader asks for the word at the end of a box, as it does on
// Ctrl+Right after "abc": the program answers, in our text boxes and in the
// toolkit's own box of the Student Login, for every boundary.
TEST_F(OnTheBus, TheWordAtTheEndOfABoxIsAnswered) {
  auto& tc = static_cast<frmTeacherCorner&>(showWithKeyboard(QStringLiteral("frmTeacherCorner")));
  const std::size_t from = mark();
  TextBox& box = tc.txtFields(0);
  box.setFocus();
  box.clear();
  typeInto(box, QStringLiteral("abc"));
  QTest::keyClick(&box, Qt::Key_Home);
  ASSERT_TRUE(QTest::qWaitFor([&] { return box.cursorPosition() == 0; }, kPatience));
  const QString path = BusListener::pathOf(&box);
  ASSERT_GE(focusOn(path, from), 0) << said(g_reader->events(), from);
  // AT-SPI's boundaries: character, word start and end, sentence start and end, line start and end.
  for (uint boundary = 0; boundary <= 6; ++boundary) {
    SCOPED_TRACE(boundary);
    for (const char* method : {"GetTextBeforeOffset", "GetTextAtOffset", "GetTextAfterOffset"})
      ask(path, "Text", method, {3, boundary});
  }
  EXPECT_EQ(ask(path, "Text", "GetTextAtOffset", {3, 1u}).value(0).toString(), QStringLiteral("abc"));

  LiveDesktop live;
  QString loginBoxAnswer;
  live.whileInput = [&](QInputDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>();
    if (edit) {
      const std::size_t since = mark();
      edit->setFocus();
      typeInto(*edit, QStringLiteral("abc"));
      const QString loginPath = BusListener::pathOf(edit);
      if (focusOn(loginPath, 0) >= 0 || g_reader->waitFor([&](const BusEvent& e) { return e.path == loginPath; }, since) >= 0)
        loginBoxAnswer = ask(loginPath, "Text", "GetTextAtOffset", {3, 1u}).value(0).toString();
    }
    dialog.reject();
  };
  trigger(*home, "mnuExitStudentLogin");  // cancelled: the administrator stays
  live.verifyDone();
  EXPECT_EQ(loginBoxAnswer, QStringLiteral("abc"));
}

// The administrator's password typed at the teacher login, the Teacher
// Corner's boxes showing passwords as it moves between rows and opens and
// closes, the password prompt and the wizard's prompt: no event the program
// sends, and nothing a screen reader reads from a password box, carries a
// character of a password. (The wizard's last page shows the password in
// clear, and only its boxes say it.)
TEST_F(OnTheBus, NoPasswordGoesOut) {
  const QStringList passwords = {kAdminPassword, QStringLiteral("Pellwin")};
  const Sending sending;
  const std::size_t from = mark();
  std::set<QString> passwordPaths;
  std::set<QString> shownInClear;  // the wizard's last page

  // The teacher login.
  trigger(*home, "mnuTeacherCorner");
  auto& login = forms::get<frmLogin>();
  ASSERT_TRUE(becomesActive(login));
  passwordPaths.insert(BusListener::pathOf(&login.txtPassword));
  login.txtPassword.setFocus();
  typeInto(login.txtPassword, kAdminPassword);
  QTest::mouseClick(&login.cmdOK, Qt::LeftButton);
  ASSERT_TRUE(forms::isLoaded<frmTeacherCorner>());

  // The Teacher Corner: its rows, a password typed, closed and opened again.
  auto& tc = forms::get<frmTeacherCorner>();
  ASSERT_TRUE(becomesActive(tc));
  for (int i : {3, 4}) passwordPaths.insert(BusListener::pathOf(&tc.txtFields(i)));
  for (int move : {2, 2, 3, 0}) QTest::mouseClick(&tc.cmdDataFields(move), Qt::LeftButton);
  tc.txtFields(3).setFocus();
  typeInto(tc.txtFields(3), QStringLiteral("x"));
  QTest::mouseClick(&tc.cmdCancel, Qt::LeftButton);
  for (int i : {3, 4}) EXPECT_EQ(textOf(BusListener::pathOf(&tc.txtFields(i))), QString(tc.txtFields(i).Text().size(), QLatin1Char('*')));
  QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);
  ASSERT_TRUE(becomesActive(*home));
  trigger(*home, "mnuTeacherCorner");
  auto& again = forms::get<frmLogin>();
  ASSERT_TRUE(becomesActive(again));
  passwordPaths.insert(BusListener::pathOf(&again.txtPassword));
  again.txtPassword.setFocus();
  typeInto(again.txtPassword, kAdminPassword);
  QTest::mouseClick(&again.cmdOK, Qt::LeftButton);
  ASSERT_TRUE(becomesActive(forms::get<frmTeacherCorner>()));
  QTest::mouseClick(&forms::get<frmTeacherCorner>().cmdExit, Qt::LeftButton);
  ASSERT_TRUE(becomesActive(*home));

  // The password prompt of the Test button, then the wizard's prompt and its pages.
  LiveDesktop live;
  auto typePassword = [&](Form& f) {
    auto* box = f.findChild<TextBox*>(QStringLiteral("txtFields"));
    ASSERT_TRUE(box);
    passwordPaths.insert(BusListener::pathOf(box));
    box->setFocus();
    typeInto(*box, kAdminPassword);
    QTest::mouseClick(f.findChild<CommandButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  };
  live.whileModal[QStringLiteral("frmInput")] = typePassword;
  live.whileModal[QStringLiteral("frmEnglishTest")] = [](Form& f) {
    QTest::mouseClick(&static_cast<frmEnglishTest&>(f).cmdCancel, Qt::LeftButton);
  };
  AdminVerified = false;
  QTest::mouseClick(&static_cast<frmEnglishRulerLevel4*>(home)->cmdAnswer, Qt::LeftButton);
  auto& page2 = wizardWithNames(live, typePassword);
  ASSERT_FALSE(HasFatalFailure());
  QTest::mouseClick(&page2.cmdNext, Qt::LeftButton);
  auto& page3 = forms::get<frmStudentSetupWizard3>();
  ASSERT_TRUE(becomesActive(page3));
  QTest::mouseClick(&page3.cmdNext, Qt::LeftButton);
  auto& page4 = forms::get<frmStudentSetupWizard4>();
  ASSERT_TRUE(becomesActive(page4));
  for (TextBox* b : {&page4.txtPassword, &page4.txtConfirmPassword}) shownInClear.insert(BusListener::pathOf(b));
  QTest::mouseClick(&page4.cmdCancel, Qt::LeftButton);
  ASSERT_TRUE(becomesActive(*home));
  live.verifyDone();

  // What the program sent.
  static const QRegularExpression onlyStars(QStringLiteral("^\\**$"));
  int fromPasswordBoxes = 0;
  for (const Sent& s : sending.sent) {
    if (s.passwordBox) {
      ++fromPasswordBoxes;
      EXPECT_TRUE(onlyStars.match(s.text).hasMatch()) << "a password box sent \"" << s.text.toStdString() << '"';
    }
    if (s.window == QLatin1String("frmStudentSetupWizard4")) continue;
    for (const QString& p : passwords) EXPECT_FALSE(s.text.contains(p)) << "an event carried the password " << p.toStdString();
  }
  EXPECT_GT(fromPasswordBoxes, 10) << "the password boxes sent nothing: the test saw no typing";
  // What the bus carried.
  // Every event the program sent is in once a request sent after them is
  // answered: the bus keeps one sender's messages in order.
  (void)roleOf(QStringLiteral("/org/a11y/atspi/accessible/root"));
  int textChanges = 0;
  for (std::size_t i = from; i < g_reader->events().size(); ++i) {
    const BusEvent& e = g_reader->events()[i];
    if (passwordPaths.count(e.path) && e.kind == QLatin1String("Object:TextChanged")) {
      ++textChanges;
      EXPECT_TRUE(onlyStars.match(e.text).hasMatch()) << "the bus carried \"" << e.text.toStdString() << '"';
    }
    if (shownInClear.count(e.path)) continue;
    for (const QString& p : passwords) EXPECT_FALSE(e.text.contains(p)) << "the bus carried the password " << p.toStdString();
  }
  EXPECT_GT(textChanges, 10) << said(g_reader->events(), from);
}

// A window opened is announced as a window: the modal password prompt of the
// wizard as a dialog ("Tavorin - Auto Update"), then its box, after the
// window's activation; its texts are labels; the home window is a frame.
TEST_F(OnTheBus, AWindowReadsAsAWindowAndItsBoxIsAnnouncedAfterIt) {
  EXPECT_EQ(roleOf(BusListener::pathOf(home)), QStringLiteral("frame"));
  LiveDesktop live;
  int activated = -1, focused = -1;
  QString role, name, labelRole;
  live.whileModal[QStringLiteral("frmInputWizard")] = [&](Form& f) {
    auto& prompt = static_cast<frmInputWizard&>(f);
    const QString path = BusListener::pathOf(&prompt);
    activated = g_reader->waitFor(
        [&](const BusEvent& e) { return e.kind == QLatin1String("Window:Activate") && e.path == path; }, 0);
    focused = focusOn(BusListener::pathOf(&prompt.txtFields), activated < 0 ? 0 : activated);
    role = roleOf(path);
    name = nameOf(path);
    labelRole = roleOf(BusListener::pathOf(&prompt.Label1));
    QTest::mouseClick(&prompt.cmdCancel, Qt::LeftButton);
  };
  trigger(*home, "mnuFileAddStudentWizard");
  live.verifyDone();
  EXPECT_GE(activated, 0) << "the prompt's activation never reached the bus";
  EXPECT_GT(focused, activated) << "its box was not announced after the window: " << said(g_reader->events(), 0);
  EXPECT_EQ(role, QStringLiteral("dialog"));
  EXPECT_EQ(name, QStringLiteral(" Tavorin - Auto Update"));
  EXPECT_EQ(labelRole, QStringLiteral("label"));
}

// Tab into a box with text: the box's focus goes out before its selection;
// an arrow key that changes a closed drop-down list says the new value.
TEST_F(OnTheBus, TheFocusComesFirstAndAListSaysItsNewValue) {
  auto& tc = static_cast<frmTeacherCorner&>(showWithKeyboard(QStringLiteral("frmTeacherCorner")));
  TextBox& first = tc.txtFields(0);
  TextBox& second = tc.txtFields(1);
  ASSERT_FALSE(second.Text().isEmpty()) << "the administrator's row has a last name";
  first.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &first; }, kPatience));
  std::size_t from = mark();
  ASSERT_TRUE(xtest::pressKey({.step = "Tab from First Name", .at = &first, .key = Qt::Key_Tab,
                                .effect = [&] { return QApplication::focusWidget() == &second; }}));
  const QString path = BusListener::pathOf(&second);
  const int focus = focusOn(path, from);
  const int selection = g_reader->waitFor(
      [&](const BusEvent& e) { return e.kind == QLatin1String("Object:TextSelectionChanged") && e.path == path; }, from);
  ASSERT_GE(focus, 0);
  ASSERT_GE(selection, 0);
  EXPECT_LT(focus, selection) << said(g_reader->events(), from);
  QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);

  auto& reports = static_cast<frmReports&>(showWithKeyboard(QStringLiteral("frmReports")));
  ASSERT_TRUE(xtest::hasKeyboard(reports));
  reports.cboRulerType.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &reports.cboRulerType; }, kPatience));
  EXPECT_EQ(nameOf(BusListener::pathOf(&reports.cboRulerType)), QStringLiteral("Ruler Type"));
  from = mark();
  const int chosen = reports.cboRulerType.ListIndex();
  ASSERT_LT(chosen + 1, reports.cboRulerType.ListCount());
  QTest::keyClick(&reports.cboRulerType, Qt::Key_Down);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.cboRulerType.ListIndex() == chosen + 1; }, kPatience));
  EXPECT_TRUE(heard(reports.cboRulerType.Text(), from)) << said(g_reader->events(), from);
  QTest::mouseClick(&reports.cmdExit, Qt::LeftButton);
}

// A student at the home window: the target is said when it is drawn, and
// whether the answer was right; the question and End, shown when the run
// starts, are visible again to the screen reader.
TEST_F(OnTheBus, APracticeRunIsHeard) {
  CurrentLogin = QStringLiteral("ann");
  auto& w = *static_cast<frmEnglishRulerLevel4*>(home);
  LiveDesktop live;
  live.whileModal[QStringLiteral("frmEnglishTest")] = [](Form& f) {
    QTest::mouseClick(&static_cast<frmEnglishTest&>(f).cmdOK, Qt::LeftButton);
  };
  for (int run = 0; run < 2; ++run) {  // the second run shows the hidden controls again
    SCOPED_TRACE(run);
    const std::size_t from = mark();
    QTest::mouseClick(&w.cmdAnswer, Qt::LeftButton);
    ASSERT_TRUE(becomesActive(w));
    clock.advance(1);
    ASSERT_FALSE(w.lblMeasurement.Caption().isEmpty());
    EXPECT_TRUE(heard(w.lblMeasurement.Caption(), from)) << said(g_reader->events(), from);
    // Visible again, and said before it is said to show, so a screen reader
    // that remembers states reads the control when it hears it show.
    for (QWidget* shown : std::initializer_list<QWidget*>{&w.lblMeasurement, &w.cmdEnd}) {
      const QString path = BusListener::pathOf(shown);
      auto state = [&](const char* which) {
        return g_reader->waitFor(
            [&](const BusEvent& e) { return e.path == path && e.detail == QLatin1String(which) && e.detail1 == 1; }, from);
      };
      const int visible = state("visible"), showing = state("showing");
      EXPECT_GE(visible, 0) << shown->objectName().toStdString() << " was not made visible";
      EXPECT_LT(visible, showing) << shown->objectName().toStdString();
    }
    const std::size_t checked = mark();
    QTest::mouseClick(&w.cmdCheckMeasurement, Qt::LeftButton);  // the marker never moved: wrong
    EXPECT_TRUE(heard(QStringLiteral("That is Incorrect, Try Again!"), checked)) << said(g_reader->events(), checked);
    QTest::mouseClick(&w.cmdEnd, Qt::LeftButton);
  }
  live.verifyDone();
}

// The report turned by PageDown says its new page. While another computer
// holds the file, a page turned to waits for its rows: the reader is
// answered meanwhile, with the page as it is painted (no rows); once the
// file is free the next page reads with its rows.
TEST_F(OnTheBus, TheReportSaysTheTurnedPage) {
  class ManyRows : public report::RowSource {
   public:
    int rowCount() const override { return 120; }
    int column(const QString&) const override { return 0; }
    QString text(int row, int) const override { return QString::number(row); }
    report::RowsRead fetch(int, int) const override { return busy ? report::RowsRead::Busy : report::RowsRead::Read; }
    bool busy = false;
  };
  auto& r = static_cast<StudentReport&>(*forms::get(QStringLiteral("StudentReport")));
  auto rows = std::make_shared<ManyRows>();
  r.report.setRows(rows);
  r.Refresh();
  showWithKeyboard(QStringLiteral("StudentReport"));
  ASSERT_TRUE(xtest::hasKeyboard(r));
  const std::size_t from = mark();
  ASSERT_TRUE(xtest::pressKey({.step = "PageDown", .at = &r, .key = Qt::Key_PageDown,
                                .effect = [&] { return r.viewer.page() == 1; }}));
  EXPECT_TRUE(heard(r.viewer.pageText(), from)) << said(g_reader->events(), from);
  // The page area reads as the page now shown.
  EXPECT_EQ(textOf(BusListener::pathOf(r.viewer.findChild<QAbstractScrollArea*>())), report::pageReading(r.report, 1));
  EXPECT_TRUE(report::pageReading(r.report, 1).contains(QStringLiteral("\nCorrect: 20\tWrong: 20\t")));

  rows->busy = true;
  ASSERT_TRUE(xtest::pressKey({.step = "PageDown on a busy database", .at = &r, .key = Qt::Key_PageDown,
                                .effect = [&] { return r.viewer.page() == 2 && r.viewer.waitingForRows(); }}));
  const QString waiting = textOf(BusListener::pathOf(r.viewer.findChild<QAbstractScrollArea*>()));
  EXPECT_EQ(waiting, report::pageReading(r.viewer.pageTexts())) << "the page as painted";
  EXPECT_FALSE(waiting.contains(QStringLiteral("Correct: "))) << waiting.toStdString();
  rows->busy = false;
  ASSERT_TRUE(xtest::pressKey({.step = "PageDown once it is free", .at = &r, .key = Qt::Key_PageDown,
                                .effect = [&] { return r.viewer.page() == 3 && !r.viewer.waitingForRows(); }}));
  EXPECT_EQ(textOf(BusListener::pathOf(r.viewer.findChild<QAbstractScrollArea*>())), report::pageReading(r.report, 3));
  EXPECT_FALSE(r.viewer.unreadNotice.isVisible());
}

// The student list with a screen reader listening: the reader reads the grid,
// the teacher clicks a student and leaves the list by Exit, and the window
// system hands the Teacher Corner the keyboard as soon as the list goes. The
// Teacher Corner comes back on that student's row with the whole account
// table behind it and the row's own boxes open (a student's time limit is
// closed), time after time, and nothing fails on the way.
TEST_F(OnTheBus, TheStudentListHandsBackTheChosenRowWhileAReaderListens) {
  auto& tc = openTeacherCorner();
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(tc.txtFields(5).isEnabled()) << "the administrator's row comes first";

  LiveDesktop live;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    const QString student = round % 2 ? QStringLiteral("ben") : QStringLiteral("ann");
    const int row = round % 2 ? 2 : 1;
    live.whileModal[QStringLiteral("frmStudentBody")] = [&](Form& f) {
      auto& list = static_cast<frmStudentBody&>(f);
      DataGrid& grid = list.DataGrid1;
      const QString table = BusListener::pathOf(&grid);
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) (void)ask(table, "Table", "GetAccessibleAt", {r, c});
      if (round == 0) {
        // Focus on the grid lands on the cell it stands on: the reader hears
        // that cell after the table.
        const QModelIndex current = grid.currentIndex();
        ASSERT_TRUE(current.isValid());
        QAccessibleInterface* cell =
            QAccessible::queryAccessibleInterface(&grid)->tableInterface()->cellAt(current.row(), current.column());
        ASSERT_TRUE(cell);
        list.cmdExit.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &list.cmdExit; }, kPatience));
        const std::size_t from = mark();
        grid.setFocus(Qt::TabFocusReason);
        const int onTable = focusOn(table, from);
        const int onCell = focusOn(BusListener::pathOf(cell), from);
        EXPECT_GE(onTable, 0) << said(g_reader->events(), from);
        EXPECT_GT(onCell, onTable) << said(g_reader->events(), from);
      }
      const QRect cell = grid.visualRect(grid.model()->index(row, 0));
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
      EXPECT_EQ(list.Selected(), student);
      QObject::connect(&list, &Form::closedOrHidden, &tc, [&tc] {
        QEvent activated(QEvent::WindowActivate);
        QApplication::sendEvent(&tc, &activated);
      });
      QTest::mouseClick(&list.cmdExit, Qt::LeftButton);
    };
    QTest::mouseClick(&tc.cmdStudentList, Qt::LeftButton);
    ASSERT_TRUE(becomesActive(tc));
    EXPECT_EQ(TeacherCornerRecordset->FieldCount(), 53);
    EXPECT_EQ(tc.txtFields(2).Text(), student);
    EXPECT_EQ(CurrentLogin, student);
    EXPECT_TRUE(tc.txtFields(2).isEnabled());
    for (int box : {3, 4, 5}) EXPECT_FALSE(tc.txtFields(box).isEnabled()) << "box " << box;
  }
  live.verifyDone();  // no message on the way
  QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);
}

// A drop-down list reads its chosen item as its text, its name still its
// label, and tells the new item when it changes: under the person's keys,
// from the program, and in the report viewer's zoom list.
TEST_F(OnTheBus, AListReadsAndTellsItsChosenItem) {
  auto& reports = static_cast<frmReports&>(showWithKeyboard(QStringLiteral("frmReports")));
  auto& report = static_cast<StudentReport&>(*forms::get(QStringLiteral("StudentReport")));
  const struct {
    QComboBox* list;
    const char* name;
    bool byKeys;
  } lists[] = {{&reports.cboRulerType, "Ruler Type", true},
               {&reports.cboTestNumber, "Test Number", false},
               {&report.viewer.zoomBox, "Zoom", false}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.name);
    const QString path = BusListener::pathOf(l.list);
    EXPECT_EQ(nameOf(path), QString::fromLatin1(l.name));
    EXPECT_EQ(textOf(path), l.list->currentText());
    const int next = (l.list->currentIndex() + 1) % l.list->count();
    const QString before = l.list->currentText(), after = l.list->itemText(next);
    ASSERT_NE(before, after);
    const std::size_t from = mark();
    if (l.byKeys) {
      l.list->setFocus();
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == l.list; }, kPatience));
      QTest::keyClick(l.list, Qt::Key_Down);
    } else {
      l.list->setCurrentIndex(next);
    }
    auto changed = [&](const char* how, const QString& text) {
      return g_reader->waitFor(
          [&](const BusEvent& e) {
            return e.path == path && e.kind == QLatin1String("Object:TextChanged") && e.detail == QLatin1String(how) &&
                   e.text == text;
          },
          from);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.list->currentIndex() == next; }, kPatience));
    const int removed = changed("delete", before), inserted = changed("insert", after);
    EXPECT_GE(removed, 0) << said(g_reader->events(), from);
    EXPECT_GT(inserted, removed) << said(g_reader->events(), from);
    EXPECT_EQ(textOf(path), after);
    EXPECT_EQ(nameOf(path), QString::fromLatin1(l.name));
  }
  QTest::mouseClick(&reports.cmdExit, Qt::LeftButton);
}

// What the Teacher Corner's boxes tell while a screen reader listens: a ">",
// a Find (found and not) and Exit from the student list each send every box's
// new text once (a box whose text stays sends nothing), and the announcement
// of where the record now stands comes after them.
class TeacherCornerOnTheBus : public OnTheBus {
 protected:
  void SetUp() override {
    OnTheBus::SetUp();
    if (HasFatalFailure()) return;
    // Every box but the password boxes differs from one row to the next.
    db().Execute(QStringLiteral("Update TeacherCorner Set First_Name = 'Ann', Last_Name = 'Bell', Test_Number = '5' "
                                "Where System_Login = 'ann'"));
    db().Execute(QStringLiteral("Update TeacherCorner Set First_Name = 'Bob', Last_Name = 'Ray' "
                                "Where System_Login = 'ben'"));
  }
  // Runs `act`, which ends on the record `said` announces: each box that
  // changed its text tells it with at most one removal and one insertion,
  // a box that kept it tells nothing, and all of it before the announcement.
  void expectEachChangeOnce(frmTeacherCorner& tc, const char* step, const std::function<void()>& act,
                            const QString& said) {
    SCOPED_TRACE(step);
    QStringList before;
    for (int i = 0; i <= 5; ++i) before << tc.txtFields(i).Text();
    const std::size_t from = settledMark();
    act();
    const int announcement = announced(said, from);
    ASSERT_GE(announcement, 0) << "not announced: " << said.toStdString() << '\n' << said_(from);
    (void)roleOf(QStringLiteral("/org/a11y/atspi/accessible/root"));  // every event sent so far is in
    int textEvents = 0;
    for (int i = 0; i <= 5; ++i) {
      const QString path = BusListener::pathOf(&tc.txtFields(i));
      int removed = 0, inserted = 0;
      for (std::size_t k = from; k < g_reader->events().size(); ++k) {
        const BusEvent& e = g_reader->events()[k];
        if (e.path != path || e.kind != QLatin1String("Object:TextChanged")) continue;
        ++textEvents;
        (e.detail.startsWith(QLatin1String("delete")) ? removed : inserted)++;
        EXPECT_LT(static_cast<int>(k), announcement) << "box " << i << " told its text after the announcement";
      }
      const bool changed = before[i] != tc.txtFields(i).Text();
      EXPECT_LE(removed, changed ? 1 : 0) << "box " << i << '\n' << said_(from);
      EXPECT_LE(inserted, changed ? 1 : 0) << "box " << i << '\n' << said_(from);
      if (changed) {
        EXPECT_GT(removed + inserted, 0) << "box " << i << " changed silently";
      }
    }
    std::cout << step << ": " << textEvents << " text events of the boxes before \"" << said.toStdString() << "\"\n";
  }
  static std::string said_(std::size_t from) { return said(g_reader->events(), from); }
  // The mark once every event sent so far is in, what waits for the program
  // to be idle too.
  static std::size_t settledMark() {
    QCoreApplication::processEvents();
    (void)roleOf(QStringLiteral("/org/a11y/atspi/accessible/root"));
    return mark();
  }
};

TEST_F(TeacherCornerOnTheBus, AMoveAFindAndTheListTellEachBoxOnceAndThenTheRecord) {
  auto& tc = openTeacherCorner();
  ASSERT_EQ(tc.txtFields(2).Text(), QStringLiteral("administrator"));
  expectEachChangeOnce(tc, ">", [&] { QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton); },
                       QStringLiteral("Record: 2 of 3, Ann Bell"));

  LiveDesktop live;
  live.whileInput = [](QInputDialog& d) {
    d.setTextValue(QStringLiteral("ben"));
    d.accept();
  };
  expectEachChangeOnce(tc, "Find, found", [&] { QTest::mouseClick(&tc.cmdFind, Qt::LeftButton); },
                       QStringLiteral("Record: 3 of 3, Bob Ray"));
  live.whileInput = [](QInputDialog& d) {
    d.setTextValue(QStringLiteral("nobody"));
    d.accept();
  };
  live.expectMessage(desktop::Answer::OK, QStringLiteral("No records were found"));
  expectEachChangeOnce(tc, "Find, not found", [&] { QTest::mouseClick(&tc.cmdFind, Qt::LeftButton); },
                       QStringLiteral("Record: 1 of 3, Tess Teacher"));
  live.verifyDone();

  live.whileModal[QStringLiteral("frmStudentBody")] = [&](Form& f) {
    frmStudentBody::Choose(QStringLiteral("ann"));
    QTest::mouseClick(&static_cast<frmStudentBody&>(f).cmdExit, Qt::LeftButton);
  };
  expectEachChangeOnce(tc, "Exit from the student list",
                       [&] {
                         QTest::mouseClick(&tc.cmdStudentList, Qt::LeftButton);
                         ASSERT_TRUE(becomesActive(tc));
                       },
                       QStringLiteral("Record: 2 of 3, Ann Bell"));
  live.verifyDone();
  QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);
}

// Wherever the program gives a box the keyboard, the box's focus reaches the
// screen reader before anything that moves its caret (its caret, its
// selection, a change of its text): the reader says the box, its label and
// its text, and does not take the box as known from its caret first.
class FocusFirstOnTheBus : public TeacherCornerOnTheBus {
 protected:
  // Since `from`: `box` was focused, and no caret, selection or text event of
  // it came before its focus.
  static void expectFocusFirst(QWidget& box, std::size_t from) {
    const QString path = BusListener::pathOf(&box);
    ASSERT_GE(focusOn(path, from), 0) << "no focus on " << box.objectName().toStdString() << '\n' << said_(from);
    (void)roleOf(QStringLiteral("/org/a11y/atspi/accessible/root"));  // every event sent so far is in
    int focused = -1;
    for (std::size_t k = from; k < g_reader->events().size(); ++k) {
      const BusEvent& e = g_reader->events()[k];
      if (e.path != path) continue;
      const bool focus = e.kind == QLatin1String("Focus:Focus") ||
                         (e.kind == QLatin1String("Object:StateChanged") && e.detail == QLatin1String("focused") &&
                          e.detail1 == 1);
      if (focus && focused < 0) focused = static_cast<int>(k);
      const bool caret = e.kind == QLatin1String("Object:TextCaretMoved") ||
                         e.kind == QLatin1String("Object:TextSelectionChanged") ||
                         e.kind == QLatin1String("Object:TextChanged");
      if (caret) {
        EXPECT_GE(focused, 0) << "the box's " << e.kind.toStdString() << " came before its focus\n" << said_(from);
      }
    }
  }
};

TEST_F(FocusFirstOnTheBus, AMoveOntoARowWithoutNamesFocusesFirstName) {
  db().Execute(QStringLiteral("Update TeacherCorner Set First_Name = Null, Last_Name = Null Where ID = 1"));
  auto& tc = openTeacherCorner();
  QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton);  // to Ann
  ASSERT_EQ(tc.txtFields(0).Text(), QStringLiteral("Ann"));
  const std::size_t from = settledMark();
  QTest::mouseClick(&tc.cmdDataFields(0), Qt::LeftButton);  // back to the administrator's row
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &tc.txtFields(0); }, kPatience));
  expectFocusFirst(tc.txtFields(0), from);
  EXPECT_GE(announced(QStringLiteral("Record: 1 of 3"), from), 0) << said_(from);
  QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);
}

// Update trims the blanks off the time limit before it refuses it: the box's
// text changes, then the box is given the keyboard, and its focus still goes
// out before its text change.
TEST_F(FocusFirstOnTheBus, ARefusedUpdateFocusesTheBoxToMend) {
  auto& tc = openTeacherCorner();
  ASSERT_TRUE(tc.txtFields(5).isEnabled()) << "the administrator's row comes first";
  tc.txtFields(5).setText(QStringLiteral(" soon "));  // no time limit, with blanks to trim
  LiveDesktop live;
  live.expectMessage(desktop::Answer::OK, QStringLiteral("the time limit must be a whole number"));
  const std::size_t from = settledMark();
  QTest::mouseClick(&tc.cmdUpdate, Qt::LeftButton);
  live.verifyDone();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &tc.txtFields(5); }, kPatience));
  EXPECT_EQ(tc.txtFields(5).Text(), QStringLiteral("soon"));
  expectFocusFirst(tc.txtFields(5), from);
  QTest::mouseClick(&tc.cmdCancel, Qt::LeftButton);
  QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);
}

TEST_F(FocusFirstOnTheBus, AfterAMessageAndOnTheWizardsPages) {
  // A wrong password at the teacher login: after the message, the password box again.
  trigger(*home, "mnuTeacherCorner");
  auto& login = forms::get<frmLogin>();
  ASSERT_TRUE(becomesActive(login));
  login.txtPassword.setFocus();
  typeInto(login.txtPassword, QStringLiteral("wrong"));
  LiveDesktop live;
  live.expectMessage(desktop::Answer::OK, QStringLiteral("Invalid Password"));
  std::size_t from = settledMark();
  QTest::mouseClick(&login.cmdOK, Qt::LeftButton);
  live.verifyDone();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &login.txtPassword; }, kPatience));
  expectFocusFirst(login.txtPassword, from);
  QTest::mouseClick(&login.cmdCancel, Qt::LeftButton);
  ASSERT_TRUE(becomesActive(*home));

  // The wizard's pages: each gives its first box the keyboard as it shows.
  live.whileModal[QStringLiteral("frmInputWizard")] = [&](Form& f) {
    auto* box = f.findChild<TextBox*>(QStringLiteral("txtFields"));
    ASSERT_TRUE(box);
    box->setFocus();
    typeInto(*box, kAdminPassword);
    QTest::mouseClick(f.findChild<CommandButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  };
  // Next pressed on a page: the page it shows gives its box the keyboard.
  const auto nextGivesKeyboard = [](CommandButton& next, auto page, auto box) {
    const std::size_t since = settledMark();
    QTest::mouseClick(&next, Qt::LeftButton);
    ASSERT_TRUE(becomesActive(*page()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box(); }, kPatience));
    expectFocusFirst(*box(), since);
  };
  trigger(*home, "mnuFileAddStudentWizard");
  auto& page1 = forms::get<frmStudentSetupWizard1>();
  ASSERT_TRUE(becomesActive(page1));
  const auto page2 = [] { return &forms::get<frmStudentSetupWizard2>(); };
  nextGivesKeyboard(page1.cmdNext, page2, [&] { return &page2()->txtFields[0]; });
  ASSERT_FALSE(HasFatalFailure());
  typeInto(page2()->txtFields[0], QStringLiteral("Cy"));
  page2()->txtFields[1].setFocus();
  typeInto(page2()->txtFields[1], QStringLiteral("Dee"));
  QTest::mouseClick(&page2()->cmdNext, Qt::LeftButton);
  auto& page3 = forms::get<frmStudentSetupWizard3>();
  ASSERT_TRUE(becomesActive(page3));
  const auto page4 = [] { return &forms::get<frmStudentSetupWizard4>(); };
  nextGivesKeyboard(page3.cmdNext, page4, [&] { return &page4()->txtPassword; });
  ASSERT_FALSE(HasFatalFailure());
  QTest::mouseClick(&page4()->cmdCancel, Qt::LeftButton);
  ASSERT_TRUE(becomesActive(*home));
  live.verifyDone();
}

namespace {

// Rows whose every column reads the row's number.
class NumberedRows : public report::RowSource {
 public:
  explicit NumberedRows(int n) : n_(n) {}
  int rowCount() const override { return n_; }
  int column(const QString&) const override { return 0; }
  QString text(int row, int) const override { return QString::number(row); }

 private:
  int n_;
};

StudentReport& reportOf(int rows) {
  auto& r = static_cast<StudentReport&>(*forms::get(QStringLiteral("StudentReport")));
  r.report.setRows(std::make_shared<NumberedRows>(rows));
  r.Refresh();
  return r;
}

QRect extentsOf(const QVariantList& reply) {
  return QRect(reply.value(0).toInt(), reply.value(1).toInt(), reply.value(2).toInt(), reply.value(3).toInt());
}

// A tool's edit the program refused: it answered false, or with an error
// (the box offered no editing), and did answer.
bool refused(const QString& path, const char* method, const QVariantList& args) {
  bool answered = false;
  const QVariantList reply = g_reader->call(path, QStringLiteral("org.a11y.atspi.EditableText"),
                                            QString::fromLatin1(method), args, &answered);
  return answered ? !reply.value(0).toBool() : !reply.isEmpty();
}

// Every object of the program's windows that reports the focus on the bus,
// as "role name", walking from the application down as a screen reader's
// review does (into what is not showing only down a drop-down list, to its
// hidden items). A table whose focused cell is listed is left out: the cell
// is where its focus is.
QStringList focusedOnTheBus() {
  constexpr uint kFocused = 12, kShowing = 25;  // AT-SPI's state numbers
  QStringList found;
  std::set<QString> tablesOfFocusedCells;
  std::function<void(const QString&, const QString&, int)> walk = [&](const QString& path, const QString& parent,
                                                                     int depth) {
    const QVariantList state = ask(path, "Accessible", "GetState", {}, true);
    QList<uint> bits;
    if (!state.isEmpty()) state.value(0).value<QDBusArgument>() >> bits;
    if (bits.size() == 2 && (bits[0] & (1u << kFocused))) {
      const QString role = roleOf(path, true);
      found << role + QLatin1Char(' ') + nameOf(path);
      if (role == QLatin1String("table cell")) tablesOfFocusedCells.insert(parent);
    }
    if (depth > 30) return;
    if (depth > 1 && bits.size() == 2 && !(bits[0] & (1u << kShowing))) {
      const QString role = roleOf(path, true);
      if (role != QLatin1String("combo box") && role != QLatin1String("list")) return;
    }
    const QVariantList children = ask(path, "Accessible", "GetChildren", {}, true);
    if (children.isEmpty()) return;
    const QDBusArgument list = children.value(0).value<QDBusArgument>();
    std::vector<QString> paths;
    list.beginArray();
    while (!list.atEnd()) {
      QString service;
      QDBusObjectPath child;
      list.beginStructure();
      list >> service >> child;
      list.endStructure();
      paths.push_back(child.path());
    }
    list.endArray();
    for (const QString& child : paths) walk(child, path, depth + 1);
  };
  walk(QStringLiteral("/org/a11y/atspi/accessible/root"), QString(), 0);
  for (const QString& table : tablesOfFocusedCells) found.removeAll(QStringLiteral("table ") + nameOf(table));
  return found;
}

}  // namespace

// The report's page as a screen reader steps through it: Down and Up pressed
// on the page area move its caret a row at a time, each move told; the line
// at the caret reads the row as Say All reads it; its characters' extents
// lie on the page shown, lower for each row further down, and the offset at
// a point there is the caret's; the zoom list's text stands where it shows.
TEST_F(OnTheBus, AReportPageIsSteppedThroughRowByRow) {
  StudentReport& r = reportOf(120);
  showWithKeyboard(QStringLiteral("StudentReport"));
  ASSERT_TRUE(xtest::hasKeyboard(r));
  auto* area = r.viewer.findChild<QAbstractScrollArea*>();
  r.viewer.focusPageArea();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == area; }, kPatience));
  const QString path = BusListener::pathOf(area);
  const QStringList lines = report::pageReading(r.report, 0).split(QLatin1Char('\n'));
  const QRect shown(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(area)->textInterface();
  int line = 0;
  int lastTop = -1;
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
    const bool down = key == Qt::Key_Down;
    SCOPED_TRACE(testing::Message() << (down ? "Down" : "Up") << " to line " << line + (down ? 1 : -1));
    const int before = text->cursorPosition();
    const std::size_t from = mark();
    ASSERT_TRUE(xtest::pressKey({.step = down ? "Down" : "Up", .at = area, .key = key,
                                  .effect = [&] { return text->cursorPosition() != before; }}));
    line += down ? 1 : -1;
    const int moved = g_reader->waitFor(
        [&](const BusEvent& e) { return e.kind == QLatin1String("Object:TextCaretMoved") && e.path == path; }, from);
    ASSERT_GE(moved, 0) << said(g_reader->events(), from);
    bool answered = false;
    const int caret = g_reader
                          ->call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                 {QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("CaretOffset")}, &answered)
                          .value(0)
                          .value<QDBusVariant>()
                          .variant()
                          .toInt();
    EXPECT_EQ(g_reader->events()[static_cast<std::size_t>(moved)].detail1, caret);
    const QVariantList atCaret = ask(path, "Text", "GetTextAtOffset", {caret, 5u});  // the line from its start
    EXPECT_EQ(atCaret.value(0).toString(), lines.value(line) + QLatin1Char('\n'));
    EXPECT_EQ(atCaret.value(1).toInt(), caret) << "the caret at the row's start";
    const QRect extents = extentsOf(ask(path, "Text", "GetCharacterExtents", {caret, 0u}));
    EXPECT_FALSE(extents.isEmpty());
    EXPECT_TRUE(shown.intersects(extents));
    if (down) {
      EXPECT_GT(extents.top(), lastTop);
    }
    lastTop = extents.top();
    EXPECT_EQ(ask(path, "Text", "GetOffsetAtPoint", {extents.center().x(), extents.center().y(), 0u}).value(0).toInt(),
              caret);
  }
  // On to the first row: read with its columns' headings, as Say All reads it.
  const int firstRow = static_cast<int>(
      std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(QLatin1String("Correct: ")); }) -
      lines.begin());
  ASSERT_GT(firstRow, line) << lines.join(QLatin1Char('|')).toStdString();
  for (; line < firstRow; ++line) {
    const int before = text->cursorPosition();
    ASSERT_TRUE(xtest::pressKey({.step = "Down to the first row", .at = area, .key = Qt::Key_Down,
                                  .effect = [&] { return text->cursorPosition() != before; }}));
  }
  EXPECT_EQ(ask(path, "Text", "GetTextAtOffset", {text->cursorPosition(), 5u}).value(0).toString(),
            lines.value(firstRow) + QLatin1Char('\n'));

  const QString zoom = BusListener::pathOf(&r.viewer.zoomBox);
  const QRect list(r.viewer.zoomBox.mapToGlobal(QPoint(0, 0)), r.viewer.zoomBox.size());
  const QRect first = extentsOf(ask(zoom, "Text", "GetCharacterExtents", {0, 0u}));
  EXPECT_TRUE(list.contains(first)) << first.x() << ',' << first.y() << ' ' << first.width() << 'x' << first.height();
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(ask(zoom, "Text", "GetOffsetAtPoint", {first.center().x(), first.center().y(), 0u}).value(0).toInt(), 0);
  r.Hide();
}

// A tool's edit of a box a person could not type into changes nothing and
// fails on the bus: the report's page box on a one-page report (disabled),
// a Teacher Corner box under the modal student list (blocked); the same
// edit of the box once it is open to typing succeeds.
TEST_F(OnTheBus, AnEditOfABoxOutOfReachFails) {
  StudentReport& r = reportOf(1);
  showWithKeyboard(QStringLiteral("StudentReport"));
  ASSERT_FALSE(r.viewer.pageBox.isEnabled());
  const QString pageBox = BusListener::pathOf(&r.viewer.pageBox);
  EXPECT_TRUE(refused(pageBox, "SetTextContents", {QStringLiteral("7")}));
  EXPECT_TRUE(refused(pageBox, "InsertText", {0, QStringLiteral("7"), 1}));
  EXPECT_TRUE(refused(pageBox, "DeleteText", {0, 1}));
  EXPECT_EQ(r.viewer.pageBox.text(), QStringLiteral("1"));
  r.Hide();

  auto& tc = static_cast<frmTeacherCorner&>(showWithKeyboard(QStringLiteral("frmTeacherCorner")));
  TextBox& first = tc.txtFields(0);
  ASSERT_TRUE(first.isEnabled());
  const QString box = BusListener::pathOf(&first);
  const QString shown = first.Text();
  LiveDesktop live;
  bool blockedRefused = false;
  QString whileBlocked;
  live.whileModal[QStringLiteral("frmStudentBody")] = [&](Form& f) {
    blockedRefused = refused(box, "SetTextContents", {QStringLiteral("Zed")});
    whileBlocked = first.Text();
    QTest::mouseClick(&static_cast<frmStudentBody&>(f).cmdExit, Qt::LeftButton);
  };
  QTest::mouseClick(&tc.cmdStudentList, Qt::LeftButton);
  live.verifyDone();
  ASSERT_TRUE(becomesActive(tc));
  EXPECT_TRUE(blockedRefused);
  EXPECT_EQ(whileBlocked, shown);
  // Open to typing: the same edit goes in and says so.
  bool answered = false;
  const QVariantList set = g_reader->call(box, QStringLiteral("org.a11y.atspi.EditableText"),
                                          QStringLiteral("SetTextContents"), {QStringLiteral("Zed")}, &answered);
  EXPECT_TRUE(answered && set.value(0).toBool());
  EXPECT_EQ(first.Text(), QStringLiteral("Zed"));
  QTest::mouseClick(&tc.cmdCancel, Qt::LeftButton);
  QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);
}

// Across the windows, one object says it has the focus: the control with the
// keyboard, not the list's hidden item, the grid's cell beside the focused
// Exit, nor a message box's button panel beside its button.
TEST_F(OnTheBus, OnlyTheControlWithTheKeyboardIsFocused) {
  auto expectOne = [](const QString& control) {
    const QStringList focused = focusedOnTheBus();
    EXPECT_EQ(focused.size(), 1) << focused.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(focused.value(0).endsWith(control)) << focused.join(QStringLiteral(" | ")).toStdString();
  };
  {
    SCOPED_TRACE("the report's page area, the zoom list closed");
    StudentReport& r = reportOf(30);
    showWithKeyboard(QStringLiteral("StudentReport"));
    r.viewer.focusPageArea();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == r.viewer.findChild<QAbstractScrollArea*>(); },
                                kPatience));
    expectOne(QStringLiteral("Page area"));
    // The zoom list with the keyboard, opened and closed again: the list,
    // not its hidden item.
    r.viewer.zoomBox.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &r.viewer.zoomBox; }, kPatience));
    r.viewer.zoomBox.showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.viewer.zoomBox.view()->isVisible(); }, kPatience));
    r.viewer.zoomBox.hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &r.viewer.zoomBox; }, kPatience));
    expectOne(QStringLiteral("combo box Zoom"));
    r.Hide();
  }
  auto& tc = static_cast<frmTeacherCorner&>(showWithKeyboard(QStringLiteral("frmTeacherCorner")));
  {
    SCOPED_TRACE("the student list's Exit");
    LiveDesktop live;
    live.whileModal[QStringLiteral("frmStudentBody")] = [&](Form& f) {
      auto& list = static_cast<frmStudentBody&>(f);
      ASSERT_TRUE(list.DataGrid1.currentIndex().isValid());
      list.cmdExit.setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &list.cmdExit; }, kPatience));
      expectOne(QStringLiteral("Exit"));
      QTest::mouseClick(&list.cmdExit, Qt::LeftButton);
    };
    QTest::mouseClick(&tc.cmdStudentList, Qt::LeftButton);
    live.verifyDone();
  }
  {
    SCOPED_TRACE("a message box's button");
    QMessageBox box(QMessageBox::Information, QStringLiteral(" Tavorin"), QStringLiteral("The report was saved."),
                    QMessageBox::Ok, &tc);
    box.show();
    ASSERT_TRUE(becomesActive(box));
    box.button(QMessageBox::Ok)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box.button(QMessageBox::Ok); }, kPatience));
    expectOne(QStringLiteral("OK"));
    box.hide();
  }
  QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);
}

// What a screen reader hears first, case by case: the order of the events
// it acts on, as they reach the bus.
class HeardFirstOnTheBus : public TeacherCornerOnTheBus {
 protected:
  // The first event since `from` of `kind` (and `detail`, when given) on
  // `path` (on any object when empty); -1 when none came.
  static int firstOf(const char* kind, const QString& path, std::size_t from, const char* detail = nullptr) {
    const auto& events = g_reader->events();
    for (std::size_t k = from; k < events.size(); ++k) {
      const BusEvent& e = events[k];
      if (e.kind == QLatin1String(kind) && (path.isEmpty() || e.path == path) &&
          (!detail || e.detail == QLatin1String(detail)))
        return static_cast<int>(k);
    }
    return -1;
  }
  static int waitForEvent(const char* kind, const QString& path, std::size_t from, const char* detail = nullptr) {
    return g_reader->waitFor(
        [&](const BusEvent& e) {
          return e.kind == QLatin1String(kind) && (path.isEmpty() || e.path == path) &&
                 (!detail || e.detail == QLatin1String(detail));
        },
        from);
  }
  // Every event sent so far is in.
  static void settle() { (void)roleOf(QStringLiteral("/org/a11y/atspi/accessible/root")); }
  static void show(const char* step, std::size_t from) {
    std::cout << "-- " << step << " (" << (qEnvironmentVariable("TAVORIN_TEST_WM") == QLatin1String("1") ? "openbox" : "bare X")
              << "):\n" << said_(from);
  }
};

// Wizard page 4 shows the password the person just typed (in clear, as its
// boxes always do): the page's activation, then its box's focus, then the
// box's text; the confirming box's text after the page too.
TEST_F(HeardFirstOnTheBus, ThePasswordPageThenItsBoxThenTheBoxsText) {
  LiveDesktop live;
  auto& page2 = wizardWithNames(live);
  ASSERT_FALSE(HasFatalFailure());
  QTest::mouseClick(&page2.cmdNext, Qt::LeftButton);
  auto& page3 = forms::get<frmStudentSetupWizard3>();
  ASSERT_TRUE(becomesActive(page3));
  for (const char* pass : {"Next to the page", "Back and Next again"}) {
    SCOPED_TRACE(pass);
    const std::size_t from = settledMark();
    QTest::mouseClick(&page3.cmdNext, Qt::LeftButton);
    auto& page4 = forms::get<frmStudentSetupWizard4>();
    ASSERT_TRUE(becomesActive(page4));
    ASSERT_EQ(page4.txtPassword.Text(), kAdminPassword) << "the password just typed is shown";
    const QString page = BusListener::pathOf(&page4), password = BusListener::pathOf(&page4.txtPassword),
                  confirm = BusListener::pathOf(&page4.txtConfirmPassword);
    ASSERT_GE(focusOn(password, from), 0) << said_(from);
    ASSERT_GE(waitForEvent("Object:TextChanged", password, from, "insert"), 0) << said_(from);
    ASSERT_GE(waitForEvent("Object:TextChanged", confirm, from, "insert"), 0) << said_(from);
    settle();
    show(pass, from);
    const int activated = firstOf("Window:Activate", page, from);
    const int focused = firstOf("Focus:Focus", password, from);
    EXPECT_GE(activated, 0) << said_(from);
    EXPECT_LT(activated, focused) << said_(from);
    EXPECT_LT(focused, firstOf("Object:TextChanged", password, from)) << said_(from);
    EXPECT_LT(activated, firstOf("Object:TextChanged", confirm, from)) << said_(from);
    QTest::mouseClick(&page4.cmdBack, Qt::LeftButton);
    ASSERT_TRUE(becomesActive(page3));
  }
  QTest::mouseClick(&page3.cmdCancel, Qt::LeftButton);
  ASSERT_TRUE(becomesActive(*home));
  live.verifyDone();
}

// The zoom list opened by Alt+Down and closed by Escape, typed through the X
// server, as the report dialog's Ruler Type list: opening says the chosen
// item and no window; closing says the list and its value.
TEST_F(HeardFirstOnTheBus, TheZoomListOpensOnItsItemAndClosesOnItsValue) {
  auto& reports = static_cast<frmReports&>(showWithKeyboard(QStringLiteral("frmReports")));
  StudentReport& r = reportOf(30);
  for (int which = 0; which < 2; ++which) {
    QComboBox* list = which == 0 ? static_cast<QComboBox*>(&reports.cboRulerType) : &r.viewer.zoomBox;
    SCOPED_TRACE(which == 0 ? "Ruler Type" : "Zoom");
    if (which == 1) {
      reports.Hide();
      showWithKeyboard(QStringLiteral("StudentReport"));
    }
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list; }, kPatience));
    const QString path = BusListener::pathOf(list);
    std::size_t from = settledMark();
    ASSERT_TRUE(xtest::pressKey({.step = "Alt+Down", .at = list, .key = Qt::Key_Down, .modifiers = Qt::AltModifier,
                                  .effect = [&] { return list->view()->isVisible(); }}));
    const QString item = BusListener::pathOf(QAccessible::queryAccessibleInterface(list->view())->child(list->currentIndex()));
    (void)waitForEvent("Focus:Focus", item, from);
    settle();
    show("opened", from);
    EXPECT_LT(firstOf("Window:Activate", QString(), from), 0) << said_(from);
    EXPECT_GE(firstOf("Focus:Focus", item, from), 0) << said_(from);
    // The chosen item is the last focus told, after the list's own: a screen
    // reader says it (Orca said only "List with 6 items" when the list came last).
    const int listFocused = firstOf("Focus:Focus", BusListener::pathOf(list->view()), from);
    ASSERT_GE(listFocused, 0) << said_(from);
    EXPECT_GE(firstOf("Focus:Focus", item, static_cast<std::size_t>(listFocused) + 1), 0) << said_(from);
    from = settledMark();
    ASSERT_TRUE(xtest::pressKey({.step = "Escape", .at = list, .key = Qt::Key_Escape, .popup = list->view()->window(),
                                  .effect = [&] { return !list->view()->isVisible(); }}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list; }, kPatience));
    (void)waitForEvent("Focus:Focus", path, from);
    settle();
    show("closed", from);
    EXPECT_LT(firstOf("Window:Activate", QString(), from), 0) << said_(from);
    EXPECT_GE(firstOf("Focus:Focus", path, from), 0) << said_(from);
    EXPECT_EQ(textOf(path), list->currentText());
  }
  r.Hide();
}

// Find with a login nobody has: after the input box, the Teacher Corner's
// activation and its control's focus, and only then where the record stands.
TEST_F(HeardFirstOnTheBus, FindNotFoundSaysTheRecordAfterTheWindowIsBack) {
  auto& tc = openTeacherCorner();
  LiveDesktop live;
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(testing::Message() << "pass " << pass);
    live.whileInput = [](QInputDialog& d) {
      d.setTextValue(QStringLiteral("nobody"));
      d.accept();
    };
    live.expectMessage(desktop::Answer::OK, QStringLiteral("No records were found"));
    const std::size_t from = settledMark();
    QTest::mouseClick(&tc.cmdFind, Qt::LeftButton);
    const int said = announced(QStringLiteral("Record: 1 of 3, Tess Teacher"), from);
    ASSERT_GE(said, 0) << said_(from);
    ASSERT_TRUE(becomesActive(tc));
    settle();
    if (pass == 0) show("Find, not found", from);
    const int activated = firstOf("Window:Activate", BusListener::pathOf(&tc), from);
    EXPECT_GE(activated, 0) << said_(from);
    EXPECT_LT(activated, said) << said_(from);
    // The focus the activation gives a control of the window (the window
    // manager may move the keyboard on afterwards: that is not waited for).
    const int focused = firstOf("Focus:Focus", QString(), static_cast<std::size_t>(std::max(activated, 0)));
    EXPECT_GT(focused, activated) << said_(from);
    EXPECT_LT(focused, said) << said_(from);
    live.verifyDone();
  }
  QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);
}

// Exit from the student list: First Name takes the focus holding the chosen
// record's name, not the one shown before the list.
TEST_F(HeardFirstOnTheBus, AfterTheListsExitFirstNameHoldsTheChosenName) {
  auto& tc = openTeacherCorner();
  QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton);  // on to Ann
  QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton);  // on to Bob
  ASSERT_EQ(tc.txtFields(0).Text(), QStringLiteral("Bob"));
  tc.txtFields(0).setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &tc.txtFields(0); }, kPatience));
  // What First Name holds as each of its focus events goes to the bus.
  QStringList heldAtFocus;
  const ui::AccessibilityEventTap tap([&](const QAccessibleEvent& e) {
    if (e.type() == QAccessible::Focus && e.object() == &tc.txtFields(0)) heldAtFocus << tc.txtFields(0).Text();
  });
  LiveDesktop live;
  live.whileModal[QStringLiteral("frmStudentBody")] = [&](Form& f) {
    frmStudentBody::Choose(QStringLiteral("ann"));
    QTest::mouseClick(&static_cast<frmStudentBody&>(f).cmdExit, Qt::LeftButton);
  };
  const std::size_t from = settledMark();
  tc.cmdStudentList.click();  // as its access key does: First Name keeps the window's focus
  live.verifyDone();
  ASSERT_TRUE(becomesActive(tc));
  const int said = announced(QStringLiteral("Record: 2 of 3, Ann Bell"), from);
  ASSERT_GE(said, 0) << said_(from);
  const QString first = BusListener::pathOf(&tc.txtFields(0));
  ASSERT_GE(focusOn(first, from), 0) << said_(from);
  settle();
  show("Exit from the student list", from);
  EXPECT_EQ(heldAtFocus, QStringList{QStringLiteral("Ann")});
  EXPECT_LT(focusOn(first, from), said);
  QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);
}

// The wizard's User Login left by Tab while its login is put in lower case:
// nothing says its selected text was deleted (no removal of the text it had
// selected reaches the bus while it has the keyboard, nor a selection the
// reader would take for one).
TEST_F(HeardFirstOnTheBus, LeavingUserLoginLowerCasedDeletesNoSelection) {
  LiveDesktop live;
  auto& page2 = wizardWithNames(live);
  ASSERT_FALSE(HasFatalFailure());
  TextBox& login = page2.txtFields[2];
  ASSERT_TRUE(xtest::pressKey({.step = "Tab to User Login", .at = &page2.txtFields[1], .key = Qt::Key_Tab,
                                .effect = [&] { return QApplication::focusWidget() == &login; }}));
  ASSERT_EQ(login.Text(), QStringLiteral("CDee"));
  ASSERT_EQ(login.selectedText(), QStringLiteral("CDee"));
  const QString path = BusListener::pathOf(&login);
  const std::size_t from = settledMark();
  ASSERT_TRUE(xtest::pressKey({.step = "Tab from User Login", .at = &login, .key = Qt::Key_Tab,
                                .effect = [&] { return QApplication::focusWidget() != &login; }}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return login.Text() == QStringLiteral("cdee"); }, kPatience));
  const QString next = BusListener::pathOf(QApplication::focusWidget());
  ASSERT_GE(focusOn(next, from), 0) << said_(from);
  QCoreApplication::processEvents();
  settle();
  show("Tab from User Login", from);
  const int left = focusOn(next, from);
  // The login's own events: none while it still has the keyboard that
  // removes the text it had selected.
  for (std::size_t k = from; k < static_cast<std::size_t>(left); ++k) {
    const BusEvent& e = g_reader->events()[k];
    if (e.path != path) continue;
    EXPECT_FALSE(e.kind == QLatin1String("Object:TextChanged") && e.detail.startsWith(QLatin1String("delete")))
        << said_(from);
  }
  QTest::mouseClick(&page2.cmdCancel, Qt::LeftButton);
  ASSERT_TRUE(becomesActive(*home));
  live.verifyDone();
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ui::installAccessibleControls();
  BusListener reader;
  g_reader = &reader;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
