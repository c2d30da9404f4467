#pragma once
// The English test chooser: a random practice run of a chosen kind (OK with
// an empty test number) or one of the predefined tests of the calling level
// (OK with its number). Loaded fresh on every show, unloaded when it closes;
// the caller reads TestChooserCancelled afterwards (True: nothing more to start).
// The kinds it shows and the time limit a test starts on are read as stored
// now (another computer may have changed them); a start writes only the
// kinds that differ from those stored, and only over the setting it showed.
// OK for an account renamed or deleted on another computer since "&Test"
// starts nothing: the student is told once and logs in again, as at "&Test",
// and the chooser closes.
#include "data/value.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <array>

class EnglishRulerWindow;

class frmEnglishTest : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmEnglishTest";
  frmEnglishTest();

  ControlArray<OptionButton> optFields;  // fractions, decimals, both
  Label Label1{this, QStringLiteral("Test Number:")};
  TextBox txtFields{this};
  Label lblFields{this, QStringLiteral("Only Administrators can modify these settings.")};
  CommandButton cmdOK{this, QStringLiteral("&Ok")};
  CommandButton cmdCancel{this, QStringLiteral("&Cancel")};

  void txtFields_Change();
  void cmdOK_Click();
  void cmdCancel_Click();

  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;

  // False when the load could not read the test settings as stored now (the
  // person was told why): the chooser is not to be shown, and no run starts.
  bool SettingsRead() const { return settingsRead_; }

 private:
  using Kinds = std::array<bool, 3>;  // fractions, decimals, both

  // What the chooser shows, as the account table stored it when it was read:
  // the account whose kinds are shown (and written by a random start) and its
  // level 4 kinds.
  struct Shown {
    data::Value row;  // the account's ID
    Kinds kinds{};
    bool operator==(const Shown&) const = default;
  };

  void setOptionsEnabled(bool on);
  Kinds optionKinds() const;
  // The settings as stored now, with the shared recordset on the account they
  // belong to. Throws data::Error.
  Shown readStoredNow();
  // shown_ in the options; an account with no kind chosen is given fractions.
  void showKinds();
  // Writes `kinds` into columns first .. first + 2 of the account shown, in one
  // transaction with the settings read again: when they are no longer the ones
  // shown, nothing is written and false comes back with shown_ as stored now.
  // Throws data::Error (nothing written).
  bool writeKindsOverShown(int first, const Kinds& kinds);
  // A random start keeps the teacher's setting: the level's kind columns take
  // the kinds shown (or the one the administrator chose) only where they
  // differ, and nothing is written over a setting changed since it showed.
  // False when nothing may start yet (the person was told why).
  bool saveRandomStart(int kindColumn);
  void tellChangedElsewhere();
  // Whether the logged-in student's account is still stored under the login
  // (read now, by the menu's check). When it is not, the student is told once
  // and asked for the login again on `window` (the calling window; the
  // chooser when there is none), as "&Test" does, and then the chooser closes
  // as Cancel closes it. A failed read is told while the chooser is open, and
  // it stays open. False in both cases: nothing starts.
  bool studentAccountStillHeld(EnglishRulerWindow* window);

  Shown shown_;
  bool settingsRead_ = true;
};
