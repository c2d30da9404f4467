#include "rulers/inch/english_ruler_window.h"

#include "core/frm_splash_measure.h"
#include "core/globals.h"
#include "data/convert.h"
#include "rulers/inch/frm_english_test.h"
#include "rulers/inch/marker_buttons.h"
#include "rulers/inch/predefined_tests.h"
#include "rulers/inch/target_tables.h"
#include "ui/desktop.h"
#include "ui/forms.h"
#include "ui/form_watch.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const QString kMeasurement = QStringLiteral("Measurement");

constexpr int kAnswerPause = 3000;

QFont windowFont() { return ui::font(QStringLiteral("Arial"), 8.25); }

}  // namespace

EnglishRulerWindow::EnglishRulerWindow(const EnglishRulerLevel& level)
    : PracticeWindow(level.tally, level.targetWindow, QString::fromLatin1(level.rulerName)), level_(level) {
  setCaption(QString::fromLatin1(level_.caption));
  setFont(windowFont());
  buildControls();
  setInnerSizeTwips(9270, 6705);
  setBorderStyle(BorderStyle::FixedSingle);
}

EnglishRulerWindow::~EnglishRulerWindow() { returnAdopted(); }

void EnglishRulerWindow::buildControls() {
  // The instrument and the header strip are painted on one canvas under the
  // whole client area; every other control stands on it.
  ui::placeTwips(picRuler, QRectF(0, 0, 9270, 6705));
  addHeaderStrip(-30);
  EnglishRulerLayout(level_.perInch).build(picRuler);

  useStripHeaderLook();

  layoutFrames();

  Timer4.setObjectName(QStringLiteral("Timer4"));
  Timer5.setObjectName(QStringLiteral("Timer5"));
  connect(&Timer4, &Timer::Elapsed, this, [this] { Timer4_Timer(); });
  connect(&Timer5, &Timer::Elapsed, this, [this] { Timer5_Timer(); });
}

