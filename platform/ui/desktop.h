#pragma once
// The one seam for everything modal or outside the program: message boxes,
// the input box, file dialogs, the shell, starting programs, printing, the
// user name, the clock and the random source. QtDesktop serves the program;
// tests install a ScriptedDesktop (tests/support) that answers from a script
// and records every call.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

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
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual Answer messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) = 0;
  // The input box: the typed text, "" when cancelled.
  virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
  // The open-file dialog: the chosen file as a program path, "" when cancelled.
  virtual QString openFile(const FileDialogRequest& request) = 0;
  // Opens a web address, "mailto:" address or folder the way the shell would.
  // False when nothing could open it.
  virtual bool shellOpen(const QString& target) = 0;
  // Starts a program by path or name. False when it could not be started.
  virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
  // Prints an image of a window. False when printing failed or was cancelled.
  virtual bool printWidget(QWidget& widget) = 0;
  // Runs one of our own modal windows until it is hidden or unloaded.
  virtual void runModal(Form& form) = 0;

  // The signed-in user's name; empty when it cannot be read.
  virtual QString userName() = 0;
  virtual QDateTime now() = 0;
  // Seconds since midnight, with fractions, as the program's timer gives them.
  virtual double timer() = 0;
  // The random source: seeding and the next number in [0, 1).
  virtual void randomize(double seed) = 0;
  virtual double rnd() = 0;
};

// The services in force. Never null: QtDesktop until another is installed.
Desktop& services();
// Installs `d` (not owned) and returns the previous one; nullptr restores QtDesktop.
Desktop* install(Desktop* d);

}  // namespace desktop
