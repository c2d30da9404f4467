#include "rulers/inch/english_ruler_window.h"

#include "core/admin_gate.h"
#include "core/frm_input.h"
#include "core/frm_splash_measure.h"
#include "core/globals.h"
#include "core/ignoring_errors.h"
#include "data/convert.h"
#include "data/error.h"
#include "data/recordset.h"
#include "rulers/inch/answer_record.h"
#include "rulers/inch/frm_english_test.h"
#include "rulers/inch/predefined_tests.h"
#include "rulers/inch/target_tables.h"
#include "rulers/menu/instrument_menu.h"
#include "ui/desktop.h"
#include "ui/forms.h"

#include <QLinearGradient>
#include <QPainter>

#include <exception>
#include <optional>

namespace {

const QString kRulerNavigation = QStringLiteral("Ruler Navigation");
const QString kCorrect = QStringLiteral("That is Correct!");
const QString kTryAgain = QStringLiteral("That is Incorrect, Try Again!");
const QString kIncorrect = QStringLiteral("That is Incorrect");
const QString kShowCorrect = QStringLiteral("Correct Measurement!");
const QString kMeasurement = QStringLiteral("Measurement");

constexpr int kFirstQuestionPause = 1;
constexpr int kAnswerPause = 3000;
constexpr int kShowAnswerPause = 4000;
constexpr int kMinute = 60000;
constexpr int kDisableNextColumn = 13;

QFont windowFont() { return ui::font(QStringLiteral("Arial"), 8.25); }

}  // namespace

// The question label as the Tavorin module's generators see it.
class EnglishRulerWindow::QuestionAdapter : public QuestionLabel {
 public:
  explicit QuestionAdapter(Label& label) : label_(label) {}
  void setForeColor(std::uint32_t bgr) override { label_.setForeColor(bgr); }
  void setCaption(const QString& caption) override { label_.setCaption(caption); }

 private:
  Label& label_;
};

EnglishRulerWindow::EnglishRulerWindow(const EnglishRulerLevel& level)
    : level_(level), question_(std::make_unique<QuestionAdapter>(lblMeasurement)) {
  setCaption(QString::fromLatin1(level_.caption));
  setFont(windowFont());
  buildControls();
  setInnerSizeTwips(9270, 6705);
  setBorderStyle(BorderStyle::FixedSingle);
  // The window menu: a View item ends the run here first; Exit is the window's own.
  menu::AttachInstrumentMenu(*this, QString::fromLatin1(level_.formName),
                             {.endRun = [this] { cmdEnd_Click(); },
                              .loginLabel = &lblStudnetLogin,
                              .exit = [this] { cmdExit_Click(); }});
}

EnglishRulerWindow::~EnglishRulerWindow() { UnbindQuestionLabel(level_.targetWindow, question_.get()); }

