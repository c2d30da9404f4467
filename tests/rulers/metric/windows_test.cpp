// The metric ruler windows as a frame: their look when new, the readouts and
// units, activation, closing back to the home window, the switch between the
// two ruler families and the units page.
#include "metric_fixture.h"

#include "core/frm_english_ruler.h"
#include "core/frm_metric_ruler.h"

namespace {

class MetricWindows : public MetricFixture {};

}  // namespace

TEST_F(MetricWindows, ANewWindowStandsAtZeroWithItsLevelsControls) {
  const struct {
    int level;
    const char* caption;
    const char* rulerName;
    int lines;
    bool centimetreButtons;
    QStringList jumps;
    QString lastNumber;
  } levels[] = {
      {1, " Tavorin - Metric Ruler - Level 1", "Metric Ruler - Level1", 15, false, {"1 cm", "2 cm"}, "15"},
      {2, " Tavorin - Metric Ruler - Level 2", "Metric Ruler - Level2", 30, true, {"0.5 cm", "1 cm", "1.5 cm", "2 cm"}, "15"},
      {3, " Tavorin - Metric Ruler - Level 3", "Metric Ruler - Level3", 1000, true, {}, "100"},
  };
  for (const auto& l : levels) {
    SCOPED_TRACE(l.level);
    MetricRulerWindow& w = window(l.level);
    EXPECT_EQ(w.Caption(), l.caption);
    EXPECT_EQ(CurrentRulerName, l.rulerName);
    EXPECT_DOUBLE_EQ(w.InnerWidthTwips(), 9270);
    EXPECT_DOUBLE_EQ(w.InnerHeightTwips(), 6075);
    EXPECT_EQ(w.picRuler.count(QStringLiteral("MetricLine")), l.lines);
    EXPECT_EQ(w.picRuler.text(QStringLiteral("lblMetricNum"), l.level == 3 ? 29 : 14).text(), l.lastNumber);
    EXPECT_EQ(w.cmdPrevcm != nullptr, l.centimetreButtons);
    EXPECT_EQ(w.cmdNextcm != nullptr, l.centimetreButtons);
    for (int k = 0; k < l.jumps.size(); ++k) EXPECT_EQ(w.optMeasurement(k).Caption(), l.jumps[k]);
    EXPECT_EQ(pointer(w), -1);
    EXPECT_EQ(redLines(w), 0);
    EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
    EXPECT_EQ(w.lblConversion.Caption(), QStringLiteral("Metric to U.S. Standard Conversion ="));
    EXPECT_EQ(w.picRuler.line(QStringLiteral("MeasureLine"), 1).x1(), 120);
    EXPECT_EQ(w.picRuler.line(QStringLiteral("CadLine")).x2(), 120);
    // Level 1 reads out in centimetres only; the others may choose a unit
    // while a reading is shown.
    w.optFactor.forEach([&](int u, OptionButton& o) {
      EXPECT_EQ(o.isEnabled(), l.level == 1 && u == 1) << u;
      EXPECT_EQ(o.Value(), u == (l.level == 3 ? 3 : 1)) << u;
    });
    for (QWidget* run : std::initializer_list<QWidget*>{&w.lblMeasurement, &w.cmdNextFact, &w.cmdCheckMeasurement, &w.cmdEnd})
      EXPECT_FALSE(run->isVisible());
    w.Hide();
  }
  // Graduation positions and lengths, level by level.
  const struct {
    int level, line;
    double x, y2;
  } lines[] = {{1, 0, 720, 1620},  {1, 14, 9120, 1620}, {2, 0, 420, 1500},   {2, 1, 720, 1620},
               {2, 29, 9120, 1620}, {3, 0, 180, 1410},  {3, 4, 420, 1500},   {3, 9, 720, 1620},
               {3, 149, 9120, 1620}, {3, 850, 180, 1410}, {3, 999, 9120, 1620}};
  for (const auto& g : lines) {
    const auto& item = window(g.level).picRuler.line(QStringLiteral("MetricLine"), g.line);
    EXPECT_EQ(item.x1(), g.x) << g.level << "/" << g.line;
    EXPECT_EQ(item.y2(), g.y2) << g.level << "/" << g.line;
  }
}

