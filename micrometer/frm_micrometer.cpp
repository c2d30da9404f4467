#include "micrometer/frm_micrometer.h"

#include "core/globals.h"
#include "micrometer/micrometer.h"
#include "micrometer/micrometer_pictures.h"
#include "rulers/menu/instrument_menu.h"
#include "ui/forms.h"

namespace {

constexpr std::uint32_t kReadoutGrey = 0x404040;
constexpr std::uint32_t kLightGrey = 0xE0E0E0;
constexpr std::uint32_t kCyan = 0xFFFF00;
constexpr std::uint32_t kLockLineColor = 0xC000C0;
constexpr std::uint32_t kWindowText = 0x80000008;

// Design places of what the ticks move, at the open end.
constexpr double kSpindleLeft = 2940, kSpindleWidth = 45;
constexpr double kTurnLineTop = 1290, kTurnLineStep = 90;
constexpr double kLongLineEnd = 6960, kShortLineEnd = 6840;

// Every tick asks for these steps; whole twips hold them as 3 and 1.
constexpr double kThimbleStep = 3.2;
constexpr double kSpindleStep = 1.49;

// The closest installed sans serif to the window's design font.
QFont sans(double pointSize, bool bold = false) {
  QFont f = ui::font(QStringLiteral("Liberation Sans"), pointSize, bold);
  f.setStyleHint(QFont::SansSerif);
  return f;
}

void designLabel(Label& l, const QString& name, double left, double top, const QFont& font) {
  l.setFont(font);
  l.setForeColor(kReadoutGrey);
  l.setTransparent(true);
  l.Place(name, left, top, 0, 0);
  l.setAutoSize(true);
}

// Fills a readout's text out to three decimals ("0.5" -> "0.500"). The
// assignment changes the text once more and comes back here, where the
// five-character text is left alone.
void padToThreeDecimals(Label& readout, bool singleDigitIsZero) {
  const QString text = readout.Caption();
  if (text.size() == 1 && singleDigitIsZero) readout.setCaption(QStringLiteral("0.000"));
  else if (text.size() == 3) readout.setCaption(text + QStringLiteral("00"));
  else if (text.size() == 4) readout.setCaption(text + QStringLiteral("0"));
}

}  // namespace

frmMicrometer::frmMicrometer() {
  setCaption(QStringLiteral(" Tavorin - Micrometer"));
  setMaxButton(false);
  setBorderStyle(BorderStyle::Sizable);
  setBackColor(micrometer_pictures::kBackground);
  setFont(sans(8.25));
  setInnerSizeTwips(10260, 5910);
  buildInstrument();
  buildReadouts();
  buildButtons();

  connect(&Timer1, &Timer::Elapsed, this, &frmMicrometer::Timer1_Timer);
  connect(&Timer2, &Timer::Elapsed, this, &frmMicrometer::Timer2_Timer);
  connect(&lblCylinder, &Label::Change, this, &frmMicrometer::lblCylinder_Change);
  connect(&lblMeasurementTotal, &Label::Change, this, &frmMicrometer::lblMeasurementTotal_Change);
  // The window menu: no login label; Exit closes the window and shows the home window.
  menu::AttachInstrumentMenu(*this, QString::fromLatin1(kFormName),
                             {.endRun = [this] { EndForLeaving(); }, .loginLabel = nullptr, .exit = {}});
}

frmMicrometer::~frmMicrometer() = default;

