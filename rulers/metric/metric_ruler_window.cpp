#include "rulers/metric/metric_ruler_window.h"

#include "core/globals.h"
#include "rulers/metric/frm_metric_units.h"
#include "rulers/practice/marker_arrows.h"
#include "ui/forms.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const QString kConversionBase = QStringLiteral("Metric to U.S. Standard Conversion =");
const QString kLine = QStringLiteral("MetricLine");
const QString kMeasureLine = QStringLiteral("MeasureLine");
const QString kCadLine = QStringLiteral("CadLine");

constexpr std::uint32_t kFormGrey = 0xC0C0C0;
constexpr std::uint32_t kDarkGrey = 0x404040;
constexpr std::uint32_t kLightText = 0xE0E0E0;
constexpr std::uint32_t kQuestionBlue = 0xC00000;

QFont windowFont() { return ui::font(QStringLiteral("Arial"), 8.25); }
// The option captions fit their designed widths in a slightly smaller face.
QFont optionFont() { return ui::font(QStringLiteral("Arial"), 7.5); }

// The banner across the top: a band of steel grey with a millimetre scale
// along its lower edge.
void paintBanner(QPainter& p, const QRect& box) {
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  g.setColorAt(0, QColor(0x30, 0x40, 0x58));
  g.setColorAt(1, QColor(0x80, 0x90, 0xA8));
  p.fillRect(box, g);
  p.setPen(QColor(0xE0, 0xE0, 0xE0));
  const int step = 4;
  for (int x = box.left(), n = 0; x < box.right(); x += step, ++n) {
    const int len = n % 10 == 0 ? 9 : n % 5 == 0 ? 6 : 3;
    p.drawLine(x, box.bottom(), x, box.bottom() - len);
  }
}

// A label with a black box and light text, as the header and readout show them.
void darkBox(Label& l, double pointSize, bool bold, bool border) {
  l.setFont(ui::font(QStringLiteral("Arial"), pointSize, bold));
  l.setBackColor(0);
  l.setForeColor(kLightText);
  if (border) l.setFrameShape(QFrame::Box);
}

}  // namespace

MetricRulerWindow::MetricRulerWindow(const MetricRulerLevel& level)
    : PracticeWindow(level.tally, level.targetWindow, QString::fromLatin1(level.rulerName)), level_(level) {
  setCaption(QString::fromLatin1(level_.caption));
  setFont(windowFont());
  setBackColor(kFormGrey);
  setMarkerNames({QStringLiteral("MetricLine"), kMeasureLine, kCadLine});
  buildControls();
  setInnerSizeTwips(9270, 6075);
  setBorderStyle(BorderStyle::FixedSingle);
}

MetricRulerWindow::~MetricRulerWindow() { returnAdopted(); }

void MetricRulerWindow::buildControls() {
  // The banner and the ruler are painted on one canvas under the client area.
  ui::placeTwips(picRuler, QRectF(0, 0, 9270, 6075));
  picRuler.addPicture(QStringLiteral("Image1"), 0, -30, 30, 9300, 675).setPaintFunction(paintBanner);
  MetricRulerLayout(level_.level).build(picRuler);

  // The header band stands where the practice window puts it, in black boxes.
  for (int i = 0; i < 2; ++i) {
    darkBox(lblTally(i), 9.75, true, true);
    lblTally(i).setAlignment(Label::Align::Center);
  }
  for (Label* l : {&lblCorrect, &lblWrong}) {
    l->setTransparent(true);
    l->setForeColor(kLightText);
    l->setFont(ui::font(QStringLiteral("Arial"), 8.25, true));
    l->setAlignment(Label::Align::Center);
  }
  darkBox(lblStudnetLogin, 12, true, true);
  lblStudnetLogin.setAlignment(Label::Align::Center);

  buildFrames();
}

