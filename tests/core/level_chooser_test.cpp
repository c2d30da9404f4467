// The level choosers: "&View" shows the chosen level and hides the family
// that is left; the chooser hides and keeps its choice; "E&xit" unloads it
// and changes nothing else.
#include "core/frm_english_ruler.h"
#include "core/frm_metric_ruler.h"
#include "corewin_fixture.h"

#include <QApplication>
#include <QTest>

using namespace corewin;

namespace {

class LevelChooserTest : public CoreWindowTest {
 protected:
  // Every window of both families loaded and shown, as after a session of use.
  void showAllRulers() {
    for (const QString& name : kEnglishWindows + kMetricWindows) forms::get(name)->Show();
  }
};

struct ViewCase {
  const char* chooser;
  int option;  // -1: the design selection
  const char* shown;
  QStringList hidden;
};

}  // namespace

TEST_F(LevelChooserTest, ViewShowsTheChosenLevelAndHidesTheOtherFamily) {
  const ViewCase cases[] = {
      {"frmMetricRuler", -1, kMetric3, kEnglishWindows},
      {"frmMetricRuler", 0, kMetric1, kEnglishWindows},
      {"frmMetricRuler", 1, kMetric2, kEnglishWindows},
      {"frmEnglishRuler", -1, kEnglish4, kMetricWindows},
      {"frmEnglishRuler", 1, kEnglish2, kMetricWindows},
      {"frmEnglishRuler", 2, kEnglish3, kMetricWindows},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 option %2").arg(c.chooser).arg(c.option).toStdString());
    forms::resetForTests();
    forms::setLastFormHandler([] {});
    showAllRulers();
    // The chosen level starts hidden, so showing it is the chooser's doing.
    forms::find(c.shown)->Hide();
    auto* chooser = static_cast<LevelChooser*>(forms::get(c.chooser));
    chooser->Show();
    if (c.option < 0) saveScreenshot(*chooser, QString::fromLatin1(c.chooser));
    if (c.option >= 0) QTest::mouseClick(&chooser->optFields[c.option], Qt::LeftButton);
    QTest::mouseClick(&chooser->cmdView, Qt::LeftButton);

    EXPECT_TRUE(visible(c.shown));
    for (const QString& name : c.hidden) EXPECT_FALSE(visible(name)) << name.toStdString();
    // The own family's other windows are left as they were.
    const QStringList own = c.hidden == kEnglishWindows ? kMetricWindows : kEnglishWindows;
    for (const QString& name : own) EXPECT_TRUE(visible(name)) << name.toStdString();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(forms::isLoaded(c.chooser)) << "hidden, not unloaded";
  }
}

TEST_F(LevelChooserTest, TheWindowsOfTheFamilyLeftAreLoadedHiddenWhenTheyWereNotYet) {
  struct Case {
    const char* chooser;
    const char* opener;  // the one window of the family being left that is on screen
    QStringList left;
  };
  const Case cases[] = {{"frmMetricRuler", kEnglish4, kEnglishWindows}, {"frmEnglishRuler", kMetric2, kMetricWindows}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chooser);
    forms::resetForTests();
    forms::setLastFormHandler([] {});
    forms::get(c.opener)->Show();
    auto* chooser = static_cast<LevelChooser*>(forms::get(c.chooser));
    chooser->Show();
    QTest::mouseClick(&chooser->cmdView, Qt::LeftButton);
    for (const QString& name : c.left) {
      EXPECT_TRUE(forms::isLoaded(name)) << name.toStdString();
      EXPECT_FALSE(visible(name)) << name.toStdString();
    }
  }
}

