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

#include "canvas/instrument_canvas.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/timer.h"

class ArchitectScaleWindow : public Form {
  Q_OBJECT

 public:
  static constexpr std::uint32_t kDarkBlue = 0xC00000;
  static constexpr std::uint32_t kRed = 255;
  static constexpr std::uint32_t kBlack = 0;

  explicit ArchitectScaleWindow(const architect::ScaleRow& row);

  const architect::ScaleRow& row() const { return row_; }

  // ---- Controls ----------------------------------------------------------
  // The scale, painted: Image1 (header strip), the face and the band, Zero,
  // the foot lines (row().footArray, 1..N_f), Inch(1..N_i), lblCaption(k),
  // lblUnit, MeasureLine(0) (inch marker), MeasureLine(1) (foot marker), CadLine.
  canvas::InstrumentCanvas picScale{this};
  ControlArray<Label> lblTally;  // (0) correct, (1) wrong
  Label lblCorrect{this, QStringLiteral("Correct")};
  Label lblWrong{this, QStringLiteral("Wrong")};
  Label lblStudnetLogin{this, QStringLiteral("Administrator")};
  Label lblMeasurement{this};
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
  CommandButton cmdTest{&Frame1, QStringLiteral("Start &Test")};
  CommandButton cmdCheckMeasurement{&Frame1, QStringLiteral("&Check Measurement")};
  CommandButton cmdNextMeasurement{&Frame1, QStringLiteral("&Next")};
  CommandButton cmdExit{&Frame1, QStringLiteral("E&xit")};

  Timer Timer1{this};  // question timer
  Timer Timer2{this};  // second try, or the answer shown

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
  void PlaceFootMarker(int f);
  void PlaceInchMarker(int i);

  // ---- Marker buttons --------------------------------------------------------
  void cmdNextFootGraduation_Click(int index);
  void cmdPreviousFootGraduation_Click(int index);
  void cmdNextInchGraduation_Click(int index);
  void cmdPreviousInchGraduation_Click(int index);

  // ---- Window ------------------------------------------------------------------
  void optFields_Click(int index);
  void cmdExit_Click();
  void cmdStudentLogin_Click();
  void lblMeasurement_Change();
  void lblStudnetLogin_Change();

  // ---- Leaving ---------------------------------------------------------------------
  // Ends a test still running on this window, with no prompt, and stops both
  // timers. Safe in any state; hiding and closing the window call it.
  void EndTestForLeaving();
  // A View item of the window menu leaving this window: ends a running test
  // (no prompt), hides the window, puts both markers and indexes back on Zero
  // and clears TargetMeasurementText.
  void LeaveForView();

  void setVisible(bool visible) override;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;

 private:
  void buildScale();
  void buildControls();
  void buildNavigation();
  void moveMarker(int marker, double x, bool footEnd);
  void placeFoot(int f);
  void placeInch(int i);
  void putMarkersOnZero();
  void showTally(int index, const QString& caption);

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
