#pragma once
// The administrator-password prompt. The caller sets lblCaption (and may set
// the window caption), shows it modally, then reads InputDialogText: the
// typed text after OK, "" after Cancel, the close box or any other close.
#include "ui/controls.h"
#include "ui/form.h"

class frmInput : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmInput";
  frmInput();

  Label lblCaption{this};
  TextBox txtFields{this};
  CommandButton cmdOK{this};
  CommandButton cmdCancel{this};

  // OK hands the typed text over in InputDialogText and unloads the prompt.
  virtual void cmdOK_Click();
  void cmdCancel_Click();
  void txtFields_GotFocus();
  void Form_Unload(bool& cancel) override;

 private:
  bool answered_ = false;
};