void EnglishRulerWindow::layoutFrames() {
  // Practice frame: the run's controls and, outside a run, the first-inch
  // options in the same place (the two are never shown together).
  Frame2.Place(QStringLiteral("Frame2"), 60, 2520, 9135, 1155);
  // The question label is tall enough for two lines of the longest feedback.
  placeRunControls(Frame2, QRectF(180, 240, 4200, 840), ui::font(QStringLiteral("Arial"), 18, true),
                   QRectF(4500, 360, 2055, 495), QRectF(6675, 360, 1095, 495), QRectF(7890, 360, 1095, 495));

  const int options = level_.firstInchOptions();
  const int perRow = options > 8 ? 8 : options;
  for (int i = 0; i < options; ++i) {
    const bool last = i == options - 1;
    const QString caption = last ? QString::fromLatin1(level_.lastOptionCaption) : FractionReadout(i + 1, level_.perInch);
    OptionButton& o = optFields.add(i, &Frame2, caption);
    o.Place(QStringLiteral("optFields"), 180 + (i % perRow) * 1110, 270 + (i / perRow) * 420, 1020, 315);
  }
  optFields.on(&OptionButton::Click, [this](int i) { optFields_Click(i); });

  // Equivalents frame.
  Frame1.Place(QStringLiteral("Frame1"), 60, 3660, 9135, 1245);
  lblConversion.setObjectName(QStringLiteral("lblConversion"));
  lblConversion.setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
  lblConversion.Move(180, 300, 4800, 285);
  cmdDisplay.Place(QStringLiteral("cmdDisplay"), 5280, 240, 1755, 420);
  Command1.Place(QStringLiteral("Command1"), 7170, 240, 1815, 420);
  static const std::array<const char*, 3> kUnits{"mm:", "cm:", "m:"};
  for (int k = 0; k < 3; ++k) {
    Label& unit = lblCaption.add(k, &Frame1, QString::fromLatin1(kUnits.at(static_cast<std::size_t>(k))));
    unit.setObjectName(QStringLiteral("lblCaption"));
    unit.setAlignment(Label::Align::Right);
    unit.Move(180 + k * 2940, 780, 555, 285);
    Label& value = lblMetricConversionFields.add(k, &Frame1, QStringLiteral("0"));
    value.setObjectName(QStringLiteral("lblMetricConversionFields"));
    value.setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
    value.Move(795 + k * 2940, 780, 2100, 285);
  }
  connect(&cmdDisplay, &CommandButton::Click, this, [this] { cmdDisplay_Click(); });
  connect(&Command1, &CommandButton::Click, this, [this] { Command1_Click(); });

  // Readout choice frame. The design selects the fraction readout.
  Frame4.Place(QStringLiteral("Frame4"), 60, 4890, 9135, 975);
  optDisplay.add(0, &Frame4, QStringLiteral("Display Fraction Equivalency")).Move(480, 360, 3615, 315);
  optDisplay.add(1, &Frame4, QStringLiteral("Display Decimal Equivalency")).Move(4800, 360, 3615, 315);
  optDisplay.forEach([](int, OptionButton& o) { o.setObjectName(QStringLiteral("optDisplay")); });
  optDisplay(0).setChecked(true);
  optDisplay.on(&OptionButton::Click, [this](int i) { optDisplay_Click(i); });

  // Button frame.
  Frame3.Place(QStringLiteral("Frame3"), 60, 5850, 9135, 795);
  if (level_.percentButton) {
    cmdPercent = std::make_unique<CommandButton>(&Frame3, QStringLiteral("Pe&rcent"));
    cmdPercent->Place(QStringLiteral("cmdPercent"), 120, 195, 975, 420);
    connect(cmdPercent.get(), &CommandButton::Click, this, [this] { cmdPercent_Click(); });
  }
  adopt(cmdAnswer, Frame3);
  cmdAnswer.Move(level_.percentButton ? 1155 : 120, 195, 975, 420);
  lblTry.setObjectName(QStringLiteral("lblTry"));
  lblTry.setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
  lblTry.Move(2250, 255, 3135, 300);
  lblPercent.setObjectName(QStringLiteral("lblPercent"));
  lblPercent.setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
  lblPercent.Move(5400, 255, 720, 300);
  PlaceMarkerButtons(*this);
  connect(&lblTry, &Label::Change, this, [this] { lblTry_Change(); });

  setPercentEnabled(false);
  cmdDisplay.setEnabled(false);
  optDisplay.forEach([](int, OptionButton& o) { o.setEnabled(false); });
}

// ---- Load and activation -----------------------------------------------------

void EnglishRulerWindow::Form_Load() {
  PracticeWindow::Form_Load();
  if (level_.decimalReadoutAtLoad) {
    optDisplay(0).setValue(true);
    optDisplay(1).setValue(true);
  }
  // The start-up splash hands over to this window: its timer must not fire again.
  if (forms::isLoaded<frmSplashMeasure>()) forms::get<frmSplashMeasure>().Timer1.setEnabled(false);
  lblTry.setCaption(kRulerNavigation);
  measurement_ = std::make_unique<clsMeasurement>();
  // The moving marker waits on the zero marker.
  const canvas::LineItem& zero = picRuler.line(QStringLiteral("MeasureLine"), 0);
  picRuler.line(QStringLiteral("MeasureLine"), 1).setPoints(zero.x1(), zero.y1(), zero.x2(), zero.y2());
  picRuler.line(QStringLiteral("CadLine")).setX2(zero.x1());
  if (lblTry.Caption() == kRulerNavigation) {
    lblMetricConversionFields.forEach([](int, Label& l) { l.setCaption(QStringLiteral("0")); });
  }
  TestRunning = false;
}

