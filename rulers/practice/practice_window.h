#pragma once
// The practice engine every instrument family builds on: a window with an
// instrument canvas, a marker whose state is the colour of its graduation, the
// login label and the two tallies, the question label, and the practice run
// (the Test gate, Timer1 drawing targets, "&Next", "&Check Measurement" through
// the one answer record, the retry after a first wrong answer, the correct
// graduation shown after a second, "&End").
//
// A family supplies what differs through the hooks below: how a target is
// drawn, which position the check judges, how the correct answer is shown,
// what a start, an end and an activation add, and where the controls stand.
// The controls are created here, on the window; a family places them (and may
// move them into its frames with adopt()).
#include "core/globals.h"
#include "rulers/practice/question_label.h"

#include "canvas/instrument_canvas.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/timer.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class PracticeWindow : public Form {
  Q_OBJECT

 public:
  // Feedback texts and colours of the question label.
  static constexpr std::uint32_t kDarkBlue = 0xC00000;
  static constexpr std::uint32_t kGreen = 0xC000;
  static constexpr std::uint32_t kRed = 0xC0;
  static constexpr std::uint32_t kMarked = 255;
  static constexpr std::uint32_t kUnmarked = 0;
  static const QString kCorrect;           // "That is Correct!"
  static const QString kTryAgain;          // "That is Incorrect, Try Again!"
  static const QString kIncorrect;         // "That is Incorrect"
  static const QString kShowCorrect;       // "Correct Measurement!"
  static const QString kRulerNavigation;   // "Ruler Navigation"

  // Names of the canvas items that show the marker: the graduation line
  // array, the two marker lines (0 on the zero, 1 on the selected graduation)
  // and the span line between them.
  struct MarkerNames {
    QString graduation = QStringLiteral("Measurement");
    QString marker = QStringLiteral("MeasureLine");
    QString span = QStringLiteral("CadLine");
  };

  // `targetWindow`: the question label the Tavorin module's generators write
  // into (none for a family that shows its targets itself).
  PracticeWindow(TallyWindow tally, std::optional<TargetWindow> targetWindow, const QString& rulerName);
  ~PracticeWindow() override;

  // ---- Controls ----------------------------------------------------------
  canvas::InstrumentCanvas picRuler{this};
  ControlArray<Label> lblTally;  // (0) correct, (1) wrong
  Label lblCorrect{this, QStringLiteral("Correct")};
  Label lblWrong{this, QStringLiteral("Wrong")};
  Label lblStudnetLogin{this, QStringLiteral("Administrator")};
  Label lblMeasurement{this};  // target and feedback
  CommandButton cmdCheckMeasurement{this, QStringLiteral("&Check Measurement")};
  CommandButton cmdNextFact{this, QStringLiteral("&Next")};
  CommandButton cmdEnd{this, QStringLiteral("&End")};
  CommandButton cmdAnswer{this, QStringLiteral("&Test")};
  Timer Timer1{this};  // next target
  Timer Timer2{this};  // retry, or the correct graduation shown

  // ---- Form state ----------------------------------------------------------
  int SelectedIndex = 0;  // the graduation the student last moved to
  // Set from the load (and a return to zero) until a move other than "<": the
  // next ">" then starts from the first graduation. It drives the moves only;
  // no check reads it.
  bool MarkerUnplaced = false;
  // Who last moved the marker. Where it stands is the student's answer only
  // when the student's own press moved it last (any move button, a jump
  // option, a click): not when nobody has moved it since the load, and not
  // when the program put it there (the correct graduation shown after a
  // second wrong answer), however a later run, "&End" or "&Next" leaves it.
  // A press that leaves the marker where it stood (its graduation and its
  // place unchanged) changes nothing here, and a move answers only for the
  // login that made it: a student who logs in on a window another student
  // moved finds the marker nobody's, as on a newly loaded window.
  enum class MarkerMover { Nobody, Student, Program };
  MarkerMover MarkerMovedBy = MarkerMover::Nobody;

  // Where the marker stands, as a press can change it: where each of the
  // window's marker lines stands, and the graduation it names where places
  // alone cannot tell two graduations apart.
  struct MarkerSpot {
    std::vector<double> lines;
    int graduation = -1;
    bool operator==(const MarkerSpot&) const = default;
  };
  virtual MarkerSpot markerSpot() const;

  const QString& rulerName() const { return rulerName_; }
  TallyWindow tallyWindow() const { return tally_; }

  // ---- Practice run ----------------------------------------------------------
  // "&Test": the administrator gate, then StartTest.
  void cmdAnswer_Click();
  void StartTest();
  void Timer1_Timer();
  void Timer2_Timer();
  void cmdNextFact_Click();
  void cmdCheckMeasurement_Click();
  // Ends a practice run; safe to call in any state (the window menu's View
  // items call it before leaving the window).
  void cmdEnd_Click();
  void lblMeasurement_Change();
  void lblStudnetLogin_Change();
  // Before a run starts, on every family (and again when the English test
  // chooser is answered): whether the logged-in student's account is still
  // stored under the login. One another computer renamed or deleted is told
  // once and the student asked to log in again on this window; accounts that
  // cannot be read now are told too. False then: no run, and no chooser shows
  // (or writes) the setting of an account that took the login over.
  bool accountStillHeld();

  // ---- The marker ------------------------------------------------------------
  // The lowest graduation marked red, -1 when none is.
  int markedGraduation() const;
  double graduationX(int i) const;

  void setVisible(bool visible) override;

 protected:
  void Form_Load() override;
  void Form_Activate() override;

  // ---- Hooks -----------------------------------------------------------------
  // The target Timer1 draws (it writes the target globals and the label).
  virtual void drawTarget() = 0;
  // The target "&Next" draws; the same by default.
  virtual void drawNextTarget() { drawTarget(); }
  // Whether the marker stands on a graduation. A family whose marker the
  // student can move back onto its zero (which names no graduation) says when
  // it stands there: an answer given there is wrong, whatever the graduation
  // the window would otherwise judge.
  virtual bool markerPlaced() const { return true; }
  // Whether the placed marker stands on the target (the check's verdict).
  virtual bool answerIsCorrect() const { return SelectedIndex == TargetMeasurementIndex; }
  // After a second wrong answer: the target's graduation red with the marker
  // on it; what the student selected (SelectedIndex) stays. Whatever it moves
  // is the program's: the engine marks it so once this returns.
  virtual void showCorrectAnswer();
  // The window's practice flag: the shared TestRunning unless a window keeps its own.
  virtual void setPracticeFlag(bool on) { TestRunning = on; }
  // Before the gate ("&Test" pressed), after a refusal, and what a press that
  // passed the gate does (a start by default; a window whose Test button also
  // ends its test decides here).
  virtual void testPressed() {}
  virtual void gateRefused() {}
  virtual void gatePassed() { StartTest(); }
  // The title the gate gives the password prompt; empty keeps the prompt's own.
  virtual QString passwordPromptTitle() const { return QString(); }
  // Between the gate and the start; false when the person chose not to start.
  virtual bool chooseRun() { return true; }
  // What a start adds (last, after the run's controls are shown) and what "&End" adds.
  virtual void runStarted() {}
  virtual void runEnded() {}
  // What an activation of an idle window adds (after the login label and the
  // ruler name). An activation in the middle of a run (a message, a help page
  // or the report closed over the window) leaves the run as it is.
  virtual void activated() {}
  // A feedback text (or the target again) in the question label, in its colour
  // (green for right and the shown answer, red for wrong).
  virtual void showFeedback(const QString& text, std::uint32_t color);
  // A window that runs timed tests: whether one runs, and what follows an answer in it.
  virtual bool inPredefinedTest() const { return false; }
  virtual void testAnswerGiven() {}
  // Every timer of a run stops when it ends or the window is left.
  virtual void stopRunTimers();
  virtual bool runActive() const;
  // The window menu (rulers/menu), which every practice window carries: what a
  // View item ends before it leaves the window ("&End" here; a scale window
  // ends its test without asking and puts its markers back on zero), and what
  // File > Exit does (unloading the window; the home window's own exit steps).
  virtual void endRunBeforeLeaving() { cmdEnd_Click(); }
  virtual void mnuFileExit() { Unload(); }

  // ---- For the families ----------------------------------------------------------
  // Every move of the marker the student makes calls this, in every family,
  // with where the marker stood before the press (markerSpot()): where it
  // stands is the answer of the student logged in now, from now on, when the
  // press moved it; a press that could not move it leaves it whose it was.
  void markerMovedByStudent(const MarkerSpot& before);
  // "&Next" is disabled for an account whose Disable_Next_Button holds True
  // (CurrentLogin's account as stored now); a value that cannot be read leaves it enabled.
  static bool nextDisabledForAccount();
  void setMarkerNames(const MarkerNames& names) { names_ = names; }
  const MarkerNames& markerNames() const { return names_; }
  // Moves a control of the engine onto one of the family's frames (the
  // controls are made on the window). A family that adopts controls calls
  // returnAdopted() in its destructor, before its frames go, so a frame never
  // deletes a control it does not own.
  void adopt(QWidget& control, QWidget& frame);
  void returnAdopted();
  // Moves the run's controls onto `frame` and places them (twips): the
  // question label with its designed font, "&Check Measurement", "&Next", "&End".
  void placeRunControls(QWidget& frame, const QRectF& label, const QFont& font, const QRectF& check,
                        const QRectF& next, const QRectF& end);
  // Graduation t red, the marker and the span on it (SelectedIndex stays).
  void markGraduation(int t);
  // The marker and the span back on the zero marker line; no graduation changes colour.
  void markerToZero(double zeroX);
  // The header band painted as a grey strip from `left` across the window
  // (Image2), with the tallies and the login in bold over it.
  void addHeaderStrip(double left);
  void useStripHeaderLook();
  // The question label's font as the window is designed (by default the font
  // the label has when it first shows a text). Every text the label shows is
  // drawn whole inside the label: at this font where it fits, else at the
  // largest smaller size that does. Set it after placing the label.
  void setQuestionFont(const QFont& font);
  // Both tallies of the window back to "0".
  void resetTallyLabels();
  // What closing a window other than the home window does: the run (a
  // predefined test too) and its timers stop, the window's practice flag and
  // TestRunning are cleared, the target is dropped, and the home window is
  // shown (not while the program ends).
  void closeToHome();
  // A run owns its state: the retry stage, the second-try flag and the target
  // start cleared with every run (StartTest, a family's own test start) and
  // are cleared again however it ends, so no run inherits another's retry.
  // Check stays disabled from then until a target is drawn.
  void beginRunState();
  void clearRunState();

 private:
  class QuestionAdapter;

  void showTally(int index, const QString& caption);
  void fitQuestionText();
  // A target drawn (the next one when `next`), then said to assistive tools.
  void drawAndSay(bool next);
  // Says the question label's text to assistive tools (a new target).
  void sayQuestion();

  TallyWindow tally_;
  std::optional<TargetWindow> targetWindow_;
  QString rulerName_;
  MarkerNames names_;
  std::unique_ptr<QuestionAdapter> question_;
  std::vector<QWidget*> adopted_;
  std::optional<QFont> questionFont_;  // the label's own font until a family sets one
  bool drawingTarget_ = false;  // the engine is drawing a target: it says it when it stands
  // The login of the student whose press moved the marker last: the marker
  // answers for her only.
  bool markerIsTheStudents() const;
  QString moverLogin_;
};

// Whether `text` drawn with `font`, wrapped at word breaks, lies wholly inside
// `box` (flags: the label's alignment).
bool TextFitsInBox(const QFont& font, const QRect& box, int flags, const QString& text);
