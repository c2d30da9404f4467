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
// the answer check compares with TargetMeasurementIndex, once a move has
// placed the marker: before that it stands on zero and answers nothing, and
// so does a marker the program put on the answer it showed, until the
// student moves it.
#include "rulers/inch/english_ruler_level.h"
#include "rulers/inch/measurement.h"
#include "rulers/practice/practice_window.h"

#include <memory>

class EnglishRulerWindow : public PracticeWindow {
  Q_OBJECT

 public:
  explicit EnglishRulerWindow(const EnglishRulerLevel& level);
  ~EnglishRulerWindow() override;

  const EnglishRulerLevel& level() const { return level_; }

  // ---- Controls ----------------------------------------------------------
  // The instrument (picRuler): Image2 (header strip), Shape1, Line5,
  // Measurement(i), lblNum(k), Label2, MeasureLine(0..1), CadLine. The tallies,
  // the login, the run's buttons, lblMeasurement, "&Test", Timer1 and Timer2
  // come with the practice engine.
  Frame Frame2{this};  // practice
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
  CommandButton cmdPreviousInch{&Frame3, QStringLiteral("<<")};
  CommandButton cmdNextInch{&Frame3, QStringLiteral(">>")};
  CommandButton cmdPrevious{&Frame3, QStringLiteral("<")};
  CommandButton cmdNext{&Frame3, QStringLiteral(">")};
  CommandButton cmdExit{&Frame3, QStringLiteral("E&xit")};
  Label lblPercent{&Frame3};
  Label lblTry{&Frame3};

  Timer Timer4{this, 1};  // predefined test: next question
  Timer Timer5{this};     // predefined test: minutes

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
  void Command1_Click();

  // ---- Predefined tests ----------------------------------------------------------
  // Puts the window into test layout; the chooser then starts Timer4 and Timer5.
  void RulerPredefinedTest();
  void Timer4_Timer();
  void Timer5_Timer();

  // The exit button of the window; File > Exit runs the same steps.
  virtual void cmdExit_Click() = 0;
  void mnuFileExit() override { cmdExit_Click(); }

 protected:
  void Form_Load() override;

  // The practice engine's hooks.
  void drawTarget() override;
  void drawNextTarget() override;
  void testPressed() override;
  void gateRefused() override;
  QString passwordPromptTitle() const override;
  bool chooseRun() override;
  void runStarted() override;
  void runEnded() override;
  void activated() override;
  bool inPredefinedTest() const override;
  void testAnswerGiven() override;
  void stopRunTimers() override;
  bool runActive() const override;

 private:
  void buildControls();
  void layoutFrames();
  void placeMarker(int t);
  void enableReadoutsByLblTry();
  void setPercentEnabled(bool on);
  void setReadoutControlsEnabled(bool on);
  void refreshReadout();
  void showEquivalents(int c, bool decimal);
  void showNavigationReadout();
  void setFirstInchOptionsVisible(bool on);
  void clearFirstInchOptions();

  const EnglishRulerLevel& level_;
  std::unique_ptr<clsMeasurement> measurement_;
};
