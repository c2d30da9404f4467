#include "rulers/practice/practice_window.h"

#include "data/convert.h"
#include "data/logins.h"
#include "data/recordset.h"
#include "core/admin_gate.h"
#include "core/current_account.h"
#include "core/database_messages.h"
#include "rulers/menu/instrument_menu.h"
#include "rulers/practice/answer_record.h"
#include "ui/accessible.h"
#include "ui/forms.h"
#include "ui/form_watch.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <exception>

const QString PracticeWindow::kCorrect = QStringLiteral("That is Correct!");
const QString PracticeWindow::kTryAgain = QStringLiteral("That is Incorrect, Try Again!");
const QString PracticeWindow::kIncorrect = QStringLiteral("That is Incorrect");
const QString PracticeWindow::kShowCorrect = QStringLiteral("Correct Measurement!");
const QString PracticeWindow::kRulerNavigation = QStringLiteral("Ruler Navigation");

namespace {

constexpr int kFirstQuestionPause = 1;
constexpr int kAnswerPause = 3000;
constexpr int kShowAnswerPause = 4000;
constexpr int kDisableNextColumn = 13;
const QString kNoTestStarted = QStringLiteral("No test was started.");

}  // namespace

bool PracticeWindow::nextDisabledForAccount() {
  // The logged-in student's own setting as stored now: the teacher may have
  // changed it on another computer since the accounts were read.
  return CurrentAccountSet(kDisableNextColumn);
}

// The question label as the Tavorin module's generators see it. A question
// written there outside a target the engine draws (a predefined test's next
// question) is said at once; one the engine draws is said when it stands.
class PracticeWindow::QuestionAdapter : public QuestionLabel {
 public:
  explicit QuestionAdapter(PracticeWindow& window) : window_(window) {}
  void setForeColor(std::uint32_t bgr) override { window_.lblMeasurement.setForeColor(bgr); }
  void setCaption(const QString& caption) override {
    window_.lblMeasurement.setCaption(caption);
    if (!window_.drawingTarget_) window_.sayQuestion();
  }

 private:
  PracticeWindow& window_;
};

PracticeWindow::PracticeWindow(TallyWindow tally, std::optional<TargetWindow> targetWindow, const QString& rulerName)
    : tally_(tally),
      targetWindow_(targetWindow),
      rulerName_(rulerName),
      question_(std::make_unique<QuestionAdapter>(*this)) {
  picRuler.setObjectName(QStringLiteral("picRuler"));
  picRuler.lower();
  // The window menu, found by the window's ruler name.
  if (const menu::InstrumentWindow* row = menu::InstrumentWindowByRuler(rulerName))
    menu::AttachInstrumentMenu(*this, QString::fromLatin1(row->form),
                               {.endRun = [this] { endRunBeforeLeaving(); },
                                .loginLabel = &lblStudnetLogin,
                                .exit = [this] { mnuFileExit(); }});

  // The header band: the tallies left and right, the login in the middle.
  for (int i = 0; i < 2; ++i) lblTally.add(i, this, QStringLiteral("0")).setObjectName(QStringLiteral("lblTally"));
  lblTally(0).Move(510, 90, 645, 345);
  lblTally(1).Move(8100, 90, 645, 345);
  lblCorrect.Place(QStringLiteral("lblCorrect"), 90, 450, 1485, 240);
  lblWrong.Place(QStringLiteral("lblWrong"), 7680, 450, 1485, 240);
  lblStudnetLogin.Place(QStringLiteral("lblStudnetLogin"), 3045, 90, 3195, 375);
  connect(&lblStudnetLogin, &Label::Change, this, [this] { lblStudnetLogin_Change(); });

  // The run's controls are hidden until a run starts.
  lblMeasurement.setObjectName(QStringLiteral("lblMeasurement"));
  lblMeasurement.setForeColor(kDarkBlue);
  cmdCheckMeasurement.setObjectName(QStringLiteral("cmdCheckMeasurement"));
  cmdNextFact.setObjectName(QStringLiteral("cmdNextFact"));
  cmdEnd.setObjectName(QStringLiteral("cmdEnd"));
  cmdAnswer.setObjectName(QStringLiteral("cmdAnswer"));
  for (QWidget* w : std::initializer_list<QWidget*>{&lblMeasurement, &cmdCheckMeasurement, &cmdNextFact, &cmdEnd})
    w->setVisible(false);
  connect(&lblMeasurement, &Label::Change, this, [this] {
    fitQuestionText();
    lblMeasurement_Change();
    // Whether an answer was right is said as it is shown (a student who
    // cannot see the label hears it); the marker's reading is not.
    const QString caption = lblMeasurement.Caption();
    for (const QString* said : {&kCorrect, &kTryAgain, &kIncorrect, &kShowCorrect})
      if (caption == *said && lblMeasurement.isVisible()) ui::announce(*this, caption);
  });
  connect(&cmdCheckMeasurement, &CommandButton::Click, this, [this] { cmdCheckMeasurement_Click(); });
  connect(&cmdNextFact, &CommandButton::Click, this, [this] { cmdNextFact_Click(); });
  connect(&cmdEnd, &CommandButton::Click, this, [this] { cmdEnd_Click(); });
  connect(&cmdAnswer, &CommandButton::Click, this, [this] { cmdAnswer_Click(); });

  Timer1.setObjectName(QStringLiteral("Timer1"));
  Timer2.setObjectName(QStringLiteral("Timer2"));
  connect(&Timer1, &Timer::Elapsed, this, [this] { Timer1_Timer(); });
  connect(&Timer2, &Timer::Elapsed, this, [this] { Timer2_Timer(); });
}

