#include "rulers/inch/fine_rule_window.h"

#include "core/globals.h"
#include "data/convert.h"
#include "rulers/inch/english_ruler_level.h"
#include "rulers/inch/marker_buttons.h"
#include "rulers/inch/tavorin_module.h"
#include "ui/forms.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::uint32_t kDarkGrey = 0x404040;
constexpr std::uint32_t kMarkerBlue = 0xC00000;
constexpr double kWidth = 9330;
constexpr double kFrameWidth = 9210;

// The option grid: eight to a row.
constexpr std::array<double, 8> kOptionLefts{360, 1410, 2490, 3570, 4680, 5790, 6930, 8040};

// What both rules draw the same way: the body, the zero line, the two marker
// lines and the span line over the zero.
canvas::RulerLayout fineRuleBase(const QString& zeroLine, double zeroX, double top, double bodyWidth,
                                 double bodyHeight, double zeroY2) {
  canvas::RulerLayout layout;
  layout.graduationName = QStringLiteral("Measurement");
  layout.rects.push_back({.name = QStringLiteral("Shape1"), .left = zeroX, .top = top, .width = bodyWidth,
                          .height = bodyHeight, .fill = 0xC0E0FF, .border = kDarkGrey});
  layout.lines.push_back({zeroLine, 0, zeroX, top, zeroX, zeroY2, kDarkGrey, canvas::layer::kGraduations, true});
  for (int i = 0; i < 2; ++i)
    layout.lines.push_back({QStringLiteral("MesureLine"), i, zeroX, 960, zeroX, 1170, kMarkerBlue,
                            canvas::layer::kMarkers, true});
  layout.lines.push_back({QStringLiteral("CadLine"), 0, zeroX, 1050, zeroX, 1050, kMarkerBlue,
                          canvas::layer::kMarkers, true});
  return layout;
}

canvas::TextSpec lengthLabel(int index, const QString& caption, double left, double top, double width,
                             double pointSize) {
  return {.name = QStringLiteral("lblLength"), .index = index, .text = caption, .left = left, .top = top,
          .width = width, .height = 240, .font = ui::font(QStringLiteral("Arial"), pointSize),
          .alignment = Qt::AlignHCenter | Qt::AlignTop};
}

const std::array<FineRuleDesign, 2> kRules{{
    {.formName = "frmArchitecturalRuler",
     .caption = " Tavorin - 32nd Inch Ruler",
     .rulerName = "32nd Scale Ruler",
     .tally = TallyWindow::ThirtySecond,
     .targetWindow = TargetWindow::ThirtySecond,
     .generator = RandomThirtySecondFraction,
     .graduations = 112,
     .firstInch = 32,
     .laterInches = 16,
     .zeroLine = "StartLine",
     .stops = {16, 32, 48, 64, 80, 96, 112},
     .options = 32,
     .reducedOptionCaptions = true,
     .movesClearOptions = false,
     .endReturnsToZero = false,
     .layout = ThirtySecondRuleLayout,
     .stripLeft = 0,
     .questionBackColor = 0xC0C0C0},
    {.formName = "frmEngineeringRuler",
     .caption = " Tavorin - 64th Inch Ruler",
     .rulerName = "64th Scale Ruler",
     .tally = TallyWindow::SixtyFourth,
     .targetWindow = TargetWindow::SixtyFourth,
     .generator = RandomSixtyFourthFraction,
     .graduations = 128,
     .firstInch = 64,
     .laterInches = 64,
     .zeroLine = "FirstLine",
     .stops = {64, 128},
     .options = 64,
     .reducedOptionCaptions = false,
     .movesClearOptions = true,
     .endReturnsToZero = true,
     .layout = SixtyFourthRuleLayout,
     .stripLeft = -30,
     .questionBackColor = std::nullopt},
}};

}  // namespace

const FineRuleDesign& FineRule(int index) {
  if (index < 0 || index > 1) throw std::out_of_range("no fine rule " + std::to_string(index));
  return kRules.at(static_cast<std::size_t>(index));
}