void frmMicrometer::buildInstrument() {
  using canvas::InstrumentCanvas;
  InstrumentCanvas& c = picMicrometer;
  c.setObjectName(QStringLiteral("picMicrometer"));
  ui::placeTwips(c, QRectF(0, 0, 10260, 5910));
  c.lower();

  // Added from back to front, each above the one before.
  int z = 0;
  auto picture = [&](const QString& name, double l, double t, double w, double h, const QPixmap& pixmap) {
    canvas::PictureItem& p = c.addPicture(name, 0, l, t, w, h, z++);
    p.setPixmap(pixmap);
    return &p;
  };
  auto text = [&](const QString& name, int index, const QString& caption, double l, double t, double w, double h,
                  std::uint32_t color) -> canvas::TextItem& {
    canvas::TextItem& item = c.addText(name, index, caption, l, t, w, h, z++);
    item.setColor(color);
    return item;
  };
  auto turnLine = [&](int j) {
    const double y = kTurnLineTop + kTurnLineStep * j;
    const bool numbered = j == 1 || j == 6 || j == 11;
    TurnLine_[j] = &c.addLine(QStringLiteral("TurnLine"), j, 6660, y, numbered ? kLongLineEnd : kShortLineEnd, y,
                              kReadoutGrey, z++);
  };

  picture(QStringLiteral("imgShaft"), 3510, 1275, 3330, 1185, micrometer_pictures::sleeve());
  picture(QStringLiteral("Image1"), 1320, 1200, 2220, 3165, micrometer_pictures::frame());
  // Drawn at its natural size from its left edge and clipped to its width, so
  // the spindle's face moves toward the anvil as the control grows leftward.
  imgMeasurementShaft_ = picture(QStringLiteral("imgMeasurementShaft"), kSpindleLeft, 1650, kSpindleWidth, 345,
                                 micrometer_pictures::spindle());
  for (int k = 0; k <= 10; ++k)
    text(QStringLiteral("lblFields"), k, QString::number(k), k < 10 ? 3600 + 300 * k : 6570, 1470, 0, 0,
         kReadoutGrey);
  imgTurn_ = picture(QStringLiteral("imgTurn"), kOpenEndLeft, 930, 3450, 1815, micrometer_pictures::thimble());
  // Each sleeve mark lies one pixel left of where the thimble's edge stands
  // at the mark's reading; the thimble hides every pixel it reaches, so a mark
  // shows exactly from its own reading on (at 0.524 the 0.525 mark is hidden).
  imgTurn_->setCoversPartPixels(true);
  for (int j = 1; j <= 12; ++j) turnLine(j);
  text(QStringLiteral("Label2"), 0, QStringLiteral("Quillon Software"), 1770, 3690, 0, 0, kLightGrey);
  LockLine_ = &c.addLine(QStringLiteral("LockLine"), 0, 9960, 1590, 9960, 2100, kLockLineColor, z++);
  turnLine(0);
  const struct {
    int index;
    const char* caption;
    double top;
  } numbers[] = {{1, "0", 1740}, {0, "5", 1290}, {2, "20", 2190}};
  for (const auto& n : numbers)
    TurnNumber_[n.index] =
        &text(QStringLiteral("TurnNumber"), n.index, QString::fromLatin1(n.caption), 7020, n.top, 0, 195, kReadoutGrey);
  text(QStringLiteral("Label3"), 0, QStringLiteral(".001\""), 2160, 3960, 0, 0, kLightGrey);
  lblRatchetKnob_ = &text(QStringLiteral("lblRatchetKnob"), 0, QStringLiteral("0.000"), 9060, 1740, 585, 225, kCyan);
  lblRatchetKnob_->setBackColor(0x000000);
  lblRatchetKnob_->setFont(sans(9.75, true));
  c.addLine(QStringLiteral("Line1"), 0, 4950, 4170, 7710, 4170, kWindowText, z++);
  c.addLine(QStringLiteral("Line2"), 0, 6450, 3630, 6450, 3810, kWindowText, z++);
  c.addLine(QStringLiteral("Line3"), 0, 6360, 3720, 6540, 3720, kWindowText, z++);
  c.addLine(QStringLiteral("Line4"), 0, -30, 5250, 11130, 5250, kReadoutGrey, z++);
  canvas::TextItem& range = text(QStringLiteral("Label9"), 0, QStringLiteral("0\" to 1\""), 2010, 4440, 0, 0, kReadoutGrey);
  range.setBackColor(kLightGrey);
  range.setFont(sans(8.25, true));
}

void frmMicrometer::buildReadouts() {
  const QFont caption = sans(9.75), reading = sans(12, true);
  designLabel(Label4, QStringLiteral("Label4"), 4980, 3390, caption);
  designLabel(Label6, QStringLiteral("Label6"), 5040, 3780, caption);
  designLabel(Label7, QStringLiteral("Label7"), 5010, 4320, caption);
  designLabel(Label5, QStringLiteral("Label5"), 7290, 240, caption);
  designLabel(lblCylinder, QStringLiteral("lblCylinder"), 6750, 3360, reading);
  designLabel(lblRatchetTotal, QStringLiteral("lblRatchetTotal"), 6750, 3750, reading);
  designLabel(lblMeasurementTotal, QStringLiteral("lblMeasurementTotal"), 6750, 4290, reading);
  for (Label* readout : {&lblCylinder, &lblRatchetTotal, &lblMeasurementTotal}) readout->setAlignment(Label::Align::Right);

  lblTry.setObjectName(QStringLiteral("lblTry"));
  lblTry.hide();
  lblMicrometer.Place(QStringLiteral("lblMicrometer"), 30, 5430, 0, 0);
  lblMicrometer.setFont(sans(12, true));
  lblMicrometer.setForeColor(kCyan);
  lblMicrometer.setBackColor(0x000000);
  lblMicrometer.hide();
}

