#pragma once
// The window menu driven as a person would, on windows that stand in for the
// instrument windows: each host is registered under a real window's name,
// carries the menu through the same hook the real windows use, shows the
// login in its label, sets its ruler name when activated and counts the runs
// its menu asked it to end. The windows the menu opens (help pages, about box,
// password notice, report dialog, wizard page) are counting stand-ins; the
// password prompts are the real ones.
#include "scripted_desktop.h"
#include "testdb.h"

#include "core/frm_input.h"
#include "core/globals.h"
#include "data/convert.h"
#include "data/recordset.h"
#include "rulers/menu/instrument_menu.h"
#include "teacher/frm_input_wizard.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

// What happened to the stand-in windows, by window name; kept across unloads.
struct Seen {
  std::map<QString, int> endRuns, shows, loads;
  void clear() { *this = Seen{}; }
};
inline Seen& seen() {
  static Seen s;
  return s;
}

class HostWindow : public Form {
 public:
  explicit HostWindow(const QString& name) : row_(*menu::InstrumentWindowByForm(name)) {
    setInnerSizeTwips(6000, 1500);
    lblStudnetLogin.Move(120, 120, 3000, 300);
    connect(&lblStudnetLogin, &Label::Change, this, [this] {
      lblStudnetLogin.setCaption(data::ProperCase(lblStudnetLogin.Caption()));
      if (CurrentLogin != QLatin1String("administrator")) AdminVerified = false;
    });
    const bool micrometer = row_.family == menu::Family::Micrometer;
    menu_ = &menu::AttachInstrumentMenu(*this, name,
                                        {.endRun = [name] { ++seen().endRuns[name]; },
                                         .loginLabel = micrometer ? nullptr : &lblStudnetLogin,
                                         .exit = {}});
  }
  void Form_Load() override { ++seen().loads[QString::fromLatin1(row_.form)]; }
  void Form_Activate() override {
    lblStudnetLogin.setCaption(CurrentLogin);
    CurrentRulerName = QString::fromLatin1(row_.rulerName);
  }
  void Form_QueryUnload(bool&, int) override {
    TargetMeasurementIndex = -1;
    TargetMeasurementText.clear();
  }

  menu::InstrumentMenu& menu() { return *menu_; }
  Label lblStudnetLogin{this, QStringLiteral("Administrator")};

 private:
  const menu::InstrumentWindow& row_;
  menu::InstrumentMenu* menu_ = nullptr;
};

// A window the menu opens, reduced to its name; counts its showings.
class OpenedWindow : public Form {
 public:
  explicit OpenedWindow(const QString& name) : name_(name) {}
  void setVisible(bool visible) override {
    if (visible && !isVisible()) ++seen().shows[name_];
    Form::setVisible(visible);
  }

 private:
  QString name_;
};

inline void registerHost(const QString& name) {
  forms::detail::registerFactory(name, [name] { return static_cast<Form*>(new HostWindow(name)); });
}
inline void registerOpened(const QString& name) {
  forms::detail::registerFactory(name, [name] { return static_cast<Form*>(new OpenedWindow(name)); });
}

inline void click(QAbstractButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }

class MenuTest : public ::testing::Test {
 public:
  void SetUp() override {
    forms::resetForTests();
    forms::setLastFormHandler([this] { ++programEnded; });
    ResetGlobals();
    seen().clear();
    CurrentLogin = QStringLiteral("administrator");
    MainConnection = db.connection();
    db.connection()->Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, "
                                            "Confirm_Password, Test_Number) Values (?, ?, ?, ?, ?, ?)"),
                             {QStringLiteral("Lee"), QStringLiteral("Learner"), QStringLiteral("learner"),
                              QStringLiteral("Pellwin"), QStringLiteral("Pellwin"), QStringLiteral("N/A")});
    openAccounts();
    for (const menu::InstrumentWindow& w : menu::InstrumentWindows()) registerHost(QString::fromLatin1(w.form));
    for (const char* name : {"frmAbout", "frmDisplayPassword", "frmReports", "frmStudentSetupWizard1"})
      registerOpened(QString::fromLatin1(name));
    for (int page = 1; page <= 9; ++page) registerOpened(QStringLiteral("frmHelpTopic_%1").arg(page));
    forms::registerForm<frmInput>();
    forms::registerForm<frmInputWizard>();
  }

  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();
  }

  void openAccounts() {
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
  }

  // The window of that name, shown and active, as a person finds it.
  HostWindow& host(const char* name) {
    auto* w = static_cast<HostWindow*>(forms::get(QString::fromLatin1(name)));
    if (!w->isVisible()) w->Show();
    activate(*w);
    return *w;
  }
  static void activate(Form& w) {
    w.activateWindow();
    QApplication::processEvents();
  }
  // Presses a shortcut key on the window, made active first.
  static void press(Form& w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    activate(w);
    QTest::keyClick(&w, static_cast<Qt::Key>(key), mods);
  }
  // The instrument window in front.
  static HostWindow& activeHost() {
    auto* w = dynamic_cast<HostWindow*>(forms::activeForm());
    EXPECT_NE(w, nullptr);
    return *w;
  }

  // Scripts one showing of a password prompt (frmInput or frmInputWizard):
  // types `text` and presses OK, or Cancel when `ok` is false.
  void expectPrompt(const char* form, const QString& text, bool ok = true) {
    desk.expectModal(QString::fromLatin1(form), [text, ok](Form& f) {
      auto& prompt = static_cast<frmInput&>(f);
      if (!text.isEmpty()) {
        prompt.txtFields.selectAll();
        QTest::keyClicks(&prompt.txtFields, text);
      }
      click(ok ? prompt.cmdOK : prompt.cmdCancel);
    });
  }

  QString currentRowLogin() { return TeacherCornerRecordset->Fields(3).toText(); }

  TestDb db;
  ScriptedDesktop desk;
  VirtualScheduler clock;
  int programEnded = 0;
};
