#pragma once
// The fine rules: one window class for the 32nd-inch rule (six inches, the
// first in 32nds, the others in 16ths) and the 64th-inch rule (two inches in
// 64ths), made a particular window by its row of data. Graduations count from
// 1 (Measurement(1) ..), the marker can stand on the zero line (no graduation),
// the readout is the decimal value only, and a run has no chooser and no
// predefined tests. Closing a fine rule shows the home window.
#include "rulers/inch/measurement.h"
#include "rulers/practice/practice_window.h"

#include "canvas/ruler_layout.h"

#include <memory>
#include <optional>
#include <vector>

struct FineRuleDesign {
  const char* formName;   // "frmArchitecturalRuler"
  const char* caption;    // " Tavorin - 32nd Inch Ruler"
  const char* rulerName;  // "32nd Scale Ruler": CurrentRulerName and the Ruler column
  TallyWindow tally;
  TargetWindow targetWindow;
  void (*generator)();  // the one generator of Timer1 and "&Next"
  // Graduation i (1 .. graduations) is i / firstInch inch in the first inch and
  // 1 + (i - firstInch) / laterInches inch beyond it.
  int graduations;
  int firstInch;
  int laterInches;
  const char* zeroLine;  // "StartLine", "FirstLine"
  // ">>" goes to the first stop above the marker, "<<" to the last stop below
  // it, or to zero below the first stop.
  std::vector<int> stops;
  // The options: graduations 1 .. count of the first inch, eight to a row.
  int options;
  bool reducedOptionCaptions;  // "3/32" rather than "6/64"
  // The 64th rule: every button move unchooses the options, and "&End"
  // returns the marker to zero.
  bool movesClearOptions;
  bool endReturnsToZero;
  // The drawing: Shape1, the zero line, Measurement(1 ..), MesureLine(0..1),
  // CadLine, lblLength(k) and the title.
  canvas::RulerLayout (*layout)();
  double stripLeft;  // Image2
  // The question label's background; none keeps the frame's own.
  std::optional<std::uint32_t> questionBackColor;
};

// The two rules: frmArchitecturalRuler (index 0) and frmEngineeringRuler (1).
const FineRuleDesign& FineRule(int index);
canvas::RulerLayout ThirtySecondRuleLayout();
canvas::RulerLayout SixtyFourthRuleLayout();
// The value of graduation i in inches, in single precision.
float FineRuleValue(const FineRuleDesign& rule, int i);

class FineRuleWindow : public PracticeWindow {
  Q_OBJECT

 public:
  explicit FineRuleWindow(const FineRuleDesign& design);
  ~FineRuleWindow() override;

  const FineRuleDesign& design() const { return design_; }

  Frame Frame2{this};  // options, and the run in their place
  ControlArray<OptionButton> optFields;
  Frame Frame3{this};  // buttons and readout
  Label Label1{&Frame3};  // the black panel behind the readout
  Label lblTry{&Frame3};
  CommandButton cmdPreviousInch{&Frame3, QStringLiteral("<<")};
  CommandButton cmdPrevious{&Frame3, QStringLiteral("<")};
  CommandButton cmdNext{&Frame3, QStringLiteral(">")};
  CommandButton cmdNextInch{&Frame3, QStringLiteral(">>")};
  CommandButton cmdExit{&Frame3, QStringLiteral("E&xit")};

  void cmdNext_Click();
  void cmdPrevious_Click();
  void cmdNextInch_Click();
  void cmdPreviousInch_Click();
  void optFields_Click(int index);
  void cmdExit_Click();
  void UpdateReadout();

  void Form_QueryUnload(bool& cancel, int unloadMode) override;

 protected:
  void Form_Load() override;
  void drawTarget() override;
  bool markerPlaced() const override;
  void runStarted() override;
  void runEnded() override;
  void activated() override;

 private:
  // Places the controls; the height of the client area they need.
  double layoutControls();
  void select(int g);
  void returnToZero();
  void unmarkCurrent(int c);
  void beforeButtonMove();
  void setOptionsVisible(bool on);

  const FineRuleDesign& design_;
  std::unique_ptr<clsMeasurement> measurement_;
};

template <int Index>
class FineRuleForm : public FineRuleWindow {
 public:
  static constexpr const char* kFormName = Index == 0 ? "frmArchitecturalRuler" : "frmEngineeringRuler";
  FineRuleForm() : FineRuleWindow(FineRule(Index)) {}
};

using frmArchitecturalRuler = FineRuleForm<0>;
using frmEngineeringRuler = FineRuleForm<1>;