PracticeWindow::~PracticeWindow() {
  if (targetWindow_) UnbindQuestionLabel(*targetWindow_, question_.get());
}

void PracticeWindow::adopt(QWidget& control, QWidget& frame) {
  const bool hidden = control.isHidden();
  control.setParent(&frame);
  control.setHidden(hidden);
  adopted_.push_back(&control);
}

void PracticeWindow::addHeaderStrip(double left) {
  canvas::PictureItem& strip = picRuler.addPicture(QStringLiteral("Image2"), 0, left, 30, 9300, 675);
  strip.setPaintFunction([](QPainter& p, const QRect& box) {
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(0xF0, 0xF0, 0xF0));
    g.setColorAt(1, QColor(0x90, 0x90, 0x90));
    p.fillRect(box, g);
  });
}

void PracticeWindow::useStripHeaderLook() {
  const QFont bold = ui::font(QStringLiteral("Arial"), 14.25, true);
  for (Label* l : {&lblTally(0), &lblTally(1), &lblStudnetLogin}) l->setFont(bold);
  for (Label* l : {&lblTally(0), &lblTally(1), &lblStudnetLogin, &lblCorrect, &lblWrong}) {
    l->setTransparent(true);
    l->setAlignment(Label::Align::Center);
  }
}

void PracticeWindow::placeRunControls(QWidget& frame, const QRectF& label, const QFont& font, const QRectF& check,
                                      const QRectF& next, const QRectF& end) {
  for (QWidget* w : std::initializer_list<QWidget*>{&lblMeasurement, &cmdCheckMeasurement, &cmdNextFact, &cmdEnd})
    adopt(*w, frame);
  lblMeasurement.Move(label.left(), label.top(), label.width(), label.height());
  setQuestionFont(font);
  cmdCheckMeasurement.Move(check.left(), check.top(), check.width(), check.height());
  cmdNextFact.Move(next.left(), next.top(), next.width(), next.height());
  cmdEnd.Move(end.left(), end.top(), end.width(), end.height());
}

void PracticeWindow::returnAdopted() {
  for (QWidget* w : adopted_) w->setParent(this);
  adopted_.clear();
}

