// The desktop seam: installing services, the scripted desktop used by every
// window test, Qt's URL opening routed through the seam, and the small
// conversions the real desktop makes.
#include "scripted_desktop.h"
#include "temp_home.h"
#include "temp_root.h"
#include "ui/accessible.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/forms.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QProgressDialog>
#include <QTest>
#include <QUrl>

#include <functional>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using desktop::Answer;
using desktop::Buttons;
using desktop::Icon;
using Kind = ScriptedDesktop::Kind;

namespace {

class PromptForm : public Form {
 public:
  static constexpr const char* kFormName = "frmPrompt";
  PromptForm() {
    ok.setDefaultButton(true);
    QObject::connect(&ok, &CommandButton::Click, this, [this] {
      result = box.Text();
      Unload();
    });
  }
  TextBox box{this};
  CommandButton ok{this, "&OK"};
  static inline QString result;
};

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    forms::setLastFormHandler([] {});
  }
  void TearDown() override { forms::resetForTests(); }
};

TEST_F(DesktopTest, ScriptedDesktopInstallsAndRestores) {
  desktop::Desktop* real = &desktop::services();
  {
    ScriptedDesktop outer;
    EXPECT_EQ(&desktop::services(), &outer);
    {
      ScriptedDesktop inner;
      EXPECT_EQ(&desktop::services(), &inner);
    }
    EXPECT_EQ(&desktop::services(), &outer);
  }
  EXPECT_EQ(&desktop::services(), real);
}

TEST_F(DesktopTest, AnswersFromTheScriptInOrderAndRecordsEveryCall) {
  ScriptedDesktop desk;
  desk.expectMessage(Answer::Yes, "has not ended");
  desk.expectInput("Smith");
  desk.expectOpenFile("C:\\Data\\Other.mdb");
  desk.setShellOpenResult(false);

  auto& s = desktop::services();
  EXPECT_EQ(s.messageBox("Test Number 101 has not ended. ", Buttons::YesNo, Icon::Question, " Tavorin"), Answer::Yes);
  EXPECT_EQ(s.inputBox("Last name?", " Tavorin", "x"), "Smith");
  EXPECT_EQ(s.openFile({"Open", "Access Databases (*.mdb)|*.mdb", "C:\\"}), "C:\\Data\\Other.mdb");
  EXPECT_FALSE(s.shellOpen("mailto:help@example.org"));
  EXPECT_TRUE(s.startProgram("calc", {}));
  desk.verifyDone();

  ASSERT_EQ(desk.calls().size(), 5u);
  const auto& m = desk.calls()[0];
  EXPECT_EQ(m.kind, Kind::Message);
  EXPECT_EQ(m.text, "Test Number 101 has not ended. ");
  EXPECT_EQ(m.title, " Tavorin");
  EXPECT_EQ(m.buttons, Buttons::YesNo);
  EXPECT_EQ(m.icon, Icon::Question);
  EXPECT_EQ(desk.calls()[1].initialText, "x");
  EXPECT_EQ(desk.calls()[2].target, "Access Databases (*.mdb)|*.mdb");
  EXPECT_EQ(desk.calls(Kind::ShellOpen).at(0).target, "mailto:help@example.org");
  EXPECT_EQ(desk.calls(Kind::StartProgram).at(0).target, "calc");
}

TEST_F(DesktopTest, BoxesWithoutATitleShowTheApplicationTitle) {
  EXPECT_EQ(desktop::shownTitle(""), "Tavorin");
  EXPECT_EQ(desktop::shownTitle(" Tavorin - Login"), " Tavorin - Login");
  ScriptedDesktop desk;
  desk.expectMessage(Answer::OK, "could not be found");
  desk.expectInput("learner");
  auto& s = desktop::services();
  s.messageBox("That student login could not be found!, try again ", Buttons::OK, Icon::Question, QString());
  s.inputBox("Enter Student Login", QString(), QString());
  desk.verifyDone();
  EXPECT_EQ(desk.calls(Kind::Message).at(0).title, "Tavorin");
  EXPECT_EQ(desk.calls(Kind::Input).at(0).title, "Tavorin");
}

void scriptAMessageThatNeverComes() {
  ScriptedDesktop desk;
  desk.expectMessage(Answer::Yes, "never asked");
}

TEST_F(DesktopTest, ScriptedDialogThatNeverCameFailsWhenTheDesktopGoes) {
  EXPECT_NONFATAL_FAILURE(scriptAMessageThatNeverComes(), "never asked");
}