// The worked readouts, driven through the options as a student would.
TEST_F(MetricWindows, ReadoutsShowTheLengthInTheChosenUnitAndInInches) {
  const struct {
    int level, line, unit;
    QString decimal, inches;
  } cases[] = {
      {1, 2, 1, "3 cm", "1.1811"},
      {1, 14, 1, "15 cm", "5.9055"},
      {2, 4, 0, "25 mm", "0.98425"},
      {2, 4, 1, "2.5 cm", "0.98425"},
      {2, 29, 3, "0.15 m", "5.9055"},
      {3, 0, 3, "0.001 m", "0.03937"},
      {3, 146, 1, "14.7 cm", "5.78739"},
      {3, 146, 2, "1.47 dm", "5.78739"},
      {3, 854, 1, "85.5 cm", "33.66135"},
      {3, 999, 3, "1 m", "39.37"},
      {3, 999, 0, "1000 mm", "39.37"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decimal.toStdString());
    MetricRulerWindow& w = window(c.level);
    moveTo(w, c.line);
    click(w.optFactor(c.unit));
    EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Decimal Equivalent: ") + c.decimal);
    EXPECT_EQ(w.lblConversion.Caption(), QStringLiteral("Metric to U.S. Standard Conversion = ") + c.inches);
    // The unit the reading is shown in.
    EXPECT_EQ(ReadoutUnitText, c.decimal.section(QLatin1Char(' '), -1));
  }
}

TEST_F(MetricWindows, AtTheZeroMarkNoReadingIsShownAndTheUnitWaits) {
  // Level 2: the unit options work only while a reading is shown.
  MetricRulerWindow& w2 = window(2);
  moveTo(w2, 4);
  click(w2.optFactor(0));
  EXPECT_EQ(w2.lblTry.Caption(), QStringLiteral("Decimal Equivalent: 25 mm"));
  moveTo(w2, -1);
  w2.optFactor.forEach([](int u, OptionButton& o) { EXPECT_FALSE(o.isEnabled()) << u; });
  ASSERT_TRUE(w2.state().ReadoutValue.has_value());
  EXPECT_EQ(*w2.state().ReadoutValue, 5.0f) << "the last reading (5 mm) stays";

  // Level 1's one enabled unit, clicked at the zero mark, reads nothing out.
  MetricRulerWindow& w1 = window(1);
  moveTo(w1, 2);
  moveTo(w1, -1);
  click(w1.optFactor(1));
  EXPECT_EQ(w1.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
  EXPECT_EQ(w1.lblConversion.Caption(), QStringLiteral("Metric to U.S. Standard Conversion ="));
}

// The three windows share the readout unit's globals, but each window reads
// out in the unit its own options show.
TEST_F(MetricWindows, EachWindowReadsOutInTheUnitItShows) {
  MetricRulerWindow& w1 = window(1);
  MetricRulerWindow& w3 = window(3);  // its load sets metres
  EXPECT_EQ(ReadoutUnit, 3);
  w3.Hide();
  w1.Show();
  moveTo(w1, 2);
  EXPECT_EQ(w1.lblTry.Caption(), QStringLiteral("Decimal Equivalent: 3 cm"));
  EXPECT_TRUE(w1.optFactor(1).Value());
  EXPECT_EQ(ReadoutUnit, 1);
  // And level 3 keeps its metres when it is next used.
  w3.Show();
  moveTo(w3, 9);
  EXPECT_EQ(w3.lblTry.Caption(), QStringLiteral("Decimal Equivalent: 0.01 m"));
}

TEST_F(MetricWindows, ActivationShowsTheLoginAndRestartsTheTallies) {
  MetricRulerWindow& w = window(3);
  tally(TallyWindow::MetricLevel3) = {5, 7};
  TargetMeasurementText = QStringLiteral("14.7 cm ");
  WrongAnswerStage = 1;
  TestRunning = true;
  CurrentLogin = QStringLiteral("o'brien");
  forms::get<HomeStandIn>().Show();
  w.Show();
  EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("O'brien"));
  EXPECT_EQ(CurrentRulerName, QStringLiteral("Metric Ruler - Level3"));
  EXPECT_TRUE(TargetMeasurementText.isEmpty());
  EXPECT_EQ(WrongAnswerStage, 0);
  EXPECT_FALSE(TestRunning);
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
  EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("0"));
  EXPECT_EQ(tally(TallyWindow::MetricLevel3).TallyCorrect, 0);
}

