// The report window on a real X server, keys pressed through the server
// (report_under_x_test runs this program bare and under a window manager,
// with and without a screen reader's listener on the accessibility bus):
// Escape in a list or menu open over the window closes only that, and the
// window has the keyboard again after each dialog it opened, whether it was
// opened from the Teacher Corner or from Print Student Report. With a
// listener registered for keys, the toolkit hands every key round the bus
// first and gives it to the program when the bus has answered; these
// scenarios press the same keys either way. Nothing here sleeps: each step
// waits for the X server's or the program's answer, within a patience only a
// real fault uses up.
#include "a11y_bus.h"
#include "core/globals.h"
#include "data/connection.h"
#include "many_rows.h"
#include "data/install.h"
#include "report/report.h"
#include "teacher/frm_reports.h"
#include "teacher/frm_teacher_corner.h"
#include "teacher/student_report.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/forms.h"
#include "ui/menu.h"
#include "whole_program.h"
#include "x_input.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using xtest::kPatience;

a11ybus::BusListener* g_reader = nullptr;  // the screen reader, when the run has the bus

// The program's application, which counts the Escape keys handed to its
// controls. With a listener on the bus the toolkit holds each key the server
// sends and hands it on, as a posted event, once the bus has answered (its
// shortcuts are then looked up again, as for any posted key); a step is over
// only when its key has been handed on, not when the server has passed it
// to the program. Counted as it goes in, a key is handled by the time the
// count is read.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* e) override {
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
    if (key && receiver->isWidgetType() && e->spontaneous() == !g_reader &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
      ++escapesHandedOn;
    return QApplication::notify(receiver, e);
  }
  int escapesHandedOn = 0;
};

Application& app() { return *static_cast<Application*>(qApp); }

bool becomesActive(const QWidget& w) {
  return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, kPatience);
}

// The real print and file dialogs, each answered through `answer` once the
// window system has made it the active window; our own modal windows (the
// report dialog) really shown and run, acted on once they are active.
class LiveDialogs : public ScriptedDesktop {
 public:
  std::function<void(QPrintDialog&)> answerPrint;
  std::function<void(QFileDialog&)> answerFile;
  std::function<void(Form&)> whileModal;
  int dialogsAnswered = 0;

  LiveDialogs() { qApp->installEventFilter(&watch_); }
  ~LiveDialogs() override { qApp->removeEventFilter(&watch_); }

  QString saveFile(const desktop::FileDialogRequest& request) override { return real_.saveFile(request); }
  desktop::PrintResult printDocument(const QString& title, int pageCount, const desktop::PagePainter& paint) override {
    return real_.printDocument(title, pageCount, paint);
  }
  void runModal(Form& form) override {
    if (!whileModal) return ScriptedDesktop::runModal(form);
    QPointer<Form> f = &form;
    QMetaObject::invokeMethod(
        &form, [this, f] { if (f && becomesActive(*f)) std::exchange(whileModal, {})(*f); }, Qt::QueuedConnection);
    real_.runModal(form);
  }

 private:
  struct Watch : QObject {
    explicit Watch(LiveDialogs& d) : d_(d) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() != QEvent::WindowActivate) return false;
      QPointer<QWidget> w = qobject_cast<QWidget*>(o);
      if (auto* print = qobject_cast<QPrintDialog*>(o); print && d_.answerPrint)
        QMetaObject::invokeMethod(
            qApp, [this, w, a = std::exchange(d_.answerPrint, {})] {
              if (w) a(*static_cast<QPrintDialog*>(w.data()));
              ++d_.dialogsAnswered;
            },
            Qt::QueuedConnection);
      if (auto* file = qobject_cast<QFileDialog*>(o); file && d_.answerFile)
        QMetaObject::invokeMethod(
            qApp, [this, w, a = std::exchange(d_.answerFile, {})] {
              if (w) a(*static_cast<QFileDialog*>(w.data()));
              ++d_.dialogsAnswered;
            },
            Qt::QueuedConnection);
      return false;
    }
    LiveDialogs& d_;
  };

  desktop::QtDesktop real_;
  Watch watch_{*this};
};