void MetricRulerWindow::buildFrames() {
  for (Frame* f : {&Frame1, &Frame3, &Frame2}) {
    f->setBackColor(kFormGrey);
    f->setAutoFillBackground(true);
  }

  // Practice frame: the jump options outside a run, the run's controls during one.
  Frame1.Place(QStringLiteral("Frame1"), 60, 2490, 9135, 1155);
  for (const MetricJumpOption& j : level_.jumps) {
    OptionButton& o = optMeasurement.add(j.index, &Frame1, j.caption);
    o.Place(QStringLiteral("optMeasurement"), j.left, j.top, j.width, j.height);
    o.setFont(optionFont());
    o.setForeColor(kDarkGrey);
  }
  optMeasurement.on(&OptionButton::Click, [this](int i) { optMeasurement_Click(i); });
  for (QWidget* w : std::initializer_list<QWidget*>{&lblMeasurement, &cmdNextFact, &cmdCheckMeasurement, &cmdEnd})
    adopt(*w, Frame1);
  lblMeasurement.setFont(ui::font(QStringLiteral("Arial"), 12, true));
  lblMeasurement.setForeColor(kQuestionBlue);
  lblMeasurement.setTransparent(true);
  lblMeasurement.Move(1020, 510, 0, 0);
  lblMeasurement.setAutoSize(true);
  cmdNextFact.Move(5010, 480, 1125, 345);
  cmdCheckMeasurement.Move(6180, 480, 1755, 345);
  cmdEnd.Move(7980, 480, 885, 345);

  // Conversion frame.
  Frame3.Place(QStringLiteral("Frame3"), 60, 3630, 9135, 1245);
  lblConversion.setObjectName(QStringLiteral("lblConversion"));
  lblConversion.setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
  lblConversion.setForeColor(kDarkGrey);
  lblConversion.setTransparent(true);
  lblConversion.Move(270, 510, 0, 0);
  lblConversion.setAutoSize(true);
  cmdEnglishRuler.Place(QStringLiteral("cmdEnglishRuler"), 7080, 720, 1785, 345);
  connect(&cmdEnglishRuler, &CommandButton::Click, this, [this] { cmdEnglishRuler_Click(); });

  // Navigation frame.
  Frame2.Place(QStringLiteral("Frame2"), 60, 4860, 9135, 1155);
  if (level_.centimetreButtons) {
    cmdPrevcm = std::make_unique<CommandButton>(&Frame2, QStringLiteral("<<"));
    cmdPrevcm->Place(QStringLiteral("cmdPrevcm"), 300, 270, 405, 345);
    cmdPrevmm.Place(QStringLiteral("cmdPrevmm"), 720, 270, 645, 345);
    cmdNextmm.Place(QStringLiteral("cmdNextmm"), 5010, 270, 645, 345);
    cmdNextcm = std::make_unique<CommandButton>(&Frame2, QStringLiteral(">>"));
    cmdNextcm->Place(QStringLiteral("cmdNextcm"), 5670, 270, 405, 345);
    connect(cmdPrevcm.get(), &CommandButton::Click, this, [this] { cmdPrevcm_Click(); });
    connect(cmdNextcm.get(), &CommandButton::Click, this, [this] { cmdNextcm_Click(); });
  } else {
    cmdPrevmm.Place(QStringLiteral("cmdPrevmm"), 300, 270, 645, 345);
    cmdNextmm.Place(QStringLiteral("cmdNextmm"), 4590, 270, 645, 345);
  }
  connect(&cmdPrevmm, &CommandButton::Click, this, [this] { cmdPrevmm_Click(); });
  connect(&cmdNextmm, &CommandButton::Click, this, [this] { cmdNextmm_Click(); });
  const QString centimetre = QStringLiteral("centimetre");
  DescribeMarkerArrow(cmdPrevmm, MarkerMove::Previous, centimetre);
  DescribeMarkerArrow(cmdNextmm, MarkerMove::Next, centimetre);
  if (cmdPrevcm) DescribeMarkerArrow(*cmdPrevcm, MarkerMove::PreviousJump, centimetre);
  if (cmdNextcm) DescribeMarkerArrow(*cmdNextcm, MarkerMove::NextJump, centimetre);
  Label2.setObjectName(QStringLiteral("Label2"));
  Label2.setBackColor(0);
  Label2.Move(level_.readoutLeft, 270, 3675, 345);
  lblTry.setObjectName(QStringLiteral("lblTry"));
  darkBox(lblTry, 9.75, false, false);
  lblTry.Move(level_.readoutLeft + 60, 315, 0, 0);
  lblTry.setAutoSize(true);
  connect(&lblTry, &Label::Change, this, [this] { lblTry_Change(); });
  adopt(cmdAnswer, Frame2);
  cmdAnswer.Move(6180, 270, 885, 345);
  cmdHelp.Place(QStringLiteral("cmdHelp"), 7080, 270, 885, 345);
  cmdExit.Place(QStringLiteral("cmdExit"), 7980, 270, 885, 345);
  connect(&cmdHelp, &CommandButton::Click, this, [this] { cmdHelp_Click(); });
  connect(&cmdExit, &CommandButton::Click, this, [this] { cmdExit_Click(); });

  for (int u = 0; u < 4; ++u) {
    OptionButton& o = optFactor.add(u, &Frame2, QString::fromLatin1(MetricUnitAt(u).option));
    o.Place(QStringLiteral("optFactor"), 2040 + 1380 * u, 750, 1050, 255);
    o.setFont(optionFont());
    o.setForeColor(kDarkGrey);
  }
  optFactor(level_.loadUnit).setChecked(true);
  if (level_.centimetreOnly) {
    optFactor.forEach([](int u, OptionButton& o) { o.setEnabled(u == 1); });
  }
  optFactor.on(&OptionButton::Click, [this](int i) { optFactor_Click(i); });
}

