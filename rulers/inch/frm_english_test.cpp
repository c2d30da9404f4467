#include "rulers/inch/frm_english_test.h"

#include "core/globals.h"
#include "core/ignoring_errors.h"
#include "core/system.h"
#include "data/recordset.h"
#include "rulers/inch/english_ruler_level.h"
#include "rulers/inch/english_ruler_window.h"
#include "ui/accessible.h"
#include "ui/desktop.h"
#include "ui/forms.h"

#include <array>
#include <exception>

namespace {

constexpr int kSettingsForAllColumn = 26;
// The kinds the chooser shows are always those of level 4.
constexpr int kShownKindColumn = 14;

// Writes the three kinds as 1 or 0 into columns first .. first + 2 of the
// current account row and saves it; on failure the row is left as it was.
void writeKinds(int first, const std::array<bool, 3>& kinds) {
  if (!TeacherCornerRecordset) return;
  try {
    for (int k = 0; k < 3; ++k) TeacherCornerRecordset->setField(first + k, kinds.at(static_cast<std::size_t>(k)) ? 1 : 0);
    TeacherCornerRecordset->Update();
  } catch (const std::exception&) {
    ignoringErrors([] { TeacherCornerRecordset->CancelUpdate(); });
  }
}

}  // namespace

frmEnglishTest::frmEnglishTest() {
  setCaption(QStringLiteral(" English Ruler - Test"));
  setFont(ui::font(QStringLiteral("Arial"), 8.25));
  static const std::array<const char*, 3> kCaptions{"Test with Random  Fractions", "Test with Random Decimals",
                                                    "Test with Both"};
  for (int i = 0; i < 3; ++i) {
    OptionButton& o = optFields.add(i, this, QString::fromLatin1(kCaptions.at(static_cast<std::size_t>(i))));
    o.Place(QStringLiteral("optFields"), 240, 240 + i * 360, 3135, 315);
  }
  Label1.Place(QStringLiteral("Label1"), 240, 1425, 1200, 285);
  txtFields.Place(QStringLiteral("txtFields"), 1470, 1380, 1215, 315);
  ui::nameByCaption(txtFields, Label1);
  lblFields.Place(QStringLiteral("lblFields"), 240, 1860, 4935, 645);
  cmdOK.Place(QStringLiteral("cmdOK"), 3780, 240, 1395, 405);
  cmdOK.setDefaultButton(true);
  cmdCancel.Place(QStringLiteral("cmdCancel"), 3780, 735, 1395, 405);
  cmdCancel.setCancelButton(true);
  setInnerSizeTwips(5415, 2685);
  setBorderStyle(BorderStyle::FixedDialog);
  connect(&txtFields, &TextBox::Change, this, [this] { txtFields_Change(); });
  connect(&cmdOK, &CommandButton::Click, this, [this] { cmdOK_Click(); });
  connect(&cmdCancel, &CommandButton::Click, this, [this] { cmdCancel_Click(); });
}

void frmEnglishTest::setOptionsEnabled(bool on) {
  optFields.forEach([on](int, OptionButton& o) { o.setEnabled(on); });
}

void frmEnglishTest::Form_Load() {
  lblFields.setCaption(
      QStringLiteral("Click the OK button to begin a random measurement test.  Only enter a test number for a "
                     "predefined test assigned by your instructor."));
  setOptionsEnabled(CurrentLogin == QLatin1String("administrator"));
  // Without the account recordset (no database) there is no row to read or
  // write: the kinds read as not chosen and the first one is shown.
  ignoringErrors([] {
    if (!TeacherCornerRecordset) return;
    TeacherCornerRecordset->MoveFirst();
    const data::Value all = TeacherCornerRecordset->Fields(kSettingsForAllColumn);
    if (!all.isNull()) EnglishTestSettingsForAll = all.toBool();
  });
  if (!EnglishTestSettingsForAll) {
    // The current account is the row of exactly this login (letter case aside).
    ignoringErrors([] {
      if (!TeacherCornerRecordset) return;
      TeacherCornerRecordset->ClearFilter();
      TeacherCornerRecordset->MoveFirst();
      TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), CurrentLogin, false);
    });
  }
  std::array<bool, 3> kinds{};
  for (int k = 0; k < 3; ++k) kinds.at(static_cast<std::size_t>(k)) = AccountColumnSet(kShownKindColumn + k);
  if (kinds[0] || kinds[1] || kinds[2]) {
    // In the exclusive group the last kind set stays selected.
    for (int k = 0; k < 3; ++k) optFields(k).setValue(kinds.at(static_cast<std::size_t>(k)));
  } else {
    writeKinds(kShownKindColumn, {true, false, false});
    optFields(0).setValue(true);
  }
}

void frmEnglishTest::txtFields_Change() {
  if (!txtFields.Text().isEmpty()) setOptionsEnabled(false);
  else setOptionsEnabled(CurrentLogin == QLatin1String("administrator"));
}

void frmEnglishTest::cmdOK_Click() {
  const EnglishRulerLevel* level = EnglishLevelForRulerName(CurrentRulerName);
  const QString number = txtFields.Text();
  if (!number.isEmpty()) {
    if (!level) return;
    if (number != QLatin1String(level->tests[0]) && number != QLatin1String(level->tests[1])) {
      desktop::services().messageBox(
          QStringLiteral("The test number entered is for another ruler or has not been created.  The current ruler "
                         "can onlly be tested with test %1 or %2, please contact your instructor! ")
              .arg(QLatin1String(level->tests[0]), QLatin1String(level->tests[1])),
          desktop::Buttons::OK, desktop::Icon::Information, QStringLiteral(" Tavorin"));
      return;
    }
    TestNumber = number;
    TestQuestionNumber = 0;
    PredefinedTestActive = true;
    TestMinutesElapsed = 0;
  }
  if (PredefinedTestActive) {
    // A predefined start: the calling window takes the test layout and runs
    // its question and minute timers.
    auto* window = level ? dynamic_cast<EnglishRulerWindow*>(forms::find(QLatin1String(level->formName))) : nullptr;
    if (window) {
      window->RulerPredefinedTest();
      window->Timer4.setEnabled(true);
      window->Timer5.setInterval(60000);
      window->Timer5.setEnabled(true);
    }
    ignoringErrors([] { LoadTestTimeLimit(); });
    Unload();
    return;
  }
  if (level) {
    std::array<bool, 3> kinds{};
    for (int k = 0; k < 3; ++k) kinds.at(static_cast<std::size_t>(k)) = optFields(k).Value();
    writeKinds(level->kindColumn, kinds);
  }
  TestChooserAccepted = true;
  Unload();
}

void frmEnglishTest::cmdCancel_Click() {
  if (TestChooserAccepted) TestChooserAccepted = false;
  else if (PredefinedTestActive) PredefinedTestActive = false;
  else TestChooserCancelled = true;
  Unload();
}

void frmEnglishTest::Form_QueryUnload(bool&, int) {
  if (TestChooserAccepted) TestChooserAccepted = false;
  else TestChooserCancelled = true;
}