void EnglishRulerWindow::activated() {
  setReadoutControlsEnabled(lblTry.Caption() != kRulerNavigation);
  TargetMeasurementText.clear();
  WrongAnswerStage = 0;
}

bool EnglishRulerWindow::runActive() const {
  return PracticeWindow::runActive() || Timer4.Enabled() || Timer5.Enabled();
}

// ---- Marker moves ---------------------------------------------------------------

void EnglishRulerWindow::placeMarker(int t) {
  const MarkerSpot before = markerSpot();
  markGraduation(t);
  SelectedIndex = t;
  markerMovedByStudent(before);
  refreshReadout();
}

void EnglishRulerWindow::setPercentEnabled(bool on) {
  if (cmdPercent) cmdPercent->setEnabled(on);
}

void EnglishRulerWindow::clearFirstInchOptions() {
  optFields.forEach([](int, OptionButton& o) { o.setValue(false); });
}

void EnglishRulerWindow::cmdNext_Click() {
  lblPercent.setCaption(QString());
  clearFirstInchOptions();
  int t = 0;
  if (MarkerUnplaced) {
    MarkerUnplaced = false;
  } else {
    const int r = markedGraduation();
    if (r < 0) return;
    picRuler.line(kMeasurement, r).setColor(kUnmarked);
    t = r == level_.graduationCount() - 1 ? r : r + 1;
  }
  setPercentEnabled(t < level_.perInch);
  placeMarker(t);
}

void EnglishRulerWindow::cmdPrevious_Click() {
  lblPercent.setCaption(QString());
  clearFirstInchOptions();
  setPercentEnabled(true);
  const int r = markedGraduation();
  if (r < 0) return;
  picRuler.line(kMeasurement, r).setColor(kUnmarked);
  const int t = r == 0 ? 0 : r - 1;
  setPercentEnabled(t < level_.perInch);
  placeMarker(t);
}

void EnglishRulerWindow::cmdNextInch_Click() {
  lblPercent.setCaption(QString());
  MarkerUnplaced = false;
  clearFirstInchOptions();
  int r = markedGraduation();
  if (r >= 0) picRuler.line(kMeasurement, r).setColor(kUnmarked);
  else r = 0;
  // The whole inch after r, the last graduation at most.
  const int D = level_.perInch;
  const int t = std::min(((r + 1) / D + 1) * D - 1, level_.graduationCount() - 1);
  placeMarker(t);
  setPercentEnabled(t < D);
}

void EnglishRulerWindow::cmdPreviousInch_Click() {
  lblPercent.setCaption(QString());
  MarkerUnplaced = false;
  clearFirstInchOptions();
  setPercentEnabled(true);
  int r = markedGraduation();
  if (r >= 0) picRuler.line(kMeasurement, r).setColor(kUnmarked);
  else r = 0;
  // The whole inch below r's inch; in the first inch, the first graduation.
  const int D = level_.perInch;
  const int inches = r / D;
  const int t = inches == 0 ? 0 : inches * D - 1;
  placeMarker(t);
  setPercentEnabled(t < D);
}

void EnglishRulerWindow::optFields_Click(int index) {
  MarkerUnplaced = false;
  lblPercent.setCaption(QString());
  setPercentEnabled(true);
  picRuler.setLinesColor(kMeasurement, kUnmarked);
  placeMarker(index);
}

// ---- Readouts ----------------------------------------------------------------------

void EnglishRulerWindow::refreshReadout() {
  if (optDisplay(1).Value()) RefreshDecimalDisplay();
  else RefreshFractionDisplay();
}

void EnglishRulerWindow::showNavigationReadout() {
  lblTry.setCaption(kRulerNavigation);
  lblMetricConversionFields.forEach([](int, Label& l) { l.setCaption(QStringLiteral("0")); });
}