// ---- Load, activation, closing ------------------------------------------------------

void MetricRulerWindow::Form_Load() {
  PracticeWindow::Form_Load();
  if (!level_.centimetreOnly) setUnitOptionsEnabled(lblTry.Caption() != kRulerNavigation);
  ReadoutUnit = level_.loadUnit;
  ReadoutUnitText = QString::fromLatin1(MetricUnitAt(level_.loadUnit).symbol);
  lblTry.setCaption(kRulerNavigation);
  state().PointerAtZero = true;
  placeMarks(-1);
  if (level_.ownRunFlag) state().LevelTestRunning = false;
  ShowStretch(0);
}

void MetricRulerWindow::activated() {
  TargetMeasurementText.clear();
  WrongAnswerStage = 0;
  setPracticeFlag(false);
}

void MetricRulerWindow::Form_QueryUnload(bool& cancel, int unloadMode) {
  (void)cancel;
  (void)unloadMode;
  closeToHome();
}

bool MetricRulerWindow::runFlag() const { return level_.ownRunFlag ? state().LevelTestRunning : TestRunning; }

void MetricRulerWindow::setPracticeFlag(bool on) {
  if (level_.ownRunFlag) state().LevelTestRunning = on;
  else TestRunning = on;
}

void MetricRulerWindow::cmdEnglishRuler_Click() {
  cmdEnd_Click();
  if (Form* chooser = forms::get(QStringLiteral("frmEnglishRuler"))) chooser->Show();
}

void MetricRulerWindow::cmdHelp_Click() { forms::get<frmMetricUnits>().ShowModal(); }

void MetricRulerWindow::cmdExit_Click() { Unload(); }

// ---- The pointer -------------------------------------------------------------------------

void MetricRulerWindow::placeMarks(int t) {
  if (t < 0) markerToZero(picRuler.line(kMeasureLine, 0).x1());
  else markGraduation(t);
}

void MetricRulerWindow::MovePointer(int t, bool showStretch) {
  const MarkerSpot before = markerSpot();
  MetricPointerState& s = state();
  s.PointerAtZero = false;
  const int r = pointerLine();
  if (r >= 0 && r != t) picRuler.line(kLine, r).setColor(kUnmarked);
  markGraduation(t);
  if (showStretch) ShowStretch(level_.stretchOf(t));
  s.PointerIndex = t;
  s.PointerValueMm = level_.millimetres(t);
  // The correct graduation shown moves the pointer through here too; the
  // practice engine marks that move as the program's once it is done.
  markerMovedByStudent(before);
  UpdateReadout();
}

