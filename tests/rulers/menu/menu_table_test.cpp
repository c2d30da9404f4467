// Every instrument window's copy of the menu, item by item, against the menu
// as designed (names, captions, order, separators, shortcut keys, grey items),
// and the menu of a program that lacks some of the windows.
#include "menu_fixture.h"

#include <QMenuBar>

namespace {

// The ruler windows' menu as designed. One line per entry, indented by level:
// "name|caption|shortcut", "-" for a separator; an entry followed by deeper
// lines opens a list.
const char* const kDesigned = R"(mnuFile|File|
 mnuFileAddStudentWizard|Add Student Wizard|Ctrl+W
 -
 mnuExitStudentLogin|Student Login|Ctrl+S
 -
 mnuPrintStudentReport|Print Student Report|Ctrl+P
 -
 mnuFileExit|Exit|Ctrl+X
mnuView|View|
 mnuViewEnglishRuler|English Ruler|
  mnuViewEnglishRulerLevel1|English Ruler - Level 1|F1
  -
  mnuViewEnglishRulerLevel2|English Ruler - Level 2|F2
  -
  mnuViewEnglishRulerLevel3|English Ruler - Level 3|F3
  -
  mnuViewEnglishRulerLevel4|English Ruler - Level 4|F4
  -
  mnuViewArchitecturalRuler|32nd Inch Ruler|F5
  -
  mnuViewEngineeringRuler|64th Inch Ruler|F6
 -
 mnuViewMetricRuler|Metric Ruler|
  mnuViewMetricRulerLevel1|Metric Ruler - Level 1|F7
  -
  mnuViewMetricRulerLevel2|Metric Ruler - Level 2|F8
  -
  mnuViewMetricRulerLevel3|Metric Ruler - Level 3|F9
 -
 mnuViewArchitectScale|Architect Scale|
  mnuViewArchitectScale1_8|Architect Scale - 1/8 Inch|Ctrl+A
  -
  mnuViewArchitectScale1_4|Architect Scale - 1/4 Inch|Ctrl+B
  -
  mnuViewArchitectScale1_2|Architect Scale - 1/2 Inch|Ctrl+C
  -
  mnuViewArchitectScale1|Architect Scale - 1 Inch|Ctrl+D
  -
  mnuViewArchitectScale3_8|Architect Scale - 3/8 Inch|Ctrl+E
  -
  mnuViewArchitectScale3_4|Architect Scale - 3/4 Inch|Ctrl+F
  -
  mnuViewArchitectScale1_1_2|Architect Scale - 1  1/2 Inch|Ctrl+G
  -
  mnuViewArchitectScale3|Architect Scale - 3 Inch|Ctrl+H
  -
  mnuViewArchitectScale3_32|Architect Scale - 3/32 Inch|Ctrl+I
  -
  mnuViewArchitectScale3_16|Architect Scale - 3/16 Inch|Ctrl+J
 -
 mnuViewMicrometer|Micrometer|F11
mnuTeacherCorner|Teacher Corner|
mnuHelp|Help|
 mnuHelp1|How to add student(s) to the system|
 mnuHelp2|How to Print Student Reports|
 mnuHelp3|How to Setup a Network Environment|
 mnuHelp4|How to Delete or Reset Student Data|
 mnuHelp5|How to Access Each Ruler and Level of Difficulty|
 mnuHelp6|How to Search for Student Accounts|
 mnuHelp7|How to Update Tavorin|
 mnuHelp8|How to Login a Student|
 mnuHelp9|How to Test With a Ruler|
 -
 mnuHelpAbout|About Tavorin|Ctrl+M
)";

void replace(QString& tree, const QString& from, const QString& to) {
  ASSERT_TRUE(tree.contains(from)) << from.toStdString();
  tree.replace(from, to);
}

// The scale items' captions ending in a lower-case "inch", the 1 1/2 one with one blank.
void lowerInch(QString& tree, bool keepEighth) {
  tree.replace(QStringLiteral(" Inch|Ctrl+"), QStringLiteral(" inch|Ctrl+"));
  replace(tree, QStringLiteral("1  1/2 inch"), QStringLiteral("1 1/2 inch"));
  if (keepEighth) replace(tree, QStringLiteral("1/8 inch"), QStringLiteral("1/8 Inch"));
}

// The designed menu with one window's differences and its own item grey.
QString expectedFor(const QString& form, const QString& ownItem) {
  QString t = QString::fromUtf8(kDesigned);
  const QString noReport = QStringLiteral(" mnuPrintStudentReport|Print Student Report|Ctrl+P\n -\n");
  if (form == QLatin1String("frmEnglishRulerLevel3")) {
    replace(t, QStringLiteral("mnuPrintStudentReport|Print"), QStringLiteral("mnuPringStudentReport|Pring"));
  } else if (form == QLatin1String("frmMetricRulerLevel3")) {
    replace(t, QStringLiteral("Metric Ruler - Level 3|F9"), QStringLiteral("Metric Ruler - Tab 3|F9"));
  } else if (form == QLatin1String("frmArchitecturalRuler")) {
    lowerInch(t, true);
  } else if (form == QLatin1String("frmEngineeringRuler")) {
    lowerInch(t, true);
    replace(t, QStringLiteral("Metric Ruler - Level 3|F9"), QStringLiteral("Metric Ruler - Tab 3|F9"));
  } else if (form.startsWith(QLatin1String("frmArchRuler_"))) {
    replace(t, noReport, QString());
    replace(t, QStringLiteral("mnuExitStudentLogin"), QStringLiteral("mnuFileSudentLogin"));
    replace(t, QStringLiteral("English Ruler - Level 3|F3"), QStringLiteral("English Ruler - Level3|F3"));
    lowerInch(t, false);
  } else if (form == QLatin1String("frmMicrometer")) {
    replace(t, noReport, QString());
  }
  const int at = t.indexOf(QStringLiteral(" ") + ownItem + QStringLiteral("|"));
  EXPECT_GE(at, 0);
  const int end = t.indexOf(QLatin1Char('\n'), at);
  t.insert(end, QStringLiteral("|grey"));
  return t;
}

