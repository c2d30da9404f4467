#pragma once
// The five English and fine-rule windows other than the home window, opened
// by name and driven as a person would: clicks on their buttons, scripted
// dialogs and the virtual clock.
#include "home_fixture.h"

#include "rulers/inch/english_ruler_levels.h"
#include "rulers/inch/fine_rule_window.h"
#include "rulers/inch/register_forms.h"

#include <QAbstractButton>

struct InchWindow {
  const char* form;
  const char* ruler;  // the Ruler column of every answer row
  bool english;       // the level windows: chooser, fraction readout, predefined tests
  int first, last;    // graduation indexes
};

inline const InchWindow kInchWindows[] = {
    {"frmEnglishRulerLevel1", "English Ruler - Level1", true, 0, 11},
    {"frmEnglishRulerLevel2", "English Ruler - Level2", true, 0, 23},
    {"frmEnglishRulerLevel3", "English Ruler - Level3", true, 0, 47},
    {"frmArchitecturalRuler", "32nd Scale Ruler", false, 1, 112},
    {"frmEngineeringRuler", "64th Scale Ruler", false, 1, 128},
};

class InchWindowsFixture : public HomeFixture {
 public:
  void SetUp() override {
    HomeFixture::SetUp();
    RegisterInchForms();
  }

  // A fresh start: every window closed, the administrator not yet verified.
  void restart() {
    forms::resetForTests();
    RegisterInchForms();
    ResetGlobals();
    CurrentLogin = QStringLiteral("administrator");
    MainConnection = db.connection();
    openAccounts();
  }

  PracticeWindow& open(const InchWindow& k) {
    Form* f = forms::get(QString::fromLatin1(k.form));
    EXPECT_NE(f, nullptr) << k.form;
    f->Show();
    return *static_cast<PracticeWindow*>(f);
  }

  static QAbstractButton& button(QWidget& w, const char* name) {
    auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return *b;
  }
  static Label& lblTry(QWidget& w) { return *w.findChild<Label*>(QStringLiteral("lblTry")); }
  static OptionButton& option(PracticeWindow& w, int k) {
    if (auto* e = dynamic_cast<EnglishRulerWindow*>(&w)) return e->optFields(k);
    return dynamic_cast<FineRuleWindow&>(w).optFields(k);
  }
  static int optionCount(PracticeWindow& w) {
    if (auto* e = dynamic_cast<EnglishRulerWindow*>(&w)) return e->optFields.count();
    return dynamic_cast<FineRuleWindow&>(w).optFields.count();
  }

  // Clicks an option on its round indicator (a short caption leaves the
  // middle of the button outside what takes the click).
  static void choose(OptionButton& o) { QTest::mouseClick(&o, Qt::LeftButton, {}, QPoint(7, o.height() / 2)); }

  // "&Test" with the password (for the administrator) and the chooser (on
  // the level windows) answered.
  void startRunOn(PracticeWindow& w, bool english, const QString& testNumber = QString()) {
    if (!AdminVerified && CurrentLogin.compare(QLatin1String("administrator"), Qt::CaseInsensitive) == 0)
      expectPassword(QStringLiteral("tarsk"));
    if (english) expectChooserOk(testNumber);
    click(w.cmdAnswer);
    desk.verifyDone();
  }

  // Moves the marker with ">" and "<" until graduation g is red.
  void moveTo(PracticeWindow& w, int g) {
    for (int guard = 0; guard < 300 && w.markedGraduation() != g; ++guard) {
      const int r = w.markedGraduation();
      if (r < 0 && w.MarkerUnplaced) click(button(w, "cmdNext"));
      else if (r < 0) choose(option(w, 0));
      else click(button(w, g > r ? "cmdNext" : "cmdPrevious"));
    }
    ASSERT_EQ(w.markedGraduation(), g);
  }
};
