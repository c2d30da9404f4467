#include "teacher/teacher_corner_access.h"

#include "core/globals.h"
#include "core/ignoring_errors.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/recordset.h"
#include "rulers/menu/instrument_windows.h"
#include "teacher/accounts.h"
#include "core/database_messages.h"
#include "teacher/frm_teacher_corner.h"
#include "ui/accessible.h"
#include "ui/desktop.h"
#include "ui/form_watch.h"
#include "ui/forms.h"

#include <memory>

using teacher::kAdministrator;
using teacher::kDefaultAdminPassword;
using teacher::kDefaultStudentPassword;

void mnuTeacherCorner_Click(Form& caller) {
  (void)caller;  // the login hides it later, by CurrentRulerName
  forms::get<frmDisplayPassword>().Show();
}

void HideInstrumentWindow(const QString& rulerName) {
  const menu::InstrumentWindow* row = menu::InstrumentWindowByRuler(rulerName);
  if (!row) return;
  const QString form = QString::fromLatin1(row->form);
  if (!forms::isRegistered(form)) return;  // a window this program does not have
  if (Form* f = forms::get(form)) f->Hide();
}

// ---- The password notice ------------------------------------------------------------------

frmDisplayPassword::frmDisplayPassword() {
  setCaption(QStringLiteral(" Tavorin"));
  setBorderStyle(BorderStyle::FixedDialog);
  setBackColor(0xC0C0C0);
  setInnerSizeTwips(5820, 2010);

  lblFields.Place(QStringLiteral("lblFields"), 120, 120, 5580, 1020);
  lblFields.setWordWrap(true);
  lblFields.setTransparent(true);
  lblFields.setFont(ui::font(QStringLiteral("Arial"), 9.75));

  chkFields.Place(QStringLiteral("chkFields"), 120, 1500, 3495, 315);
  chkFields.setCaption(QStringLiteral("Don't show this message again!"));
  chkFields.setBackColor(0xC0C0C0);

  cmdNext.Place(QStringLiteral("cmdNext"), 4440, 1440, 1215, 405);
  cmdNext.setCaption(QStringLiteral("&Next >>"));

  connect(&cmdNext, &CommandButton::Click, this, &frmDisplayPassword::cmdNext_Click);
}

QString frmDisplayPassword::NoticeText() {
  return QStringLiteral("A password is required to enter this section.") + QStringLiteral(" The default password is ") +
         QLatin1Char('"') + QLatin1String(kDefaultAdminPassword) + QLatin1Char('"') +
         QStringLiteral(" in all lower case.") + QStringLiteral(" Once in Teacher Corner, the password can be changed.");
}

void frmDisplayPassword::Form_Activate() {
  if (CurrentLogin != QLatin1String(kAdministrator)) {
    passOn();
    return;
  }
  // The flag is read from the administrator row without moving the shared
  // recordset, which stays on the current login's row. Unreadable: shown.
  bool hidden = false;
  ignoringErrors([&] { hidden = teacher::IsTrue(teacher::FirstAccountValue(teacher::kHidePasswordNotice)); });
  if (hidden) {
    passOn();
    return;
  }
  lblFields.setCaption(NoticeText());
}

void frmDisplayPassword::cmdNext_Click() {
  const FormWatch watch(*this);
  if (chkFields.Value() == 1) {
    try {
      if (!MainConnection || MainConnection->State() == 0)
        throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
      MainConnection->Execute(QStringLiteral("Update TeacherCorner Set Hide_Password_Notice = ? "
                                             "Where ID = (Select Min(ID) From TeacherCorner)"),
                              {data::Value(1)});
    } catch (const std::exception& e) {
      messages::TellStepFailed(
          QStringLiteral("The notice could not be switched off; it will be shown again next time."), e);
      if (watch.gone()) return;
    }
  }
  passOn();
}

void frmDisplayPassword::passOn() {
  Unload();
  forms::get<frmLogin>().Show();
}

// ---- The teacher login --------------------------------------------------------------------