void EnglishRulerWindow::buildControls() {
  // The instrument and the header strip are painted on one canvas under the
  // whole client area; every other control stands on it.
  picRuler.setObjectName(QStringLiteral("picRuler"));
  ui::placeTwips(picRuler, QRectF(0, 0, 9270, 6705));
  picRuler.lower();
  canvas::PictureItem& strip = picRuler.addPicture(QStringLiteral("Image2"), 0, -30, 30, 9300, 675);
  strip.setPaintFunction([](QPainter& p, const QRect& box) {
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(0xF0, 0xF0, 0xF0));
    g.setColorAt(1, QColor(0x90, 0x90, 0x90));
    p.fillRect(box, g);
  });
  EnglishRulerLayout(level_.perInch).build(picRuler);

  // Header: the tallies and the login over the strip.
  const QFont tallyFont = ui::font(QStringLiteral("Arial"), 14.25, true);
  for (int i = 0; i < 2; ++i) {
    Label& t = lblTally.add(i, this, QStringLiteral("0"));
    t.setObjectName(QStringLiteral("lblTally"));
    t.setTransparent(true);
    t.setFont(tallyFont);
    t.setAlignment(Label::Align::Center);
  }
  lblTally(0).Move(510, 90, 645, 345);
  lblTally(1).Move(8100, 90, 645, 345);
  for (Label* l : {&lblCorrect, &lblWrong}) {
    l->setTransparent(true);
    l->setAlignment(Label::Align::Center);
  }
  lblCorrect.Place(QStringLiteral("lblCorrect"), 90, 450, 1485, 240);
  lblWrong.Place(QStringLiteral("lblWrong"), 7680, 450, 1485, 240);
  lblStudnetLogin.setObjectName(QStringLiteral("lblStudnetLogin"));
  lblStudnetLogin.setTransparent(true);
  lblStudnetLogin.setFont(ui::font(QStringLiteral("Arial"), 14.25, true));
  lblStudnetLogin.setAlignment(Label::Align::Center);
  lblStudnetLogin.Move(3045, 90, 3195, 375);
  connect(&lblStudnetLogin, &Label::Change, this, [this] { lblStudnetLogin_Change(); });

  layoutFrames();

  Timer1.setObjectName(QStringLiteral("Timer1"));
  Timer2.setObjectName(QStringLiteral("Timer2"));
  Timer4.setObjectName(QStringLiteral("Timer4"));
  Timer5.setObjectName(QStringLiteral("Timer5"));
  connect(&Timer1, &Timer::Elapsed, this, [this] { Timer1_Timer(); });
  connect(&Timer2, &Timer::Elapsed, this, [this] { Timer2_Timer(); });
  connect(&Timer4, &Timer::Elapsed, this, [this] { Timer4_Timer(); });
  connect(&Timer5, &Timer::Elapsed, this, [this] { Timer5_Timer(); });
}

void EnglishRulerWindow::layoutFrames() {
  // Practice frame: the run's controls and, outside a run, the first-inch
  // options in the same place (the two are never shown together).
  Frame2.Place(QStringLiteral("Frame2"), 60, 2520, 9135, 1155);
  lblMeasurement.setObjectName(QStringLiteral("lblMeasurement"));
  lblMeasurement.setFont(ui::font(QStringLiteral("Arial"), 18, true));
  lblMeasurement.setForeColor(kDarkBlue);
  lblMeasurement.Move(180, 300, 4200, 600);
  cmdCheckMeasurement.Place(QStringLiteral("cmdCheckMeasurement"), 4500, 360, 2055, 495);
  cmdNextFact.Place(QStringLiteral("cmdNextFact"), 6675, 360, 1095, 495);
  cmdEnd.Place(QStringLiteral("cmdEnd"), 7890, 360, 1095, 495);
  for (QWidget* w : std::initializer_list<QWidget*>{&lblMeasurement, &cmdCheckMeasurement, &cmdNextFact, &cmdEnd})
    w->setVisible(false);
  connect(&lblMeasurement, &Label::Change, this, [this] { lblMeasurement_Change(); });
  connect(&cmdCheckMeasurement, &CommandButton::Click, this, [this] { cmdCheckMeasurement_Click(); });
  connect(&cmdNextFact, &CommandButton::Click, this, [this] { cmdNextFact_Click(); });
  connect(&cmdEnd, &CommandButton::Click, this, [this] { cmdEnd_Click(); });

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
  cmdAnswer.Place(QStringLiteral("cmdAnswer"), level_.percentButton ? 1155 : 120, 195, 975, 420);
  lblTry.setObjectName(QStringLiteral("lblTry"));
  lblTry.setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
  lblTry.Move(2250, 255, 3135, 300);
  lblPercent.setObjectName(QStringLiteral("lblPercent"));
  lblPercent.setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
  lblPercent.Move(5400, 255, 720, 300);
  cmdPreviousInch.Place(QStringLiteral("cmdPreviousInch"), 6150, 195, 555, 420);
  cmdPrevious.Place(QStringLiteral("cmdPrevious"), 6735, 195, 555, 420);
  cmdNext.Place(QStringLiteral("cmdNext"), 7320, 195, 555, 420);
  cmdNextInch.Place(QStringLiteral("cmdNextInch"), 7905, 195, 555, 420);
  cmdExit.Place(QStringLiteral("cmdExit"), 8490, 195, 555, 420);
  connect(&cmdAnswer, &CommandButton::Click, this, [this] { cmdAnswer_Click(); });
  connect(&cmdPreviousInch, &CommandButton::Click, this, [this] { cmdPreviousInch_Click(); });
  connect(&cmdPrevious, &CommandButton::Click, this, [this] { cmdPrevious_Click(); });
  connect(&cmdNext, &CommandButton::Click, this, [this] { cmdNext_Click(); });
  connect(&cmdNextInch, &CommandButton::Click, this, [this] { cmdNextInch_Click(); });
  connect(&cmdExit, &CommandButton::Click, this, [this] { cmdExit_Click(); });
  connect(&lblTry, &Label::Change, this, [this] { lblTry_Change(); });

  setPercentEnabled(false);
  cmdDisplay.setEnabled(false);
  optDisplay.forEach([](int, OptionButton& o) { o.setEnabled(false); });
}

