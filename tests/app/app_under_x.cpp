// The whole program on a real X server, as a person at the keyboard meets it
// (under_x_test.cpp starts the server, bare and with a window manager on an
// 800 x 600 screen, and runs this program on it): editing keys typed through
// the server edit the Teacher Corner's boxes and open or close no window; the
// report keeps the keyboard after Save as PDF and printing, goes round by Tab
// and closes by Escape; the Teacher
// Corner and the home window get the keyboard back when a window they opened
// closes; every window's title bar is on the screen. Nothing here sleeps:
// each step waits for the X server's answer, within a patience only a real
// fault uses up.
#include "data/connection.h"
#include "many_rows.h"
#include "report/report.h"
#include "teacher/frm_teacher_corner.h"
#include "teacher/student_report.h"
#include "temp_home.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/forms.h"
#include "ui/scheduler.h"
#include "whole_program.h"
#include "x_input.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using xtest::kPatience;

bool underWindowManager() { return qgetenv("TAVORIN_TEST_WM") == "1"; }

bool becomesActive(const QWidget& w) {
  return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, kPatience);
}

// The real file and print dialogs and the real progress, each answered by
// the test once the window system has made it the active window; every
// other dialog as scripted.
class RealDialogs : public ScriptedDesktop {
 public:
  // What the progress does once it has shown and has the keyboard.
  enum class Progress { RunToTheEnd, Cancel };
  Progress progress = Progress::RunToTheEnd;
  QString chosenFile;         // the file dialog's answer
  QString offeredPrintFile;   // what the print dialog offered for printing to a file
  bool progressShown = false;

  QString saveFile(const desktop::FileDialogRequest& request) override {
    answer_ = [this](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return;
      dialog->selectFile(chosenFile);
      QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    };
    return real_.saveFile(request);
  }
  desktop::PrintResult printDocument(const QString& title, int pageCount, const desktop::PagePainter& paint) override {
    answer_ = [this](QWidget* w) {
      auto* dialog = qobject_cast<QPrintDialog*>(w);
      if (!dialog) return;
      auto* printer = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
      const auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
      offeredPrintFile = file ? file->text() : QString();
      // Only ever to a file, chosen as a person chooses it (the last entry,
      // "Print to File (PDF)"): the run keeps the machine's printers out,
      // and a printer that still showed would print nothing here.
      if (printer && printer->count() > 0) printer->setCurrentIndex(printer->count() - 1);
      const bool toFile = printer && file && file->isEnabled();
      QMetaObject::invokeMethod(dialog, toFile ? &QDialog::accept : &QDialog::reject, Qt::QueuedConnection);
    };
    return real_.printDocument(title, pageCount, paint);
  }
  desktop::WorkResult runSteps(const QString& text, int count, const desktop::WorkStep& step) override {
    return real_.runSteps(text, count, step);
  }

  // Answers the dialog asked for once it is active.
  bool answerDialog(QObject* o, QEvent* e) {
    if (e->type() == QEvent::WindowActivate && answer_) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && (qobject_cast<QFileDialog*>(w) || qobject_cast<QPrintDialog*>(w))) std::exchange(answer_, {})(w);
    }
    return false;
  }

 private:
  // The real desktop, whose progress the test lets show before the work goes on.
  class Real : public desktop::QtDesktop {
   public:
    explicit Real(RealDialogs& owner) : owner_(owner) {}
    desktop::WorkResult runSteps(const QString& text, int count, const desktop::WorkStep& step) override {
      return QtDesktop::runSteps(text, count, [&](int i) {
        if (i == 0) {
          QProgressDialog* shown = nullptr;
          owner_.progressShown = QTest::qWaitFor(
              [&] {
                shown = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
                return shown && QApplication::activeWindow() == shown;
              },
              kPatience);
          if (shown && owner_.progress == Progress::Cancel) shown->cancel();
        }
        return step(i);
      });
    }

   private:
    RealDialogs& owner_;
  };

  struct Filter : QObject {
    explicit Filter(RealDialogs& d) : d_(d) { qApp->installEventFilter(this); }
    ~Filter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override { return d_.answerDialog(o, e); }
    RealDialogs& d_;
  };

  Real real_{*this};
  std::function<void(QWidget*)> answer_;
  Filter filter_{*this};
};

