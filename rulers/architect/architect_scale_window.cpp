#include "rulers/architect/architect_scale_window.h"

#include "core/globals.h"
#include "data/convert.h"
#include "rulers/architect/architect.h"
#include "rulers/architect/navigation.h"
#include "rulers/menu/instrument_menu.h"
#include "rulers/practice/marker_arrows.h"
#include "ui/forms.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <optional>

using architect::After;
using architect::FeetRun;
using architect::LabelLine;
using architect::Move;

namespace {

const QString kZero = QStringLiteral("Zero");
const QString kInch = QStringLiteral("Inch");
const QString kMarker = QStringLiteral("MeasureLine");
const QString kSpan = QStringLiteral("CadLine");
const QString kAtZero = QStringLiteral("0 ft. 0 in.");

constexpr double kFaceTop = 1260;
constexpr double kInchSpacing = 45;
constexpr double kDigitWidth = 90;
constexpr double kLabelHeight = 195;
constexpr int kInchMarker = 0;
constexpr int kFootMarker = 1;
constexpr std::uint32_t kLight = 0xE0E0E0;

QFont sansSerif(double points, bool bold = false) { return ui::font(QStringLiteral("MS Sans Serif"), points, bold); }

// A reading as the labels show it: at most 4 decimal places (half-way cases to
// even), shortest form, "." whatever the desktop's settings.
QString labelText(double reading) { return data::StrDouble(std::nearbyint(reading * 10000.0) / 10000.0); }

// The header strip: a grey gradient in three panels, light edge left, dark right.
void paintHeader(QPainter& p, const QRect& box) {
  const int panels = 3;
  for (int k = 0; k < panels; ++k) {
    const int left = box.left() + box.width() * k / panels;
    const int right = box.left() + box.width() * (k + 1) / panels;
    const QRect panel(left, box.top(), right - left, box.height());
    QLinearGradient g(panel.topLeft(), panel.bottomLeft());
    g.setColorAt(0, QColor(0xEC, 0xEC, 0xEC));
    g.setColorAt(1, QColor(0x8C, 0x8C, 0x8C));
    p.fillRect(panel, g);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawLine(panel.topLeft(), panel.bottomLeft());
    p.setPen(QColor(0x50, 0x50, 0x50));
    p.drawLine(panel.topRight(), panel.bottomRight());
  }
}

void blackPanel(Label& l, double points, bool bold, bool border) {
  l.setFont(sansSerif(points, bold));
  l.setForeColor(kLight);
  l.setBackColor(0);
  l.setAutoFillBackground(true);
  if (border) l.setFrameStyle(QFrame::Box | QFrame::Plain);
}

}  // namespace

ArchitectScaleWindow::ArchitectScaleWindow(const architect::ScaleRow& row)
    : PracticeWindow(row.tally, std::nullopt, row.rulerName), row_(row) {
  setCaption(row_.caption);
  setFont(sansSerif(8.25));
  setBackColor(0xC0C0C0);
  setBorderStyle(BorderStyle::FixedSingle);
  setInnerSizeTwips(11340, row_.clientHeight);
  buildScale();
  buildControls();
  buildNavigation();
}

ArchitectScaleWindow::~ArchitectScaleWindow() { returnAdopted(); }

// ---- Drawing ---------------------------------------------------------------------

double ArchitectScaleWindow::footLineX(int index) const {
  const double dir = row_.feet == FeetRun::Right ? 1 : -1;
  return row_.zeroX + dir * index * row_.footSpacing;
}

double ArchitectScaleWindow::inchLineX(int index) const {
  const double dir = row_.feet == FeetRun::Right ? -1 : 1;
  return row_.zeroX + dir * index * kInchSpacing;
}

