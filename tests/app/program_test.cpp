// The program from a fresh install to its end: Main, the splash handing over
// to the real home window, and closing that window ending everything.
#include "core/globals.h"
#include "core/register_forms.h"
#include "core/system.h"
#include "data/install.h"
#include "machine/registry.h"
#include "rulers/inch/register_forms.h"
#include "scripted_desktop.h"
#include "teacher/register_forms.h"
#include "temp_root.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(Program, StartsOnAFreshInstallReachesTheHomeWindowAndEndsWhenItCloses) {
  TempRoot root;
  ASSERT_TRUE(setup::Install(root.path()).ok);
  forms::resetForTests();
  ResetGlobals();
  RegisterCoreForms();
  RegisterInchForms();
  RegisterTeacherForms();
  int ended = 0;
  forms::setLastFormHandler([&] { ++ended; });
  ScriptedDesktop desk;
  VirtualScheduler clock;
  desk.setUserName(QStringLiteral("jOHN smith"));

  ASSERT_TRUE(Main());
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
  EXPECT_TRUE(machine::RegistryStore()
                  .read(machine::RegRoot::LocalMachine, QStringLiteral("Software\\Tavorin"),
                        QStringLiteral("Connection String"))
                  .has_value());
  Form* splash = forms::find(QStringLiteral("frmSplashMeasure"));
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->isVisible());

  clock.advance(3000);
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmSplashMeasure")));
  Form* home = forms::find(QStringLiteral("frmEnglishRulerLevel4"));
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->isVisible());

  home->close();  // its close box

  EXPECT_TRUE(forms::loaded().empty());
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(MainConnection);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  desk.verifyDone();
  forms::resetForTests();
  ResetGlobals();
}
