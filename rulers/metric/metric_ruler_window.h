#pragma once
// The metric ruler engine: one window class for the three metric ruler
// levels, made a particular window by its level data (metric_ruler_level.h).
// It draws the ruler (a 15 cm ruler in centimetres or half centimetres, or the
// metre stick in millimetres shown as its 0-15 cm and 85-100 cm stretches),
// moves the red pointer by one rule for every level, reads the pointer out in
// mm, cm, dm or m with its inch equivalent, and runs practice runs.
//
// The graduation marked red is the pointer; PointerAtZero says it stands on the
// zero mark (no graduation red). The pointer's stored position (PointerIndex,
// PointerValueMm) and the last readout outlive an unload (MetricState). The
// practice run is the practice window's cycle; this window supplies its
// targets, the position judged and the correct graduation shown.
#include "rulers/metric/metric_ruler_level.h"
#include "rulers/practice/practice_window.h"

#include "ui/control_array.h"
#include "ui/controls.h"

#include <memory>

class MetricRulerWindow : public PracticeWindow {
  Q_OBJECT

 public:
  explicit MetricRulerWindow(const MetricRulerLevel& level);
  ~MetricRulerWindow() override;

  const MetricRulerLevel& level() const { return level_; }
  MetricPointerState& state() const { return MetricState(level_.level); }

  // ---- Controls ----------------------------------------------------------------
  // On the practice window's canvas picRuler: Image1 (banner), Ruler(..),
  // MetricLine(..), Line1 / Line2, lblMetricNum(..), lblCM(..), lblMetric(..),
  // MeasureLine(0..1), CadLine. The header band (lblTally, lblCorrect,
  // lblWrong, lblStudnetLogin) and the run's controls (lblMeasurement,
  // cmdNextFact, cmdCheckMeasurement, cmdEnd, cmdAnswer, Timer1, Timer2) are
  // the practice window's, placed here.
  Frame Frame1{this};  // practice and jump options
  ControlArray<OptionButton> optMeasurement;

  Frame Frame3{this};  // conversion
  Label lblConversion{&Frame3, QStringLiteral("Metric to U.S. Standard Conversion =")};
  CommandButton cmdEnglishRuler{&Frame3, QStringLiteral("&View English Ruler")};

  Frame Frame2{this};  // navigation and readout
  std::unique_ptr<CommandButton> cmdPrevcm;  // "<<", levels with centimetre buttons
  CommandButton cmdPrevmm{&Frame2, QStringLiteral("<")};
  CommandButton cmdNextmm{&Frame2, QStringLiteral(">")};
  std::unique_ptr<CommandButton> cmdNextcm;  // ">>"
  Label Label2{&Frame2};
  Label lblTry{&Frame2};
  CommandButton cmdHelp{&Frame2, QStringLiteral("&Prefixes")};
  CommandButton cmdExit{&Frame2, QStringLiteral("E&xit")};
  ControlArray<OptionButton> optFactor;  // the readout unit, 0 mm .. 3 m

  // ---- The pointer ----------------------------------------------------------------
  // The graduation marked red, -1 when none is.
  int pointerLine() const { return markedGraduation(); }
  // Moves the pointer onto graduation t: t red (any other red line black), the
  // marks onto it, its position stored, the readout shown. With showStretch
  // the stretch that holds t is shown first.
  void MovePointer(int t, bool showStretch = false);
  // Back onto the zero mark: no red line, the marks collapsed, "Ruler
  // Navigation"; the stored position keeps the line the pointer left.
  void MovePointerToZero();
  // The stretch shown (0, or 1 for the metre stick's 85-100 cm).
  int shownStretch() const { return shownStretch_; }
  void ShowStretch(int stretch);

  void cmdNextmm_Click();
  void cmdPrevmm_Click();
  void cmdNextcm_Click();
  void cmdPrevcm_Click();
  void optMeasurement_Click(int index);

  // ---- Readouts -------------------------------------------------------------------
  void UpdateReadout();
  void ShowReadout();
  void optFactor_Click(int index);
  void lblTry_Change();
  // The unit this window's options choose.
  int selectedUnit() const;

  // ---- Buttons ---------------------------------------------------------------------
  void cmdEnglishRuler_Click();
  void cmdHelp_Click();
  void cmdExit_Click();

  // The practice flag: level 3's is the shared TestRunning, the others' their own.
  bool runFlag() const;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;

  // The practice cycle's hooks.
  void drawTarget() override { level_.generator(); }
  void drawNextTarget() override;
  bool markerPlaced() const override;
  MarkerSpot markerSpot() const override;
  bool answerIsCorrect() const override;
  void showCorrectAnswer() override;
  void setPracticeFlag(bool on) override;
  void runStarted() override;
  void runEnded() override;
  void activated() override;

 private:
  void buildControls();
  void buildFrames();
  void setUnitOptionsEnabled(bool on);
  void setJumpOptionsVisible(bool on);
  void clearJumpOptions();
  void placeMarks(int t);

  const MetricRulerLevel& level_;
  int shownStretch_ = 0;
};

// The three windows by level (1 to 3), each registered under its own name.
template <int Level>
class MetricRulerLevelWindow : public MetricRulerWindow {
  static_assert(Level >= 1 && Level <= 3);

 public:
  static constexpr const char* kFormName = Level == 1 ? "frmMetricRulerLevel1"
                                           : Level == 2 ? "frmMetricRulerLevel2"
                                                        : "frmMetricRulerLevel3";
  MetricRulerLevelWindow() : MetricRulerWindow(MetricLevel(Level)) {}
};

using frmMetricRulerLevel1 = MetricRulerLevelWindow<1>;
using frmMetricRulerLevel2 = MetricRulerLevelWindow<2>;
using frmMetricRulerLevel3 = MetricRulerLevelWindow<3>;