// ---- Load and activation -----------------------------------------------------

void PracticeWindow::Form_Load() {
  if (targetWindow_) BindQuestionLabel(*targetWindow_, question_.get());
  lblMeasurement.setCaption(QString());
  MarkerUnplaced = true;
  MarkerMovedBy = MarkerMover::Nobody;
}

void PracticeWindow::Form_Activate() {
  lblStudnetLogin.setCaption(CurrentLogin);
  CurrentRulerName = rulerName_;
  // A message, a help page or the report closed over the window in the middle
  // of a run activates it again: the run goes on as it was (its target, its
  // retry, its pending timers).
  if (!runActive()) activated();
  resetTallyLabels();
}

void PracticeWindow::lblStudnetLogin_Change() {
  lblStudnetLogin.setCaption(data::ProperCase(lblStudnetLogin.Caption()));
  if (CurrentLogin != QLatin1String("administrator")) AdminVerified = false;
}

void PracticeWindow::setVisible(bool visible) {
  // Leaving the window ends what runs on it, so no timer of a run acts on a
  // hidden window.
  if (!visible && isVisible() && !isUnloading() && !forms::shuttingDown() && runActive()) cmdEnd_Click();
  Form::setVisible(visible);
}

bool PracticeWindow::runActive() const { return cmdEnd.isVisibleTo(this) || Timer1.Enabled() || Timer2.Enabled(); }

void PracticeWindow::stopRunTimers() {
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
}

bool TextFitsInBox(const QFont& font, const QRect& box, int flags, const QString& text) {
  // A word longer than the box is not broken: its bounding box then reaches
  // past the box's edge.
  const QRect used = QFontMetrics(font).boundingRect(box, flags | Qt::TextWordWrap, text);
  return box.contains(used);
}

void PracticeWindow::setQuestionFont(const QFont& font) {
  questionFont_ = font;
  fitQuestionText();
}

void PracticeWindow::fitQuestionText() {
  constexpr double kSmallest = 6;
  constexpr double kStep = 0.75;
  if (!questionFont_) questionFont_ = lblMeasurement.font();
  QFont f = *questionFont_;
  const QRect box = lblMeasurement.contentsRect();
  const int flags = static_cast<int>(lblMeasurement.alignment());
  const QString text = lblMeasurement.Caption();
  for (double size = questionFont_->pointSizeF(); size >= kSmallest; size -= kStep) {
    f.setPointSizeF(size);
    if (TextFitsInBox(f, box, flags, text)) break;
  }
  lblMeasurement.setFont(f);
}

void PracticeWindow::showTally(int index, const QString& caption) { lblTally(index).setCaption(caption); }

void PracticeWindow::resetTallyLabels() {
  RestartTally(tally_, [this](int index, const QString& caption) { showTally(index, caption); });
}

void PracticeWindow::closeToHome() {
  stopRunTimers();
  clearRunState();
  TargetMeasurementIndex = -1;
  setPracticeFlag(false);
  TestRunning = false;
  PredefinedTestActive = false;
  if (forms::shuttingDown()) return;
  if (Form* home = forms::get(QStringLiteral("frmEnglishRulerLevel4"))) home->Show();
}

// ---- The marker ---------------------------------------------------------------

int PracticeWindow::markedGraduation() const { return picRuler.firstLineWithColor(names_.graduation, kMarked); }

double PracticeWindow::graduationX(int i) const { return picRuler.line(names_.graduation, i).x1(); }

void PracticeWindow::markGraduation(int t) {
  canvas::LineItem& g = picRuler.line(names_.graduation, t);
  g.setColor(kMarked);
  canvas::LineItem& marker = picRuler.line(names_.marker, 1);
  marker.setX1(g.x1());
  marker.setX2(g.x2());
  canvas::LineItem& span = picRuler.line(names_.span);
  span.setX1(picRuler.line(names_.marker, 0).x1());
  span.setX2(marker.x1());
}

