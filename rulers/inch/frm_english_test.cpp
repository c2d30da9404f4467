#include "rulers/inch/frm_english_test.h"

#include "core/current_account.h"
#include "core/database_messages.h"
#include "core/globals.h"
#include "core/ignoring_errors.h"
#include "core/system.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/recordset.h"
#include "rulers/inch/english_ruler_level.h"
#include "rulers/inch/english_ruler_window.h"
#include "rulers/menu/instrument_menu.h"
#include "ui/accessible.h"
#include "ui/desktop.h"
#include "ui/forms.h"
#include "ui/form_watch.h"

#include <exception>
#include <optional>

namespace {

constexpr int kSettingsForAllColumn = 26;
// The kinds the chooser shows are always those of level 4.
constexpr int kShownKindColumn = 14;

const QString kNotStarted = QStringLiteral("The test was not started.");
// What the student is told beside an account gone, as "&Test" tells it.
const QString kNoTestStarted = QStringLiteral("No test was started.");

data::Connection& connectionOf(data::Recordset& rs) {
  const std::shared_ptr<data::Connection> c = rs.ActiveConnection();
  if (!c || c->State() == 0) throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
  return *c;
}

// Columns first .. first + 2 of the current row; Null counts as not chosen.
std::array<bool, 3> kindsAt(const data::Recordset& rs, int first) {
  std::array<bool, 3> k{};
  for (int i = 0; i < 3; ++i) {
    const data::Value& v = rs.Fields(first + i);
    k.at(static_cast<std::size_t>(i)) = !v.isNull() && v.toBool();
  }
  return k;
}

// Puts the recordset on CurrentLogin's account as stored now, that row read
// again: the account the login was taken from (by its ID), never one that
// took the login over after a rename on another computer; one added there
// since this copy read the accounts is taken in.
void standOnCurrentAccountAsStored(data::Recordset& rs) {
  const std::optional<std::vector<data::Value>> row = CurrentAccountNow(connectionOf(rs));
  if (!row) {
    rs.MoveFirst();
    throw data::Error(data::ErrorKind::NoCurrentRow,
                      QStringLiteral("No account holds the login \"%1\".").arg(CurrentLogin));
  }
  rs.MoveToStoredRow(row->front());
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

frmEnglishTest::Kinds frmEnglishTest::optionKinds() const {
  Kinds kinds{};
  for (int k = 0; k < 3; ++k) kinds.at(static_cast<std::size_t>(k)) = optFields(k).Value();
  return kinds;
}

frmEnglishTest::Shown frmEnglishTest::readStoredNow() {
  data::Recordset& rs = SharedAccounts();
  // An edit left pending (an account the Teacher Corner began to add before
  // it was closed) would be saved by a move: it is dropped.
  DropPendingEdit(rs);
  const data::Value before = rs.BOF() || rs.EOF() ? data::Value() : rs.Bookmark();
  try {
    rs.ClearFilter();
    rs.MoveFirst();
    rs.Resync();
    const data::Value all = rs.Fields(kSettingsForAllColumn);
    if (!all.isNull()) EnglishTestSettingsForAll = all.toBool();
    // With the settings for all, the first row's kinds are shown and written.
    if (!EnglishTestSettingsForAll) standOnCurrentAccountAsStored(rs);
    return Shown{.row = rs.Bookmark(), .kinds = kindsAt(rs, kShownKindColumn)};
  } catch (const std::exception&) {
    // Nothing read: the recordset stays on the account it stood on.
    if (!before.isNull()) ignoringErrors([&rs, &before] { rs.setBookmark(before); });
    throw;
  }
}

void frmEnglishTest::showKinds() {
  const Kinds& kinds = shown_.kinds;
  if (kinds[0] || kinds[1] || kinds[2]) {
    // In the exclusive group the last kind set stays selected.
    for (int k = 0; k < 3; ++k) optFields(k).setValue(kinds.at(static_cast<std::size_t>(k)));
    return;
  }
  // No kind chosen yet: fractions, stored while the account still has none (a
  // write that fails leaves the row as it was; the start writes it again).
  bool stillNone = true;
  ignoringErrors([this, &stillNone] { stillNone = writeKindsOverShown(kShownKindColumn, {true, false, false}); });
  if (!stillNone) {
    showKinds();  // chosen meanwhile on another computer: that choice shows
    return;
  }
  optFields(0).setValue(true);
}

bool frmEnglishTest::writeKindsOverShown(int first, const Kinds& kinds) {
  data::Recordset& rs = SharedAccounts();
  data::Transaction t(connectionOf(rs));
  // The write lock is held from here: nothing changes between this read and the write.
  const Shown now = readStoredNow();
  if (now != shown_) {
    t.rollback();
    shown_ = now;
    return false;
  }
  if (kindsAt(rs, first) == kinds) return true;  // nothing to change
  std::optional<data::Recordset::Mark> before;
  try {
    for (int k = 0; k < 3; ++k) rs.setField(first + k, kinds.at(static_cast<std::size_t>(k)) ? 1 : 0);
    before = rs.mark();
    rs.Update();
    t.commit();
  } catch (const std::exception&) {
    // The database took nothing: neither does the recordset.
    if (before) ignoringErrors([&rs, &before] { rs.rollBackTo(*before); });
    ignoringErrors([&rs] { rs.CancelUpdate(); });
    throw;
  }
  // What was written is what shows now.
  if (first == kShownKindColumn) shown_.kinds = kinds;
  return true;
}

void frmEnglishTest::tellChangedElsewhere() {
  desktop::services().messageBox(
      QStringLiteral("The test settings were changed on another computer; they are shown as they are now. "),
      desktop::Buttons::OK, desktop::Icon::Information, QStringLiteral(" Tavorin"));
}

bool frmEnglishTest::saveRandomStart(int kindColumn) {
  const FormWatch watch(*this);
  const Kinds chosen = optionKinds();
  try {
    // What the teacher set is read as stored now: a setting changed on another
    // computer since the chooser showed it is shown, and nothing starts on the
    // old one. Only a change is written (the write lock is taken for it alone),
    // over the settings the chooser showed.
    const Shown now = readStoredNow();
    if (now == shown_) {
      if (kindsAt(SharedAccounts(), kindColumn) == chosen) return true;
      if (writeKindsOverShown(kindColumn, chosen)) return true;
    } else {
      shown_ = now;
    }
  } catch (const std::exception& e) {
    messages::TellStepFailed(kNotStarted, e);
    return false;
  }
  if (watch.gone()) return false;
  showKinds();
  tellChangedElsewhere();
  return false;
}

void frmEnglishTest::Form_Load() {
  lblFields.setCaption(
      QStringLiteral("Click the OK button to begin a random measurement test.  Only enter a test number for a "
                     "predefined test assigned by your instructor."));
  setOptionsEnabled(CurrentLogin == QLatin1String("administrator"));
  // Without the account recordset (no database) there is no row to read or
  // write: the first kind is shown.
  if (!TeacherCornerRecordset) {
    optFields(0).setValue(true);
    return;
  }
  try {
    shown_ = readStoredNow();
  } catch (const std::exception& e) {
    // What the teacher set is not known: the chooser does not open.
    settingsRead_ = false;
    messages::TellStepFailed(QStringLiteral("The test settings could not be read, so no test can start now."), e);
    return;
  }
  showKinds();
}

void frmEnglishTest::txtFields_Change() {
  if (!txtFields.Text().isEmpty()) setOptionsEnabled(false);
  else setOptionsEnabled(CurrentLogin == QLatin1String("administrator"));
}

bool frmEnglishTest::studentAccountStillHeld(EnglishRulerWindow* window) {
  if (!MainConnection || MainConnection->State() == 0) return true;
  const FormWatch watch(*this);
  try {
    // The menu's check, while the chooser is open: an account renamed or
    // deleted on another computer since "&Test" is told once and the login is
    // asked for again on the calling window (on the chooser when there is
    // none), as "&Test" does.
    if (window ? menu::StudentAccountStillHeld(*window, &window->lblStudnetLogin, kNoTestStarted)
               : menu::StudentAccountStillHeld(*this, nullptr, kNoTestStarted))
      return true;
  } catch (const std::exception& e) {
    // Nothing is known of the account: the chooser stays open for another try.
    messages::TellStepFailed(kNotStarted, e);
    return false;
  }
  // Nothing starts for the account that was gone: the chooser closes as Cancel closes it.
  if (!watch.gone()) cmdCancel_Click();
  return false;
}

void frmEnglishTest::cmdOK_Click() {
  const EnglishRulerLevel* level = EnglishLevelForRulerName(CurrentRulerName);
  // The calling window.
  auto* window = level ? dynamic_cast<EnglishRulerWindow*>(forms::find(QLatin1String(level->formName))) : nullptr;
  // Nothing starts, and no setting is written, for an account that is gone.
  if (!studentAccountStillHeld(window)) return;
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
  }
  if (!number.isEmpty() || PredefinedTestActive) {
    // A predefined start. Its time limit is read as stored now before anything
    // starts: a test never runs on a limit left from an earlier one.
    try {
      LoadTestTimeLimit();
    } catch (const std::exception& e) {
      messages::TellStepFailed(kNotStarted, e);
      return;
    }
    if (!number.isEmpty()) {
      TestNumber = number;
      TestQuestionNumber = 0;
      PredefinedTestActive = true;
      TestMinutesElapsed = 0;
    }
    // The calling window takes the test layout and runs its question and minute timers.
    if (window) {
      window->RulerPredefinedTest();
      window->Timer4.setEnabled(true);
      window->Timer5.setInterval(60000);
      window->Timer5.setEnabled(true);
    }
    Unload();
    return;
  }
  if (level && TeacherCornerRecordset && !saveRandomStart(level->kindColumn)) return;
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