// The same rows, found busy (another computer holding the file) while `busy`.
class BusyRows : public ManyRows {
 public:
  report::RowsRead fetch(int, int) const override { return busy ? report::RowsRead::Busy : report::RowsRead::Read; }
  bool busy = false;
};

class UnderX : public WholeProgram {
 protected:
  void SetUp() override {
    WholeProgram::SetUp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    home = startAtTheHomeWindow();
    ASSERT_TRUE(home);
  }
  // Shows the window and waits until the server gives it the keyboard; null,
  // with the failure said, where it never does (ASSERT_TRUE the result).
  static Form* showWithKeyboard(const QString& name) {
    Form* f = forms::get(name);
    if (!f) {
      ADD_FAILURE() << name.toStdString() << " did not load";
      return nullptr;
    }
    f->Show();
    const std::string step = "showing " + name.toStdString();
    if (const ::testing::AssertionResult on = keyboardOn(*f, step.c_str()); !on) {
      ADD_FAILURE() << on.message();
      return nullptr;
    }
    return f;
  }
  // After a step: `f` is the active form and the server gives it the keyboard.
  static ::testing::AssertionResult keyboardOn(const Form& f, const char* after) {
    if (!xtest::hasKeyboard(f)) return ::testing::AssertionFailure() << "after " << after << ": the X server gives the keyboard elsewhere";
    if (!becomesActive(f)) return ::testing::AssertionFailure() << "after " << after << ": the window is not active";
    if (forms::activeForm() != &f) return ::testing::AssertionFailure() << "after " << after << ": another form is the active one";
    return ::testing::AssertionSuccess();
  }

  Form* home = nullptr;
};

}  // namespace

// Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V typed in a text box of the Teacher Corner
// select, copy, cut and paste; no window opens or closes. On a button the
// same Ctrl+C is the menu's: the calculator starts.
TEST_F(UnderX, EditingKeysEditTheTeacherCornersBoxes) {
  Form* shown = showWithKeyboard(QStringLiteral("frmTeacherCorner"));
  ASSERT_TRUE(shown);
  auto& tc = static_cast<frmTeacherCorner&>(*shown);
  TextBox& box = tc.txtFields(0);  // First Name
  box.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &box; }, kPatience));
  box.setText(QStringLiteral("Typed"));
  box.setSelStart(0);

  ASSERT_TRUE(xtest::pressKey({.step = "Ctrl+A in First Name", .at = &box, .key = Qt::Key_A,
                                .modifiers = Qt::ControlModifier,
                                .effect = [&] { return box.selectedText() == QStringLiteral("Typed"); }}));
  ASSERT_TRUE(xtest::pressKey({.step = "Ctrl+C in First Name", .at = &box, .key = Qt::Key_C,
                                .modifiers = Qt::ControlModifier,
                                .effect = [] { return QGuiApplication::clipboard()->text() == QStringLiteral("Typed"); }}));
  ASSERT_TRUE(xtest::pressKey({.step = "Ctrl+X in First Name", .at = &box, .key = Qt::Key_X,
                                .modifiers = Qt::ControlModifier, .effect = [&] { return box.Text().isEmpty(); }}));
  ASSERT_TRUE(xtest::pressKey({.step = "Ctrl+V in First Name", .at = &box, .key = Qt::Key_V,
                                .modifiers = Qt::ControlModifier,
                                .effect = [&] { return box.Text() == QStringLiteral("Typed"); }}));
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::StartProgram).empty()) << "Ctrl+C started the calculator";
  EXPECT_TRUE(tc.isVisible()) << "Ctrl+X closed the Teacher Corner";
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmLocateDatabase"))) << "Ctrl+A opened the network database window";

  tc.cmdFind.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &tc.cmdFind; }, kPatience));
  ASSERT_TRUE(xtest::pressKey({.step = "Ctrl+C on Find", .at = &tc.cmdFind, .key = Qt::Key_C,
                                .modifiers = Qt::ControlModifier,
                                .effect = [&] { return desk.calls(ScriptedDesktop::Kind::StartProgram).size() == 1; }}));
  desk.verifyDone();
}

