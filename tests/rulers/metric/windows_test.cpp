// The metric ruler windows as far as they are built: their captions, the way
// back to the home window when one closes (level 3 also ends the shared
// practice run), and the switch between the two ruler families through the
// level choosers.
#include "core/frm_english_ruler.h"
#include "core/frm_metric_ruler.h"
#include "core/globals.h"
#include "core/register_forms.h"
#include "rulers/metric/metric_ruler_window.h"
#include "rulers/metric/register_forms.h"
#include "scripted_desktop.h"
#include "ui/forms.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class HomeStandIn : public Form {
 public:
  static constexpr const char* kFormName = "frmEnglishRulerLevel4";
};

class MetricWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    forms::setLastFormHandler([] {});
    ResetGlobals();
    RegisterCoreForms();
    RegisterMetricForms();
    forms::registerForm<HomeStandIn>();
  }
  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();
  }
  static bool visible(const QString& name) {
    Form* f = forms::find(name);
    return f && f->isVisible();
  }
  ScriptedDesktop desk;
};

}  // namespace

TEST_F(MetricWindowsTest, EachLevelHasItsCaptionAndClosingItShowsTheHomeWindow) {
  const struct {
    int level;
    const char* caption;
    const char* rulerName;
  } levels[] = {{1, " Tavorin - Metric Ruler - Level 1", "Metric Ruler - Level1"},
                {2, " Tavorin - Metric Ruler - Level 2", "Metric Ruler - Level2"},
                {3, " Tavorin - Metric Ruler - Level 3", "Metric Ruler - Level3"}};
  for (const auto& l : levels) {
    for (bool closeBox : {false, true}) {
      SCOPED_TRACE(l.level);
      const QString name = QString::fromLatin1(kMetricLevelWindows[l.level - 1]);
      auto* w = static_cast<MetricRulerWindow*>(forms::get(name));
      ASSERT_NE(w, nullptr);
      w->Show();
      EXPECT_EQ(w->Caption(), l.caption);
      EXPECT_EQ(CurrentRulerName, l.rulerName);
      forms::get<HomeStandIn>().Hide();
      TargetMeasurementIndex = 7;
      TargetMeasurementText = QStringLiteral("7 cm");
      TestRunning = true;  // level 3's run lives in the shared flag; the others' in their own
      if (closeBox) w->close();
      else QTest::mouseClick(&w->cmdExit, Qt::LeftButton);
      EXPECT_FALSE(forms::isLoaded(name));
      EXPECT_TRUE(visible(HomeStandIn::kFormName));
      EXPECT_EQ(TargetMeasurementIndex, -1);
      EXPECT_TRUE(TargetMeasurementText.isEmpty());
      EXPECT_EQ(TestRunning, l.level != 3);
    }
  }
}

TEST_F(MetricWindowsTest, TheChoosersSwitchBetweenTheFamiliesAndBack) {
  forms::get<HomeStandIn>().Show();
  auto& metricChooser = forms::get<frmMetricRuler>();
  metricChooser.Show();
  QTest::mouseClick(&metricChooser.cmdView, Qt::LeftButton);
  EXPECT_TRUE(visible("frmMetricRulerLevel3"));
  EXPECT_FALSE(visible(HomeStandIn::kFormName));

  auto& level3 = forms::get<frmMetricRulerLevel3>();
  QTest::mouseClick(&level3.cmdEnglishRuler, Qt::LeftButton);
  ASSERT_TRUE(visible(frmEnglishRuler::kFormName));
  EXPECT_TRUE(level3.isVisible()) << "until the chooser's View hides it";
  QTest::mouseClick(&forms::get<frmEnglishRuler>().cmdView, Qt::LeftButton);
  EXPECT_TRUE(visible(HomeStandIn::kFormName));
  EXPECT_FALSE(level3.isVisible());
  EXPECT_TRUE(forms::isLoaded<frmMetricRulerLevel3>()) << "hidden, not unloaded";
  EXPECT_TRUE(desk.calls().empty());
}