void frmMicrometer::buildButtons() {
  const struct {
    CommandButton* button;
    const char* name;
    double left, width;
  } buttons[] = {{&cmdPreviousTick, "cmdPreviousTick", 660, 435},
                 {&cmdNextTick, "cmdNextTick", 3675, 435},
                 {&cmdMeasurement, "cmdMeasurement", 6150, 1305},
                 {&cmdStart, "cmdStart", 7500, 1305},
                 {&cmdStartBack, "cmdStartBack", 8850, 1215}};
  QWidget* previous = nullptr;
  for (const auto& b : buttons) {
    b.button->Place(QString::fromLatin1(b.name), b.left, 5430, b.width, 345);
    b.button->setAutoDefault(false);
    if (previous) setTabOrder(previous, b.button);
    previous = b.button;
  }
  setTabOrder(previous, &cboTimer);

  cboTimer.Place(QStringLiteral("cboTimer"), 8490, 210, 1365, 315);
  cboTimer.setEditable(false);  // a choice from the list only
  for (const char* ms : {"25", "50", "75", "100", "500", "1000"}) cboTimer.AddItem(QString::fromLatin1(ms));
  cboTimer.setAccessibleName(Label5.Caption());
  Label5.setBuddy(&cboTimer);

  connect(&cmdPreviousTick, &CommandButton::Click, this, &frmMicrometer::cmdPreviousTick_Click);
  connect(&cmdNextTick, &CommandButton::Click, this, &frmMicrometer::cmdNextTick_Click);
  connect(&cmdMeasurement, &CommandButton::Click, this, &frmMicrometer::cmdMeasurement_Click);
  connect(&cmdStart, &CommandButton::Click, this, &frmMicrometer::cmdStart_Click);
  connect(&cmdStartBack, &CommandButton::Click, this, &frmMicrometer::cmdStartBack_Click);
  connect(&cboTimer, &ComboBox::Click, this, &frmMicrometer::cboTimer_Click);
}

// ---- Loading, activation, closing -------------------------------------------

void frmMicrometer::Form_Load() {
  cboTimer.setListIndex(0);  // "25"
  Timer1.setInterval(cboTimer.Text().toInt());
  Timer2.setInterval(cboTimer.Text().toInt());
  imgMeasurementShaft().setWidth(kSpindleWidth);
  imgMeasurementShaft().setLeft(kSpindleLeft);
  imgTurn().setLeft(kOpenEndLeft);
  RestartFromOpen = 10;
  // The open end: the sleeve reads 1.000 like the total, so the two readings
  // add up to what the total shows.
  lblMeasurementTotal.setCaption(QStringLiteral("1.000"));
  lblCylinder.setCaption(QStringLiteral("1.000"));
  cmdNextTick.setEnabled(false);
  cmdStartBack.setEnabled(false);
  TurningOpen = false;
  TurningClosed = false;
  ThimbleDrawState = 0;
}

void frmMicrometer::Form_Activate() {
  CurrentRulerName = QStringLiteral("Micrometer");
  lblTry.setCaption(QStringLiteral("Ruler Navigation"));
}

void frmMicrometer::Form_QueryUnload(bool& cancel, int unloadMode) {
  (void)cancel;
  (void)unloadMode;
  // The form manager unloads the window after this handler, and its timers
  // with it: continuous turning ends with the window.
  TargetMeasurementIndex = -1;
  TargetMeasurementText.clear();
  // While the program ends every window goes and none is shown.
  if (!forms::shuttingDown()) {
    if (Form* home = forms::get(QStringLiteral("frmEnglishRulerLevel4"))) home->Show();
  }
  ThimbleIndex = 0;
}

// ---- Ticks ------------------------------------------------------------------------

bool frmMicrometer::canTurn(Direction d) const {
  const double left = imgTurn().left();
  return d == Direction::Opening ? left < kOpenEndLeft : left > kClosedEndLeft;
}

void frmMicrometer::turn(Direction d) {
  const double s = static_cast<int>(d);
  canvas::PictureItem& shaft = imgMeasurementShaft();
  const double w = shaft.width(), l = shaft.left();
  shaft.setWidth(w - kSpindleStep * s);
  shaft.setLeft(l + kSpindleStep * s);
  canvas::LineItem& lock = LockLine();
  lock.setX1(lock.x1() + kThimbleStep * s);
  lock.setX2(lock.x2() + kThimbleStep * s);
  lblRatchetKnob().setPosition(lblRatchetKnob().left() + kThimbleStep * s, lblRatchetKnob().top());
  imgTurn().setLeft(imgTurn().left() + kThimbleStep * s);
  for (canvas::LineItem* line : TurnLine_) line->setX1(imgTurn().left());
  if (d == Direction::Opening) {
    ReadoutOpenTick(*this);
    DrawThimbleForward();
  } else {
    ReadoutCloseTick(*this);
    DrawThimbleBack();
  }
}