void EnglishRulerWindow::showEquivalents(int c, bool decimal) {
  if (decimal) {
    lblTry.setCaption(QStringLiteral("Decimal Equivalent: ") + DecimalReadout(c, level_.perInch));
  } else if (c >= 1 && c <= level_.graduationCount()) {
    lblTry.setCaption(QStringLiteral("Fraction Equivalent: ") + FractionReadout(c, level_.perInch));
  }
  const std::array<QString, 3> metric = MetricReadouts(c, level_.perInch);
  for (int k = 0; k < 3; ++k) lblMetricConversionFields(k).setCaption(metric.at(static_cast<std::size_t>(k)));
}

void EnglishRulerWindow::RefreshDecimalDisplay() {
  if (TestRunning) showNavigationReadout();
  else showEquivalents(SelectedIndex + 1, true);
}

void EnglishRulerWindow::RefreshFractionDisplay() {
  if (TestRunning) showNavigationReadout();
  else showEquivalents(SelectedIndex + 1, false);
}

void EnglishRulerWindow::optDisplay_Click(int) { refreshReadout(); }

void EnglishRulerWindow::setReadoutControlsEnabled(bool on) {
  cmdDisplay.setEnabled(on);
  optDisplay.forEach([on](int, OptionButton& o) { o.setEnabled(on); });
}

void EnglishRulerWindow::lblTry_Change() { setReadoutControlsEnabled(lblTry.Caption() != kRulerNavigation); }

void EnglishRulerWindow::cmdDisplay_Click() {
  const int D = level_.perInch;
  const bool toDecimals = cmdDisplay.Caption() == QLatin1String("View Decimals");
  cmdDisplay.setCaption(toDecimals ? QStringLiteral("View Fractions") : QStringLiteral("View Decimals"));
  optFields.forEach([&](int i, OptionButton& o) {
    o.setCaption(toDecimals ? DecimalReadout(i + 1, D) : FractionReadout(i + 1, D));
  });
  // The options and the readout show complementary forms.
  optDisplay(toDecimals ? 0 : 1).setValue(true);
  optDisplay(toDecimals ? 1 : 0).setValue(false);
  if (!MarkerUnplaced) {
    if (toDecimals) RefreshFractionDisplay();
    else RefreshDecimalDisplay();
  }
}

void EnglishRulerWindow::cmdPercent_Click() {
  const int r = markedGraduation();
  const int c = r < 0 ? 0 : r + 1;
  lblPercent.setCaption(PercentText(DecimalReadout(c, level_.perInch)));
}

// ---- Practice run --------------------------------------------------------------------

void EnglishRulerWindow::testPressed() {
  lblPercent.setCaption(QString());
  cmdDisplay.setEnabled(false);
  setPercentEnabled(false);
  optDisplay.forEach([](int, OptionButton& o) { o.setEnabled(false); });
}

void EnglishRulerWindow::gateRefused() { enableReadoutsByLblTry(); }

QString EnglishRulerWindow::passwordPromptTitle() const {
  return level_.passwordPromptTitle ? QString::fromLatin1(level_.passwordPromptTitle) : QString();
}

bool EnglishRulerWindow::chooseRun() {
  frmEnglishTest& chooser = forms::get<frmEnglishTest>();
  // Settings that could not be read (the person was told why) open nothing.
  if (chooser.SettingsRead()) chooser.ShowModal();
  else chooser.Unload();
  if (!TestChooserCancelled) return true;
  TestChooserCancelled = false;
  return false;
}

void EnglishRulerWindow::runStarted() {
  showNavigationReadout();
  setFirstInchOptionsVisible(false);
}

void EnglishRulerWindow::setFirstInchOptionsVisible(bool on) {
  optFields.forEach([on](int, OptionButton& o) { o.setVisible(on); });
}

void EnglishRulerWindow::drawTarget() {
  // Each chosen kind draws a whole target; the last one drawn stands.
  for (int k = 0; k < 3; ++k) {
    if (AccountColumnSet(level_.kindColumn + k)) level_.generators.at(static_cast<std::size_t>(k))();
  }
}

