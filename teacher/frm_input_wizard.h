#pragma once
// The add-student wizard's password prompt: the administrator-password prompt
// with the wizard's own text. OK hands the typed text over in InputDialogText
// and, when it is the administrator's password, opens the wizard's first page
// itself; Cancel and the close box hand over "".
#include "core/frm_input.h"

class frmInputWizard : public frmInput {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmInputWizard";
  frmInputWizard();

  Label& Label1 = lblCaption;

  void cmdOK_Click() override;
  // A refused text put back into the box comes up selected.
  void Form_Activate() override;
};