void frmMicrometer::afterOneTick() {
  const double left = imgTurn().left();
  if (left > kClosedEndLeft && left < kOpenEndLeft) SetButtonsMidTravel(*this);
  if (left == kOpenEndLeft) {
    ShowOpenEndReadouts(*this);
    SetButtonsOpenEnd(*this);
  } else if (left == kClosedEndLeft) {
    ShowClosedEndReadouts(*this);
    SetButtonsClosedEnd(*this);
  }
}

// A tick toward an end the thimble already stands at is refused: the start
// buttons enable the other direction's buttons wherever the thimble stands,
// and one more step would carry it past the end, where nothing stops it.
void frmMicrometer::cmdNextTick_Click() {
  if (!canTurn(Direction::Opening)) return;
  TurningOpen = true;
  TurningClosed = false;
  turn(Direction::Opening);
  afterOneTick();
}

void frmMicrometer::cmdPreviousTick_Click() {
  if (!canTurn(Direction::Closing)) return;
  TurningClosed = true;
  TurningOpen = false;
  turn(Direction::Closing);
  afterOneTick();
}

// ---- Continuous turning ------------------------------------------------------------
// The timers keep running while the window is hidden by a View item: the
// turning changes only the micrometer's own state and goes on to its end.
// Unloading the window stops them.

void frmMicrometer::cmdStart_Click() {
  TurningClosed = true;
  TurningOpen = false;
  cmdStartBack.setEnabled(true);
  cmdMeasurement.setFocus();
  cmdStart.setEnabled(false);
  cmdStartBack.setEnabled(true);
  cmdNextTick.setEnabled(true);
  cmdPreviousTick.setEnabled(true);
  Timer2.setEnabled(false);
  Timer1.setEnabled(true);
}

void frmMicrometer::cmdStartBack_Click() {
  TurningOpen = true;
  TurningClosed = false;
  cmdNextTick.setEnabled(true);
  cmdPreviousTick.setEnabled(false);
  cmdMeasurement.setFocus();
  cmdStart.setEnabled(true);
  cmdStartBack.setEnabled(false);
  Timer1.setEnabled(false);
  Timer2.setEnabled(true);
}

void frmMicrometer::Timer1_Timer() {
  // A run that reaches the closed end is stopped by the readout; one started
  // there stops here without a step, with the buttons of that end.
  if (!canTurn(Direction::Closing)) {
    Timer1.setEnabled(false);
    SetButtonsClosedEnd(*this);
    return;
  }
  turn(Direction::Closing);
}

void frmMicrometer::Timer2_Timer() {
  // One started at the open end stops without a step, with that end's buttons.
  if (!canTurn(Direction::Opening)) {
    Timer2.setEnabled(false);
    SetButtonsOpenEnd(*this);
    return;
  }
  turn(Direction::Opening);
  const double left = imgTurn().left();
  if (left > kClosedEndLeft) {
    cmdPreviousTick.setEnabled(true);
    cmdStart.setEnabled(true);
  }
  if (left == kOpenEndLeft) {
    imgMeasurementShaft().setLeft(kSpindleLeft);
    imgMeasurementShaft().setWidth(kSpindleWidth);
    lblMeasurementTotal.setCaption(QStringLiteral("1.000"));
    lblCylinder.setCaption(QStringLiteral("1.000"));
    SetButtonsOpenEnd(*this);
    Timer2.setEnabled(false);
  }
}

// At an end the buttons are that end's, so none stays enabled that would
// turn toward it (a start there enables ">" or "<" before its first tick);
// between the ends every turning button works.
void frmMicrometer::cmdMeasurement_Click() {
  const double left = imgTurn().left();
  if (left == kOpenEndLeft) {
    SetButtonsOpenEnd(*this);
  } else if (left == kClosedEndLeft) {
    SetButtonsClosedEnd(*this);
  } else {
    cmdStart.setEnabled(true);
    cmdStartBack.setEnabled(true);
    cmdPreviousTick.setEnabled(true);
  }
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
}

void frmMicrometer::cboTimer_Click() {
  // A running timer goes on at the new speed; the list holds whole numbers only.
  bool ok = false;
  const int ms = cboTimer.Text().toInt(&ok);
  if (!ok) return;
  Timer1.setInterval(ms);
  Timer2.setInterval(ms);
}

void frmMicrometer::lblCylinder_Change() { padToThreeDecimals(lblCylinder, true); }

void frmMicrometer::lblMeasurementTotal_Change() { padToThreeDecimals(lblMeasurementTotal, false); }