TEST_F(DesktopTest, UnexpectedDialogsFailTheTestAndAnswerNeutrally) {
  struct Case {
    Buttons buttons;
    Answer neutral;
  } cases[] = {{Buttons::OK, Answer::OK},          {Buttons::OKCancel, Answer::Cancel},
               {Buttons::YesNo, Answer::No},       {Buttons::YesNoCancel, Answer::Cancel},
               {Buttons::RetryCancel, Answer::Cancel}};
  for (const Case& c : cases) {
    ScriptedDesktop desk;
    Answer got = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(got = desk.messageBox("Surprise!", c.buttons, Icon::None, "t"), "Surprise!");
    EXPECT_EQ(got, c.neutral);
  }
  ScriptedDesktop desk;
  desk.expectMessage(Answer::OK, "Expected text");
  QString typed = "x";
  // Wrong kind: fails, answers "", and keeps the scripted step for later.
  EXPECT_NONFATAL_FAILURE(typed = desk.inputBox("Name?", "t", ""), "expects a message box");
  EXPECT_EQ(typed, "");
  EXPECT_EQ(desk.pending(), 1);
  // A message whose text does not match fails as well.
  EXPECT_NONFATAL_FAILURE(desk.messageBox("Other text", Buttons::OK, Icon::None, "t"), "does not contain");
  desk.expectMessage(Answer::OK, "never shown");
  EXPECT_NONFATAL_FAILURE(desk.verifyDone(), "never shown");
}

TEST_F(DesktopTest, ModalWindowIsDrivenByTheScript) {
  ScriptedDesktop desk;
  desk.expectModal("frmPrompt", [](Form& f) {
    auto& p = static_cast<PromptForm&>(f);
    EXPECT_TRUE(p.isVisible());
    QTest::keyClicks(&p.box, "secret");
    QTest::keyClick(&p.box, Qt::Key_Return);  // Enter presses the default button
  });
  forms::get<PromptForm>().ShowModal();
  EXPECT_EQ(PromptForm::result, "secret");
  EXPECT_FALSE(forms::isLoaded<PromptForm>());
  desk.verifyDone();
  EXPECT_EQ(desk.calls(Kind::Modal).at(0).target, "frmPrompt");
}

TEST_F(DesktopTest, ModalWindowThatStaysOpenFailsAndIsClosed) {
  ScriptedDesktop desk;
  desk.expectModal("frmPrompt", [](Form&) {});
  EXPECT_NONFATAL_FAILURE(forms::get<PromptForm>().ShowModal(), "still open");
  EXPECT_FALSE(forms::isLoaded<PromptForm>());
  // Not scripted at all: fails, is closed, never blocks.
  EXPECT_NONFATAL_FAILURE(forms::get<PromptForm>().ShowModal(), "frmPrompt");
  EXPECT_FALSE(forms::isLoaded<PromptForm>());
}

TEST_F(DesktopTest, QtDesktopModalLoopEndsWhenTheWindowUnloadsOrHides) {
  ASSERT_EQ(dynamic_cast<ScriptedDesktop*>(&desktop::services()), nullptr);
  for (bool unload : {true, false}) {
    PromptForm& f = forms::get<PromptForm>();
    QPointer<PromptForm> p = &f;
    // Queued: runs inside the modal loop, as a click would.
    QMetaObject::invokeMethod(
        &f, [p, unload] { unload ? (void)p->Unload() : p->Hide(); }, Qt::QueuedConnection);
    f.ShowModal();
    EXPECT_EQ(forms::isLoaded<PromptForm>(), !unload);
    if (p) {
      EXPECT_FALSE(p->isVisible());
    }
  }
}