void ArchitectScaleWindow::buildScale() {
  ui::placeTwips(picScale, QRectF(0, 0, 11340, row_.clientHeight));
  picScale.lower();
  picScale.setFont(sansSerif(8.25));
  picScale.addPicture(QStringLiteral("Image1"), 0, -30, 30, 11385, 675).setPaintFunction(paintHeader);

  canvas::RulerLayout layout;
  layout.graduationName = row_.footArray;
  const bool right = row_.feet == FeetRun::Right;
  canvas::RectSpec face{QStringLiteral("Face"), 0, row_.faceLeft, kFaceTop, 11265, 870, 0xFFFFFF, row_.faceBorder};
  canvas::RectSpec band{QStringLiteral("Band"), 0, 30, 1980, 11265, 150, row_.bandFill, row_.bandBorder};
  layout.rects = {face, band};
  layout.runs.push_back({1, row_.footCount, 0, row_.zeroX, right ? row_.footSpacing : -row_.footSpacing, kFaceTop,
                         row_.footHeights, true});
  layout.lines.push_back({kZero, 0, row_.zeroX, kFaceTop, row_.zeroX, row_.zeroY2});
  layout.build(picScale);

  canvas::RulerLayout inches;
  inches.graduationName = kInch;
  inches.runs.push_back({1, row_.inchCount, 0, row_.zeroX, right ? -kInchSpacing : kInchSpacing, kFaceTop,
                         row_.inchHeights, true});
  inches.build(picScale);

  for (std::size_t k = 0; k < row_.labels.size(); ++k) {
    const architect::ScaleLabel& l = row_.labels[k];
    const double x = l.line == LabelLine::Zero ? row_.zeroX
                     : l.line == LabelLine::Foot ? footLineX(l.index)
                                                 : inchLineX(l.index);
    const double width = kDigitWidth * l.text.size();
    canvas::TextItem& t = picScale.addText(QStringLiteral("lblCaption"), static_cast<int>(k), l.text,
                                           x - width / 2 + l.nudge, l.top, width, kLabelHeight);
    t.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  picScale.addText(QStringLiteral("lblUnit"), 0, row_.unit, row_.unitLeft, 1710, 0, 240).setFont(sansSerif(9.75));

  const double zero = row_.zeroX;
  picScale.addLine(kMarker, kInchMarker, zero, 930, zero, 1140, kDarkBlue, canvas::layer::kMarkers);
  picScale.addLine(kMarker, kFootMarker, zero, 930, zero, 1140, kDarkBlue, canvas::layer::kMarkers);
  picScale.addLine(kSpan, 0, zero, 1020, zero, 1020, kDarkBlue, canvas::layer::kMarkers);
}

void ArchitectScaleWindow::buildControls() {
  lblTally.forEach([](int, Label& t) {
    blackPanel(t, 9.75, true, true);
    t.setAlignment(Label::Align::Center);
  });
  lblTally(0).Move(510, 90, 645, 345);
  lblTally(1).Move(10170, 90, 645, 345);
  for (Label* l : {&lblCorrect, &lblWrong}) {
    l->setFont(sansSerif(8.25, true));
    l->setForeColor(kLight);
    l->setTransparent(true);
    l->setAlignment(Label::Align::Center);
  }
  lblWrong.Move(9750, 450, 1485, 240);
  blackPanel(lblStudnetLogin, 12, true, true);
  lblStudnetLogin.setAlignment(Label::Align::Center);
  lblStudnetLogin.Move(4080, 90, 3195, 375);

  // The target, the reading and the feedback always show, in dark blue.
  lblMeasurement.setFont(sansSerif(12));
  lblMeasurement.setTransparent(true);
  lblMeasurement.setAutoSize(true);
  lblMeasurement.Move(row_.measurementLeft, 2580);
  lblMeasurement.setVisible(true);

  optFields.add(0, this, row_.ownOption).Place(QStringLiteral("optFields"), 390, 2400, 1965, 285);
  optFields.add(1, this, row_.partnerOption).Place(QStringLiteral("optFields"), 390, 2760, 1965, 285);
  optFields(0).setValue(true);
  optFields.on(&OptionButton::Click, [this](int i) { optFields_Click(i); });

  Frame1.Place(QStringLiteral("Frame1"), 68, 4170, 11205, 765);
  for (QWidget* c : std::initializer_list<QWidget*>{&cmdTest, &cmdCheckMeasurement, &cmdNextMeasurement}) {
    adopt(*c, Frame1);
    c->setVisible(true);
  }
  cmdTest.setCaption(QStringLiteral("Start &Test"));
  cmdStudentLogin.Place(QStringLiteral("cmdStudentLogin"), 2220, 240, 1725, 405);
  cmdTest.Place(QStringLiteral("cmdTest"), 3990, 240, 1725, 405);
  cmdCheckMeasurement.Move(5760, 240, 1725, 405);
  cmdNextMeasurement.Place(QStringLiteral("cmdNextMeasurement"), 7530, 240, 1725, 405);
  cmdExit.Place(QStringLiteral("cmdExit"), 9300, 240, 1725, 405);
  cmdCheckMeasurement.setEnabled(false);
  cmdNextMeasurement.setEnabled(false);
  // "&Next" acts only during a test; the engine's own handler draws.
  disconnect(&cmdNextMeasurement, &CommandButton::Click, this, nullptr);
  connect(&cmdNextMeasurement, &CommandButton::Click, this, [this] { cmdNextMeasurement_Click(); });
  connect(&cmdStudentLogin, &CommandButton::Click, this, [this] { cmdStudentLogin_Click(); });
  connect(&cmdExit, &CommandButton::Click, this, [this] { cmdExit_Click(); });
}

void ArchitectScaleWindow::buildNavigation() {
  Frame2.Place(QStringLiteral("Frame2"), 68, 3300, 11205, 885);
  for (int i = 0; i < 2; ++i) {
    Label& b = Back.add(i, &Frame2);
    b.setObjectName(QStringLiteral("Back"));
    b.setBackColor(0);
    b.setAutoFillBackground(true);
    b.Move(i == 0 ? 1110 : 6720, 330, 3360, 405);
    // The strip carries a readout: a screen reader names it by what it shows.
    const bool feet = (i == 0) == (row_.feet == FeetRun::Left);
    b.setAccessibleName(feet ? QStringLiteral("Foot graduations") : QStringLiteral("Inch graduations"));
  }
  for (Label* l : {&lblInchGraduations, &lblFootGraduations}) {
    blackPanel(*l, 9.75, false, false);
    l->setAutoSize(true);
  }
  // Each side's readout and buttons sit in the half towards which its lines
  // run from Zero; a Next button always points away from Zero.
  const bool feetLeft = row_.feet == FeetRun::Left;
  struct Half {
    ControlArray<CommandButton>* outward;  // Next on the left half, Previous on the right
    ControlArray<CommandButton>* inward;
    Label* readout;
  };
  const Half leftHalf{feetLeft ? &cmdNextFootGraduation : &cmdNextInchGraduation,
                      feetLeft ? &cmdPreviousFootGraduation : &cmdPreviousInchGraduation,
                      feetLeft ? &lblFootGraduations : &lblInchGraduations};
  const Half rightHalf{feetLeft ? &cmdPreviousInchGraduation : &cmdPreviousFootGraduation,
                       feetLeft ? &cmdNextInchGraduation : &cmdNextFootGraduation,
                       feetLeft ? &lblInchGraduations : &lblFootGraduations};
  auto button = [this](ControlArray<CommandButton>& array, int index, const char* glyph, double left) {
    CommandButton& b = array.add(index, &Frame2, QString::fromLatin1(glyph));
    b.Move(left, 330, index == 0 ? 585 : 345, 405);
  };
  button(*leftHalf.outward, 1, "<<", 180);
  button(*leftHalf.outward, 0, "<", 540);
  button(*leftHalf.inward, 0, ">", 4470);
  button(*leftHalf.inward, 1, ">>", 5070);
  button(*rightHalf.outward, 1, "<<", 5790);
  button(*rightHalf.outward, 0, "<", 6150);
  button(*rightHalf.inward, 0, ">", 10080);
  button(*rightHalf.inward, 1, ">>", 10680);
  leftHalf.readout->Move(1230, 405);
  rightHalf.readout->Move(6840, 405);
  lblInchGraduations.setObjectName(QStringLiteral("lblInchGraduations"));
  lblFootGraduations.setObjectName(QStringLiteral("lblFootGraduations"));
  lblInchGraduations.raise();
  lblFootGraduations.raise();

  // Index 0 moves its marker one step, index 1 jumps to a major mark; a Next
  // button moves away from Zero, a Previous one towards it.
  struct Named {
    ControlArray<CommandButton>* array;
    const char* name;
    void (ArchitectScaleWindow::*handler)(int);
    const char* marker;
    bool next;
  };
  const Named arrays[] = {
      {.array = &cmdNextFootGraduation,
       .name = "cmdNextFootGraduation",
       .handler = &ArchitectScaleWindow::cmdNextFootGraduation_Click,
       .marker = "foot",
       .next = true},
      {.array = &cmdPreviousFootGraduation,
       .name = "cmdPreviousFootGraduation",
       .handler = &ArchitectScaleWindow::cmdPreviousFootGraduation_Click,
       .marker = "foot",
       .next = false},
      {.array = &cmdNextInchGraduation,
       .name = "cmdNextInchGraduation",
       .handler = &ArchitectScaleWindow::cmdNextInchGraduation_Click,
       .marker = "inch",
       .next = true},
      {.array = &cmdPreviousInchGraduation,
       .name = "cmdPreviousInchGraduation",
       .handler = &ArchitectScaleWindow::cmdPreviousInchGraduation_Click,
       .marker = "inch",
       .next = false},
  };
  for (const Named& a : arrays) {
    a.array->forEach([&a](int index, CommandButton& b) {
      b.setObjectName(QString::fromLatin1(a.name));
      const MarkerMove move = index == 0 ? (a.next ? MarkerMove::Next : MarkerMove::Previous)
                                         : (a.next ? MarkerMove::NextJump : MarkerMove::PreviousJump);
      DescribeMarkerArrow(b, move, QStringLiteral("major mark"), QString::fromLatin1(a.marker));
    });
    a.array->on(&CommandButton::Click, [this, h = a.handler](int i) { (this->*h)(i); });
  }
  // On a scale whose foot jumps are left out, nothing enables them.
  if (!row_.footJumps) {
    cmdNextFootGraduation(1).setEnabled(false);
    cmdPreviousFootGraduation(1).setEnabled(false);
  }
}

// ---- Marker state ------------------------------------------------------------------

int ArchitectScaleWindow::footIndex() const {
  return Architect::CurrentFootIndex.at(static_cast<std::size_t>(row_.slot));
}
int ArchitectScaleWindow::inchIndex() const {
  return Architect::CurrentInchIndex.at(static_cast<std::size_t>(row_.slot));
}
void ArchitectScaleWindow::setFootIndex(int f) {
  Architect::CurrentFootIndex.at(static_cast<std::size_t>(row_.slot)) = static_cast<std::int16_t>(f);
}
void ArchitectScaleWindow::setInchIndex(int i) {
  Architect::CurrentInchIndex.at(static_cast<std::size_t>(row_.slot)) = static_cast<std::int16_t>(i);
}

// ---- Reading and placement -------------------------------------------------------------

void ArchitectScaleWindow::ShowReading() {
  Architect::FootGraduationValue = lblFootGraduations.Caption().toFloat();
  Architect::InchGraduationValue = lblInchGraduations.Caption().toFloat();
  if (TestRunning) return;
  lblMeasurement.setCaption(data::StrSingle(Architect::FootGraduationValue) + QStringLiteral(" ft. ") +
                            data::StrSingle(Architect::InchGraduationValue) + QStringLiteral(" in."));
}

void ArchitectScaleWindow::Set_Index_Color_Foot() {
  Architect::HighlightFootGraduation(row_, row_.footCount);
  picScale.line(kZero).setColor(kUnmarked);
  if (footIndex() != 0) picScale.line(row_.footArray, footIndex()).setColor(kMarked);
}

void ArchitectScaleWindow::RefreshInchLines() {
  Architect::HighlightInchGraduation(row_, row_.inchCount);
  picScale.line(kZero).setColor(kUnmarked);
  if (inchIndex() != 0) picScale.line(kInch, inchIndex()).setColor(kMarked);
}

// The marker moves first, then the end of the span line on its side.
void ArchitectScaleWindow::moveMarker(int marker, double x, bool footEnd) {
  canvas::LineItem& m = picScale.line(kMarker, marker);
  m.setX1(x);
  m.setX2(x);
  canvas::LineItem& span = picScale.line(kSpan);
  if (footEnd) span.setX2(m.x1());
  else span.setX1(m.x1());
}

void ArchitectScaleWindow::placeFoot(int f) {
  moveMarker(kFootMarker, f >= 1 ? picScale.line(row_.footArray, f).x1() : picScale.line(kZero).x1(), true);
}

void ArchitectScaleWindow::placeInch(int i) {
  moveMarker(kInchMarker, i >= 1 ? picScale.line(kInch, i).x1() : picScale.line(kZero).x1(), false);
}

void ArchitectScaleWindow::PlaceFootMarker(int f) {
  const MarkerSpot before = markerSpot();
  placeFoot(f);
  markerMovedByStudent(before);
  Set_Index_Color_Foot();
  Architect::SetFootReading(row_.fv, f);
  lblFootGraduations.setCaption(labelText(Architect::FootReading));
  ShowReading();
}

void ArchitectScaleWindow::PlaceInchMarker(int i) {
  const MarkerSpot before = markerSpot();
  placeInch(i);
  markerMovedByStudent(before);
  RefreshInchLines();
  Architect::SetInchReading(row_.iv, i);
  lblInchGraduations.setCaption(labelText(Architect::InchReading));
  ShowReading();
}

// ---- Marker buttons ------------------------------------------------------------------------

namespace {

template <class Set, class Place, class Show>
void apply(const Move& m, Set set, Place place, Show show) {
  if (m.after == After::Nothing) return;
  set(m.index);
  if (m.after == After::Place) place(m.index);
  else show();
}

}  // namespace

void ArchitectScaleWindow::cmdNextFootGraduation_Click(int index) {
  const int f = footIndex();
  apply(index == 0 ? architect::StepOn(f, row_.footStep, row_.footCount)
                   : architect::JumpOn(f, row_.footGroup, row_.footCount),
        [this](int v) { setFootIndex(v); }, [this](int v) { PlaceFootMarker(v); }, [this] { ShowReading(); });
}

void ArchitectScaleWindow::cmdPreviousFootGraduation_Click(int index) {
  const int f = footIndex();
  apply(index == 0 ? architect::StepBack(f, row_.footStep, true) : architect::JumpBack(f, row_.footGroup, false),
        [this](int v) { setFootIndex(v); }, [this](int v) { PlaceFootMarker(v); }, [this] { ShowReading(); });
}

void ArchitectScaleWindow::cmdNextInchGraduation_Click(int index) {
  const int i = inchIndex();
  apply(index == 0 ? architect::StepOn(i, 1, row_.inchCount) : architect::JumpOn(i, row_.inchGroup, row_.inchCount),
        [this](int v) { setInchIndex(v); }, [this](int v) { PlaceInchMarker(v); }, [this] { ShowReading(); });
}

void ArchitectScaleWindow::cmdPreviousInchGraduation_Click(int index) {
  const int i = inchIndex();
  apply(index == 0 ? architect::StepBack(i, 1, false) : architect::JumpBack(i, row_.inchGroup, true),
        [this](int v) { setInchIndex(v); }, [this](int v) { PlaceInchMarker(v); }, [this] { ShowReading(); });
}

// ---- Window ------------------------------------------------------------------------------------

void ArchitectScaleWindow::Form_Load() {
  PracticeWindow::Form_Load();
  setInchIndex(0);
  setFootIndex(0);
  placeInch(0);
  placeFoot(0);
  lblMeasurement.setCaption(kAtZero);
}

void ArchitectScaleWindow::Form_Activate() { PracticeWindow::Form_Activate(); }

// Only an idle scale is activated this way: coming back to a window whose
// test runs (from a help page, a modal window) keeps the test's flag, so a
// marker move then leaves the target on show.
void ArchitectScaleWindow::activated() { TestRunning = false; }

void ArchitectScaleWindow::Form_QueryUnload(bool& cancel, int unloadMode) {
  (void)cancel;
  (void)unloadMode;
  EndTestForLeaving();
  setInchIndex(0);
  setFootIndex(0);
  closeToHome();
}

void ArchitectScaleWindow::cmdExit_Click() { Unload(); }

void ArchitectScaleWindow::optFields_Click(int index) {
  if (index != 1) return;
  Hide();
  if (Form* partner = forms::get(QString::fromLatin1(row_.partner))) partner->Show();
  optFields(0).setValue(true);
}

// The same login as File > Student Login.
void ArchitectScaleWindow::cmdStudentLogin_Click() { menu::StudentLogin(*this, &lblStudnetLogin); }

// ---- Test ------------------------------------------------------------------------------------

bool ArchitectScaleWindow::testRunningHere() const { return cmdTest.Caption() == QLatin1String("End &Test"); }

bool ArchitectScaleWindow::runActive() const {
  return testRunningHere() || Timer1.Enabled() || Timer2.Enabled();
}

void ArchitectScaleWindow::gatePassed() {
  if (testRunningHere()) cmdEnd_Click();
  else StartTest();
}

void ArchitectScaleWindow::runStarted() {
  // The Test button ends the test; there is no "&End" on a scale.
  cmdEnd.setVisible(false);
  cmdTest.setCaption(QStringLiteral("End &Test"));
  cmdTest.setEnabled(true);
  cmdStudentLogin.setEnabled(false);
  lblInchGraduations.setVisible(false);
  lblFootGraduations.setVisible(false);
  // A retry belongs to its target: none of an earlier test follows.
  Timer2.setEnabled(false);
}

void ArchitectScaleWindow::runEnded() {
  for (QWidget* c : std::initializer_list<QWidget*>{&lblMeasurement, &cmdCheckMeasurement, &cmdNextMeasurement})
    c->setVisible(true);
  cmdNextMeasurement.setEnabled(!nextDisabledForAccount());
  blackenLines();
  setInchIndex(0);
  setFootIndex(0);
  placeInch(0);
  placeFoot(0);
  cmdTest.setCaption(QStringLiteral("Start &Test"));
  lblInchGraduations.setVisible(true);
  lblFootGraduations.setVisible(true);
  lblInchGraduations.setCaption(QStringLiteral("0"));
  lblFootGraduations.setCaption(QStringLiteral("0"));
  lblMeasurement.setCaption(kAtZero);
  cmdStudentLogin.setEnabled(true);
}

void ArchitectScaleWindow::cmdNextMeasurement_Click() {
  if (testRunningHere()) cmdNextFact_Click();
}

void ArchitectScaleWindow::drawTarget() { Architect::NewTargetMeasurement(row_); }

bool ArchitectScaleWindow::answerIsCorrect() const {
  const auto slot = static_cast<std::size_t>(row_.slot);
  return Architect::CurrentInchIndex.at(slot) == Architect::TargetInchIndex.at(slot) &&
         Architect::CurrentFootIndex.at(slot) == Architect::TargetFootIndex.at(slot);
}

// After a second wrong answer: the target's lines red, both markers on them,
// and the indexes with them, so the buttons go on from the answer.
void ArchitectScaleWindow::showCorrectAnswer() {
  const auto slot = static_cast<std::size_t>(row_.slot);
  const int inch = Architect::TargetInchIndex.at(slot);
  const int foot = Architect::TargetFootIndex.at(slot);
  blackenLines();
  if (inch != 0) picScale.line(kInch, inch).setColor(kMarked);
  if (foot != 0) picScale.line(row_.footArray, foot).setColor(kMarked);
  placeInch(inch);
  placeFoot(foot);
  setInchIndex(inch);
  setFootIndex(foot);
}

// The scale's feedback keeps the question's colour.
void ArchitectScaleWindow::showFeedback(const QString& text, std::uint32_t) { lblMeasurement.setCaption(text); }

void ArchitectScaleWindow::blackenLines() {
  picScale.setLinesColor(row_.footArray, kUnmarked);
  picScale.setLinesColor(kInch, kUnmarked);
}

// ---- Leaving ------------------------------------------------------------------------------------

void ArchitectScaleWindow::EndTestForLeaving() {
  if (runActive()) cmdEnd_Click();
}

void ArchitectScaleWindow::EndRunForViewItem() {
  EndTestForLeaving();
  setInchIndex(0);
  setFootIndex(0);
  PlaceInchMarker(0);
  PlaceFootMarker(0);
}
