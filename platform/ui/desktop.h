#pragma once
// The one seam for everything modal or outside the program: message boxes,
// the input box, file dialogs, the shell, starting programs, printing, the
// user name, the clock and the random source. QtDesktop serves the program;
// tests install a ScriptedDesktop (tests/support) that answers from a script
// and records every call.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>

class QFileDialog;
class QPainter;
class QPrintDialog;
class QPrinter;
class QWidget;
class Form;

namespace desktop {

// Values as the program's message boxes know them.
enum class Buttons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileDialogRequest {
  QString title;
  QString filter;      // "Access Databases (*.mdb)|*.mdb|All Files (*.*)|*.*"
  QString initialDir;  // a program path ("C:\...") or empty
  QString fileName{};       // save dialog: the name it suggests, or empty
  QString defaultSuffix{};  // save dialog: added to a name typed without one ("pdf"), before
                          // the dialog asks whether to replace an existing file
};

// How printing a document ended.
enum class PrintResult { Printed, Cancelled, Failed };

// Paints page `page` (0-based) of a document; the painter's unit is the twip,
// its origin the paper's top-left corner. False when the page could not be
// painted as it must be (its rows could not be read): nothing is printed then.
using PagePainter = std::function<bool(QPainter& painter, int page)>;

// How a long piece of work ended.
enum class WorkResult { Done, Cancelled, Failed };
// One step of a long piece of work (0-based); false when it failed.
using WorkStep = std::function<bool(int step)>;

// The title a message box or input box shows: its own, or the application
// title "Tavorin" when it is given none.
QString shownTitle(const QString& title);
// The answer of a message box closed without a button (its close box or Esc):
// OK, No, Abort or Cancel, by its buttons.
Answer closeAnswer(Buttons buttons);

class Desktop {
 public:
  virtual ~Desktop() = default;

  // A box without a title of its own shows the application title (shownTitle).
  virtual Answer messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) = 0;
  // The input box: the typed text, "" when cancelled.
  virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
  // The open-file dialog: the chosen file as a program path, "" when cancelled.
  virtual QString openFile(const FileDialogRequest& request) = 0;
  // Opens a web address, "mailto:" address or folder the way the shell would.
  // False when nothing could open it.
  virtual bool shellOpen(const QString& target) = 0;
  // Starts a program by path or name ("calc": the desktop's calculator). False
  // when it could not be started.
  virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
  // The save-file dialog: the chosen file as a program path, "" when cancelled.
  virtual QString saveFile(const FileDialogRequest& request) = 0;
  // Prints an image of a window. False when printing failed or was cancelled.
  virtual bool printWidget(QWidget& widget) = 0;
  // Asks for a printer and a page range (1..pageCount) and prints the chosen
  // pages through `paint`, one sheet each. `title` names the document: the
  // print job, and printing to a file, "<title>.pdf" in documentsFolder().
  virtual PrintResult printDocument(const QString& title, int pageCount, const PagePainter& paint) = 0;
  // Runs one of our own modal windows until it is hidden or unloaded.
  virtual void runModal(Form& form) = 0;
  // Runs steps 0..count-1 in order. Work that takes a while shows its progress
  // with `text` and a Cancel button, under a busy cursor; Cancel stops before
  // the next step. Stops at the first step that fails. This base runs them
  // without showing anything.
  virtual WorkResult runSteps(const QString& text, int count, const WorkStep& step);
  // The same for work that cannot be taken back once it has begun (pages
  // going to a print server): its progress offers no Cancel, and it runs to
  // its end unless a step fails. This base runs them without showing anything.
  virtual WorkResult runStepsToTheEnd(const QString& text, int count, const WorkStep& step);

  // The signed-in user's name; empty when it cannot be read.
  virtual QString userName() = 0;
  virtual QDateTime now() = 0;
  // Seconds since midnight, with fractions, as the program's timer gives them.
  virtual double timer() = 0;
  // The random source: seeding and the next number in [0, 1).
  virtual void randomize(double seed) = 0;
  virtual double rnd() = 0;
};

// Raises `window` and asks the window system to make it the active window,
// where there is a window system to ask. Nothing for a hidden window.
void bringToFront(QWidget* window);

// The services in force. Never null: QtDesktop until another is installed.
Desktop& services();
// Installs `d` (not owned) and returns the previous one; nullptr restores QtDesktop.
Desktop* install(Desktop* d);