TEST_F(DesktopTest, QtDesktopDialogsGoOnceWithTheWindowClosedUnderThem) {
  // An assistive tool can close a window while a dialog is up over it. The
  // dialog goes with the window, once (never a second time when the call
  // returns), and nothing it was asked for comes back.
  ASSERT_EQ(dynamic_cast<ScriptedDesktop*>(&desktop::services()), nullptr);
  desktop::QtDesktop qt;
  const struct {
    const char* name;
    std::function<bool()> answeredNothing;
  } cases[] = {
      {"message box", [&qt] { return qt.messageBox("Save?", Buttons::YesNo, Icon::Question, "") == Answer::No; }},
      {"input box", [&qt] { return qt.inputBox("Login", "", "typed").isEmpty(); }},
      {"save-file dialog", [&qt] { return qt.saveFile({"Save as PDF", "PDF Files (*.pdf)|*.pdf", ""}).isEmpty(); }},
      {"open-file dialog", [&qt] { return qt.openFile({"Open", "All Files (*.*)|*.*", ""}).isEmpty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PromptForm& f = forms::get<PromptForm>();
    f.Show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(QApplication::activeWindow(), &f);
    QPointer<PromptForm> p = &f;
    // Queued: runs inside the dialog's loop. Should the window outlive its
    // unload there, the dialog is closed by hand so the test fails, not hangs.
    QMetaObject::invokeMethod(
        &f,
        [p] {
          p->Unload();
          QMetaObject::invokeMethod(
              p, [] { if (QWidget* w = QApplication::activeModalWidget()) w->close(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    EXPECT_TRUE(c.answeredNothing());
    EXPECT_FALSE(p);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST_F(DesktopTest, QtDesktopProgressBarIsNamedByItsWork) {
  // A screen reader says what is in progress, not just "progress bar".
  desktop::QtDesktop qt;
  QString named;
  const auto result = qt.runSteps(QStringLiteral("Saving the report as PDF\u2026"), 2, [&named](int) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QProgressDialog*>(w);
      auto* bar = dialog ? dialog->findChild<QProgressBar*>() : nullptr;
      if (QAccessibleInterface* i = bar ? QAccessible::queryAccessibleInterface(bar) : nullptr)
        named = i->text(QAccessible::Name);
    }
    return true;
  });
  EXPECT_EQ(result, desktop::WorkResult::Done);
  EXPECT_EQ(named, QStringLiteral("Saving the report as PDF\u2026"));
}

TEST_F(DesktopTest, ClockUserAndRandomComeFromTheScript) {
  ScriptedDesktop desk;
  desk.setNow(QDateTime(QDate(2023, 5, 1), QTime(8, 0)));
  desk.setTimer(30000.25);
  desk.setUserName("jOHN smith");
  desk.queueRnd({0.1, 0.9});
  auto& s = desktop::services();
  s.randomize(42.5);
  EXPECT_EQ(s.now().date(), QDate(2023, 5, 1));
  EXPECT_DOUBLE_EQ(s.timer(), 30000.25);
  EXPECT_EQ(s.userName(), "jOHN smith");
  EXPECT_DOUBLE_EQ(s.rnd(), 0.1);
  EXPECT_DOUBLE_EQ(s.rnd(), 0.9);
  EXPECT_DOUBLE_EQ(s.rnd(), 0.5);
  EXPECT_EQ(desk.seeds(), std::vector<double>{42.5});
}

TEST_F(DesktopTest, QtDesktopRandomIsSeedableAndInRange) {
  desktop::QtDesktop d;
  d.randomize(12345.5);
  std::vector<double> first;
  for (int i = 0; i < 100; ++i) {
    const double r = d.rnd();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    first.push_back(r);
  }
  d.randomize(12345.5);
  for (double r : first) EXPECT_EQ(d.rnd(), r);
  EXPECT_GE(d.timer(), 0.0);
  EXPECT_LT(d.timer(), 86400.0);
}

TEST_F(DesktopTest, QtOpenUrlIsRoutedToTheServices) {
  ScriptedDesktop desk;
  desktop::routeUrlOpening();
  desktop::routeUrlOpening();  // twice changes nothing
  EXPECT_TRUE(QDesktopServices::openUrl(QUrl("https://example.org/page")));
  EXPECT_TRUE(QDesktopServices::openUrl(QUrl("mailto:help@example.org")));
  EXPECT_TRUE(QDesktopServices::openUrl(QUrl::fromLocalFile("/tmp/folder")));
  desktop::unrouteUrlOpening();
  const auto opened = desk.calls(Kind::ShellOpen);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].target, "https://example.org/page");
  EXPECT_EQ(opened[1].target, "mailto:help@example.org");
  EXPECT_EQ(opened[2].target, "/tmp/folder");
}

TEST(DesktopHelpers, FileFilterBecomesQtFilter) {
  const struct {
    const char* program;
    const char* qt;
  } cases[] = {
      {"Access Databases (*.mdb)|*.mdb|All Files (*.*)|*.*", "Access Databases (*.mdb);;All Files (*)"},
      {"Databases|*.mdb;*.db", "Databases (*.mdb *.db)"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop::qtFileFilter(c.program), c.qt) << c.program;
}

TEST(DesktopHelpers, PathsAndShellTargets) {
  TempRoot root;
  EXPECT_EQ(desktop::programPath(root.path() + "/Program Files/Tavorin/Data/Tavorin.mdb"),
            "C:\\Program Files\\Tavorin\\Data\\Tavorin.mdb");
  EXPECT_EQ(desktop::programPath("/elsewhere/x.mdb"), "/elsewhere/x.mdb");
  EXPECT_EQ(desktop::programPath(root.path() + "x/y.mdb"), root.path() + "x/y.mdb");  // a sibling, not below

  EXPECT_EQ(desktop::shellUrl("http://example.org"), QUrl("http://example.org"));
  EXPECT_EQ(desktop::shellUrl("mailto:a@b.org"), QUrl("mailto:a@b.org"));
  EXPECT_EQ(desktop::shellUrl("C:\\Program Files\\Tavorin\\Documents\\Predefined Tests\\"),
            QUrl::fromLocalFile(root.path() + "/Program Files/Tavorin/Documents/Predefined Tests/"));
}

}  // namespace

TEST(DesktopHelpers, CalcIsTheDesktopsCalculatorWhenThereIsOne) {
  const QByteArray path = qgetenv("PATH");
  QTemporaryDir bin;
  qputenv("PATH", bin.path().toLocal8Bit());
  EXPECT_EQ(desktop::desktopProgram("calc"), QString());
  desktop::QtDesktop qt;
  EXPECT_FALSE(qt.startProgram("calc", {}));  // no calculator: nothing started, and said so

  QFile fake(bin.path() + "/xcalc");
  ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
  fake.write("#!/bin/sh\nexit 0\n");
  fake.close();
  fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(desktop::desktopProgram("calc"), bin.path() + "/xcalc");
  EXPECT_EQ(desktop::desktopProgram("other"), "other");
  EXPECT_TRUE(qt.startProgram("calc", {}));
  qputenv("PATH", path);
}

// The save dialog adds the default suffix to a name typed without one before
// it answers, so its own question whether to replace an existing file is
// about the very file that will be written.
TEST(DesktopHelpers, TheSaveDialogAddsTheSuffixAndAsksBeforeReplacing) {
  QTemporaryDir dir;
  {
    QFile existing(dir.filePath(QStringLiteral("notes.pdf")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  }
  desktop::FileDialogRequest request{QStringLiteral("Save as PDF"), QStringLiteral("PDF Files (*.pdf)|*.pdf"),
                                     dir.path()};
  request.fileName = QStringLiteral("First1 Last1 - Student Report.pdf");
  request.defaultSuffix = QStringLiteral("pdf");
  const auto dialog = desktop::saveFileDialog(request, nullptr);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("pdf"));
  EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
  EXPECT_EQ(dialog->selectedFiles().value(0), dir.filePath(QStringLiteral("First1 Last1 - Student Report.pdf")));
  dialog->selectFile(QStringLiteral("notes"));
  EXPECT_EQ(dialog->selectedFiles().value(0), dir.filePath(QStringLiteral("notes.pdf")));
}

// Files are offered in ~/Documents when there is one, else in the home
// folder (never in whatever folder the program was started from): the save
// dialog's folder, and printing to a file offers "<document name>.pdf" there.
TEST(DesktopHelpers, FilesAreOfferedInTheDocumentsFolderOrElseTheHomeFolder) {
  const TempHome home;
  const auto offeredPrintFile = [] {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    desktop::setUpPrintDialog(dialog, QStringLiteral("Ann O/Lee - Student Report"), 3);
    const auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    return file ? file->text() : QStringLiteral("(no file name field)");
  };
  EXPECT_EQ(desktop::documentsFolder(), home.path());
  EXPECT_EQ(offeredPrintFile(), home.path() + QStringLiteral("/Ann O-Lee - Student Report.pdf"));
  const QString documents = home.makeDocuments();
  EXPECT_EQ(desktop::documentsFolder(), documents);
  EXPECT_EQ(offeredPrintFile(), documents + QStringLiteral("/Ann O-Lee - Student Report.pdf"));
}

// The page range's boxes and list say their own labels, not the frame's
// "Print range" they all read as left to themselves.
TEST(DesktopHelpers, ThePrintDialogsPageRangeBoxesSayTheirOwnLabels) {
  ui::installAccessibleControls();
  QPrinter printer;
  QPrintDialog dialog(&printer);
  desktop::setUpPrintDialog(dialog, QStringLiteral("Student Report"), 3);
  const struct {
    const char* box;
    QString name;
  } boxes[] = {{"from", QStringLiteral("Pages from")},
               {"to", QStringLiteral("to")},
               {"pagesLineEdit", QStringLiteral("Pages")},
               {"pageSetCombo", QStringLiteral("Page Set:")}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.box);
    auto* box = dialog.findChild<QWidget*>(QString::fromLatin1(b.box));
    ASSERT_TRUE(box);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(box);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->text(QAccessible::Name), b.name);
  }
}

// Right after a file or print dialog closed the window system names no
// active window until it has handed the focus back; the progress of the work
// that follows still belongs to the program's active window, which gets the
// focus back when the progress closes. Where the window system names a window
// of ours active, the dialog belongs to that one, the window the person is
// in, even where the program still counts another active (as it did after a
// modal step opened the report and the window system activated it then).
TEST_F(DesktopTest, TheProgressAfterADialogBelongsToTheProgramsActiveWindow) {
  PromptForm& f = forms::get<PromptForm>();
  f.Show();
  Form report;
  report.Show();
  const struct {
    const char* what;
    QWidget* activeForTheWindowSystem;
    QWidget* owner;
  } cases[] = {{"no window named", nullptr, &f}, {"the report named", &report, &report}};
  desktop::QtDesktop qt;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QApplication::setActiveWindow(c.activeForTheWindowSystem);
    forms::activate(&f);  // the program counts the prompt active
    ASSERT_EQ(forms::activeForm(), &f);
    int ownedSteps = 0;
    const auto result = qt.runSteps(QStringLiteral("Saving the report as PDF\u2026"), 2, [&](int) {
      if (c.owner->findChild<QProgressDialog*>()) ++ownedSteps;
      return true;
    });
    EXPECT_EQ(result, desktop::WorkResult::Done);
    EXPECT_EQ(ownedSteps, 2) << "the progress belonged to another window, or none";
  }
}

namespace {

// A page of a printed document: its number in large print.
bool paintNumbered(QPainter& painter, int page) {
  painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 240));
  painter.drawText(QRectF(720, 720, 8000, 2000), QStringLiteral("Page %1").arg(page + 1));
  return true;
}

int pdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// The two roads a print takes: straight to a file, or recorded first (a
// print server's queue, whose job goes out when its painting ends).
using PrintRoad = desktop::PrintResult (*)(QPrinter&, int, int, const desktop::PagePainter&, desktop::Desktop&);

}  // namespace

// Printed to a file, every page is painted once, straight to the file, under
// one progress with its Cancel; a print server's road records the pages
// under the same progress and plays them to the printer under a second one
// that offers no Cancel (its job cannot be taken back). On either road
// Cancel or a page that cannot be painted leaves no file and nothing
// printed, and a printer that cannot start (the file's folder is not there)
// is told before any page is painted.
TEST_F(DesktopTest, PrintingPaintsEachPageUnderTheProgressAndLeavesNothingOnCancelOrFailure) {
  QTemporaryDir dir;
  const struct {
    const char* what;
    PrintRoad road;
    std::vector<QString> progress;
  } roads[] = {
      {"to a file", &desktop::printPages, {QStringLiteral("Printing\u2026")}},
      {"recorded first", &desktop::printPagesRecordedFirst,
       {QStringLiteral("Printing\u2026"), QStringLiteral("Sending the pages to the printer\u2026")}},
  };
  const struct {
    const char* what;
    int cancelAt;   // -1: none
    int failsAt;    // the page that cannot be painted; -1: none
    bool noFolder;  // printed to a file in a folder that is not there
    desktop::PrintResult result;
    std::vector<int> painted;
  } cases[] = {
      {"printed", -1, -1, false, desktop::PrintResult::Printed, {1, 2, 3, 4}},
      {"cancelled", 2, -1, false, desktop::PrintResult::Cancelled, {1, 2}},
      {"a page fails", -1, 3, false, desktop::PrintResult::Failed, {1, 2, 3}},
      {"cannot start", -1, -1, true, desktop::PrintResult::Failed, {}},
  };
  for (const auto& road : roads) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(road.what) + ", " + c.what);
      ScriptedDesktop desk;
      desk.cancelWorkAt(c.cancelAt);
      const QString file = dir.filePath(c.noFolder ? QStringLiteral("gone/printed.pdf") : QStringLiteral("printed.pdf"));
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(file);
      printer.setFullPage(true);
      std::vector<int> painted;
      const auto result = road.road(printer, 2, 5, [&](QPainter& painter, int page) {
        painted.push_back(page);
        return page != c.failsAt && paintNumbered(painter, page);
      }, desk);
      EXPECT_EQ(result, c.result);
      EXPECT_EQ(painted, c.painted) << "each page painted once, and none after the one that stopped it";
      const auto progress = desk.calls(Kind::Progress);
      if (c.result == desktop::PrintResult::Printed) {
        EXPECT_EQ(pdfPages(file), 4);
        ASSERT_EQ(progress.size(), road.progress.size());
        for (std::size_t i = 0; i < progress.size(); ++i) {
          EXPECT_EQ(progress[i].text, road.progress[i]);
          EXPECT_EQ(progress[i].stepsRun, 4);
          EXPECT_EQ(progress[i].cancellable, i == 0) << "only the work that can be taken back offers Cancel";
        }
      } else {
        EXPECT_FALSE(QFile::exists(file)) << "no file printed to is left";
        EXPECT_EQ(progress.size(), c.noFolder ? 0u : 1u) << "nothing went on to the printer";
      }
      QFile::remove(file);
    }
  }
}