// What a window's menu bar shows, in the form of kDesigned.
void dump(QString& out, const QList<QAction*>& actions, const std::map<QAction*, QString>& names, int depth) {
  for (QAction* a : actions) {
    out += QString(depth, QLatin1Char(' '));
    if (a->isSeparator()) {
      out += QStringLiteral("-\n");
      continue;
    }
    out += names.at(a) + QLatin1Char('|') + a->text() + QLatin1Char('|') + a->shortcut().toString();
    if (!a->isEnabled()) out += QStringLiteral("|grey");
    if (!a->isVisible()) out += QStringLiteral("|hidden");
    out += QLatin1Char('\n');
    if (a->menu()) dump(out, a->menu()->actions(), names, depth + 1);
  }
}

QString shown(menu::InstrumentMenu& m) {
  std::map<QAction*, QString> names;
  for (MenuItem* item : m.bar().findChildren<MenuItem*>()) names[item->action()] = item->Name();
  QString out;
  dump(out, m.bar().widget()->actions(), names, 0);
  return out;
}

}  // namespace

class MenuTableTest : public MenuTest {};

TEST_F(MenuTableTest, EveryWindowCarriesItsOwnCopyOfTheMenu) {
  for (const menu::InstrumentWindow& w : menu::InstrumentWindows()) {
    const QString form = QString::fromLatin1(w.form);
    SCOPED_TRACE(form.toStdString());
    HostWindow& host = *static_cast<HostWindow*>(forms::get(form));
    EXPECT_EQ(shown(host.menu()), expectedFor(form, QString::fromLatin1(w.viewItem)));
    // The controls below the bar keep their place in the client area.
    EXPECT_EQ(host.lblStudnetLogin.y(), host.menu().bar().widget()->height() + 8);
    forms::unload(host);
  }
}

TEST_F(MenuTableTest, ItemsOfWindowsTheProgramLacksAreGreyUntilTheWindowIsRegistered) {
  // A program with neither the micrometer, the report, the wizard's prompt
  // nor the Teacher Corner's notice yet.
  const QStringList missing{QStringLiteral("frmMicrometer"), QStringLiteral("frmReports"),
                            QStringLiteral("frmInputWizard"), QStringLiteral("frmDisplayPassword")};
  for (const QString& name : missing) forms::detail::unregisterFactory(name);
  HostWindow& w = host("frmEnglishRulerLevel1");
  for (const char* item : {"mnuViewMicrometer", "mnuPrintStudentReport", "mnuFileAddStudentWizard",
                           "mnuTeacherCorner", "mnuViewEnglishRulerLevel1"})
    EXPECT_FALSE(w.menu().item(QString::fromLatin1(item))->Enabled()) << item;
  for (const char* item : {"mnuViewEnglishRulerLevel2", "mnuExitStudentLogin", "mnuFileExit", "mnuHelp1"})
    EXPECT_TRUE(w.menu().item(QString::fromLatin1(item))->Enabled()) << item;
  // Their keys do nothing: no window opens, none is left, no run is ended.
  press(w, Qt::Key_F11);
  press(w, Qt::Key_P, Qt::ControlModifier);
  press(w, Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(seen().endRuns[QStringLiteral("frmEnglishRulerLevel1")], 0);
  EXPECT_TRUE(desk.calls().empty());

  // Registering the windows lights the items up in every copy built from then on.
  registerHost(QStringLiteral("frmMicrometer"));
  registerOpened(QStringLiteral("frmReports"));
  registerOpened(QStringLiteral("frmDisplayPassword"));
  forms::registerForm<frmInputWizard>();
  forms::unload(w);
  HostWindow& again = host("frmEnglishRulerLevel1");
  for (const char* item : {"mnuViewMicrometer", "mnuPrintStudentReport", "mnuFileAddStudentWizard",
                           "mnuTeacherCorner"})
    EXPECT_TRUE(again.menu().item(QString::fromLatin1(item))->Enabled()) << item;
}

TEST_F(MenuTableTest, RulerNamesLeadToTheirWindows) {
  struct Case {
    const char* ruler;
    const char* form;  // nullptr: no instrument window
  };
  const Case cases[] = {
      {"Architect Scale - 1 1/2 Inch", "frmArchRuler_1_1_2"},
      {"Architect Scale - 3/32 Inch", "frmArchRuler_3_32"},
      {"English Ruler - Level4", "frmEnglishRulerLevel4"},
      {"32nd Scale Ruler", "frmArchitecturalRuler"},
      {"64th Scale Ruler", "frmEngineeringRuler"},
      {"Metric Ruler - Level3", "frmMetricRulerLevel3"},
      {"Micrometer", "frmMicrometer"},
      {"Architect Scale - 1  1/2 Inch", nullptr},  // the menu caption is no ruler name
      {"english ruler - level4", nullptr},          // compared exactly
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ruler);
    const menu::InstrumentWindow* w = menu::InstrumentWindowByRuler(QString::fromLatin1(c.ruler));
    if (!c.form) {
      EXPECT_EQ(w, nullptr);
      continue;
    }
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->form, c.form);
  }
  // Every window's activation names it so the Teacher Corner can find it again.
  for (const menu::InstrumentWindow& w : menu::InstrumentWindows()) {
    host(w.form);
    EXPECT_EQ(menu::InstrumentWindowByRuler(CurrentRulerName), &w) << w.form;
  }
}