void MetricRulerWindow::MovePointerToZero() {
  const int r = pointerLine();
  if (r >= 0) picRuler.line(kLine, r).setColor(kUnmarked);
  placeMarks(-1);
  lblTry.setCaption(kRulerNavigation);
  state().PointerAtZero = true;
}

void MetricRulerWindow::ShowStretch(int stretch) {
  if (level_.stretches.size() < 2 || stretch < 0) return;
  // The metre stick's two stretches lie on the same spot: each has its own
  // graduations, numbers, body and captions; the 85 cm mark lies over the zero.
  const bool upper = stretch == 1;
  for (std::size_t s = 0; s < level_.stretches.size(); ++s) {
    const bool on = static_cast<int>(s) == stretch;
    picRuler.setVisible(kLine, level_.stretches[s].first, level_.stretches[s].last, on);
    picRuler.setVisible(QStringLiteral("lblMetricNum"), 15 * static_cast<int>(s), 15 * static_cast<int>(s) + 14, on);
    for (const char* name : {"lblMetric", "lblCM", "Ruler"})
      picRuler.find(QString::fromLatin1(name), static_cast<int>(s))->setVisible(on);
  }
  picRuler.line(QStringLiteral("Line2")).setVisible(upper);
  picRuler.line(QStringLiteral("Line1")).setVisible(true);
  shownStretch_ = stretch;
}

void MetricRulerWindow::clearJumpOptions() {
  optMeasurement.forEach([](int, OptionButton& o) { o.setValue(false); });
}

// ">": one graduation up; on the end of a stretch the pointer stays. Only the
// jump to "1 m" and the steps down from 85 cm cross between the stretches.
void MetricRulerWindow::cmdNextmm_Click() {
  clearJumpOptions();
  if (state().PointerAtZero) {
    MovePointer(0);
    return;
  }
  const int r = pointerLine();
  if (r < 0) return;
  if (r == level_.graduations - 1 && !level_.lastStepRefreshes) return;
  const int s = level_.stretchOf(r);
  MovePointer(s >= 0 && r == level_.stretches[static_cast<std::size_t>(s)].last ? r : r + 1);
}

// "<": one graduation down; from the first graduation to the zero mark, from
// the first of a stretch to the last of the one before.
void MetricRulerWindow::cmdPrevmm_Click() {
  const int r = pointerLine();
  if (r < 0) return;
  if (r == 0) {
    MovePointerToZero();
    return;
  }
  const int s = level_.stretchOf(r);
  if (s > 0 && r == level_.stretches[static_cast<std::size_t>(s)].first) {
    MovePointer(level_.stretches[static_cast<std::size_t>(s) - 1].last, true);
    return;
  }
  MovePointer(r - 1);
}

// ">>": the first whole centimetre beyond the pointer (beyond the zero when
// it stands there), held at the end of the pointer's stretch.
void MetricRulerWindow::cmdNextcm_Click() {
  state().PointerAtZero = false;
  const int last = level_.graduations - 1;
  if (picRuler.line(kLine, last).color() == kMarked) return;
  const int r = pointerLine();
  const int j = r < 0 ? 0 : r;
  const int p = level_.perCentimetre;
  int t = (j + 1) / p * p + p - 1;  // the whole centimetre after j
  const int s = level_.stretchOf(j);
  if (s >= 0) t = std::min(t, level_.stretches[static_cast<std::size_t>(s)].last);
  MovePointer(t);
}

// "<<": the last whole centimetre below the pointer; from the first
// centimetre to the zero mark, from the first centimetre of a stretch to the
// end of the one before.
void MetricRulerWindow::cmdPrevcm_Click() {
  if (state().PointerAtZero) return;
  state().PointerAtZero = false;
  const int r = pointerLine();
  const int j = r < 0 ? 0 : r;
  const int p = level_.perCentimetre;
  if (j < p) {
    MovePointerToZero();
    return;
  }
  const int t = j / p * p - 1;  // the whole centimetre below j
  const int s = level_.stretchOf(j);
  if (s > 0 && t < level_.stretches[static_cast<std::size_t>(s)].first) {
    MovePointer(level_.stretches[static_cast<std::size_t>(s) - 1].last, true);
    return;
  }
  MovePointer(t);
}

