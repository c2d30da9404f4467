#include "teacher/frm_delete.h"

frmDelete::frmDelete() {
  setCaption(QStringLiteral(" Tavorin - Delete"));
  setBorderStyle(BorderStyle::FixedDialog);
  setBackColor(0xC0C0C0);
  setInnerSizeTwips(5820, 2010);
  cmdExit.Place(QStringLiteral("cmdExit"), 4440, 1440, 1215, 405);
  cmdExit.setCaption(QStringLiteral("E&xit"));
  cmdExit.setCancelButton(true);
  connect(&cmdExit, &CommandButton::Click, this, &frmDelete::cmdExit_Click);
}