void EnglishRulerWindow::drawNextTarget() {
  if (level_.nextGenerator) level_.nextGenerator();
  else drawTarget();
}

bool EnglishRulerWindow::inPredefinedTest() const { return PredefinedTestActive; }

void EnglishRulerWindow::testAnswerGiven() {
  Timer4.setInterval(kAnswerPause);
  Timer4.setEnabled(true);
}

void EnglishRulerWindow::stopRunTimers() {
  PracticeWindow::stopRunTimers();
  Timer4.setEnabled(false);
  Timer5.setEnabled(false);
}

void EnglishRulerWindow::enableReadoutsByLblTry() {
  const bool on = lblTry.Caption() != kRulerNavigation;
  setReadoutControlsEnabled(on);
  setPercentEnabled(on);
}

void EnglishRulerWindow::runEnded() {
  enableReadoutsByLblTry();
  setFirstInchOptionsVisible(true);
  resetTallyLabels();
  PredefinedTestActive = false;
  cmdEnd.setEnabled(true);
  cmdExit.setEnabled(true);
  Command1.setEnabled(true);
}

void EnglishRulerWindow::Command1_Click() {
  cmdEnd_Click();
  if (Form* chooser = forms::get(QStringLiteral("frmMetricRuler"))) chooser->Show();
}

// ---- Predefined tests ------------------------------------------------------------------

void EnglishRulerWindow::RulerPredefinedTest() {
  beginRunState();  // Check waits for the first question
  TestRunning = true;
  showNavigationReadout();
  setFirstInchOptionsVisible(false);
  lblMeasurement.setVisible(true);
  for (QWidget* w : std::initializer_list<QWidget*>{&cmdNextFact, &cmdEnd, &cmdExit, &Command1}) w->setEnabled(false);
  cmdCheckMeasurement.setVisible(true);
  cmdEnd.setVisible(true);
  cmdNextFact.setVisible(true);
  cmdAnswer.setEnabled(false);
}

void EnglishRulerWindow::Timer4_Timer() {
  ++TestQuestionNumber;
  if (TestQuestionNumber == kPredefinedTestQuestions + 1) {
    lblMeasurement.setForeColor(kDarkBlue);
    lblMeasurement.setCaption(QStringLiteral("Test Number ") + TestNumber + QStringLiteral(" has ended. "));
    TestNumber.clear();
    TargetMeasurementIndex = -1;
    PredefinedTestActive = false;
    cmdCheckMeasurement.setEnabled(false);
    cmdEnd.setEnabled(true);
    if (cmdEnd.isVisible()) cmdEnd.setFocus();
    // The test is over: no question and no time limit follow.
    Timer4.setEnabled(false);
    Timer5.setEnabled(false);
    return;
  }
  if (PredefinedTestDenominator(TestNumber) != 0) {
    if (LoadPredefinedTestMeasurement(TestNumber, TestQuestionNumber)) cmdCheckMeasurement.setEnabled(true);
  }
  Timer4.setEnabled(false);
}

void EnglishRulerWindow::Timer5_Timer() {
  ++TestMinutesElapsed;
  if (TestMinutesElapsed != TestTimeLimitMinutes) {
    // The next minute counts from now.
    Timer5.setEnabled(false);
    Timer5.setEnabled(true);
    return;
  }
  // Time is up: no question follows, also not while the message is shown.
  Timer5.setEnabled(false);
  Timer4.setEnabled(false);
  const FormWatch watch(*this);
  desktop::services().messageBox(QStringLiteral("Test number ") + TestNumber + QStringLiteral(" has ended. "),
                                 desktop::Buttons::OK, desktop::Icon::Information, QStringLiteral(" Tavorin"));
  // Back to navigation, exactly as "&End" leaves the window (closing it ended the run already).
  if (!watch.gone()) cmdEnd_Click();
}