frmLogin::frmLogin() {
  setCaption(QStringLiteral(" Tavorin - Login"));
  setBorderStyle(BorderStyle::FixedDialog);
  setBackColor(0xC0C0C0);
  setInnerSizeTwips(5820, 2010);

  lblLabel1.Place(QStringLiteral("lblLabels"), 240, 420, 1095, 285);
  lblLabel1.setProperty("index", 1);
  lblLabel1.setCaption(QStringLiteral("Password:"));
  lblLabel1.setTransparent(true);

  txtPassword.Place(QStringLiteral("txtPassword"), 1440, 390, 2535, 315);
  txtPassword.setPasswordChar(QLatin1Char('*'));
  ui::nameByCaption(txtPassword, lblLabel1);

  cmdOK.Place(QStringLiteral("cmdOK"), 4320, 360, 1215, 405);
  cmdOK.setCaption(QStringLiteral("&OK"));
  cmdOK.setDefaultButton(true);

  cmdCancel.Place(QStringLiteral("cmdCancel"), 4320, 900, 1215, 405);
  cmdCancel.setCaption(QStringLiteral("&Cancel"));
  cmdCancel.setCancelButton(true);

  setTabOrder(&txtPassword, &cmdOK);
  setTabOrder(&cmdOK, &cmdCancel);

  connect(&cmdOK, &CommandButton::Click, this, &frmLogin::cmdOK_Click);
  connect(&cmdCancel, &CommandButton::Click, this, &frmLogin::cmdCancel_Click);
}

void frmLogin::Form_Activate() { txtPassword.setFocus(); }

void frmLogin::cmdOK_Click() {
  const QString typed = txtPassword.Text();

  // Every press reads the table afresh. When it cannot be opened or read, the
  // login refuses (it never lets anyone in on a table it could not check).
  auto fresh = std::make_shared<data::Recordset>();
  try {
    if (!MainConnection || MainConnection->State() == 0)
      throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
    fresh->Open(QString::fromLatin1(teacher::kAccountsQuery), MainConnection);
  } catch (const std::exception& e) {
    refuse(messages::StepFailed(
               QStringLiteral("The student accounts could not be read, so the password cannot be checked."), e),
           QStringLiteral(" Tavorin - Login"), true);
    return;
  }
  if (TeacherCornerRecordset) ignoringErrors([] { TeacherCornerRecordset->Close(); });
  TeacherCornerRecordset = fresh;
  // A Teacher Corner already open shows the new recordset, not the dropped one.
  if (auto* tc = qobject_cast<frmTeacherCorner*>(forms::find(QString::fromLatin1(frmTeacherCorner::kFormName))))
    ignoringErrors([tc] { tc->RebindToSharedAccounts(); });

  data::Recordset& rs = *fresh;
  const bool empty = rs.BOF() && rs.EOF();
  const QString studentOnly = QStringLiteral("You must be an administrator to access this section! ");
  if (empty) {
    if (typed == QLatin1String(kDefaultStudentPassword)) refuse(studentOnly, QStringLiteral(" Tavorin"), false);
    else if (typed == QLatin1String(kDefaultAdminPassword)) succeed(false);
    else refuse(QStringLiteral("Invalid Password, try again! "), QStringLiteral(" Tavorin - Login"), true);
    return;
  }
  rs.MoveFirst();
  const data::Value stored = rs.Fields(teacher::kPassword);
  if (stored.isNull() || stored.type() != data::Value::Type::Text || stored.toText() != typed) {
    refuse(QStringLiteral("Invalid Password, try again! "), QStringLiteral(" Tavorin - Login"), true);
    return;
  }
  if (typed == QLatin1String(kDefaultStudentPassword)) {
    refuse(studentOnly, QStringLiteral(" Tavorin"), false);
    return;
  }
  succeed(true);
}

void frmLogin::refuse(const QString& text, const QString& title, bool selectText) {
  // The Teacher Corner does not open: the shared recordset goes back to the
  // current login's row, so names and settings stay the logged-in student's.
  ignoringErrors([] { teacher::StandOnCurrentLogin(); });
  const FormWatch watch(*this);
  desktop::services().messageBox(text, desktop::Buttons::OK, desktop::Icon::Information, title);
  if (watch.gone()) return;  // cancelled while the message was up
  if (selectText) {
    txtPassword.setFocus();
    txtPassword.selectAllText();
  }
}

void frmLogin::succeed(bool hideInstrumentWindow) {
  LoginSucceeded = true;
  // The Teacher Corner may tell something as it opens; meanwhile the login may
  // have been cancelled.
  const FormWatch watch(*this);
  forms::get<frmTeacherCorner>().Show();
  if (hideInstrumentWindow) HideInstrumentWindow(CurrentRulerName);
  if (!watch.gone()) Unload();
}

void frmLogin::cmdCancel_Click() {
  LoginSucceeded = false;
  Unload();
}