TEST_F(MetricWindows, ClosingShowsTheHomeWindowAndTheNextLoadStartsAtZero) {
  for (int level : {1, 2, 3}) {
    for (bool closeBox : {false, true}) {
      SCOPED_TRACE(testing::Message() << level << (closeBox ? " close box" : " Exit"));
      MetricRulerWindow* w = &window(level);
      const QString name = QString::fromLatin1(w->level().formName);
      moveTo(*w, level == 3 ? 999 : 3);
      forms::get<HomeStandIn>().Hide();
      TargetMeasurementIndex = 7;
      TargetMeasurementText = QStringLiteral("7 cm ");
      TestRunning = true;
      if (closeBox) w->close();
      else click(w->cmdExit);
      EXPECT_FALSE(forms::isLoaded(name));
      EXPECT_TRUE(visible(HomeStandIn::kFormName));
      EXPECT_EQ(TargetMeasurementIndex, -1);
      EXPECT_TRUE(TargetMeasurementText.isEmpty());
      EXPECT_FALSE(TestRunning) << "no run goes on after a window closed";
      // Opened again: at zero, the first stretch shown; the stored position survives.
      w = &window(level);
      EXPECT_EQ(pointer(*w), -1);
      EXPECT_EQ(w->shownStretch(), 0);
      EXPECT_EQ(w->state().PointerIndex, level == 3 ? 999 : 3);
      click(w->cmdNextmm);
      EXPECT_EQ(pointer(*w), 0);
      TestRunning = false;
    }
  }
}

TEST_F(MetricWindows, TheChoosersSwitchBetweenTheFamiliesAndBack) {
  forms::get<HomeStandIn>().Show();
  auto& metricChooser = forms::get<frmMetricRuler>();
  metricChooser.Show();
  click(metricChooser.cmdView);
  EXPECT_TRUE(visible("frmMetricRulerLevel3"));
  EXPECT_FALSE(visible(HomeStandIn::kFormName));

  auto& level3 = forms::get<frmMetricRulerLevel3>();
  click(level3.cmdEnglishRuler);
  ASSERT_TRUE(visible(frmEnglishRuler::kFormName));
  EXPECT_TRUE(level3.isVisible()) << "until the chooser's View hides it";
  click(forms::get<frmEnglishRuler>().cmdView);
  EXPECT_TRUE(visible(HomeStandIn::kFormName));
  EXPECT_FALSE(level3.isVisible());
  EXPECT_TRUE(forms::isLoaded<frmMetricRulerLevel3>()) << "hidden, not unloaded";
  EXPECT_TRUE(desk.calls().empty());
}

// "&Prefixes" opens the units page modally; back from it the window is active again.
TEST_F(MetricWindows, PrefixesOpensTheUnitsPageModally) {
  MetricRulerWindow& w = window(2);
  moveTo(w, 5);
  CurrentRulerName.clear();
  desk.expectModal(QStringLiteral("frmMetricUnits"), [](Form& f) {
    auto& page = static_cast<frmMetricUnits&>(f);
    EXPECT_EQ(page.lblFields(3).Caption(), QStringLiteral("tera"));
    click(page.cmdExit);
  });
  click(w.cmdHelp);
  desk.verifyDone();
  EXPECT_FALSE(forms::isLoaded<frmMetricUnits>());
  EXPECT_EQ(CurrentRulerName, QStringLiteral("Metric Ruler - Level2")) << "activated again";
  EXPECT_EQ(pointer(w), 5);
}

TEST_F(MetricWindows, ScreenshotsForReview) {
  const QString dir = screenshotDir();
  const struct {
    int level, line, unit;
    const char* file;
  } shots[] = {{1, 6, 1, "metric_level1.png"},
               {2, 8, 0, "metric_level2.png"},
               {3, 146, 1, "metric_level3.png"},
               {3, 930, 1, "metric_level3_85_100.png"}};
  for (const auto& s : shots) {
    MetricRulerWindow& w = window(s.level);
    moveTo(w, s.line);
    click(w.optFactor(s.unit));
    ASSERT_TRUE(canvas::saveScreenshot(w, dir + QStringLiteral("/") + QString::fromLatin1(s.file)));
    const QImage image = canvas::renderToImage(w);
    EXPECT_EQ(image.width(), 9270 / 15);
    EXPECT_EQ(image.height(), 6075 / 15 + w.clientTop());  // the client area below the menu bar
    w.Hide();
  }
}
