#pragma once
// The architect's scale window: one class for all ten scales, made a
// particular window by its row of scale data (scale_rows.h). It draws the
// scale (face, band, Zero, the foot and the inch lines, the numbers, the two
// markers and the span line), moves the two markers, shows the reading in
// feet and inches, switches to the partner scale, and runs the practice test
// on the scale's targets.
//
// The marker state is the scale's CurrentFootIndex / CurrentInchIndex in the
// Architect module; the window keeps no copy of it.
#include "rulers/architect/scale_rows.h"
#include "rulers/practice/practice_window.h"

#include "canvas/instrument_canvas.h"
#include "ui/control_array.h"
#include "ui/controls.h"

// The practice cycle (the gate, the timers, "&Check Measurement" through the
// one answer record, the retry and the answer shown) is the practice engine's;
// this window supplies the scale's hooks. Its Test button both starts and
// ends a test ("Start &Test" / "End &Test"), and the feedback keeps the
// question's dark blue.
class ArchitectScaleWindow : public PracticeWindow {
  Q_OBJECT

 public:
  explicit ArchitectScaleWindow(const architect::ScaleRow& row);
  ~ArchitectScaleWindow() override;

  const architect::ScaleRow& row() const { return row_; }

  // ---- Controls ----------------------------------------------------------
  // The scale, painted on the engine's canvas: Image1 (header strip), the face
  // and the band, Zero, the foot lines (row().footArray, 1..N_f), Inch(1..N_i),
  // lblCaption(k), lblUnit, MeasureLine(0) (inch marker), MeasureLine(1) (foot
  // marker), CadLine. lblTally, lblStudnetLogin, lblMeasurement,
  // cmdCheckMeasurement, Timer1 and Timer2 are the engine's.
  canvas::InstrumentCanvas& picScale{picRuler};
  CommandButton& cmdTest{cmdAnswer};              // "Start &Test" / "End &Test"
  CommandButton& cmdNextMeasurement{cmdNextFact};  // "&Next"
  ControlArray<OptionButton> optFields;  // (0) this scale, (1) the partner

  Frame Frame2{this, QStringLiteral(" Ruler Navigation ")};
  ControlArray<Label> Back;
  Label lblInchGraduations{&Frame2, QStringLiteral("0")};
  Label lblFootGraduations{&Frame2, QStringLiteral("0")};
  // (0) one step, (1) a jump to a major mark.
  ControlArray<CommandButton> cmdNextFootGraduation;
  ControlArray<CommandButton> cmdPreviousFootGraduation;
  ControlArray<CommandButton> cmdNextInchGraduation;
  ControlArray<CommandButton> cmdPreviousInchGraduation;

  Frame Frame1{this};
  CommandButton cmdStudentLogin{&Frame1, QStringLiteral("&Student Login")};
  CommandButton cmdExit{&Frame1, QStringLiteral("E&xit")};

  // ---- The scale's marker state (in the Architect module) -----------------
  int footIndex() const;
  int inchIndex() const;
  void setFootIndex(int f);
  void setInchIndex(int i);
  // X of line `index` of a side (0: Zero).
  double footLineX(int index) const;
  double inchLineX(int index) const;

  // ---- Reading and placement ---------------------------------------------------
  void ShowReading();
  void Set_Index_Color_Foot();
  void RefreshInchLines();
  // A marker placed on line f / i as the marker buttons place it: the
  // student's answer from then on (the View items' return to Zero goes
  // through here too; Zero and Zero together is no target).
  void PlaceFootMarker(int f);
  void PlaceInchMarker(int i);

  // ---- Marker buttons --------------------------------------------------------
  void cmdNextFootGraduation_Click(int index);
  void cmdPreviousFootGraduation_Click(int index);
  void cmdNextInchGraduation_Click(int index);
  void cmdPreviousInchGraduation_Click(int index);

  // ---- Window ------------------------------------------------------------------
  // "Start &Test" / "End &Test": the administrator gate, then a start or an end.
  void cmdTest_Click() { cmdAnswer_Click(); }
  // "&Next": a new target at once during a test; nothing outside one.
  void cmdNextMeasurement_Click();
  void optFields_Click(int index);
  void cmdExit_Click();
  void cmdStudentLogin_Click();
  // A test runs on this window (its Test button reads "End &Test").
  bool testRunningHere() const;

  // ---- Leaving ---------------------------------------------------------------------
  // Ends a test still running on this window, with no prompt, and stops both
  // timers. Safe in any state; hiding and closing the window do it too.
  void EndTestForLeaving();
  // What a View item of the window menu ends before it hides this window: a
  // running test (no prompt, both timers stopped), and both markers, their
  // lines and the scale's two indexes go back on Zero. The menu then hides the
  // window and clears TargetMeasurementText.
  void EndRunForViewItem();

  void Form_Activate() override;  // public: a modal window closing over it activates it again

 protected:
  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;

  // ---- The practice engine's hooks ----------------------------------------------
  void drawTarget() override;
  // Both markers always stand on the line their index names, Zero included,
  // and Zero is a reading (a target in inches only asks for the foot marker on
  // Zero): the engine's "placed" holds everywhere, so no override.
  bool answerIsCorrect() const override;
  void showCorrectAnswer() override;
  void gatePassed() override;
  void runStarted() override;
  void runEnded() override;
  void activated() override;
  void showFeedback(const QString& text, std::uint32_t color) override;
  bool runActive() const override;
  void endRunBeforeLeaving() override { EndRunForViewItem(); }

 private:
  void buildScale();
  void buildControls();
  void buildNavigation();
  void moveMarker(int marker, double x, bool footEnd);
  void placeFoot(int f);
  void placeInch(int i);
  void blackenLines();

  const architect::ScaleRow& row_;
};

// The ten windows, each registered under its own name; N is the scale's
// position in the View menu (architect::ScaleRows()).
template <int N>
class ArchitectScale : public ArchitectScaleWindow {
  static_assert(N >= 0 && N < architect::kScaleCount);

 public:
  static constexpr const char* kFormName = architect::kScaleWindows[N];
  ArchitectScale() : ArchitectScaleWindow(architect::ScaleRows()[N]) {}
};

using frmArchRuler_1_8 = ArchitectScale<0>;
using frmArchRuler_1_4 = ArchitectScale<1>;
using frmArchRuler_1_2 = ArchitectScale<2>;
using frmArchRuler_1 = ArchitectScale<3>;
using frmArchRuler_3_8 = ArchitectScale<4>;
using frmArchRuler_3_4 = ArchitectScale<5>;
using frmArchRuler_1_1_2 = ArchitectScale<6>;
using frmArchRuler_3 = ArchitectScale<7>;
using frmArchRuler_3_32 = ArchitectScale<8>;
using frmArchRuler_3_16 = ArchitectScale<9>;
