#pragma once
// The micrometer window: a 0-1 inch micrometer whose thimble the student
// turns one thousandth of an inch at a time (">" opens, "<" closes) or
// continuously at a chosen speed ("S&tart  >>" opens, "<<  &Start" closes,
// "&Measurement" stops), with the sleeve, thimble and total readouts. It sets
// no target, checks nothing and stores nothing.
//
// The instrument is one canvas: the frame, sleeve, spindle and thimble
// pictures, the thirteen thimble graduation lines and their three numbers,
// the lock line, the knob readout and the sleeve numbers. Every position is a
// whole twip; a tick moves the thimble, lock line and knob readout 3 twips and
// the spindle 1, so the thimble always stands at 6660 - 3k.
#include "canvas/instrument_canvas.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/timer.h"

#include <array>

class frmMicrometer : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmMicrometer";
  frmMicrometer();
  ~frmMicrometer() override;

  // ---- Controls ---------------------------------------------------------------
  // imgTurn, imgShaft, Image1, imgMeasurementShaft, TurnLine(0..12), LockLine,
  // Line1..Line4, TurnNumber(0..2), lblFields(0..10), lblRatchetKnob, Label2,
  // Label3, Label9 and the background Label8.
  canvas::InstrumentCanvas picMicrometer{this};

  Label Label4{this, QStringLiteral("Fixed Cylinder:")};
  Label lblCylinder{this, QStringLiteral("0.000")};
  Label Label6{this, QStringLiteral("Ratchet Knob:")};
  Label lblRatchetTotal{this, QStringLiteral("0.000")};
  Label Label7{this, QStringLiteral("Measurement:")};
  Label lblMeasurementTotal{this, QStringLiteral("0.000")};
  Label Label5{this, QStringLiteral("Turn Speed:")};
  Label lblTry{this};          // written on activation, never shown
  Label lblMicrometer{this};   // never shown

  CommandButton cmdPreviousTick{this, QStringLiteral("<")};
  CommandButton cmdNextTick{this, QStringLiteral(">")};
  CommandButton cmdMeasurement{this, QStringLiteral("&Measurement")};
  CommandButton cmdStart{this, QStringLiteral("<<  &Start")};
  CommandButton cmdStartBack{this, QStringLiteral("S&tart  >>")};
  ComboBox cboTimer{this};

  Timer Timer1{this};  // continuous closing, one closing tick per event
  Timer Timer2{this};  // continuous opening, one opening tick per event

  // The canvas items the ticks move.
  canvas::PictureItem& imgTurn() const { return *imgTurn_; }
  canvas::PictureItem& imgMeasurementShaft() const { return *imgMeasurementShaft_; }
  canvas::LineItem& LockLine() const { return *LockLine_; }
  canvas::TextItem& lblRatchetKnob() const { return *lblRatchetKnob_; }
  canvas::LineItem& TurnLine(int j) const { return *TurnLine_.at(j); }
  canvas::TextItem& TurnNumber(int i) const { return *TurnNumber_.at(i); }

  // ---- Handlers ----------------------------------------------------------------
  void cmdNextTick_Click();
  void cmdPreviousTick_Click();
  void cmdStartBack_Click();
  void cmdStart_Click();
  void cmdMeasurement_Click();
  void Timer1_Timer();
  void Timer2_Timer();
  void cboTimer_Click();
  void lblCylinder_Change();
  void lblMeasurementTotal_Change();

  // ---- The thimble face ---------------------------------------------------------
  // Steps ThimbleDrawState by one (modulo 25) and draws the face of the new
  // state: line j carries graduation (state + 6 - j) mod 25, the multiples of
  // 5 long and numbered.
  void DrawThimbleForward();
  void DrawThimbleBack();

  // The window menu's View items call this before they hide the window. The
  // micrometer has no run to end: continuous turning goes on while the
  // window is hidden (it changes nothing but the micrometer's own state).
  void EndForLeaving() {}

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;

 private:
  enum class Direction { Closing = -1, Opening = 1 };

  void buildInstrument();
  void buildReadouts();
  void buildButtons();
  // False when the thimble already stands at the end it would move toward.
  bool canTurn(Direction d) const;
  // Steps shared by every tick: spindle, lock line, knob readout, thimble and
  // graduation lines, then the readout and the face of the tick's direction.
  void turn(Direction d);
  // The end-of-travel tests of a one-tick press.
  void afterOneTick();
  void drawFace(int state);

  canvas::PictureItem* imgTurn_ = nullptr;
  canvas::PictureItem* imgMeasurementShaft_ = nullptr;
  canvas::LineItem* LockLine_ = nullptr;
  canvas::TextItem* lblRatchetKnob_ = nullptr;
  std::array<canvas::LineItem*, 13> TurnLine_{};
  std::array<canvas::TextItem*, 3> TurnNumber_{};
};