class ReportUnderX : public WholeProgram {
 protected:
  void SetUp() override {
    WholeProgram::SetUp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    dialogs.setNow(QDateTime(QDate(2026, 12, 11), QTime(9, 30)));
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
      ASSERT_TRUE(g_reader && g_reader->ready()) << "the program's events do not reach the accessibility bus";
    }
    data::Connection db;
    db.OpenFile(setup::DatabasePath(root.path()), QString::fromLatin1(setup::DatabasePassword));
    db.Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, "
                              "Confirm_Password, Test_Number) Values ('Ann', 'Lee', 'ann', 'Pellwin', 'Pellwin', 'N/A')"));
    // Today's answers of the administrator (the Teacher Corner's first row)
    // and of Ann, pages of them.
    for (const char* login : {"Administrator", "ann"})
      for (int i = 0; i < 60; ++i)
        db.Execute(QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, Correct_Measurement, "
                                  "Ruler, TDate) Values ('F', 'L', ?, '1/2 ', 'English Ruler - Level4', ?)"),
                   {QString::fromLatin1(login), dialogs.now().date()});
    db.Close();
    home = startAtTheHomeWindow();
    ASSERT_TRUE(home);
  }

  // After a step: `f` is the active form and the server gives it the keyboard.
  static ::testing::AssertionResult keyboardOn(const Form& f, const char* after) {
    if (!xtest::hasKeyboard(f))
      return ::testing::AssertionFailure() << "after " << after << ": the X server gives the keyboard elsewhere; "
                                           << xtest::detail::keyboardNow(xtest::detail::nativeWindow(f));
    if (!becomesActive(f)) return ::testing::AssertionFailure() << "after " << after << ": the window is not active";
    if (forms::activeForm() != &f)
      return ::testing::AssertionFailure() << "after " << after << ": the program counts "
                                           << xtest::detail::nameOf(forms::activeForm()) << " the active window";
    return ::testing::AssertionSuccess();
  }

  // The report window filled with rows and shown, with the keyboard.
  StudentReport* showReport() {
    auto& r = static_cast<StudentReport&>(*forms::get(QStringLiteral("StudentReport")));
    r.report.setRows(std::make_shared<ManyRows>());
    r.Refresh();
    r.Show();
    if (const ::testing::AssertionResult on = keyboardOn(r, "showing the report"); !on) {
      ADD_FAILURE() << on.message();
      return nullptr;
    }
    return &r;
  }

  // Opens the report as the person does: the key that opens the report
  // dialog pressed on `from`, all rulers chosen there, and View by Alt+V.
  StudentReport* openReport(Form& from, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    dialogs.whileModal = [](Form& f) {
      auto& reports = static_cast<frmReports&>(f);
      reports.cboRulerType.setListIndex(reports.cboRulerType.findText(QStringLiteral("All Ruler Types")));
      // The window system may make the report the active window before the
      // dialog's own loop has ended (with no window manager it often does):
      // waited for here, inside that loop.
      EXPECT_TRUE(xtest::pressKey({.step = "Alt+V in the report dialog", .at = &reports, .key = Qt::Key_V,
                                    .modifiers = Qt::AltModifier, .effect = [] {
                                      const Form* r = forms::find(QStringLiteral("StudentReport"));
                                      return r && QApplication::activeWindow() == r;
                                    }}));
    };
    const auto opened = [] {
      const Form* r = forms::find(QStringLiteral("StudentReport"));
      return r && r->isVisible() && !forms::isLoaded(QStringLiteral("frmReports"));
    };
    if (!xtest::pressKey({.step = "opening the report dialog", .at = &from, .key = key, .modifiers = modifiers,
                          .effect = opened})) {
      ADD_FAILURE() << "no report opened";
      return nullptr;
    }
    auto* r = static_cast<StudentReport*>(forms::find(QStringLiteral("StudentReport")));
    if (const ::testing::AssertionResult on = keyboardOn(*r, "View"); !on) {
      ADD_FAILURE() << on.message();
      return nullptr;
    }
    return r;
  }

  // Print… by Return, the print dialog closed by Escape; then Save as PDF…
  // by Return, the file dialog closed by its Cancel button. After each the
  // report window has the keyboard and the next Tab moves inside it.
  // The report just opened, and again once it was used a while (a page
  // turned): Print… then Escape, Save as PDF… then Cancel, the keyboard
  // back in the report after each.
  void keepsTheKeyboardAfterItsDialogs(StudentReport* report) {
    ASSERT_TRUE(report);
    StudentReport& r = *report;
    printAndSaveThenTab(r, "just opened");
    ASSERT_FALSE(HasFatalFailure());
    QWidget* at = QApplication::focusWidget();
    ASSERT_TRUE(xtest::pressKey({.step = "PageDown", .at = at, .key = Qt::Key_PageDown,
                                  .effect = [&] { return r.viewer.page() == 1; }}));
    printAndSaveThenTab(r, "used a while");
    dialogs.verifyDone();
  }

  // Tab round the report window to `button`, as a person goes there.
  static void tabTo(StudentReport& r, QWidget& button) {
    QWidget* from = QApplication::focusWidget();
    ASSERT_TRUE(from && from->window() == &r);
    for (int i = 0; i < 12 && QApplication::focusWidget() != &button; ++i) {
      QWidget* at = QApplication::focusWidget();
      ASSERT_TRUE(xtest::pressKey({.step = "Tab to the button", .at = at, .key = Qt::Key_Tab,
                                    .effect = [at] { return QApplication::focusWidget() != at; }}));
    }
    ASSERT_EQ(QApplication::focusWidget(), &button) << "Tab never reached the button";
  }

  static void closeByEscape(QPrintDialog& d) {
    QPointer<QPrintDialog> shown = &d;
    EXPECT_TRUE(xtest::pressKey({.step = "Escape in the print dialog", .at = &d, .key = Qt::Key_Escape,
                                  .effect = [shown] { return !shown || !shown->isVisible(); }}));
  }

  void printAndSaveThenTab(StudentReport& r, const char* round) {
    struct Step {
      const char* what;
      CommandButton* button;
      QWidget* next;  // where Tab goes from the button
    };
    const Step steps[] = {{"Print\u2026 then Escape", &r.cmdPrint, &r.cmdSaveAsPdf},
                          {"Save as PDF\u2026 then Cancel", &r.cmdSaveAsPdf, nullptr}};
    for (const Step& s : steps) {
      const std::string step = std::string(round) + ", " + s.what;
      SCOPED_TRACE(step);
      tabTo(r, *s.button);
      ASSERT_FALSE(HasFatalFailure());
      const int answered = dialogs.dialogsAnswered;
      if (s.button == &r.cmdPrint) {
        dialogs.answerPrint = closeByEscape;
      } else {
        dialogs.answerFile = [](QFileDialog& d) {
          auto* box = d.findChild<QDialogButtonBox*>();
          QPushButton* cancel = box ? box->button(QDialogButtonBox::Cancel) : nullptr;
          ASSERT_TRUE(cancel) << "the file dialog has no Cancel";
          cancel->click();
        };
      }
      ASSERT_TRUE(xtest::pressKey({.step = step.c_str(), .at = s.button, .key = Qt::Key_Return,
                                    .effect = [&] { return dialogs.dialogsAnswered == answered + 1; }}))
          << "the dialog never showed";
      ASSERT_TRUE(keyboardOn(r, step.c_str()));
      ASSERT_EQ(QApplication::focusWidget(), s.button) << "the focus left the button";
      ASSERT_TRUE(xtest::pressKey({.step = "the next Tab", .at = s.button, .key = Qt::Key_Tab, .effect = [&] {
                                     QWidget* now = QApplication::focusWidget();
                                     return now && now != s.button && now->window() == &r &&
                                            (!s.next || now == s.next);
                                   }}));
    }
  }

  Form* home = nullptr;
  LiveDialogs dialogs;
};