TEST_F(LevelChooserTest, TheChooserKeepsItsChoiceUntilExitUnloadsIt) {
  auto& chooser = forms::get<frmEnglishRuler>();
  chooser.Show();
  EXPECT_TRUE(chooser.optFields[3].Value()) << "the design selection";
  QTest::mouseClick(&chooser.optFields[1], Qt::LeftButton);
  QTest::mouseClick(&chooser.cmdView, Qt::LeftButton);
  chooser.Show();
  EXPECT_TRUE(chooser.optFields[1].Value()) << "hidden by View, the choice survives";

  // Exit unloads the chooser and leaves every ruler window as it was.
  showAllRulers();
  QTest::mouseClick(&chooser.cmdExit, Qt::LeftButton);
  EXPECT_FALSE(forms::isLoaded<frmEnglishRuler>());
  for (const QString& name : kEnglishWindows + kMetricWindows) EXPECT_TRUE(visible(name)) << name.toStdString();

  // The next showing starts from the design selection again; File > Exit unloads too.
  auto& again = forms::get<frmEnglishRuler>();
  EXPECT_TRUE(again.optFields[3].Value());
  EXPECT_FALSE(again.optFields[1].Value());
  again.Show();
  again.mnuFileExit.Click();
  EXPECT_FALSE(forms::isLoaded<frmEnglishRuler>());
  EXPECT_TRUE(desk.calls().empty());
}

TEST_F(LevelChooserTest, AChoiceWithoutItsWindowLeavesEveryWindowAsItWas) {
  // A level whose window the program does not have must not hide what the user sees.
  forms::get(kEnglish4)->Show();
  LevelChooser chooser({QStringLiteral(" Chooser"), {QStringLiteral("Missing level")},
                        {QStringLiteral("frmNoSuchWindow")}, kEnglishWindows, 0});
  chooser.Show();
  QTest::mouseClick(&chooser.cmdView, Qt::LeftButton);
  EXPECT_TRUE(visible(kEnglish4));
  EXPECT_TRUE(chooser.isVisible());
  chooser.Hide();
}

// At the keyboard: Tab comes into the levels at the chosen one, an arrow
// chooses the level it lands on, and Enter views that level.
TEST_F(LevelChooserTest, TheKeyboardViewsTheLevelItStandsOn) {
  const struct {
    const char* chooser;
    int clicked;  // chosen with the mouse first; -1: the design selection
    int entered;
    Qt::Key arrow;
    const char* shown;
  } cases[] = {
      {.chooser = "frmEnglishRuler", .clicked = -1, .entered = 3, .arrow = Qt::Key_Up, .shown = kEnglish3},
      {.chooser = "frmEnglishRuler", .clicked = 1, .entered = 1, .arrow = Qt::Key_Down, .shown = kEnglish3},
      {.chooser = "frmMetricRuler", .clicked = -1, .entered = 2, .arrow = Qt::Key_Down, .shown = kMetric1},
      {.chooser = "frmMetricRuler", .clicked = 0, .entered = 0, .arrow = Qt::Key_Down, .shown = kMetric2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 clicked %2").arg(c.chooser).arg(c.clicked).toStdString());
    forms::resetForTests();
    forms::setLastFormHandler([] {});
    auto* chooser = static_cast<LevelChooser*>(forms::get(c.chooser));
    chooser->Show();
    QApplication::setActiveWindow(chooser);
    if (c.clicked >= 0) QTest::mouseClick(&chooser->optFields[c.clicked], Qt::LeftButton);
    chooser->cmdExit.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&chooser->cmdExit, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &chooser->optFields[c.entered]);
    QTest::keyClick(QApplication::focusWidget(), c.arrow);
    auto* on = qobject_cast<OptionButton*>(QApplication::focusWidget());
    ASSERT_TRUE(on);
    EXPECT_TRUE(on->Value()) << "the level the focus shows is the one chosen";
    QTest::keyClick(on, Qt::Key_Return);
    EXPECT_TRUE(visible(c.shown));
    for (const QString& name : kEnglishWindows + kMetricWindows) {
      if (name != QLatin1String(c.shown)) {
        EXPECT_FALSE(visible(name)) << name.toStdString();
      }
    }
  }
}