// Save as PDF (run to its end or cancelled) and printing to a file: the file
// or print dialog, then the progress; afterwards the report has the keyboard
// and PageDown turns its page. Both offer "<First> <Last> - Student Report.pdf"
// in the documents folder.
TEST_F(UnderX, TheReportKeepsTheKeyboardAfterSavingAndPrinting) {
  const TempHome userHome;
  const QString documents = userHome.makeDocuments();
  auto& r = static_cast<StudentReport&>(*forms::get(QStringLiteral("StudentReport")));
  r.report.setRows(std::make_shared<ManyRows>());
  r.report.setCaption(QString::fromLatin1(kReportHeader), QStringLiteral("lblFirstName"), QStringLiteral("Ann"));
  r.report.setCaption(QString::fromLatin1(kReportHeader), QStringLiteral("lblLastName"), QStringLiteral("Lee"));
  r.Refresh();
  ASSERT_TRUE(showWithKeyboard(QStringLiteral("StudentReport")));
  ASSERT_GE(r.viewer.pageCount(), 3);

  RealDialogs dialogs;
  QTemporaryDir dir;
  int page = r.viewer.page();
  const struct {
    const char* what;
    Qt::Key accessKey;
    RealDialogs::Progress progress;
  } cases[] = {
      {"Save as PDF", Qt::Key_S, RealDialogs::Progress::RunToTheEnd},
      {"Save as PDF, cancelled", Qt::Key_S, RealDialogs::Progress::Cancel},
      {"Print to a file", Qt::Key_P, RealDialogs::Progress::RunToTheEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.progress = c.progress;
    dialogs.progressShown = false;
    dialogs.chosenFile = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.what)));
    // The dialogs and the progress come and go within the key's handling.
    ASSERT_TRUE(xtest::pressKey({.step = c.what, .at = &r, .key = c.accessKey, .modifiers = Qt::AltModifier,
                                  .effect = [&] { return dialogs.progressShown; }}))
        << "no progress showed";
    ASSERT_TRUE(keyboardOn(r, c.what));
    ASSERT_TRUE(xtest::pressKey({.step = "PageDown after it", .at = &r, .key = Qt::Key_PageDown,
                                  .effect = [&] { return r.viewer.page() == page + 1; }}));
    page = r.viewer.page();
  }
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Save as PDF.pdf"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Save as PDF, cancelled.pdf"))));
  const QString offered = documents + QStringLiteral("/Ann Lee - Student Report.pdf");
  EXPECT_EQ(dialogs.offeredPrintFile, offered);
  EXPECT_TRUE(QFile::exists(offered));
  dialogs.verifyDone();
}

