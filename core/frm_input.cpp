#include "core/frm_input.h"

#include "core/globals.h"

frmInput::frmInput() {
  setCaption(QStringLiteral(" Tavorin - Auto Update"));
  setBorderStyle(BorderStyle::FixedDialog);
  setBackColor(0xC0C0C0);
  setInnerSizeTwips(5790, 1665);

  lblCaption.setObjectName(QStringLiteral("lblCaption"));
  lblCaption.setCaption(QStringLiteral(
      "Auto Updates can only be done by Administrators!  Enter the administrator password to begin."));
  lblCaption.setWordWrap(true);
  lblCaption.setTransparent(true);
  lblCaption.Move(180, 210, 4005, 525);

  txtFields.setObjectName(QStringLiteral("txtFields"));
  txtFields.setPasswordChar(QLatin1Char('*'));
  txtFields.setFont(ui::font(QStringLiteral("Arial"), 9.75));
  txtFields.Move(180, 1200, 5445, 315);
  // The prompt's text changes with the caller; the box is always for this.
  txtFields.setAccessibleName(QStringLiteral("Administrator password"));

  cmdOK.setObjectName(QStringLiteral("cmdOK"));
  cmdOK.setCaption(QStringLiteral("&OK"));
  cmdOK.setDefaultButton(true);
  cmdOK.Move(4500, 150, 1140, 360);

  cmdCancel.setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel.setCaption(QStringLiteral("&Cancel"));
  cmdCancel.setCancelButton(true);
  cmdCancel.Move(4500, 540, 1140, 360);

  // The text box comes first in the tab order and takes the focus.
  setTabOrder(&txtFields, &cmdOK);
  setTabOrder(&cmdOK, &cmdCancel);
  txtFields.setFocus();

  connect(&cmdOK, &CommandButton::Click, this, &frmInput::cmdOK_Click);
  connect(&cmdCancel, &CommandButton::Click, this, &frmInput::cmdCancel_Click);
  connect(&txtFields, &TextBox::GotFocus, this, &frmInput::txtFields_GotFocus);
}

void frmInput::cmdOK_Click() {
  InputDialogText = txtFields.Text();
  answered_ = true;
  Unload();
}

void frmInput::cmdCancel_Click() {
  InputDialogText.clear();
  answered_ = true;
  Unload();
}

void frmInput::txtFields_GotFocus() { txtFields.selectAllText(); }

void frmInput::Form_Unload(bool& cancel) {
  (void)cancel;
  // The close box, or any close other than OK, gives no password.
  if (!answered_) InputDialogText.clear();
}
