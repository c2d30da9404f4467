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
// PointerValueMm) and the last readout outlive an unload (MetricState).
#include "rulers/metric/metric_ruler_level.h"

#include "canvas/instrument_canvas.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/timer.h"

#include <memory>
#include <optional>

class MetricRulerWindow : public Form {
  Q_OBJECT

 public:
  static constexpr std::uint32_t kMarked = 255;
  static constexpr std::uint32_t kUnmarked = 0;

  explicit MetricRulerWindow(const MetricRulerLevel& level);
  ~MetricRulerWindow() override;

  const MetricRulerLevel& level() const { return level_; }
  MetricPointerState& state() const { return MetricState(level_.level); }

  // ---- Controls ----------------------------------------------------------------
  // The instrument and the banner: Image1 (banner), Ruler(..), MetricLine(..),
  // Line1 / Line2, lblMetricNum(..), lblCM(..), lblMetric(..), MeasureLine(0..1), CadLine.
  canvas::InstrumentCanvas picRuler{this};
  ControlArray<Label> lblTally;  // (0) correct, (1) wrong
  Label lblCorrect{this, QStringLiteral("Correct")};
  Label lblWrong{this, QStringLiteral("Wrong")};
  Label lblStudnetLogin{this, QStringLiteral("Administrator")};

  Frame Frame1{this};  // practice and jump options
  ControlArray<OptionButton> optMeasurement;
  Label lblMeasurement{&Frame1};
  CommandButton cmdNextFact{&Frame1, QStringLiteral("&Next")};
  CommandButton cmdCheckMeasurement{&Frame1, QStringLiteral("&Check Measurement")};
  CommandButton cmdEnd{&Frame1, QStringLiteral("&End")};
  Timer Timer1{this};           // next target
  Timer Timer2{this};  // retry, or the correct graduation shown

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
  CommandButton cmdAnswer{&Frame2, QStringLiteral("&Test")};
  CommandButton cmdHelp{&Frame2, QStringLiteral("&Prefixes")};
  CommandButton cmdExit{&Frame2, QStringLiteral("E&xit")};
  ControlArray<OptionButton> optFactor;  // the readout unit, 0 mm .. 3 m

  // ---- The pointer ----------------------------------------------------------------
  // The graduation marked red, -1 when none is.
  int pointerLine() const;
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

  // ---- Practice run -----------------------------------------------------------------
  // Ends a practice run; safe to call in any state (the window menu's View
  // items and "&View English Ruler" call it before leaving the window).
  void cmdEnd_Click();
  // A practice run is active in this window.
  bool runFlag() const;
  void setRunFlag(bool on);

  void setVisible(bool visible) override;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;

 private:
  class QuestionAdapter;

  void buildControls();
  void buildFrames();
  void setUnitOptionsEnabled(bool on);
  void clearJumpOptions();
  void placeMarks(int t);
  void resetTallyLabels();

  const MetricRulerLevel& level_;
  std::unique_ptr<QuestionAdapter> question_;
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