canvas::RulerLayout ThirtySecondRuleLayout() {
  canvas::RulerLayout layout = fineRuleBase(QStringLiteral("StartLine"), 60, 1260, 9210, 1065, 1815);
  // The first inch in 32nds, 60 twips apart; inches 2 to 6 in 16ths, 90 apart.
  layout.runs.push_back(canvas::GraduationRun{
      1, 32, 0, 60, 60, 1260, {{32, 1815}, {16, 1740}, {8, 1650}, {4, 1560}, {2, 1470}, {1, 1415}}, true});
  layout.runs.push_back(
      canvas::GraduationRun{33, 112, 32, 1980, 90, 1260, {{16, 1815}, {8, 1740}, {4, 1650}, {2, 1560}, {1, 1470}}, true});
  static constexpr std::array<int, 6> kIndexes{7, 15, 23, 0, 1, 2};
  for (int k = 0; k < 6; ++k)
    layout.texts.push_back(lengthLabel(kIndexes.at(static_cast<std::size_t>(k)), QString::number(k + 1),
                                       1935 + 1440 * k, 1830, 105, 9.75));
  layout.texts.push_back(
      {.name = QStringLiteral("Label2"), .text = QStringLiteral("32nd Inch Scale"), .left = 150, .top = 2040,
       .color = kDarkGrey, .font = {}});
  return layout;
}

canvas::RulerLayout SixtyFourthRuleLayout() {
  canvas::RulerLayout layout = fineRuleBase(QStringLiteral("FirstLine"), 750, 1290, 7755, 1035, 1890);
  layout.runs.push_back(canvas::GraduationRun{
      1, 128, 0, 750, 60, 1290, {{64, 1890}, {32, 1800}, {16, 1800}, {8, 1800}, {4, 1650}, {2, 1560}, {1, 1470}},
      true});
  // Every eighth of an inch counted in 64ths, in both inches, and the inch numbers.
  for (int inch = 0; inch < 2; ++inch) {
    for (int k = 0; k < 7; ++k) {
      const double x = 750 + 60 * (64 * inch + 8 * (k + 1));
      layout.texts.push_back(lengthLabel(8 * inch + k, QString::number(8 * (k + 1)), x - 120, 1860, 240, 8.25));
    }
    layout.texts.push_back(lengthLabel(8 * inch + 7, QString::number(inch + 1), 4545 + 3840 * inch, 1980, 105, 9.75));
  }
  return layout;
}

float FineRuleValue(const FineRuleDesign& rule, int i) {
  if (i <= rule.firstInch) return static_cast<float>(i) / static_cast<float>(rule.firstInch);
  return 1.0f + static_cast<float>(i - rule.firstInch) / static_cast<float>(rule.laterInches);
}

FineRuleWindow::FineRuleWindow(const FineRuleDesign& design)
    : PracticeWindow(design.tally, design.targetWindow, QString::fromLatin1(design.rulerName)), design_(design) {
  setCaption(QString::fromLatin1(design_.caption));
  setFont(ui::font(QStringLiteral("Arial"), 8.25));
  setMarkerNames({QStringLiteral("Measurement"), QStringLiteral("MesureLine"), QStringLiteral("CadLine")});
  addHeaderStrip(design_.stripLeft);
  design_.layout().build(picRuler);
  useStripHeaderLook();
  const double height = layoutControls();
  ui::placeTwips(picRuler, QRectF(0, 0, kWidth, height));
  setInnerSizeTwips(kWidth, height);
  setBorderStyle(BorderStyle::FixedSingle);
}

FineRuleWindow::~FineRuleWindow() { returnAdopted(); }

double FineRuleWindow::layoutControls() {
  // Options in rows of eight; the run's controls come in their place.
  const int rows = (design_.options + 7) / 8;
  const double rowStep = rows > 4 ? 330 : 390;
  const double frame2Height = 240 + rows * rowStep + 180;
  Frame2.Place(QStringLiteral("Frame2"), 60, 2460, kFrameWidth, frame2Height);
  for (int k = 0; k < design_.options; ++k) {
    const QString caption = design_.reducedOptionCaptions
                                ? FractionReadout(k + 1, design_.firstInch)
                                : QStringLiteral("%1/%2").arg(k + 1).arg(design_.firstInch);
    OptionButton& o = optFields.add(k, &Frame2, caption);
    o.Place(QStringLiteral("optFields"), kOptionLefts.at(static_cast<std::size_t>(k % 8)), 240 + (k / 8) * rowStep,
            1020, 315);
  }
  optFields.on(&OptionButton::Click, [this](int i) { optFields_Click(i); });
  placeRunControls(Frame2, QRectF(1020, 840, 3900, 900), ui::font(QStringLiteral("Arial"), 18, true),
                   QRectF(5040, 840, 2055, 495), QRectF(7155, 840, 960, 495), QRectF(8175, 840, 960, 495));
  if (design_.questionBackColor) lblMeasurement.setBackColor(*design_.questionBackColor);

  const double frame3Top = 2460 + frame2Height + 60;
  Frame3.Place(QStringLiteral("Frame3"), 60, frame3Top, kFrameWidth, 795);
  adopt(cmdAnswer, Frame3);
  cmdAnswer.Move(120, 195, 975, 420);
  Label1.Place(QStringLiteral("Label1"), 1230, 195, 4200, 420);
  Label1.setBackColor(0);
  lblTry.Place(QStringLiteral("lblTry"), 1290, 255, 4080, 300);
  lblTry.setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
  lblTry.setForeColor(0xE0E0E0);
  lblTry.setBackColor(0);
  PlaceMarkerButtons(*this);
  return frame3Top + 795 + 60;
}