// Sends Qt's own URL opening (QDesktopServices::openUrl for http, https,
// mailto and file) through services().shellOpen, so links opened by controls
// that know nothing of this seam are served and scripted the same way.
// Called once by the program at start; calling it again changes nothing.
void routeUrlOpening();
// Gives Qt's URL opening back to the system.
void unrouteUrlOpening();

// The real desktop: Qt's dialogs, the system's shell, printer and clock.
class QtDesktop : public Desktop {
 public:
  QtDesktop();
  Answer messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  QString openFile(const FileDialogRequest& request) override;
  bool shellOpen(const QString& target) override;
  bool startProgram(const QString& program, const QStringList& arguments) override;
  QString saveFile(const FileDialogRequest& request) override;
  bool printWidget(QWidget& widget) override;
  PrintResult printDocument(const QString& title, int pageCount, const PagePainter& paint) override;
  void runModal(Form& form) override;
  WorkResult runSteps(const QString& text, int count, const WorkStep& step) override;
  WorkResult runStepsToTheEnd(const QString& text, int count, const WorkStep& step) override;
  QString userName() override;
  QDateTime now() override;
  double timer() override;
  void randomize(double seed) override;
  double rnd() override;

 private:
  std::uint64_t state_;
};

// Helpers the desktops share, public so they can be checked on their own.
// The save-file dialog QtDesktop shows: Qt's own, asking before it replaces a
// file, in the request's folder with its suggested name and default suffix.
std::unique_ptr<QFileDialog> saveFileDialog(const FileDialogRequest& request, QWidget* parent);
// The print dialog of a document of `pageCount` pages named `title`: a page
// range to choose, and printing to a file offers "<title>.pdf" in
// documentsFolder().
void setUpPrintDialog(QPrintDialog& dialog, const QString& title, int pageCount);
// Prints a window on one sheet: it paints itself onto the printer's painter,
// at the printer's resolution, scaled to the printable width (or height, when
// that is the tighter), so texts and lines stay texts and lines. False when
// the printer could not be started or failed.
bool printWidgetOn(QPrinter& printer, QWidget& widget);
// Prints pages from..to (1-based) of a document on `printer`, set up by its
// dialog, under `desk`'s progress, the window answering meanwhile. A printer
// that cannot start (none there, or a file that cannot be written) fails
// before any page is painted. A page that cannot be painted, or Cancel,
// leaves nothing printed and no file printed to. Printed to a file, the
// pages go straight into it, each painted once, and a file not printed to
// its end is removed. A print server's job goes out when its painting ends,
// whatever was painted until then (stopping it midway is not honoured by
// every printer): those pages are printed through printPagesRecordedFirst.
PrintResult printPages(QPrinter& printer, int from, int to, const PagePainter& paint, Desktop& desk);
// Prints as printPages does, every page painted first, under the progress
// with its Cancel, into a recording; only when every page painted does
// anything go to the printer, and the recordings are then played to it
// under a progress without Cancel. A printer that fails midway is aborted
// and a file it wrote is removed. Any printer takes this road when asked.
PrintResult printPagesRecordedFirst(QPrinter& printer, int from, int to, const PagePainter& paint, Desktop& desk);
// The folder a user's files are offered in: the desktop's documents folder
// (~/Documents) when it exists, else the home folder.
QString documentsFolder();
// `name` as one file's name: no folder separators, no NUL.
QString fileNameOf(QString name);
// "Name (*.mdb)|*.mdb|All Files (*.*)|*.*" -> "Name (*.mdb);;All Files (*)".
QString qtFileFilter(const QString& programFilter);
// A host path below the install root -> "C:\..."; any other path is kept.
QString programPath(const QString& hostPath);
// The desktop calculators "calc" stands for, in the order they are tried.
inline constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc", "mate-calc", "galculator",
                                               "qalculate-gtk", "xcalc"};
// The program a name starts on this desktop: "calc" is the first calculator of
// kCalculators found on the PATH ("" when there is none); any other name as it is.
QString desktopProgram(const QString& program);
// The host URL a shell target names: web and mail addresses as they are,
// program paths ("C:\...") and host paths as local files.
QUrl shellUrl(const QString& target);

}  // namespace desktop
