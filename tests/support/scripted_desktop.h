#pragma once
// The desktop of the tests: answers dialogs from a script, records every call
// and fails the running test on a dialog nobody expected (answering it
// neutrally: Cancel, No or "", so nothing ever blocks) and on a scripted
// dialog that never came (at verifyDone() or, at the latest, when it goes).
//
//   ScriptedDesktop desk;                        // installed until it goes
//   desk.expectMessage(desktop::Answer::Yes, "has not ended");
//   desk.expectModal("frmInput", [](Form& f) { ...type, click OK... });
//   ...drive the window...
//   desk.verifyDone();
#include "ui/desktop.h"

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class ScriptedDesktop : public desktop::Desktop {
 public:
  enum class Kind { Message, Input, OpenFile, SaveFile, ShellOpen, StartProgram, Print, PrintDocument, Modal, Progress };

  struct Call {
    Kind kind;
    QString text;    // message text, input prompt, file dialog title
    QString title;   // window title of a message or input box, as shown ("Tavorin" when none was given)
    desktop::Buttons buttons = desktop::Buttons::OK;
    desktop::Icon icon = desktop::Icon::None;
    QString target;  // shell target, program, file filter, modal form name, printed window's name
    QStringList arguments;
    QString initialText;  // input default text, file dialog initial folder
    int pageCount = 0;    // a printed document's pages, a long work's steps
    std::vector<int> pagesPrinted{};  // 0-based pages painted when printing went ahead
    QString fileName{};       // save dialog: the suggested name
    QString defaultSuffix{};  // save dialog: the suffix it adds
    int stepsRun = 0;         // a long work: the steps it ran
    bool cancellable = true;  // a long work: whether its progress offered Cancel
  };

  ScriptedDesktop();
  ~ScriptedDesktop() override;
  ScriptedDesktop(const ScriptedDesktop&) = delete;
  ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

  // The script, consumed in order. textContains: the message must contain it.
  void expectMessage(desktop::Answer answer, const QString& textContains = QString());
  // The same, and while the box is up `whileOpen` acts on the windows below it
  // with direct calls, as code outside the person's reach can (a timer, another
  // computer writing while the person reads the message). An application-modal
  // stand-in is up meanwhile, so the windows below are blocked as under the
  // real box: the mouse, the keyboard and an assistive tool's action do not
  // reach them.
  // Windows unloaded meanwhile are deleted before the box returns, as the box's
  // own event loop deletes them.
  void expectMessage(desktop::Answer answer, const QString& textContains, std::function<void()> whileOpen);
  void expectInput(const QString& text);
  void expectOpenFile(const QString& path);
  void expectSaveFile(const QString& path);
  // The print dialog: Printed paints pages from..to (1-based, 0 for all) into
  // a picture each; Cancelled paints nothing; Failed paints them and fails.
  // A page that cannot be painted fails the print there (Failed).
  void expectPrintDocument(desktop::PrintResult result, int fromPage = 0, int toPage = 0);
  // The print dialog, printing every page to the PDF file `pdfHostPath` through
  // the printing the program uses (desktop::printPages): the result is what
  // that printing gives. `whileOpen` runs first, while the dialog is up
  // (another computer writing meanwhile).
  void expectPrintDocumentToFile(const QString& pdfHostPath, std::function<void()> whileOpen = {});
  // `act` drives the modal window (clicks, typing); the window must be hidden
  // or unloaded when it returns, otherwise the test fails and it is closed.
  void expectModal(const QString& formName, std::function<void(Form&)> act);
  // Fails the test for every scripted entry not consumed yet.
  void verifyDone();
  int pending() const { return static_cast<int>(script_.size()); }

  void setShellOpenResult(bool ok) { shellOpenResult_ = ok; }
  void setStartProgramResult(bool ok) { startProgramResult_ = ok; }
  void setPrintResult(bool ok) { printResult_ = ok; }
  // Windows printed from now on are also printed into this PDF file, through
  // the printing the program uses (each print replaces it); "" stops it.
  void printWindowsTo(const QString& pdfHostPath) { printFile_ = pdfHostPath; }
  // Long work (runSteps) is cancelled, as with its Cancel button, before step
  // `step` (0-based); -1 lets it run to its end. Every long work is recorded,
  // work that offers no Cancel (runStepsToTheEnd) too, which always runs on.
  void cancelWorkAt(int step) { cancelAt_ = step; }

  void setUserName(const QString& name) { userName_ = name; }
  void setNow(const QDateTime& now) { now_ = now; }
  void setTimer(double secondsSinceMidnight) { timer_ = secondsSinceMidnight; }
  // Numbers rnd() returns in turn; after them it returns the default (0.5).
  void queueRnd(std::initializer_list<double> values);
  void setDefaultRnd(double value) { defaultRnd_ = value; }
  const std::vector<double>& seeds() const { return seeds_; }

  const std::vector<Call>& calls() const { return calls_; }
  // What each print showed: the printed window, its size in twips and the
  // captions of the buttons visible on it, in print order.
  struct Printed {
    QString formName;
    QSizeF sizeTwips;
    QStringList visibleButtons;
  };
  const std::vector<Printed>& printed() const { return printed_; }
  std::vector<Call> calls(Kind kind) const;
  void clearCalls() { calls_.clear(); }

  // desktop::Desktop
  desktop::Answer messageBox(const QString& text, desktop::Buttons buttons, desktop::Icon icon,
                             const QString& title) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  QString openFile(const desktop::FileDialogRequest& request) override;
  bool shellOpen(const QString& target) override;
  bool startProgram(const QString& program, const QStringList& arguments) override;
  QString saveFile(const desktop::FileDialogRequest& request) override;
  bool printWidget(QWidget& widget) override;
  desktop::PrintResult printDocument(const QString& title, int pageCount, const desktop::PagePainter& paint) override;
  void runModal(Form& form) override;
  desktop::WorkResult runSteps(const QString& text, int count, const desktop::WorkStep& step) override;
  desktop::WorkResult runStepsToTheEnd(const QString& text, int count, const desktop::WorkStep& step) override;
  QString userName() override { return userName_; }
  QDateTime now() override { return now_; }
  double timer() override { return timer_; }
  void randomize(double seed) override { seeds_.push_back(seed); }
  double rnd() override;

  static const char* kindName(Kind kind);

 private:
  struct Step {
    Kind kind;
    desktop::Answer answer = desktop::Answer::OK;
    QString text{};  // textContains, typed text, chosen path or form name
    std::function<void(Form&)> act{};
    desktop::PrintResult printResult = desktop::PrintResult::Printed;
    int from = 0, to = 0;
    std::function<void()> whileOpen{};  // a message box's or print dialog's: run while it is up, before it is answered
    QString printFile{};                // a print dialog's: printing to this file
  };
  // The next step when it is of `kind`; otherwise records a failure and returns false.
  bool take(Kind kind, const QString& what, Step& step);

  desktop::Desktop* previous_ = nullptr;
  std::deque<Step> script_;
  std::vector<Call> calls_;
  std::vector<Printed> printed_;
  bool shellOpenResult_ = true;
  bool startProgramResult_ = true;
  bool printResult_ = true;
  QString printFile_;
  int cancelAt_ = -1;
  QString userName_ = QStringLiteral("student");
  QDateTime now_;
  double timer_ = 36000.0;
  std::deque<double> rnd_;
  double defaultRnd_ = 0.5;
  std::vector<double> seeds_;
};