// ---- Load, activation, closing ---------------------------------------------------

void FineRuleWindow::Form_Load() {
  PracticeWindow::Form_Load();
  lblTry.setCaption(kRulerNavigation);
  measurement_ = std::make_unique<clsMeasurement>();
  markerToZero(picRuler.line(QString::fromLatin1(design_.zeroLine)).x1());
  SelectedIndex = 0;
}

void FineRuleWindow::activated() { TestRunning = false; }

void FineRuleWindow::cmdExit_Click() { Unload(); }

void FineRuleWindow::Form_QueryUnload(bool&, int) { closeToHome(); }

// ---- Marker moves ------------------------------------------------------------------

void FineRuleWindow::select(int g) {
  const MarkerSpot before = markerSpot();
  markGraduation(g);
  SelectedIndex = g;
  markerMovedByStudent(before);
  UpdateReadout();
}

void FineRuleWindow::returnToZero() {
  markerToZero(picRuler.line(QString::fromLatin1(design_.zeroLine)).x1());
  // The zero line is no graduation: a check there matches no target.
  SelectedIndex = 0;
  MarkerUnplaced = true;
  lblTry.setCaption(kRulerNavigation);
}

void FineRuleWindow::unmarkCurrent(int c) {
  if (c >= 1) picRuler.line(markerNames().graduation, c).setColor(kUnmarked);
}

void FineRuleWindow::beforeButtonMove() {
  if (design_.movesClearOptions) optFields.forEach([](int, OptionButton& o) { o.setValue(false); });
}

void FineRuleWindow::cmdNext_Click() {
  beforeButtonMove();
  if (MarkerUnplaced) {
    MarkerUnplaced = false;
    select(1);
    return;
  }
  const int c = markedGraduation();
  if (c < 0) return;
  unmarkCurrent(c);
  select(std::min(c + 1, design_.graduations));
}

void FineRuleWindow::cmdPrevious_Click() {
  beforeButtonMove();
  const int c = markedGraduation();
  if (c < 0) return;
  unmarkCurrent(c);
  select(std::max(c - 1, 1));
}

void FineRuleWindow::cmdNextInch_Click() {
  beforeButtonMove();
  MarkerUnplaced = false;
  int c = markedGraduation();
  if (c >= 0) unmarkCurrent(c);
  else c = 1;
  const auto next = std::find_if(design_.stops.begin(), design_.stops.end(), [c](int s) { return s > c; });
  select(next == design_.stops.end() ? design_.stops.back() : *next);
}

void FineRuleWindow::cmdPreviousInch_Click() {
  beforeButtonMove();
  MarkerUnplaced = false;
  int c = markedGraduation();
  if (c >= 0) unmarkCurrent(c);
  else c = 1;
  const auto below = std::find_if(design_.stops.rbegin(), design_.stops.rend(), [c](int s) { return s < c; });
  if (below == design_.stops.rend()) returnToZero();
  else select(*below);
}

void FineRuleWindow::optFields_Click(int index) {
  MarkerUnplaced = false;
  picRuler.setLinesColor(markerNames().graduation, kUnmarked);
  select(index + 1);
}

void FineRuleWindow::UpdateReadout() {
  if (TestRunning) {
    lblTry.setCaption(kRulerNavigation);
    return;
  }
  lblTry.setCaption(QStringLiteral("Decimal Equivalent: ") + data::StrSingle(FineRuleValue(design_, SelectedIndex)));
}

// ---- Practice run ----------------------------------------------------------------------

void FineRuleWindow::drawTarget() { design_.generator(); }

// The zero line is no graduation: a marker moved back onto it answers nothing.
bool FineRuleWindow::markerPlaced() const { return SelectedIndex >= 1; }

void FineRuleWindow::setOptionsVisible(bool on) {
  optFields.forEach([on](int, OptionButton& o) { o.setVisible(on); });
}

void FineRuleWindow::runStarted() {
  setOptionsVisible(false);
  lblTry.setCaption(kRulerNavigation);
}

void FineRuleWindow::runEnded() {
  setOptionsVisible(true);
  if (!design_.endReturnsToZero) return;
  optFields.forEach([](int, OptionButton& o) { o.setValue(false); });
  picRuler.setLinesColor(markerNames().graduation, kUnmarked);
  lblMeasurement.setCaption(QString());
  returnToZero();
}