// A key pressed while a list or menu is open over the window: it goes to that
// list or menu. Its effect holds once the key has been handed on.
::testing::AssertionResult pressInPopup(const char* step, QWidget& under, Qt::Key key, const std::function<bool()>& effect) {
  const int before = app().escapesHandedOn;
  return xtest::pressKey({.step = step, .at = &under, .key = key, .popup = QApplication::activePopupWidget(),
                          .effect = [&] { return (key != Qt::Key_Escape || app().escapesHandedOn > before) && effect(); }});
}

}  // namespace

// The page box's menu opened by the menu key, and the zoom list by F4 and by
// Alt+Down: Escape closes only the menu or the list; the window stays, with
// the keyboard and the focus where it was; the next Escape closes the window.
TEST_F(ReportUnderX, EscapeInAListOrMenuOverTheReportClosesOnlyThat) {
  StudentReport* shown = showReport();
  ASSERT_TRUE(shown);
  StudentReport& r = *shown;
  QWidget* pageArea = QApplication::focusWidget();
  ASSERT_TRUE(pageArea && r.viewer.isAncestorOf(pageArea)) << "the page area has no keyboard";
  report::ReportViewer& v = r.viewer;
  ASSERT_TRUE(xtest::pressKey({.step = "PageDown", .at = pageArea, .key = Qt::Key_PageDown,
                                .effect = [&] { return v.page() == 1; }}));  // a page Escape must leave shown
  const int heardBefore = g_reader ? g_reader->keysHeard() : 0;

  const struct {
    const char* open;
    QWidget* control;
    Qt::Key accessKey;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } popups[] = {
      {"the menu key in the page box", &v.pageBox, Qt::Key_G, Qt::Key_Menu, Qt::NoModifier},
      {"F4 in Zoom", &v.zoomBox, Qt::Key_Z, Qt::Key_F4, Qt::NoModifier},
      {"Alt+Down in Zoom", &v.zoomBox, Qt::Key_Z, Qt::Key_Down, Qt::AltModifier},
  };
  for (const auto& p : popups) {
    SCOPED_TRACE(p.open);
    QWidget* at = QApplication::focusWidget();
    ASSERT_TRUE(xtest::pressKey({.step = "the access key", .at = at, .key = p.accessKey, .modifiers = Qt::AltModifier,
                                  .effect = [&] { return QApplication::focusWidget() == p.control; }}));
    ASSERT_TRUE(xtest::pressKey({.step = p.open, .at = p.control, .key = p.key, .modifiers = p.modifiers,
                                  .effect = [] { return QApplication::activePopupWidget() != nullptr; }}));
    QPointer<QWidget> popup = QApplication::activePopupWidget();
    if (p.control == &v.zoomBox) {
      EXPECT_TRUE(v.zoomBox.view()->isVisible());
    } else {
      EXPECT_TRUE(qobject_cast<QMenu*>(popup.data())) << "the page box's menu did not open";
    }
    ASSERT_TRUE(pressInPopup("Escape in it", *p.control, Qt::Key_Escape,
                             [&] { return !popup || !popup->isVisible(); }));
    // The window stays (checked before any further key), with the focus
    // where it was and the keyboard.
    ASSERT_TRUE(forms::isLoaded(QStringLiteral("StudentReport")) && r.isVisible()) << "Escape closed the report";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), p.control);
    ASSERT_TRUE(keyboardOn(r, "Escape in the list"));
    EXPECT_EQ(v.zoomBox.currentText(), QStringLiteral("100%")) << "Escape chose a zoom";
    EXPECT_EQ(v.page(), 1) << "Escape turned the page";
  }
  if (g_reader) {
    EXPECT_GT(g_reader->keysHeard(), heardBefore) << "the keys did not go round the bus";
  }
  ASSERT_TRUE(xtest::pressKey({.step = "Escape again", .at = &v.zoomBox, .key = Qt::Key_Escape,
                                .effect = [] { return !forms::isLoaded(QStringLiteral("StudentReport")); }}))
      << "the second Escape left the report open";
  ASSERT_TRUE(keyboardOn(*home, "Escape"));
}