void MetricRulerWindow::optMeasurement_Click(int index) {
  state().PointerAtZero = false;
  picRuler.setLinesColor(kLine, kUnmarked);
  MovePointer(index, true);
}

// ---- Readouts ---------------------------------------------------------------------------

int MetricRulerWindow::selectedUnit() const {
  int unit = ReadoutUnit;
  optFactor.forEach([&unit](int u, const OptionButton& o) {
    if (o.Value()) unit = u;
  });
  return unit;
}

void MetricRulerWindow::UpdateReadout() {
  if (runFlag()) {
    lblTry.setCaption(kRulerNavigation);
    return;
  }
  // The unit this window shows selected (the three windows share ReadoutUnit).
  ReadoutUnit = selectedUnit();
  ReadoutUnitText = QString::fromLatin1(MetricUnitAt(ReadoutUnit).symbol);
  state().ReadoutValue = MetricReadoutValue(level_.millimetres(state().PointerIndex), ReadoutUnit);
  ShowReadout();
}

void MetricRulerWindow::ShowReadout() {
  if (!state().ReadoutValue) return;
  const MetricReadout r = MetricReadoutTexts(*state().ReadoutValue, ReadoutUnit);
  lblTry.setCaption(r.decimal);
  lblConversion.setCaption(r.conversion);
}

void MetricRulerWindow::optFactor_Click(int index) {
  ReadoutUnit = index;
  // A reading needs a red graduation: at the zero mark nothing is read out.
  const std::optional<float>& v = state().ReadoutValue;
  if (v && *v != 0.0f && !state().PointerAtZero) UpdateReadout();
}

void MetricRulerWindow::setUnitOptionsEnabled(bool on) {
  optFactor.forEach([on](int, OptionButton& o) { o.setEnabled(on); });
}

void MetricRulerWindow::lblTry_Change() {
  const bool navigation = lblTry.Caption() == kRulerNavigation;
  if (navigation) lblConversion.setCaption(kConversionBase);
  if (!level_.centimetreOnly) setUnitOptionsEnabled(!navigation);
}

// ---- Practice run ------------------------------------------------------------------------

void MetricRulerWindow::setJumpOptionsVisible(bool on) {
  optMeasurement.forEach([on](int, OptionButton& o) { o.setVisible(on); });
}

void MetricRulerWindow::runStarted() {
  lblTry.setCaption(kRulerNavigation);
  setJumpOptionsVisible(false);
}

void MetricRulerWindow::runEnded() { setJumpOptionsVisible(true); }

void MetricRulerWindow::drawNextTarget() {
  if (level_.ownRunFlag) {
    setPracticeFlag(true);
    lblTry.setCaption(kRulerNavigation);
  }
  drawTarget();
}

// With the pointer on the zero mark no graduation is marked, and the answer is wrong.
bool MetricRulerWindow::markerPlaced() const { return !state().PointerAtZero; }

// The metre stick's two stretches lie on one spot: a graduation of one can
// stand where one of the other does, so the red graduation counts too.
PracticeWindow::MarkerSpot MetricRulerWindow::markerSpot() const {
  MarkerSpot spot = PracticeWindow::markerSpot();
  spot.graduation = pointerLine();
  return spot;
}

// The graduation marked is judged.
bool MetricRulerWindow::answerIsCorrect() const { return state().PointerIndex == TargetMeasurementIndex; }

// The pointer goes onto the correct graduation, on the stretch that holds it.
void MetricRulerWindow::showCorrectAnswer() {
  const int t = TargetMeasurementIndex;
  if (t < 0 || t >= level_.graduations) return;
  picRuler.setLinesColor(kLine, kUnmarked);
  MovePointer(t, true);
}
