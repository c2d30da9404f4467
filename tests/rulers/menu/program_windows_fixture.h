#pragma once
// The program's own instrument windows, every family registered, on a fixture
// database with one student besides the administrator; driven as a person
// would: keys and clicks, scripted dialogs, the virtual clock.
#include "../inch/home_fixture.h"

#include "app/every_window.h"
#include "canvas/screenshot.h"
#include "rulers/architect/architect_scale_window.h"
#include "rulers/menu/instrument_menu.h"
#include "rulers/practice/practice_window.h"
#include "teacher/frm_input_wizard.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

class ProgramWindowsFixture : public HomeFixture {
 public:
  void SetUp() override {
    HomeFixture::SetUp();
    registerWindows();
    // Not the first start: the home window offers no wizard.
    execute(QStringLiteral("Update TeacherCorner Set Level3_Fractions = 1 Where ID = 1"));
    execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, "
                           "Confirm_Password, Test_Number) Values ('Lee', 'Learner', 'learner', 'Pellwin', "
                           "'Pellwin', 'N/A')"));
    openAccounts();
  }

  static void registerWindows() {
    RegisterEveryWindow();
  }

  static menu::InstrumentMenu& menuOf(Form& w) {
    auto* m = w.findChild<menu::InstrumentMenu*>();
    EXPECT_NE(m, nullptr) << w.formName().toStdString();
    return *m;
  }
  // Presses a key on the window in front.
  static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Form* w = forms::activeForm();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
  }
  static Form* shown(const char* name) {
    Form* f = forms::find(QString::fromLatin1(name));
    return f && f->isVisible() ? f : nullptr;
  }
  void logIn(const QString& typed, bool found = true) {
    desk.expectInput(typed);
    if (!found) desk.expectMessage(desktop::Answer::OK, QStringLiteral("could not be found"));
    press(Qt::Key_S, Qt::ControlModifier);
  }
  static void saveShot(QWidget& w, const QString& name) {
    const QString dir =
        qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
    EXPECT_TRUE(canvas::saveScreenshot(w, dir + QLatin1Char('/') + name + QStringLiteral(".png")));
  }
};
