// The report window on a real X server, keys pressed through the server
// (report_under_x_test runs this program bare and under a window manager,
// with and without a screen reader's listener on the accessibility bus):
// Escape, and Ctrl+W, in a list or menu open over the window close only
// that; Ctrl+W closes the window from each of its controls; Shift+F10 opens
// the menu the Menu key opens; the window has the keyboard again after each
// dialog it opened, and View again with the report open brings it to the
// front, whether it was opened from the Teacher Corner or from Print Student
// Report. With a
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

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using xtest::kPatience;

a11ybus::BusListener* g_reader = nullptr;  // the screen reader, when the run has the bus

// The program's application, which counts the Escape and Ctrl+W keys handed
// to its controls. With a listener on the bus the toolkit holds each key the
// server sends and hands it on, as a posted event, once the bus has answered
// (its shortcuts are then looked up again, as for any posted key); a step is
// over only when its key has been handed on, not when the server has passed
// it to the program. Counted as it goes in, a key is handled by the time the
// count is read. It also lists the windows the window system activates, in
// order.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* e) override {
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
    if (key && receiver->isWidgetType() && e->spontaneous() == !g_reader) {
      const auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Escape || (k->key() == Qt::Key_W && k->modifiers() == Qt::ControlModifier))
        ++handedOn[k->key()];
    }
    if (e->type() == QEvent::WindowActivate && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
      activations << (receiver->objectName().isEmpty() ? QString::fromLatin1(receiver->metaObject()->className())
                                                       : receiver->objectName());
    return QApplication::notify(receiver, e);
  }
  std::map<int, int> handedOn;  // by key
  QStringList activations;      // the windows' names (a form's is its class name)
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
    // And a few on another ruler: the report of that ruler alone is another.
    for (const char* login : {"Administrator", "ann"})
      for (int i = 0; i < kOtherRulerRows; ++i)
        db.Execute(QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, Correct_Measurement, "
                                  "Ruler, TDate) Values ('F', 'L', ?, '1 cm', 'Metric Ruler - Level1', ?)"),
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

  static constexpr int kOtherRulerRows = 5;

  // Opens the report as the person does: the key that opens the report
  // dialog pressed on `from`, the ruler chosen there (all of them unless
  // told), and View by Alt+V.
  StudentReport* openReport(Form& from, Qt::Key key, Qt::KeyboardModifiers modifiers,
                            const QString& ruler = QStringLiteral("All Ruler Types")) {
    dialogs.whileModal = [ruler](Form& f) {
      auto& reports = static_cast<frmReports&>(f);
      const int item = reports.cboRulerType.findText(ruler);
      ASSERT_GE(item, 0) << "no ruler " << ruler.toStdString();
      reports.cboRulerType.setListIndex(item);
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

  // With the report open, back to the window that opened it, and View
  // again with one ruler chosen: the report is made again with that ruler's
  // rows and comes to the front, activated once, with the keyboard, stacked
  // above the opener; the next Tab moves among its controls.
  void viewAgainBringsTheReportToTheFront(Form& opener, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    StudentReport* first = openReport(opener, key, modifiers);
    ASSERT_TRUE(first);
    QPointer<StudentReport> r = first;
    desktop::bringToFront(&opener);  // as a click on it would
    ASSERT_TRUE(keyboardOn(opener, "back to the opener"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return xtest::stackedAbove(opener, *r); }, kPatience))
        << "the opener never came above the report";
    const qsizetype activationsBefore = app().activations.size();

    ASSERT_EQ(openReport(opener, key, modifiers, QStringLiteral("Metric Ruler - Level 1")), r.data())
        << "View again made another report window";
    EXPECT_EQ(r->report.rowCount(), kOtherRulerRows) << "the report was not made again for the ruler chosen";
    EXPECT_TRUE(xtest::stackedAbove(*r, opener)) << "the report stays below the opener";
    QWidget* at = QApplication::focusWidget();
    ASSERT_TRUE(at && at->window() == r);
    ASSERT_TRUE(xtest::pressKey({.step = "the next Tab", .at = at, .key = Qt::Key_Tab, .effect = [&] {
                                   QWidget* now = QApplication::focusWidget();
                                   return now && now != at && now->window() == r;
                                 }}));
    ASSERT_TRUE(keyboardOn(*r, "the next Tab"));
    // Once the report was active, nothing else was; and it was activated once.
    const QStringList since = app().activations.mid(activationsBefore);
    const QString report = r->objectName();
    const std::string told = "activated: " + since.join(QStringLiteral(", ")).toStdString();
    const qsizetype reportActive = since.indexOf(report);
    ASSERT_GE(reportActive, 0) << "the report was never activated; " << told;
    EXPECT_EQ(since.count(report), 1) << "the report was activated more than once; " << told;
    EXPECT_EQ(since.size(), reportActive + 1) << "another window was activated after the report; " << told;
  }

  Form* home = nullptr;
  LiveDialogs dialogs;
};

