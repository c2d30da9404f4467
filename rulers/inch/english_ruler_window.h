#pragma once
// The English ruler engine: one window class for every English ruler level,
// made a particular window by its level data (english_ruler_level.h). It holds
// the drawing (a six-inch ruler at true size with the red marker), the marker
// moves and their bounds, the fraction / decimal / metric / percent readouts,
// the practice run (Test, Next, Check, End, the retry and the correct
// graduation shown) and the predefined tests (RulerPredefinedTest, Timer4,
// Timer5).
//
// The graduation marked red is the marker's state, as the windows always kept
// it: every move looks for the lowest red graduation. SelectedIndex is what
// the answer check compares with TargetMeasurementIndex.
#include "rulers/inch/english_ruler_level.h"
#include "rulers/inch/measurement.h"
#include "rulers/inch/question_label.h"

#include "canvas/instrument_canvas.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/timer.h"

#include <memory>

class EnglishRulerWindow : public Form {
  Q_OBJECT

 public:
  // Feedback texts and colours of the question label.
  static constexpr std::uint32_t kDarkBlue = 0xC00000;
  static constexpr std::uint32_t kGreen = 0xC000;
  static constexpr std::uint32_t kRed = 0xC0;
  static constexpr std::uint32_t kMarked = 255;
  static constexpr std::uint32_t kUnmarked = 0;

  explicit EnglishRulerWindow(const EnglishRulerLevel& level);
  ~EnglishRulerWindow() override;

  const EnglishRulerLevel& level() const { return level_; }

  // ---- Controls ----------------------------------------------------------
  // The instrument: Image2 (header strip), Shape1, Line5, Measurement(i),
  // lblNum(k), Label2, MeasureLine(0..1), CadLine.
  canvas::InstrumentCanvas picRuler{this};
  ControlArray<Label> lblTally;  // (0) correct, (1) wrong
  Label lblCorrect{this, QStringLiteral("Correct")};
  Label lblWrong{this, QStringLiteral("Wrong")};
  Label lblStudnetLogin{this, QStringLiteral("Administrator")};

  Frame Frame2{this};  // practice
  CommandButton cmdEnd{&Frame2, QStringLiteral("&End")};
  CommandButton cmdNextFact{&Frame2, QStringLiteral("&Next")};
  CommandButton cmdCheckMeasurement{&Frame2, QStringLiteral("&Check Measurement")};
  Label lblMeasurement{&Frame2};
  ControlArray<OptionButton> optFields;  // first-inch jumps

  Frame Frame1{this};  // equivalents
  CommandButton cmdDisplay{&Frame1, QStringLiteral("View Decimals")};
  CommandButton Command1{&Frame1, QStringLiteral("View &Metric Ruler")};
  Label lblConversion{&Frame1, QStringLiteral("U.S. Standard to Metric Conversions = ")};
  ControlArray<Label> lblMetricConversionFields;  // mm, cm, m
  ControlArray<Label> lblCaption;                 // "mm:", "cm:", "m:"

  Frame Frame4{this};  // readout choice
  ControlArray<OptionButton> optDisplay;  // (0) fraction, (1) decimal

  Frame Frame3{this};  // buttons
  std::unique_ptr<CommandButton> cmdPercent;  // levels with a percent readout only
  CommandButton cmdAnswer{&Frame3, QStringLiteral("&Test")};
  CommandButton cmdPreviousInch{&Frame3, QStringLiteral("<<")};
  CommandButton cmdNextInch{&Frame3, QStringLiteral(">>")};
  CommandButton cmdPrevious{&Frame3, QStringLiteral("<")};
  CommandButton cmdNext{&Frame3, QStringLiteral(">")};
  CommandButton cmdExit{&Frame3, QStringLiteral("E&xit")};
  Label lblPercent{&Frame3};
  Label lblTry{&Frame3};

  Timer Timer1{this};  // next target
  Timer Timer2{this};  // retry, or the correct graduation shown
  Timer Timer4{this, 1};  // predefined test: next question
  Timer Timer5{this};     // predefined test: minutes

  // ---- Form state ----------------------------------------------------------
  int SelectedIndex = 0;        // the graduation the student last moved to
  bool MarkerUnplaced = false;  // no move since the load (the marker stands on zero)

  // ---- Marker moves ----------------------------------------------------------
  void cmdNext_Click();
  void cmdPrevious_Click();
  void cmdNextInch_Click();
  void cmdPreviousInch_Click();
  void optFields_Click(int index);

  // ---- Readouts ----------------------------------------------------------------
  void RefreshDecimalDisplay();
  void RefreshFractionDisplay();
  void optDisplay_Click(int index);
  void cmdDisplay_Click();
  void cmdPercent_Click();
  void lblTry_Change();

  // ---- Practice run ------------------------------------------------------------
  void cmdAnswer_Click();
  void cmdNextFact_Click();
  void cmdCheckMeasurement_Click();
  // Ends a practice run or a finished test; safe to call in any state (the
  // window menu's View items and "View &Metric Ruler" call it before leaving).
  void cmdEnd_Click();
  void Timer1_Timer();
  void Timer2_Timer();
  void lblMeasurement_Change();
  void lblStudnetLogin_Change();
  void Command1_Click();

  // ---- Predefined tests ----------------------------------------------------------
  // Puts the window into test layout; the chooser then starts Timer4 and Timer5.
  void RulerPredefinedTest();
  void Timer4_Timer();
  void Timer5_Timer();

  // The lowest graduation marked red, -1 when none is.
  int markedGraduation() const;
  // X of graduation i, of the moving marker, and the span line's ends.
  double graduationX(int i) const;

  void setVisible(bool visible) override;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  // The exit button of the window.
  virtual void cmdExit_Click() = 0;

 private:
  class QuestionAdapter;

  void buildControls();
  void layoutFrames();
  void markGraduation(int t);
  void placeMarker(int t);
  void enableReadoutsByLblTry();
  void setPercentEnabled(bool on);
  void setReadoutControlsEnabled(bool on);
  void refreshReadout();
  void showEquivalents(int c, bool decimal);
  void showNavigationReadout();
  void setFirstInchOptionsVisible(bool on);
  void clearFirstInchOptions();
  void drawByKinds();
  void StartPractice();
  void resetTallyLabels();
  void stopRunTimers();
  bool runActive() const;

  const EnglishRulerLevel& level_;
  std::unique_ptr<QuestionAdapter> question_;
  std::unique_ptr<clsMeasurement> measurement_;
};