// The report opened from the Teacher Corner (its Report button, View in the
// report dialog): Print… then Escape in the print dialog, Save as PDF… then
// Cancel; the report window has the keyboard after each, just opened and
// again after it was used a while (a page turned, the zoom changed).
TEST_F(ReportUnderX, TheReportFromTheTeacherCornerHasTheKeyboardAfterItsDialogs) {
  auto& tc = static_cast<frmTeacherCorner&>(*forms::get(QStringLiteral("frmTeacherCorner")));
  tc.Show();
  ASSERT_TRUE(keyboardOn(tc, "showing the Teacher Corner"));
  keepsTheKeyboardAfterItsDialogs(openReport(tc, Qt::Key_R, Qt::AltModifier));  // Report
}

// The same for the report a student opens by Print Student Report.
TEST_F(ReportUnderX, TheReportFromPrintStudentReportHasTheKeyboardAfterItsDialogs) {
  CurrentLogin = QStringLiteral("ann");
  ASSERT_TRUE(keyboardOn(*home, "the home window"));
  keepsTheKeyboardAfterItsDialogs(openReport(*home, Qt::Key_P, Qt::ControlModifier));  // Print Student Report
}

// Print… and Save as PDF… pressed by Return while another computer holds
// the file (an exclusive transaction from a second connection): the press
// returns at once and the window answers while the check waits (a Tab
// moves the focus; a screen reader's request is answered, where the run has
// the bus), then, after the busy time on the program's clock, one message
// says the database is busy and no dialog opens.
// Once the hold ends, Print… opens its dialog.
TEST_F(ReportUnderX, PrintAndSaveOnABusyFileWaitWithTheWindowAnswering) {
  auto& tc = static_cast<frmTeacherCorner&>(*forms::get(QStringLiteral("frmTeacherCorner")));
  tc.Show();
  ASSERT_TRUE(keyboardOn(tc, "showing the Teacher Corner"));
  StudentReport* shown = openReport(tc, Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(shown);
  StudentReport& r = *shown;
  data::Connection other;  // another computer
  other.OpenFile(setup::DatabasePath(root.path()), QString::fromLatin1(setup::DatabasePassword));
  for (CommandButton* button : {&r.cmdPrint, &r.cmdSaveAsPdf}) {
    SCOPED_TRACE(button->text().toStdString());
    tabTo(r, *button);
    ASSERT_FALSE(HasFatalFailure());
    other.Execute(QStringLiteral("Begin Exclusive"));
    const std::size_t told = dialogs.calls(ScriptedDesktop::Kind::Message).size();
    const int answered = dialogs.dialogsAnswered;
    dialogs.expectMessage(desktop::Answer::OK,
                          QStringLiteral("the report's rows could not be read (the database may be busy"));
    ASSERT_TRUE(xtest::pressKey({.step = "Return on the button", .at = button, .key = Qt::Key_Return,
                                  .effect = [&] { return r.waitingForRows(); }}));
    bool movedWhileWaiting = false;
    ASSERT_TRUE(xtest::pressKey({.step = "Tab while it waits", .at = button, .key = Qt::Key_Tab, .effect = [&] {
                                   movedWhileWaiting = r.waitingForRows();
                                   return QApplication::focusWidget() != button;
                                 }}));
    EXPECT_TRUE(movedWhileWaiting) << "the Tab was taken only after the wait";
    if (g_reader) {
      bool heard = false;
      g_reader->call(a11ybus::BusListener::pathOf(button), QStringLiteral("org.a11y.atspi.Accessible"),
                     QStringLiteral("GetRoleName"), {}, &heard);
      EXPECT_TRUE(heard && r.waitingForRows()) << "a screen reader's request went unanswered during the wait";
    }
    // The retries go on the program's timers, whose clock the run moves: the busy time passes.
    clock.advance(data::Connection::busyTimeout() + 1000);
    EXPECT_FALSE(r.waitingForRows());
    dialogs.verifyDone();
    EXPECT_EQ(dialogs.calls(ScriptedDesktop::Kind::Message).size(), told + 1) << "said once";
    EXPECT_EQ(dialogs.dialogsAnswered, answered) << "a dialog opened on the busy file";
    other.Execute(QStringLiteral("Rollback"));
    ASSERT_TRUE(keyboardOn(r, "the busy message"));
  }
  tabTo(r, r.cmdPrint);
  ASSERT_FALSE(HasFatalFailure());
  const int answered = dialogs.dialogsAnswered;
  dialogs.answerPrint = closeByEscape;
  ASSERT_TRUE(xtest::pressKey({.step = "Print… after the hold", .at = &r.cmdPrint, .key = Qt::Key_Return,
                                .effect = [&] { return dialogs.dialogsAnswered == answered + 1; }}))
      << "the print dialog never showed";
}

int main(int argc, char** argv) {
  Application application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const std::unique_ptr<a11ybus::BusListener> reader = a11ybus::keyListenerIfOnTheBus();
  g_reader = reader.get();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