void PracticeWindow::markerToZero(double zeroX) {
  canvas::LineItem& marker = picRuler.line(names_.marker, 1);
  marker.setX1(zeroX);
  marker.setX2(zeroX);
  picRuler.line(names_.span).setX2(zeroX);
}

PracticeWindow::MarkerSpot PracticeWindow::markerSpot() const {
  MarkerSpot spot;
  for (int i = 0; const canvas::LineItem* line = picRuler.findLine(names_.marker, i); ++i) {
    spot.lines.push_back(line->x1());
    spot.lines.push_back(line->x2());
  }
  return spot;
}

void PracticeWindow::markerMovedByStudent(const MarkerSpot& before) {
  if (markerSpot() == before) return;
  MarkerMovedBy = MarkerMover::Student;
  moverLogin_ = CurrentLogin;
}

bool PracticeWindow::markerIsTheStudents() const {
  return MarkerMovedBy == MarkerMover::Student && data::SameStoredLogin(moverLogin_, CurrentLogin);
}

void PracticeWindow::showCorrectAnswer() {
  picRuler.setLinesColor(names_.graduation, kUnmarked);
  if (picRuler.findLine(names_.graduation, TargetMeasurementIndex)) markGraduation(TargetMeasurementIndex);
}

// ---- Practice run --------------------------------------------------------------------

void PracticeWindow::cmdAnswer_Click() {
  testPressed();
  switch (AdministratorGate(*this, passwordPromptTitle())) {
    case GateResult::Passed:
      gatePassed();
      return;
    case GateResult::Refused:
      gateRefused();
      return;
    case GateResult::Declined:
      return;
  }
}

void PracticeWindow::beginRunState() {
  clearRunState();
  TargetMeasurementIndex = -1;
  // Nothing of an earlier run (or of another window) is checked as this run's
  // answer: the question label and the answer text wait for the first target.
  lblMeasurement.setCaption(QString());
  AnswerMeasurementText.clear();
}

void PracticeWindow::clearRunState() {
  // Nothing to answer until the next target is drawn.
  cmdCheckMeasurement.setEnabled(false);
  WrongAnswerStage = 0;
  SecondTry = false;
  TargetMeasurementText.clear();
}

void PracticeWindow::StartTest() {
  const FormWatch watch(*this);  // the window may close while a run is being chosen
  if (!accountStillHeld() || watch.gone()) return;
  if (!chooseRun() || watch.gone()) return;
  beginRunState();
  setPracticeFlag(true);
  Timer1.setInterval(kFirstQuestionPause);
  Timer1.setEnabled(true);
  lblMeasurement.setVisible(true);
  cmdNextFact.setEnabled(!nextDisabledForAccount());
  cmdCheckMeasurement.setVisible(true);
  cmdEnd.setVisible(true);
  cmdNextFact.setVisible(true);
  cmdAnswer.setEnabled(false);
  if (cmdNextFact.isEnabled()) cmdNextFact.setFocus();
  runStarted();
}

bool PracticeWindow::accountStillHeld() {
  // Without a database the answers say why they cannot be stored.
  if (!MainConnection || MainConnection->State() == 0) return true;
  try {
    return menu::StudentAccountStillHeld(*this, &lblStudnetLogin, kNoTestStarted);
  } catch (const std::exception& e) {
    messages::TellStepFailed(kNoTestStarted, e);
    return false;
  }
}

void PracticeWindow::sayQuestion() {
  if (lblMeasurement.isVisible()) ui::announce(*this, lblMeasurement.Caption());
}

void PracticeWindow::drawAndSay(bool next) {
  {
    struct Drawing {
      bool& on;
      ~Drawing() { on = false; }
    } drawing{drawingTarget_ = true};
    if (next) drawNextTarget();
    else drawTarget();
  }
  sayQuestion();
}

