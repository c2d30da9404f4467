// The Teacher Corner's windows as the rest of the program reaches them.
#include "core/globals.h"
#include "scripted_desktop.h"
#include "teacher/register_forms.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/scheduler.h"
#include "ui/timer.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class HomeStandIn : public Form {
 public:
  static constexpr const char* kFormName = "frmEnglishRulerLevel4";
  Timer Timer3{this, 1000, true};
  HomeStandIn() { Timer3.setObjectName(QStringLiteral("Timer3")); }
};

class TeacherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    RegisterTeacherForms();
    forms::registerForm<HomeStandIn>();
    forms::setLastFormHandler([] {});
  }
  void TearDown() override { forms::resetForTests(); }
  ScriptedDesktop desk;
  VirtualScheduler clock;
};

}  // namespace

TEST_F(TeacherTest, EachWindowHasItsCaptionAndSizeAndClosesWithItsButton) {
  struct Case {
    const char* name;
    const char* caption;
    double width, height;  // inner size in twips
    const char* button;
    const char* buttonCaption;
  };
  const Case cases[] = {
      {"frmTeacherCorner", " Tavorin - Teacher Corner", 9240, 6840, "cmdExit", "E&xit"},
      {"frmStudentSetupWizard1", " Add Student Wizard", 7290, 5340, "cmdCancel", "&Cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form* f = forms::get(QString::fromLatin1(c.name));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Caption(), QString::fromLatin1(c.caption));
    EXPECT_EQ(f->InnerWidthTwips(), c.width);
    EXPECT_EQ(f->InnerHeightTwips(), c.height);
    f->Show();
    auto* button = f->findChild<CommandButton*>(QString::fromLatin1(c.button));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->Caption(), QString::fromLatin1(c.buttonCaption));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(forms::isLoaded(QString::fromLatin1(c.name)));
  }
}

TEST_F(TeacherTest, ClosingTheTeacherCornerShowsTheHomeWindowAndClosesItsReportWindow) {
  forms::get(QStringLiteral("frmReports"))->Show();
  Form* tc = forms::get(QStringLiteral("frmTeacherCorner"));
  tc->Show();
  tc->close();  // the close box
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmTeacherCorner")));
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmReports")));
  Form* home = forms::find(QStringLiteral("frmEnglishRulerLevel4"));
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->isVisible());
}

TEST_F(TeacherTest, TheWizardsLoadStopsTheHomeWindowsFirstStartTimer) {
  // Also when the home window does not exist yet: it is created first.
  forms::get(QStringLiteral("frmStudentSetupWizard1"));
  Form* home = forms::find(QStringLiteral("frmEnglishRulerLevel4"));
  ASSERT_TRUE(home);
  EXPECT_FALSE(home->findChild<Timer*>(QStringLiteral("Timer3"))->Enabled());
}