// The program's progress, slowed at its first step so that it shows: from
// then on the window under it answers a posted event between steps, and
// Escape, its close box or its Cancel stop work that can be taken back
// before the next step. Work that cannot offers no Cancel, stays up and runs
// to its end. A print to a file taken by Cancel there leaves no file.
TEST_F(DesktopTest, QtDesktopProgressAnswersBetweenStepsAndCancelsOnlyWhatCanBeTakenBack) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("printed.pdf"));
  desktop::QtDesktop qt;
  const struct {
    const char* what;
    bool cancellable;
    bool print;
  } cases[] = {{"cancellable work", true, false}, {"work to the end", false, false}, {"a print to a file", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool answered = false;
    int stepsRun = 0, answeredAt = -1, cancelButtons = -1;
    bool stillUp = false;
    const auto step = [&](int i) {
      ++stepsRun;
      if (answered && answeredAt < 0) answeredAt = i;
      if (i == 3) {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) stillUp = true;
      }
      if (i == 1) {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible())
            cancelButtons = static_cast<int>(p->findChildren<QPushButton*>().size());
      }
      if (i == 0) {
        // Slowed work: longer than the progress waits before it shows.
        QElapsedTimer slowed;
        slowed.start();
        while (slowed.elapsed() < 600) {
        }
        QTimer::singleShot(0, qApp, [&answered] { answered = true; });
        // Escape, the close box and Cancel, as a person may try them.
        QTimer::singleShot(0, qApp, [] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) {
              QTest::keyClick(p, Qt::Key_Escape);
              p->close();
              if (p->findChild<QPushButton*>()) p->cancel();
            }
        });
      }
      return true;
    };
    desktop::WorkResult result;
    desktop::PrintResult printed = desktop::PrintResult::Failed;
    if (c.print) {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(file);
      printed = desktop::printPages(printer, 1, 4, [&](QPainter& painter, int page) {
        return step(page) && paintNumbered(painter, page);
      }, qt);
      result = printed == desktop::PrintResult::Cancelled ? desktop::WorkResult::Cancelled : desktop::WorkResult::Done;
    } else {
      result = c.cancellable ? qt.runSteps(QStringLiteral("Work\u2026"), 4, step)
                             : qt.runStepsToTheEnd(QStringLiteral("Work\u2026"), 4, step);
    }
    EXPECT_EQ(cancelButtons, c.cancellable ? 1 : 0) << "the progress showed, with Cancel only where it can act";
    EXPECT_TRUE(answered);
    EXPECT_EQ(result, c.cancellable ? desktop::WorkResult::Cancelled : desktop::WorkResult::Done);
    // The events posted in the slowed step are taken once the progress has
    // shown, after the next step: Cancel before the third step, or the
    // posted event answered by then.
    if (c.cancellable) {
      EXPECT_EQ(stepsRun, 2);
    } else {
      EXPECT_EQ(answeredAt, 2) << "the posted event was answered between the steps after the progress showed";
      EXPECT_EQ(stepsRun, 4);
      EXPECT_TRUE(stillUp) << "Escape or the close box took the progress away while its work went on";
    }
    if (c.print) {
      EXPECT_FALSE(QFile::exists(file)) << "nothing printed, no file";
    }
  }
}