// The report window by the keyboard alone, keys typed through the server:
// Tab goes from the page area round Print…, Save as PDF…, the page bar and
// back to the page, Shift+Tab the other way; Escape closes the window, and
// the window under it has the keyboard again.
TEST_F(UnderX, TheReportGoesRoundByTabAndClosesByEscape) {
  auto& r = static_cast<StudentReport&>(*forms::get(QStringLiteral("StudentReport")));
  r.report.setRows(std::make_shared<ManyRows>());
  r.Refresh();
  ASSERT_TRUE(showWithKeyboard(QStringLiteral("StudentReport")));
  QWidget* pageArea = QApplication::focusWidget();
  ASSERT_TRUE(pageArea && r.viewer.isAncestorOf(pageArea)) << "the page area has no keyboard";
  // every button of the bar enabled
  ASSERT_TRUE(xtest::pressKey({.step = "PageDown", .at = pageArea, .key = Qt::Key_PageDown,
                                .effect = [&] { return r.viewer.page() == 1; }}));
  const std::vector<QWidget*> order = {&r.cmdPrint,          &r.cmdSaveAsPdf,        &r.viewer.firstButton,
                                       &r.viewer.previousButton, &r.viewer.pageBox, &r.viewer.nextButton,
                                       &r.viewer.lastButton,     &r.viewer.zoomBox, pageArea};
  QWidget* from = pageArea;
  for (QWidget* next : order) {
    const std::string step = "Tab from " + xtest::detail::nameOf(from) + " to " + xtest::detail::nameOf(next);
    ASSERT_TRUE(xtest::pressKey({.step = step.c_str(), .at = from, .key = Qt::Key_Tab,
                                  .effect = [&] { return QApplication::focusWidget() == next; }}));
    from = next;
  }
  for (auto back = order.rbegin() + 1; back != order.rend(); ++back) {
    const std::string step = "Shift+Tab from " + xtest::detail::nameOf(from) + " to " + xtest::detail::nameOf(*back);
    ASSERT_TRUE(xtest::pressKey({.step = step.c_str(), .at = from, .key = Qt::Key_Tab, .modifiers = Qt::ShiftModifier,
                                  .effect = [&] { return QApplication::focusWidget() == *back; }}));
    from = *back;
  }
  ASSERT_TRUE(xtest::pressKey({.step = "Escape", .at = from, .key = Qt::Key_Escape,
                                .effect = [] { return !forms::isLoaded(QStringLiteral("StudentReport")); }}))
      << "Escape left the report open";
  ASSERT_TRUE(keyboardOn(*home, "Escape"));
}

// Another computer holds the database: PageDown typed through the server
// turns to a page that waits for its rows, and the window answers meanwhile
// (Tab typed through the server moves the focus, the page shows without
// rows); when the busy time has passed (on the test's clock) the notice
// says busy; once the database is free the next page lists its rows and the
// notice goes.
TEST_F(UnderX, APageOnABusyDatabaseWaitsWithTheWindowAnswering) {
  VirtualScheduler clock;
  auto& r = static_cast<StudentReport&>(*forms::get(QStringLiteral("StudentReport")));
  auto rows = std::make_shared<BusyRows>();
  r.report.setRows(rows);
  r.Refresh();
  ASSERT_TRUE(showWithKeyboard(QStringLiteral("StudentReport")));
  QWidget* pageArea = QApplication::focusWidget();
  ASSERT_TRUE(pageArea && r.viewer.isAncestorOf(pageArea)) << "the page area has no keyboard";
  const auto listed = [&r] {
    int n = 0;
    for (const report::PrintedText& t : r.viewer.pageTexts()) n += t.field && !t.text.isEmpty();
    return n;
  };
  ASSERT_GT(listed(), 0);

  rows->busy = true;
  ASSERT_TRUE(xtest::pressKey({.step = "PageDown on a busy database", .at = pageArea, .key = Qt::Key_PageDown,
                                .effect = [&] { return r.viewer.page() == 1 && r.viewer.waitingForRows(); }}));
  ASSERT_TRUE(xtest::pressKey({.step = "Tab while the page waits", .at = pageArea, .key = Qt::Key_Tab,
                                .effect = [&] { return QApplication::focusWidget() == &r.cmdPrint; }}));
  EXPECT_TRUE(r.viewer.waitingForRows());
  EXPECT_EQ(listed(), 0);
  EXPECT_FALSE(r.viewer.unreadNotice.isVisible());
  clock.advance(data::Connection::busyTimeout() + 1000);
  EXPECT_FALSE(r.viewer.waitingForRows());
  EXPECT_TRUE(r.viewer.unreadNotice.isVisible());
  EXPECT_EQ(r.viewer.unreadNotice.text(), r.viewer.busyText);

  rows->busy = false;
  ASSERT_TRUE(xtest::pressKey({.step = "PageDown once it is free", .at = &r.cmdPrint, .key = Qt::Key_PageDown,
                                .effect = [&] { return r.viewer.page() == 2 && !r.viewer.unreadNotice.isVisible(); }}));
  EXPECT_GT(listed(), 0);
}

