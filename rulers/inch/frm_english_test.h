#pragma once
// The English test chooser: a random practice run of a chosen kind (OK with
// an empty test number) or one of the predefined tests of the calling level
// (OK with its number). Loaded fresh on every show, unloaded when it closes;
// the caller reads TestChooserCancelled afterwards (True: nothing more to start).
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"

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

 private:
  void setOptionsEnabled(bool on);
};