void PracticeWindow::Timer1_Timer() {
  drawAndSay(false);
  cmdCheckMeasurement.setEnabled(true);
  Timer1.setEnabled(false);
}

void PracticeWindow::cmdNextFact_Click() {
  lblMeasurement.setCaption(QString());
  WrongAnswerStage = 0;
  drawAndSay(true);
  Timer1.setEnabled(false);
  // A new target starts afresh: no retry or correct graduation of the old one
  // follows, and it can be checked at once.
  Timer2.setEnabled(false);
  SecondTry = false;
  if (!inPredefinedTest()) cmdCheckMeasurement.setEnabled(true);
}

void PracticeWindow::showFeedback(const QString& text, std::uint32_t color) {
  lblMeasurement.setForeColor(color);
  lblMeasurement.setCaption(text);
}

void PracticeWindow::lblMeasurement_Change() {
  const QString caption = lblMeasurement.Caption();
  if (caption != kTryAgain && caption != kCorrect) AnswerMeasurementText = caption;
}

void PracticeWindow::cmdCheckMeasurement_Click() {
  cmdCheckMeasurement.setEnabled(false);
  // The marker answers only when the own press of the student logged in now
  // moved it last, whichever button that was: one nobody moved since the
  // load, or another student moved, answers nothing, and neither does one the
  // program placed (the correct graduation shown) until the student moves it.
  // The target is then stored as a wrong measurement, as any wrong answer is.
  const bool correct = markerIsTheStudents() && markerPlaced() && answerIsCorrect();

  // The row takes the names of CurrentLogin's account as stored now, wherever
  // the shared recordset stands; an account renamed or deleted elsewhere since
  // sends the student to Student Login.
  const FormWatch watch(*this);
  if (!RecordAnswer(correct, tally_, [this](int index, const QString& caption) { showTally(index, caption); },
                    [this, watch] { if (!watch.gone()) menu::StudentLogin(*this, &lblStudnetLogin); })) {
    // Nothing was recorded (the person was told why): the answer may be checked again.
    if (!watch.gone()) cmdCheckMeasurement.setEnabled(true);
    return;
  }

  if (correct) {
    showFeedback(kCorrect, kGreen);
    if (inPredefinedTest()) {
      // One question, one answer: Check comes back with the next question.
      testAnswerGiven();
      return;
    }
    SecondTry = false;
    WrongAnswerStage = 0;
    TargetMeasurementIndex = -1;
    Timer1.setInterval(kAnswerPause);
    Timer1.setEnabled(true);
    return;
  }
  if (inPredefinedTest()) {
    showFeedback(kIncorrect, kRed);
    testAnswerGiven();
    return;
  }
  showFeedback(SecondTry ? kIncorrect : kTryAgain, kRed);
  Timer2.setInterval(kAnswerPause);
  Timer2.setEnabled(true);
}

void PracticeWindow::Timer2_Timer() {
  if (WrongAnswerStage == 0) {
    WrongAnswerStage = 1;
    SecondTry = true;
    showFeedback(TargetMeasurementText, kGreen);
    sayQuestion();
    cmdCheckMeasurement.setEnabled(true);
    Timer2.setEnabled(false);
    return;
  }
  WrongAnswerStage = 2;
  showCorrectAnswer();
  MarkerMovedBy = MarkerMover::Program;
  WrongAnswerStage = 0;
  showFeedback(kShowCorrect, kGreen);
  SecondTry = false;
  Timer2.setEnabled(false);
  Timer1.setInterval(kShowAnswerPause);
  Timer1.setEnabled(true);
}

void PracticeWindow::cmdEnd_Click() {
  setPracticeFlag(false);
  clearRunState();
  lblMeasurement.setVisible(false);
  cmdCheckMeasurement.setVisible(false);
  cmdEnd.setVisible(false);
  cmdNextFact.setVisible(false);
  cmdAnswer.setEnabled(true);
  runEnded();
  // The run is over: nothing of it may fire later.
  stopRunTimers();
}