// A window the Teacher Corner opened hands the keyboard back to it when it
// closes (not to a help page also open); the wizard, opened from the home
// window, hands it back to the home window.
TEST_F(UnderX, TheWindowTheProgramReturnsToGetsTheKeyboard) {
  // The link module is not registered here: the first window with links says so once.
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("NavletProject.HyperLink"));
  Form* tc = showWithKeyboard(QStringLiteral("frmTeacherCorner"));
  ASSERT_TRUE(tc);
  ASSERT_TRUE(showWithKeyboard(QStringLiteral("frmHelpTopic_3")));
  ASSERT_TRUE(showWithKeyboard(QStringLiteral("frmTeacherCorner")));
  const struct {
    const char* window;
    const char* closeButton;
    const char* opener;
  } cases[] = {
      {"frmAbout", "cmdOK", "frmTeacherCorner"},
      {"frmLocateDatabase", "cmdExit", "frmTeacherCorner"},
      {"frmDelete", "cmdExit", "frmTeacherCorner"},
      {"frmStudentSetupWizard1", "cmdCancel", "frmEnglishRulerLevel4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    Form* opener = showWithKeyboard(QString::fromLatin1(c.opener));
    ASSERT_TRUE(opener);
    Form* opened = showWithKeyboard(QString::fromLatin1(c.window));
    ASSERT_TRUE(opened);
    auto* close = opened->findChild<CommandButton*>(QString::fromLatin1(c.closeButton));
    ASSERT_TRUE(close);
    close->click();
    ASSERT_TRUE(keyboardOn(*opener, c.closeButton));
  }
  EXPECT_TRUE(tc->isVisible());
  desk.verifyDone();
}

// Every window, shown on this screen, has its title bar (and its close box)
// inside the screen's free area, and its whole frame where the frame fits;
// so has a window sized to the screen whose native window was made before it
// was shown (its frame then not known). The frame and the free area are the
// window system's: the window manager's frame, read from the server once the
// window manager has framed and shown the window.
TEST_F(UnderX, EveryWindowsTitleBarIsOnTheScreen) {
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("NavletProject.HyperLink"));
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  Form madeEarly;
  madeEarly.setObjectName(QStringLiteral("a window made early"));
  madeEarly.setBorderStyle(Form::BorderStyle::Sizable);
  madeEarly.setPreferredSize(free.size() * 2);
  (void)madeEarly.winId();
  std::vector<QString> names = EveryWindowInLoadOrder();
  names.push_back(madeEarly.objectName());
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    Form* f = name == madeEarly.objectName() ? &madeEarly : forms::get(name);
    ASSERT_TRUE(f);
    f->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, kPatience));
    // The window manager frames it (a window without a border has none) and
    // shows the frame where it placed it.
    if (underWindowManager() && !(f->windowFlags() & Qt::FramelessWindowHint)) {
      ASSERT_TRUE(QTest::qWaitFor([f] { return xtest::isFramed(*f); }, kPatience)) << "never framed";
    }
    ASSERT_TRUE(QTest::qWaitFor([f] { return xtest::isViewable(*f); }, kPatience)) << "never shown";
    const QRect frame = xtest::frameOnScreen(*f);
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_GE(frame.top(), free.top()) << "the title bar is above the screen";
    EXPECT_GE(frame.left(), free.left());
    EXPECT_LE(frame.right(), free.right()) << "the close box is right of the screen: " << frame.width() << " wide";
    if (frame.height() <= free.height()) {
      EXPECT_LE(frame.bottom(), free.bottom()) << "the frame fits the free area, but not where it is";
    }
    if (f != home) forms::unload(*f);
  }
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
