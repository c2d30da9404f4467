// The program from a fresh install to its end: Main, the splash handing over
// to the real home window, and closing that window ending everything.
#include "core/globals.h"
#include "core/system.h"
#include "machine/registry.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "whole_program.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts every window that becomes visible while it is installed.
class ShowWatch : public QObject {
 public:
  QStringList shown;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && w->isWindow()) shown << w->objectName() + QLatin1Char('/') + w->windowTitle();
    }
    return false;
  }
};

class Program : public WholeProgram {
 protected:
  void SetUp() override {
    WholeProgram::SetUp();
    desk.setUserName(QStringLiteral("jOHN smith"));
  }

  // Nothing left: no window loaded, none on screen, the connection gone.
  void expectEnded() {
    EXPECT_TRUE(forms::loaded().empty());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(MainConnection);
    EXPECT_FALSE(TeacherCornerRecordset);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  }

};

}  // namespace

TEST_F(Program, StartsOnAFreshInstallReachesTheHomeWindowAndEndsWhenItCloses) {
  ASSERT_TRUE(Main());
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
  EXPECT_TRUE(machine::RegistryStore()
                  .read(machine::RegRoot::LocalMachine, QStringLiteral("Software\\Tavorin"),
                        QStringLiteral("Connection String"))
                  .has_value());
  Form* splash = forms::find(QStringLiteral("frmSplashMeasure"));
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_EQ(splash->findChild<Label*>(QStringLiteral("lblSystemUserName"))->Caption(), QStringLiteral("John Smith"));

  clock.advance(3000);
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmSplashMeasure")));
  Form* home = forms::find(QStringLiteral("frmEnglishRulerLevel4"));
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->isVisible());

  home->close();  // its close box

  expectEnded();
  desk.verifyDone();
}

// Shutting down with windows of every kind loaded, shown or hidden: their
// close handlers run, none of them brings a window on screen, and the end is
// announced once.
TEST_F(Program, ExitWithManyWindowsOpenShowsNothingAndLeavesNoWindow) {
  ASSERT_TRUE(Main());
  Form* splash = forms::find(QStringLiteral("frmSplashMeasure"));
  ASSERT_TRUE(splash);
  QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmSplashMeasure")));
  Form* home = forms::find(QStringLiteral("frmEnglishRulerLevel4"));
  ASSERT_TRUE(home && home->isVisible());

  // Hidden ruler windows whose close handlers would show the home window.
  for (const char* name : {"frmMetricRulerLevel1", "frmMetricRulerLevel3"}) {
    Form* f = forms::get(QString::fromLatin1(name));
    ASSERT_TRUE(f) << name;
    f->Show();
    f->Hide();
  }
  // The micrometer, turning while hidden.
  Form* micrometer = forms::get(QStringLiteral("frmMicrometer"));
  ASSERT_TRUE(micrometer);
  micrometer->Show();
  micrometer->findChild<ComboBox*>(QStringLiteral("cboTimer"))->setListIndex(5);  // a tick a second
  QTest::mouseClick(micrometer->findChild<CommandButton*>(QStringLiteral("cmdStart")), Qt::LeftButton);
  micrometer->Hide();
  // The Teacher Corner (whose close handler shows the home window) with its
  // network database dialog and report window, a help page and the about box
  // (their links are not registered here: the run says so once).
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("NavletProject.HyperLink"));
  for (const char* name : {"frmTeacherCorner", "frmLocateDatabase", "frmReports", "frmHelpTopic_3", "frmAbout",
                           "frmEnglishRuler"}) {
    Form* f = forms::get(QString::fromLatin1(name));
    ASSERT_TRUE(f) << name;
    f->Show();
  }
  home->Show();
  clock.advance(60000);

  ShowWatch watch;
  qApp->installEventFilter(&watch);
  auto* exit = home->findChild<CommandButton*>(QStringLiteral("cmdExit"));
  ASSERT_TRUE(exit);
  QTest::mouseClick(exit, Qt::LeftButton);
  qApp->removeEventFilter(&watch);

  EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(QStringLiteral(", ")).toStdString();
  expectEnded();
  desk.verifyDone();
  clock.advance(60000);
  EXPECT_EQ(ended, 1);
}