// ---- Load and activation -----------------------------------------------------

void EnglishRulerWindow::Form_Load() {
  BindQuestionLabel(level_.targetWindow, question_.get());
  if (level_.decimalReadoutAtLoad) {
    optDisplay(0).setValue(true);
    optDisplay(1).setValue(true);
  }
  // The start-up splash hands over to this window: its timer must not fire again.
  if (forms::isLoaded<frmSplashMeasure>()) forms::get<frmSplashMeasure>().Timer1.setEnabled(false);
  lblMeasurement.setCaption(QString());
  lblTry.setCaption(kRulerNavigation);
  MarkerUnplaced = true;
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

void EnglishRulerWindow::Form_Activate() {
  setReadoutControlsEnabled(lblTry.Caption() != kRulerNavigation);
  lblStudnetLogin.setCaption(CurrentLogin);
  CurrentRulerName = QString::fromLatin1(level_.rulerName);
  TargetMeasurementText.clear();
  WrongAnswerStage = 0;
  resetTallyLabels();
}

void EnglishRulerWindow::lblStudnetLogin_Change() {
  lblStudnetLogin.setCaption(data::ProperCase(lblStudnetLogin.Caption()));
  if (CurrentLogin != QLatin1String("administrator")) AdminVerified = false;
}

void EnglishRulerWindow::setVisible(bool visible) {
  // Leaving the window ends what runs on it, so no timer of a run acts on a
  // hidden window.
  if (!visible && isVisible() && !isUnloading() && !forms::shuttingDown() && runActive()) cmdEnd_Click();
  Form::setVisible(visible);
}

bool EnglishRulerWindow::runActive() const {
  return cmdEnd.isVisibleTo(this) || Timer1.Enabled() || Timer2.Enabled() || Timer4.Enabled() || Timer5.Enabled();
}

void EnglishRulerWindow::resetTallyLabels() {
  RestartTally(level_.tally, [this](int index, const QString& caption) { lblTally(index).setCaption(caption); });
}

// ---- Marker moves ---------------------------------------------------------------

int EnglishRulerWindow::markedGraduation() const { return picRuler.firstLineWithColor(kMeasurement, kMarked); }

double EnglishRulerWindow::graduationX(int i) const { return picRuler.line(kMeasurement, i).x1(); }

void EnglishRulerWindow::markGraduation(int t) {
  canvas::LineItem& g = picRuler.line(kMeasurement, t);
  g.setColor(kMarked);
  canvas::LineItem& marker = picRuler.line(QStringLiteral("MeasureLine"), 1);
  marker.setX1(g.x1());
  marker.setX2(g.x2());
  canvas::LineItem& span = picRuler.line(QStringLiteral("CadLine"));
  span.setX1(picRuler.line(QStringLiteral("MeasureLine"), 0).x1());
  span.setX2(marker.x1());
}

void EnglishRulerWindow::placeMarker(int t) {
  markGraduation(t);
  SelectedIndex = t;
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

void EnglishRulerWindow::cmdAnswer_Click() {
  lblPercent.setCaption(QString());
  cmdDisplay.setEnabled(false);
  setPercentEnabled(false);
  optDisplay.forEach([](int, OptionButton& o) { o.setEnabled(false); });
  if (AdminVerified) {
    StartPractice();
    return;
  }
  if (CurrentLogin != QLatin1String("administrator") && CurrentLogin != QLatin1String("Administrator")) {
    StartPractice();
    return;
  }
  frmInput& prompt = forms::get<frmInput>();
  prompt.lblCaption.setCaption(QStringLiteral("Please enter the administrator password "));
  if (level_.passwordPromptTitle) prompt.setCaption(QString::fromLatin1(level_.passwordPromptTitle));
  prompt.ShowModal();
  if (InputDialogText.isEmpty()) return;
  // A password that cannot be read refuses like a wrong one.
  const std::optional<QString> stored = CurrentRowPassword();
  if (stored && InputDialogText == *stored) {
    AdminVerified = true;
    StartPractice();
    return;
  }
  desktop::services().messageBox(QStringLiteral("The password entered is incorrect!"), desktop::Buttons::OK,
                                 desktop::Icon::Information, QStringLiteral(" Tavorin - Administrator Login"));
  Show();
  enableReadoutsByLblTry();
}

void EnglishRulerWindow::StartPractice() {
  forms::get<frmEnglishTest>().ShowModal();
  if (TestChooserCancelled) {
    TestChooserCancelled = false;
    return;
  }
  TestRunning = true;
  showNavigationReadout();
  setFirstInchOptionsVisible(false);
  Timer1.setInterval(kFirstQuestionPause);
  Timer1.setEnabled(true);
  lblMeasurement.setVisible(true);
  cmdNextFact.setEnabled(!AccountColumnSet(kDisableNextColumn));
  cmdCheckMeasurement.setVisible(true);
  cmdEnd.setVisible(true);
  cmdNextFact.setVisible(true);
  cmdAnswer.setEnabled(false);
  if (cmdNextFact.isEnabled()) cmdNextFact.setFocus();
}

void EnglishRulerWindow::setFirstInchOptionsVisible(bool on) {
  optFields.forEach([on](int, OptionButton& o) { o.setVisible(on); });
}

void EnglishRulerWindow::drawByKinds() {
  // Each chosen kind draws a whole target; the last one drawn stands.
  for (int k = 0; k < 3; ++k) {
    if (AccountColumnSet(level_.kindColumn + k)) level_.generators.at(static_cast<std::size_t>(k))();
  }
}

void EnglishRulerWindow::Timer1_Timer() {
  drawByKinds();
  cmdCheckMeasurement.setEnabled(true);
  Timer1.setEnabled(false);
}

void EnglishRulerWindow::cmdNextFact_Click() {
  lblMeasurement.setCaption(QString());
  WrongAnswerStage = 0;
  if (level_.nextGenerator) level_.nextGenerator();
  else drawByKinds();
  Timer1.setEnabled(false);
  // A new target starts afresh: no retry or correct graduation of the old one
  // follows, and it can be checked at once.
  Timer2.setEnabled(false);
  SecondTry = false;
  if (!PredefinedTestActive) cmdCheckMeasurement.setEnabled(true);
}

void EnglishRulerWindow::lblMeasurement_Change() {
  const QString caption = lblMeasurement.Caption();
  if (caption != kTryAgain && caption != kCorrect) AnswerMeasurementText = caption;
}

void EnglishRulerWindow::cmdCheckMeasurement_Click() {
  cmdCheckMeasurement.setEnabled(false);
  const bool correct = SelectedIndex == TargetMeasurementIndex;

  // The row takes the names of CurrentLogin's account, wherever the shared
  // recordset stands (the record reads them by login).
  const bool stored = RecordAnswer(correct, level_.tally, [this](int index, const QString& caption) {
    lblTally(index).setCaption(caption);
  });
  if (!stored) {
    // Nothing was recorded (the person was told why): the answer may be checked again.
    cmdCheckMeasurement.setEnabled(true);
    return;
  }

  if (correct) {
    lblMeasurement.setForeColor(kGreen);
    lblMeasurement.setCaption(kCorrect);
    if (PredefinedTestActive) {
      // One question, one answer: Check comes back with the next question.
      Timer4.setInterval(kAnswerPause);
      Timer4.setEnabled(true);
      return;
    }
    SecondTry = false;
    WrongAnswerStage = 0;
    TargetMeasurementIndex = -1;
    Timer1.setInterval(kAnswerPause);
    Timer1.setEnabled(true);
    return;
  }
  lblMeasurement.setForeColor(kRed);
  if (PredefinedTestActive) {
    lblMeasurement.setCaption(kIncorrect);
    Timer4.setInterval(kAnswerPause);
    Timer4.setEnabled(true);
    return;
  }
  lblMeasurement.setCaption(SecondTry ? kIncorrect : kTryAgain);
  Timer2.setInterval(kAnswerPause);
  Timer2.setEnabled(true);
}

void EnglishRulerWindow::Timer2_Timer() {
  if (WrongAnswerStage == 0) {
    WrongAnswerStage = 1;
    SecondTry = true;
    lblMeasurement.setForeColor(kGreen);
    lblMeasurement.setCaption(TargetMeasurementText);
    cmdCheckMeasurement.setEnabled(true);
    Timer2.setEnabled(false);
    return;
  }
  // The correct graduation in red, the marker on it; SelectedIndex stays.
  picRuler.setLinesColor(kMeasurement, kUnmarked);
  if (TargetMeasurementIndex >= 0 && TargetMeasurementIndex < level_.graduationCount())
    markGraduation(TargetMeasurementIndex);
  WrongAnswerStage = 0;
  lblMeasurement.setForeColor(kGreen);
  lblMeasurement.setCaption(kShowCorrect);
  SecondTry = false;
  Timer2.setEnabled(false);
  Timer1.setInterval(kShowAnswerPause);
  Timer1.setEnabled(true);
}

void EnglishRulerWindow::stopRunTimers() {
  for (Timer* t : {&Timer1, &Timer2, &Timer4, &Timer5}) t->setEnabled(false);
}

void EnglishRulerWindow::enableReadoutsByLblTry() {
  const bool on = lblTry.Caption() != kRulerNavigation;
  setReadoutControlsEnabled(on);
  setPercentEnabled(on);
}

void EnglishRulerWindow::cmdEnd_Click() {
  enableReadoutsByLblTry();
  TestRunning = false;
  SecondTry = false;
  setFirstInchOptionsVisible(true);
  resetTallyLabels();
  PredefinedTestActive = false;
  lblMeasurement.setVisible(false);
  cmdCheckMeasurement.setVisible(false);
  cmdEnd.setEnabled(true);
  cmdEnd.setVisible(false);
  cmdNextFact.setVisible(false);
  cmdAnswer.setEnabled(true);
  cmdExit.setEnabled(true);
  Command1.setEnabled(true);
  // The run is over: nothing of it may fire later.
  stopRunTimers();
}

void EnglishRulerWindow::Command1_Click() {
  cmdEnd_Click();
  if (Form* chooser = forms::get(QStringLiteral("frmMetricRuler"))) chooser->Show();
}

// ---- Predefined tests ------------------------------------------------------------------

void EnglishRulerWindow::RulerPredefinedTest() {
  TestRunning = true;
  showNavigationReadout();
  setFirstInchOptionsVisible(false);
  lblMeasurement.setVisible(true);
  for (QWidget* w : std::initializer_list<QWidget*>{&cmdNextFact, &cmdEnd, &cmdExit, &Command1}) w->setEnabled(false);
  cmdCheckMeasurement.setVisible(true);
  cmdEnd.setVisible(true);
  cmdNextFact.setVisible(true);
  cmdAnswer.setEnabled(false);
  // Nothing to check before the first question.
  cmdCheckMeasurement.setEnabled(false);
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
  desktop::services().messageBox(QStringLiteral("Test number ") + TestNumber + QStringLiteral(" has ended. "),
                                 desktop::Buttons::OK, desktop::Icon::Information, QStringLiteral(" Tavorin"));
  // Back to navigation, exactly as "&End" leaves the window.
  cmdEnd_Click();
}