// A key pressed while a list or menu is open over the window: it goes to that
// list or menu. Its effect holds once the key has been handed on.
::testing::AssertionResult pressInPopup(const char* step, QWidget& under, Qt::Key key, Qt::KeyboardModifiers modifiers,
                                        const std::function<bool()>& effect) {
  const int before = app().handedOn[key];
  return xtest::pressKey({.step = step, .at = &under, .key = key, .modifiers = modifiers,
                          .popup = QApplication::activePopupWidget(),
                          .effect = [&] { return app().handedOn[key] > before && effect(); }});
}

// The texts of a menu's items, as a person reads them.
QStringList itemsOf(const QMenu& menu) {
  QStringList items;
  for (const QAction* a : menu.actions())
    if (!a->isSeparator()) items << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
  return items;
}

}  // namespace

// The page box's menu opened by the menu key, and the zoom list by F4 and by
// Alt+Down: Escape, and Ctrl+W as Escape, close only the menu or the list; the
// window stays, with the keyboard and the focus where it was; the next Escape
// closes the window.
TEST_F(ReportUnderX, EscapeOrCtrlWInAListOrMenuOverTheReportClosesOnlyThat) {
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
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } closers[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier}, {"Ctrl+W", Qt::Key_W, Qt::ControlModifier}};
  for (const auto& c : closers) {
    for (const auto& p : popups) {
      SCOPED_TRACE(std::string(c.name) + " after " + p.open);
      QWidget* at = QApplication::focusWidget();
      ASSERT_TRUE(xtest::pressKey({.step = "the access key", .at = at, .key = p.accessKey,
                                    .modifiers = Qt::AltModifier,
                                    .effect = [&] { return QApplication::focusWidget() == p.control; }}));
      ASSERT_TRUE(xtest::pressKey({.step = p.open, .at = p.control, .key = p.key, .modifiers = p.modifiers,
                                    .effect = [] { return QApplication::activePopupWidget() != nullptr; }}));
      QPointer<QWidget> popup = QApplication::activePopupWidget();
      if (p.control == &v.zoomBox) {
        EXPECT_TRUE(v.zoomBox.view()->isVisible());
      } else {
        EXPECT_TRUE(qobject_cast<QMenu*>(popup.data())) << "the page box's menu did not open";
      }
      ASSERT_TRUE(pressInPopup(c.name, *p.control, c.key, c.modifiers, [&] { return !popup || !popup->isVisible(); }));
      // The window stays (checked before any further key), with the focus
      // where it was and the keyboard.
      ASSERT_TRUE(forms::isLoaded(QStringLiteral("StudentReport")) && r.isVisible()) << c.name << " closed the report";
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
      EXPECT_EQ(QApplication::focusWidget(), p.control);
      ASSERT_TRUE(keyboardOn(r, c.name));
      EXPECT_EQ(v.zoomBox.currentText(), QStringLiteral("100%")) << c.name << " chose a zoom";
      EXPECT_EQ(v.page(), 1) << c.name << " turned the page";
    }
  }
  if (g_reader) {
    EXPECT_GT(g_reader->keysHeard(), heardBefore) << "the keys did not go round the bus";
  }
  ASSERT_TRUE(xtest::pressKey({.step = "Escape again", .at = &v.zoomBox, .key = Qt::Key_Escape,
                                .effect = [] { return !forms::isLoaded(QStringLiteral("StudentReport")); }}))
      << "the second Escape left the report open";
  ASSERT_TRUE(keyboardOn(*home, "Escape"));
}

// Ctrl+W closes the report whichever of its controls has the focus, the
// keyboard then back on the window under it. A page is turned first, so
// that every button of the bar takes the focus.
TEST_F(ReportUnderX, CtrlWClosesTheReportFromEveryControl) {
  const struct {
    const char* name;
    QWidget* (*of)(StudentReport&, QWidget* pageArea);
  } controls[] = {
      {"Print", [](StudentReport& r, QWidget*) -> QWidget* { return &r.cmdPrint; }},
      {"Save as PDF", [](StudentReport& r, QWidget*) -> QWidget* { return &r.cmdSaveAsPdf; }},
      {"First", [](StudentReport& r, QWidget*) -> QWidget* { return &r.viewer.firstButton; }},
      {"Previous", [](StudentReport& r, QWidget*) -> QWidget* { return &r.viewer.previousButton; }},
      {"the page box", [](StudentReport& r, QWidget*) -> QWidget* { return &r.viewer.pageBox; }},
      {"Next", [](StudentReport& r, QWidget*) -> QWidget* { return &r.viewer.nextButton; }},
      {"Last", [](StudentReport& r, QWidget*) -> QWidget* { return &r.viewer.lastButton; }},
      {"Zoom", [](StudentReport& r, QWidget*) -> QWidget* { return &r.viewer.zoomBox; }},
      {"the page area", [](StudentReport&, QWidget* pageArea) { return pageArea; }},
  };
  ASSERT_TRUE(keyboardOn(*home, "the home window"));
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    StudentReport* shown = showReport();
    ASSERT_TRUE(shown);
    StudentReport& r = *shown;
    QWidget* pageArea = QApplication::focusWidget();
    ASSERT_TRUE(pageArea && r.viewer.isAncestorOf(pageArea)) << "the page area has no keyboard";
    ASSERT_TRUE(xtest::pressKey({.step = "PageDown", .at = pageArea, .key = Qt::Key_PageDown,
                                  .effect = [&] { return r.viewer.page() == 1; }}));
    QWidget* control = c.of(r, pageArea);
    for (int i = 0; i < 12 && QApplication::focusWidget() != control; ++i) {
      QWidget* at = QApplication::focusWidget();
      ASSERT_TRUE(xtest::pressKey({.step = "Tab to the control", .at = at, .key = Qt::Key_Tab,
                                    .effect = [at] { return QApplication::focusWidget() != at; }}));
    }
    ASSERT_EQ(QApplication::focusWidget(), control) << "Tab never reached the control";
    const int before = app().handedOn[Qt::Key_W];
    ASSERT_TRUE(xtest::pressKey({.step = "Ctrl+W", .at = control, .key = Qt::Key_W, .modifiers = Qt::ControlModifier,
                                  .effect = [&] {
                                    return app().handedOn[Qt::Key_W] > before &&
                                           !forms::isLoaded(QStringLiteral("StudentReport"));
                                  }}))
        << "Ctrl+W left the report open";
    ASSERT_TRUE(keyboardOn(*home, "Ctrl+W"));
  }
}

