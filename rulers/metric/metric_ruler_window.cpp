#include "rulers/metric/metric_ruler_window.h"

#include "core/globals.h"
#include "data/convert.h"
#include "rulers/inch/answer_record.h"
#include "rulers/metric/frm_metric_units.h"
#include "ui/forms.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const QString kRulerNavigation = QStringLiteral("Ruler Navigation");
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

// The question label as the Tavorin module's generators see it.
class MetricRulerWindow::QuestionAdapter : public QuestionLabel {
 public:
  explicit QuestionAdapter(Label& label) : label_(label) {}
  void setForeColor(std::uint32_t bgr) override { label_.setForeColor(bgr); }
  void setCaption(const QString& caption) override { label_.setCaption(caption); }

 private:
  Label& label_;
};

MetricRulerWindow::MetricRulerWindow(const MetricRulerLevel& level)
    : level_(level), question_(std::make_unique<QuestionAdapter>(lblMeasurement)) {
  setCaption(QString::fromLatin1(level_.caption));
  setFont(windowFont());
  setBackColor(kFormGrey);
  buildControls();
  setInnerSizeTwips(9270, 6075);
  setBorderStyle(BorderStyle::FixedSingle);
}

MetricRulerWindow::~MetricRulerWindow() { UnbindQuestionLabel(level_.targetWindow, question_.get()); }

void MetricRulerWindow::buildControls() {
  // The banner and the ruler are painted on one canvas under the client area.
  picRuler.setObjectName(QStringLiteral("picRuler"));
  ui::placeTwips(picRuler, QRectF(0, 0, 9270, 6075));
  picRuler.lower();
  picRuler.addPicture(QStringLiteral("Image1"), 0, -30, 30, 9300, 675).setPaintFunction(paintBanner);
  MetricRulerLayout(level_.level).build(picRuler);

  for (int i = 0; i < 2; ++i) {
    Label& t = lblTally.add(i, this, QStringLiteral("0"));
    t.setObjectName(QStringLiteral("lblTally"));
    darkBox(t, 9.75, true, true);
    t.setAlignment(Label::Align::Center);
  }
  lblTally(0).Move(510, 90, 645, 345);
  lblTally(1).Move(8100, 90, 645, 345);
  for (Label* l : {&lblCorrect, &lblWrong}) {
    l->setTransparent(true);
    l->setForeColor(kLightText);
    l->setFont(ui::font(QStringLiteral("Arial"), 8.25, true));
    l->setAlignment(Label::Align::Center);
  }
  lblCorrect.Place(QStringLiteral("lblCorrect"), 90, 450, 1485, 240);
  lblWrong.Place(QStringLiteral("lblWrong"), 7680, 450, 1485, 240);
  darkBox(lblStudnetLogin, 12, true, true);
  lblStudnetLogin.setAlignment(Label::Align::Center);
  lblStudnetLogin.Place(QStringLiteral("lblStudnetLogin"), 3045, 90, 3195, 375);
  connect(&lblStudnetLogin, &Label::Change, this, [this] {
    lblStudnetLogin.setCaption(data::ProperCase(lblStudnetLogin.Caption()));
    if (CurrentLogin != QLatin1String("administrator")) AdminVerified = false;
  });

  buildFrames();
  Timer1.setObjectName(QStringLiteral("Timer1"));
  Timer2.setObjectName(QStringLiteral("Timer2"));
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
  lblMeasurement.setObjectName(QStringLiteral("lblMeasurement"));
  lblMeasurement.setFont(ui::font(QStringLiteral("Arial"), 12, true));
  lblMeasurement.setForeColor(kQuestionBlue);
  lblMeasurement.setTransparent(true);
  lblMeasurement.Move(1020, 510, 0, 0);
  lblMeasurement.setAutoSize(true);
  cmdNextFact.Place(QStringLiteral("cmdNextFact"), 5010, 480, 1125, 345);
  cmdCheckMeasurement.Place(QStringLiteral("cmdCheckMeasurement"), 6180, 480, 1755, 345);
  cmdEnd.Place(QStringLiteral("cmdEnd"), 7980, 480, 885, 345);
  for (QWidget* w : std::initializer_list<QWidget*>{&lblMeasurement, &cmdNextFact, &cmdCheckMeasurement, &cmdEnd})
    w->setVisible(false);
  connect(&cmdEnd, &CommandButton::Click, this, [this] { cmdEnd_Click(); });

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
  Label2.setObjectName(QStringLiteral("Label2"));
  Label2.setBackColor(0);
  Label2.Move(level_.readoutLeft, 270, 3675, 345);
  lblTry.setObjectName(QStringLiteral("lblTry"));
  darkBox(lblTry, 9.75, false, false);
  lblTry.Move(level_.readoutLeft + 60, 315, 0, 0);
  lblTry.setAutoSize(true);
  connect(&lblTry, &Label::Change, this, [this] { lblTry_Change(); });
  cmdAnswer.Place(QStringLiteral("cmdAnswer"), 6180, 270, 885, 345);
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
  BindQuestionLabel(level_.targetWindow, question_.get());
  if (!level_.centimetreOnly) setUnitOptionsEnabled(lblTry.Caption() != kRulerNavigation);
  ReadoutUnit = level_.loadUnit;
  ReadoutUnitText = QString::fromLatin1(MetricUnitAt(level_.loadUnit).symbol);
  lblMeasurement.setCaption(QString());
  lblTry.setCaption(kRulerNavigation);
  state().PointerAtZero = true;
  placeMarks(-1);
  if (level_.ownRunFlag) state().LevelTestRunning = false;
  ShowStretch(0);
}

