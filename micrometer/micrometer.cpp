#include "micrometer/micrometer.h"

#include "micrometer/frm_micrometer.h"

int MicrometerPosition = 0;
int ThimbleIndex = 0;
int PrevThimbleIndex = 0;
int NextThimbleIndex = 0;
int RestartFromOpen = 0;
bool TurningOpen = false;
bool TurningClosed = false;
int ThimbleDrawState = 0;

void ResetMicrometerState() {
  MicrometerPosition = 0;
  ThimbleIndex = PrevThimbleIndex = NextThimbleIndex = 0;
  RestartFromOpen = 0;
  TurningOpen = TurningClosed = false;
  ThimbleDrawState = 0;
}

namespace {

constexpr int kTop = 1000;  // 1.000 inch
constexpr int kRestartReading = 999;
constexpr int kRestartAtTop = 10, kRestarted = 0, kTurning = 1;

// The thimble readings shown by the next closing and opening tick after one
// that showed n.
void advanceThimbleIndexes(int n) {
  PrevThimbleIndex = (n + kTicksPerTurn - 1) % kTicksPerTurn;
  NextThimbleIndex = (n + 1) % kTicksPerTurn;
}

// The readouts of a tick that shows thimble reading n over sleeve value s,
// away from an end.
void showReading(frmMicrometer& w, int s, int n) {
  const QString thimble = ThousandthsText(n);
  w.lblRatchetKnob().setText(thimble);
  w.lblCylinder.setCaption(ShortestText(s));
  w.lblRatchetTotal.setCaption(thimble);
  w.lblMeasurementTotal.setCaption(ShortestText(s + n));
}

bool atLeft(const frmMicrometer& w, int left) { return w.imgTurn().left() == left; }

}  // namespace

// ---- Text forms -------------------------------------------------------------

QString ThousandthsText(int thousandths) {
  return QStringLiteral("%1.%2").arg(thousandths / 1000).arg(thousandths % 1000, 3, 10, QLatin1Char('0'));
}

QString ShortestText(int thousandths) {
  QString text = ThousandthsText(thousandths);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

int ReadoutThousandths(const QString& text) {
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  const int whole = text.left(point < 0 ? text.size() : point).toInt();
  const QString fraction = point < 0 ? QString() : (text.mid(point + 1) + QStringLiteral("000")).left(3);
  return whole * 1000 + fraction.toInt();
}

QString SleeveBandText(int thousandths) { return ThousandthsText(thousandths / kTicksPerTurn * kTicksPerTurn); }

// ---- Readouts ---------------------------------------------------------------

void ShowOpenEndReadouts(frmMicrometer& w) {
  w.lblRatchetTotal.setCaption(QStringLiteral("0.000"));
  w.lblCylinder.setCaption(QStringLiteral("1.000"));
  w.lblRatchetKnob().setText(QStringLiteral("0.000"));
  w.lblMeasurementTotal.setCaption(QStringLiteral("1.000"));
}

void ShowClosedEndReadouts(frmMicrometer& w) {
  const QString zero = QStringLiteral("0.000");
  w.lblRatchetKnob().setText(zero);
  w.lblCylinder.setCaption(zero);
  w.lblRatchetTotal.setCaption(zero);
  w.lblMeasurementTotal.setCaption(zero);
}

void UpdateSleeveReading(frmMicrometer& w) {
  if (RestartFromOpen != kRestarted) MicrometerPosition += TurningClosed ? -1 : 1;
  if (MicrometerPosition >= 0 && MicrometerPosition < kTop) w.lblCylinder.setCaption(SleeveBandText(MicrometerPosition));
  if (MicrometerPosition == kTop) {
    MicrometerPosition = 0;
    SetButtonsOpenEnd(w);
    ShowOpenEndReadouts(w);
    RestartFromOpen = kRestartAtTop;
  } else {
    RestartFromOpen = kTurning;
  }
}

void ReadoutCloseTick(frmMicrometer& w) {
  TurningClosed = true;
  TurningOpen = false;
  if (RestartFromOpen == kRestartAtTop) {
    MicrometerPosition = kRestartReading;
    RestartFromOpen = kRestarted;
    PrevThimbleIndex = kTicksPerTurn - 1;
  }
  ThimbleIndex = PrevThimbleIndex;
  UpdateSleeveReading(w);
  const int s = ReadoutThousandths(w.lblCylinder.Caption());
  const int n = ThimbleIndex;
  if (n != 0) {
    showReading(w, s, n);
  } else if (atLeft(w, kClosedEndLeft)) {
    w.Timer1.setEnabled(false);  // continuous closing ends here
    SetButtonsClosedEnd(w);
    ShowClosedEndReadouts(w);
  } else {
    showReading(w, s, 0);
  }
  advanceThimbleIndexes(n);
}

void ReadoutOpenTick(frmMicrometer& w) {
  TurningClosed = false;
  TurningOpen = true;
  ThimbleIndex = NextThimbleIndex;
  UpdateSleeveReading(w);
  const int s = ReadoutThousandths(w.lblCylinder.Caption());
  const int n = ThimbleIndex;
  showReading(w, s, n);
  if (n == 0 && atLeft(w, kOpenEndLeft)) {
    // Timer1 is the closing timer: a closing run that a ">" press carried to
    // this end stops; Timer2 stops itself here.
    w.Timer1.setEnabled(false);
    SetButtonsOpenEnd(w);
    ShowOpenEndReadouts(w);
    return;  // both thimble indexes stay as they are
  }
  advanceThimbleIndexes(n);
}

// ---- Button states ------------------------------------------------------------

namespace {
void setTurningButtons(frmMicrometer& w, bool closing, bool opening) {
  w.cmdPreviousTick.setEnabled(closing);
  w.cmdStart.setEnabled(closing);
  w.cmdNextTick.setEnabled(opening);
  w.cmdStartBack.setEnabled(opening);
}
}  // namespace

void SetButtonsClosedEnd(frmMicrometer& w) { setTurningButtons(w, false, true); }
void SetButtonsOpenEnd(frmMicrometer& w) { setTurningButtons(w, true, false); }
void SetButtonsMidTravel(frmMicrometer& w) { setTurningButtons(w, true, true); }