// Shift+F10 opens the menu the Menu key opens, at the same place, for a
// keyboard without a Menu key: in the report's page box and in a box of
// another window, the Teacher Corner. Escape closes either.
TEST_F(ReportUnderX, ShiftF10OpensTheMenuTheMenuKeyOpens) {
  const struct {
    const char* where;
    QWidget* (*box)();
  } boxes[] = {
      {"the report's page box",
       [] {
         auto& r = static_cast<StudentReport&>(*forms::get(QStringLiteral("StudentReport")));
         r.report.setRows(std::make_shared<ManyRows>());
         r.Refresh();
         r.Show();
         return static_cast<QWidget*>(&r.viewer.pageBox);
       }},
      {"a box of the Teacher Corner",
       [] {
         auto& tc = static_cast<frmTeacherCorner&>(*forms::get(QStringLiteral("frmTeacherCorner")));
         tc.Show();
         for (TextBox* b : tc.findChildren<TextBox*>())
           if (b->isVisible() && b->isEnabled() && b->echoMode() == QLineEdit::Normal) return static_cast<QWidget*>(b);
         return static_cast<QWidget*>(nullptr);
       }},
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.where);
    QWidget* box = b.box();
    ASSERT_TRUE(box);
    auto& window = static_cast<Form&>(*box->window());
    ASSERT_TRUE(keyboardOn(window, b.where));
    box->setFocus(Qt::TabFocusReason);
    const struct {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    } openers[] = {{"the Menu key", Qt::Key_Menu, Qt::NoModifier}, {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
    QStringList items[2];
    QPoint places[2];
    for (int i = 0; i < 2; ++i) {
      const auto& o = openers[i];
      ASSERT_TRUE(xtest::pressKey({.step = o.name, .at = box, .key = o.key, .modifiers = o.modifiers,
                                    .effect = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }}))
          << o.name << " opened no menu";
      QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      items[i] = itemsOf(*menu);
      places[i] = menu->pos();
      ASSERT_TRUE(pressInPopup("Escape in the menu", *box, Qt::Key_Escape, Qt::NoModifier,
                               [&] { return !menu || !menu->isVisible(); }));
      ASSERT_TRUE(keyboardOn(window, "Escape in the menu"));
      EXPECT_EQ(QApplication::focusWidget(), box);
    }
    EXPECT_FALSE(items[0].isEmpty());
    EXPECT_EQ(items[1], items[0]) << "Shift+F10 opened another menu";
    EXPECT_EQ(places[1], places[0]) << "Shift+F10 opened the menu elsewhere";
  }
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

// View again with the report open behind the Teacher Corner (Report, a
// ruler, Alt+V) brings the report to the front.
TEST_F(ReportUnderX, ViewAgainFromTheTeacherCornerBringsTheReportToTheFront) {
  auto& tc = static_cast<frmTeacherCorner&>(*forms::get(QStringLiteral("frmTeacherCorner")));
  tc.Show();
  ASSERT_TRUE(keyboardOn(tc, "showing the Teacher Corner"));
  viewAgainBringsTheReportToTheFront(tc, Qt::Key_R, Qt::AltModifier);  // Report
}

// The same from Print Student Report with the report open behind the window.
TEST_F(ReportUnderX, ViewAgainFromPrintStudentReportBringsTheReportToTheFront) {
  CurrentLogin = QStringLiteral("ann");
  ASSERT_TRUE(keyboardOn(*home, "the home window"));
  viewAgainBringsTheReportToTheFront(*home, Qt::Key_P, Qt::ControlModifier);  // Print Student Report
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