void MetricRulerWindow::Form_Activate() {
  lblStudnetLogin.setCaption(CurrentLogin);
  CurrentRulerName = QString::fromLatin1(level_.rulerName);
  // Coming back from the units page, a help page or the password prompt
  // leaves a run that is going on as it is.
  if (!cmdEnd.isVisibleTo(this)) {
    TargetMeasurementText.clear();
    WrongAnswerStage = 0;
    setRunFlag(false);
  }
  resetTallyLabels();
}

void MetricRulerWindow::resetTallyLabels() {
  RestartTally(level_.tally, [this](int index, const QString& caption) { lblTally(index).setCaption(caption); });
}

void MetricRulerWindow::Form_QueryUnload(bool& cancel, int unloadMode) {
  (void)cancel;
  (void)unloadMode;
  setRunFlag(false);
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  TargetMeasurementIndex = -1;
  TargetMeasurementText.clear();
  if (forms::shuttingDown()) return;
  if (Form* home = forms::get(QStringLiteral("frmEnglishRulerLevel4"))) home->Show();
}

void MetricRulerWindow::setVisible(bool visible) {
  // Leaving the window ends the run on it, so nothing of it acts on a hidden window.
  if (!visible && isVisible() && !isUnloading() && !forms::shuttingDown() &&
      (cmdEnd.isVisibleTo(this) || Timer1.Enabled() || Timer2.Enabled()))
    cmdEnd_Click();
  Form::setVisible(visible);
}

bool MetricRulerWindow::runFlag() const { return level_.ownRunFlag ? state().LevelTestRunning : TestRunning; }

void MetricRulerWindow::setRunFlag(bool on) {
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

int MetricRulerWindow::pointerLine() const { return picRuler.firstLineWithColor(kLine, kMarked); }

void MetricRulerWindow::placeMarks(int t) {
  const canvas::LineItem& zero = picRuler.line(kMeasureLine, 0);
  canvas::LineItem& marker = picRuler.line(kMeasureLine, 1);
  if (t < 0) {
    marker.setX1(zero.x1());
    marker.setX2(zero.x2());
  } else {
    const canvas::LineItem& g = picRuler.line(kLine, t);
    marker.setX1(g.x1());
    marker.setX2(g.x2());
  }
  canvas::LineItem& span = picRuler.line(kCadLine);
  span.setX1(zero.x1());
  span.setX2(marker.x1());
}

void MetricRulerWindow::MovePointer(int t, bool showStretch) {
  MetricPointerState& s = state();
  s.PointerAtZero = false;
  const int r = pointerLine();
  if (r >= 0 && r != t) picRuler.line(kLine, r).setColor(kUnmarked);
  picRuler.line(kLine, t).setColor(kMarked);
  placeMarks(t);
  if (showStretch) ShowStretch(level_.stretchOf(t));
  s.PointerIndex = t;
  s.PointerValueMm = level_.millimetres(t);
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

void MetricRulerWindow::cmdEnd_Click() {
  setRunFlag(false);
  SecondTry = false;
  optMeasurement.forEach([](int, OptionButton& o) { o.setVisible(true); });
  for (QWidget* w : std::initializer_list<QWidget*>{&lblMeasurement, &cmdCheckMeasurement, &cmdEnd, &cmdNextFact})
    w->setVisible(false);
  cmdAnswer.setEnabled(true);
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
}
