#include "teacher/frm_delete.h"

#include "core/globals.h"
#include "core/ignoring_errors.h"
#include "core/system.h"
#include "data/error.h"
#include "data/logins.h"
#include "data/recordset.h"
#include "core/database_messages.h"
#include "teacher/accounts.h"
#include "teacher/frm_student_body.h"
#include "teacher/teacher_corner_link.h"
#include "ui/desktop.h"
#include "ui/form_watch.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace {

const QString kTitle = QStringLiteral(" Tavorin");
const QString kAdministrator = QStringLiteral("administrator");

const char* const kWarnings[] = {
    "You're about to delete the student body, are you sure you want to continue?",
    "You're about to delete the selected student, are you sure you want to continue?",
    "You're about to reset the student body history, are you sure you want to continue?",
    "You're about to reset the selected students history, are you sure you want to continue?",
};

// The counters a reset clears; the time limit (the administrator row's
// Test_Number) is not one of them.
const QString kClearCounters =
    QStringLiteral("Correct = 0, Wrong = 0, Column_10 = 0, Column_11 = 0, Grade = '', Percentage = ''");

void tell(const QString& text, desktop::Icon icon) {
  desktop::services().messageBox(text, desktop::Buttons::OK, icon, kTitle);
}

// Inside the operation's transaction: `act` on the account as the Teacher
// Corner showed it, given its row as stored now, only while that row is still
// as shown. `act` returns how many account rows its statement changed: none
// means the row has gone. What became of the row since it was shown.
teacher::ShownRow::Since actOnShown(data::Connection& c, const teacher::ShownRow& shown,
                                    const std::function<std::int64_t(const std::vector<data::Value>&)>& act) {
  if (shown.isEmpty()) return teacher::ShownRow::Since::Deleted;
  std::vector<data::Value> now;
  const teacher::ShownRow::Since since = shown.SinceShown(c, &now);
  if (since != teacher::ShownRow::Since::Unchanged) return since;
  return act(now) == 1 ? teacher::ShownRow::Since::Unchanged : teacher::ShownRow::Since::Deleted;
}

bool hasCurrentRow(const data::Recordset* rs) {
  try {
    return rs && rs->State() && !rs->EOF() && !rs->BOF();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

frmDelete::frmDelete() {
  setCaption(QStringLiteral(" Tavorin - Delete"));
  menu.addMenu(QStringLiteral("mnuFile"), QStringLiteral("File"))
      .addItem(QStringLiteral("mnuFileExit"), QStringLiteral("Exit"), QKeySequence(QStringLiteral("Ctrl+X")));
  connect(menu.item(QStringLiteral("mnuFileExit")), &MenuItem::Click, this, &frmDelete::mnuFileExit_Click);
  setInnerSizeTwips(6765, 3675);
  setBorderStyle(BorderStyle::FixedSingle);

  const char* const captions[] = {"Delete Student Body", "Delete Selected Student", "Reset Student Body",
                                  "Reset Selected Student"};
  for (int i = 0; i < 4; ++i) {
    OptionButton& o = optDeleteFields.add(i, this, QString::fromLatin1(captions[i]));
    o.Place(QStringLiteral("optDeleteFields"), 630, 1320 + 360 * i, 2685, 285);
  }
  optDeleteFields.on(&OptionButton::Click, [this](int i) { optDeleteFields_Click(i); });
  const QFont buttons = ui::font(QStringLiteral("Times New Roman"), 9.75, true);
  cmdOK.Place(QStringLiteral("cmdOK"), 4170, 3120, 1215, 435);
  cmdExit.Place(QStringLiteral("cmdExit"), 5430, 3120, 1215, 435);
  cmdOK.setFont(buttons);
  cmdExit.setFont(buttons);
  lblFields.Place(QStringLiteral("lblFields"), 630, 330, 5175, 765);
  lblFields.setWordWrap(true);
  lblFields.setCaption(QString::fromLatin1(kWarnings[0]));
  ProgressBar1.Place(QStringLiteral("ProgressBar1"), 630, 3120, 2685, 345);
  ProgressBar1.setVisible(false);
  Timer1.setObjectName(QStringLiteral("Timer1"));
  Timer2.setObjectName(QStringLiteral("Timer2"));
  Timer3.setObjectName(QStringLiteral("Timer3"));

  connect(&cmdOK, &CommandButton::Click, this, &frmDelete::cmdOK_Click);
  connect(&cmdExit, &CommandButton::Click, this, &frmDelete::cmdExit_Click);
  connect(&Timer1, &Timer::Elapsed, this, &frmDelete::Timer1_Timer);
  connect(&Timer2, &Timer::Elapsed, this, &frmDelete::Timer2_Timer);
  connect(&Timer3, &Timer::Elapsed, this, &frmDelete::Timer3_Timer);
}

void frmDelete::Form_Load() {
  ProgressBar1.setValue(ProgressBar1.Min());
  optDeleteFields[DeleteStudentBody].setValue(true);
  optDeleteFields[DeleteStudentBody].setFocus();
}

void frmDelete::optDeleteFields_Click(int index) {
  if (index >= 0 && index < 4) lblFields.setCaption(QString::fromLatin1(kWarnings[index]));
}

teacher::ShownRow frmDelete::selectedAccount() const {
  // The row the Teacher Corner shows now, as it showed it; CurrentLogin may
  // still hold the row a navigation left. Its stored values: a login typed
  // over it and not yet saved may be another student's.
  if (const auto& shown = teacherCornerLink().shownRow)
    if (teacher::ShownRow row = shown(); !row.isEmpty()) return row;
  try {
    if (hasCurrentRow(TeacherCornerRecordset.get()) && !frmStudentBody::HoldsAccounts())
      return teacher::ShownRow::Of(*TeacherCornerRecordset, teacher::kShownAccountColumns);
    // No row shown: CurrentLogin's account as stored now.
    if (MainConnection && MainConnection->State())
      if (const auto row = CurrentAccountNow(*MainConnection))
        return teacher::ShownRow(row->front(), *row, teacher::kShownAccountColumns);
  } catch (const std::exception&) {
  }
  return {};
}

void frmDelete::refuse(teacher::ShownRow::Since since, const QString& changedOutcome,
                       const QString& deletedOutcome) {
  // Told after the Teacher Corner shows the accounts as they are now.
  if (const auto& show = teacherCornerLink().showStoredNow) show(since);
  tell(teacher::OnAnotherComputerText(since, changedOutcome, deletedOutcome), desktop::Icon::Information);
}

bool frmDelete::store(const QString& failure, const std::function<void()>& work, Scale scale) {
  data::Connection* c = MainConnection.get();
  bool overwrote = true;
  bool switched = false;
  bool stored = false;
  try {
    if (!c || !c->State()) throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
    if (scale == Scale::Wholesale) {
      overwrote = c->OverwritesFreedPages();
      c->setOverwritesFreedPages(false);
      switched = true;
    }
    data::Transaction t(*c);
    work();
    t.commit();
    stored = true;
  } catch (const std::exception& e) {
    tell(messages::StepFailed(failure, e), desktop::Icon::Exclamation);
  }
  if (switched) {
    // The deleted answers leave the file with its free pages. Should another
    // computer hold the file open for longer than the wait, they stay on
    // pages the next writes reuse; what was stored is stored either way.
    if (stored) ignoringErrors([c] { c->Compact(); });
    ignoringErrors([c, overwrote] { c->setOverwritesFreedPages(overwrote); });
  }
  return stored;
}

void frmDelete::reopenOver(const QString& login) {
  try {
    auto rs = std::make_shared<data::Recordset>();
    rs->Open(QStringLiteral("Select * From TeacherCorner Where System_Login = ?"), MainConnection, {login});
    TeacherCornerRecordset = rs;
  } catch (const std::exception&) {
  }
  RebindTeacherCorner();
}

bool frmDelete::succeeded() {
  const FormWatch watch(*this);
  tell(QStringLiteral("Operation Successfull"), desktop::Icon::Information);
  return !watch.gone();
}

void frmDelete::showRecordCount(const QString& whenEmpty) {
  const auto& set = teacherCornerLink().setRecordCount;
  if (!set) return;
  QString text = whenEmpty;
  try {
    const auto& rs = TeacherCornerRecordset;
    if (hasCurrentRow(rs.get()))
      text = QStringLiteral(" Record: %1 of %2").arg(rs->AbsolutePosition()).arg(rs->RecordCount());
  } catch (const std::exception&) {
  }
  set(text);
}

void frmDelete::afterDeletion() {
  CurrentLogin = kAdministrator;
  reopenOver(kAdministrator);
  showRecordCount(QStringLiteral(" Record: 1 of 1 "));
  if (succeeded()) startProgress();
}

void frmDelete::awaitRestart() {
  startProgress();
  cmdOK.setEnabled(false);
  cmdExit.setEnabled(false);
  Timer3.setEnabled(true);
}

void frmDelete::startProgress() {
  ProgressBar1.setVisible(true);
  Timer1.setEnabled(true);
}

void frmDelete::cmdOK_Click() {
  int option = -1;
  for (int i = 0; i < 4 && option < 0; ++i)
    if (optDeleteFields[i].Value()) option = i;
  if (option < 0) return;
  // The selected student is the account the Teacher Corner shows: a new one
  // still being typed there is no account yet, and no other stands in for it.
  const auto& shared = TeacherCornerRecordset;
  if ((option == DeleteSelectedStudent || option == ResetSelectedStudent) && shared && shared->State() &&
      shared->editMode() == data::EditMode::Add) {
    tell(QStringLiteral("A new account is being added in the Teacher Corner. Update or cancel it there first, then "
                        "select the student. "),
         desktop::Icon::Information);
    return;
  }
  StudentBodyChanged = true;
  data::Connection* c = MainConnection.get();

  switch (option) {
    case DeleteStudentBody: {
      if (!hasCurrentRow(TeacherCornerRecordset.get())) return;
      if (!store(QStringLiteral("The student body could not be deleted."), [&] {
            c->Execute(QStringLiteral("Delete from TeacherCorner Where System_Login <> ?"), {kAdministrator});
            c->Execute(QStringLiteral("Delete From StudentData"));
            c->Execute(QStringLiteral("Update TeacherCorner Set Correct = 0, Wrong = 0, Grade = '', Percentage = '' "
                                      "Where System_Login = ?"),
                       {kAdministrator});
          }, Scale::Wholesale))
        return;
      afterDeletion();
      return;
    }
    case DeleteSelectedStudent: {
      if (!hasCurrentRow(TeacherCornerRecordset.get())) return;
      const teacher::ShownRow shown = selectedAccount();
      const QString login = shown.value(teacher::kSystemLogin).toText();
      if (!shown.isEmpty() && data::SameStoredLogin(login, kAdministrator)) {
        tell(QStringLiteral("The Administrator can not be deleted!"), desktop::Icon::Information);
        return;
      }
      // The account by its ID, as the Teacher Corner showed it, with the
      // answers of the login it holds: checked and deleted in one transaction.
      teacher::ShownRow::Since since = teacher::ShownRow::Since::Deleted;
      if (!store(QStringLiteral("The selected student could not be deleted."), [&] {
            since = actOnShown(*c, shown, [c, &shown](const std::vector<data::Value>& now) {
              const std::int64_t n = c->Execute(QStringLiteral("Delete from TeacherCorner Where ID = ?"), {shown.id()});
              if (n == 1)
                c->Execute(QStringLiteral("Delete From StudentData Where System_Login = ?"),
                           {now.at(teacher::kSystemLogin)});
              return n;
            });
          }))
        return;
      if (since != teacher::ShownRow::Since::Unchanged) {
        refuse(since, QStringLiteral("Nothing was deleted."), QString());
        return;
      }
      afterDeletion();
      return;
    }
    case ResetStudentBody: {
      if (!store(QStringLiteral("The student body could not be reset."), [&] {
            c->Execute(QStringLiteral("Update TeacherCorner Set Test_Number = 'N/A', ") + kClearCounters +
                           QStringLiteral(" Where System_Login <> ?"),
                       {kAdministrator});
            c->Execute(QStringLiteral("Update TeacherCorner Set ") + kClearCounters +
                           QStringLiteral(" Where System_Login = ?"),
                       {kAdministrator});
            c->Execute(QStringLiteral("Delete From StudentData"));
          }, Scale::Wholesale))
        return;
      if (const auto& show = teacherCornerLink().showResetCounters) show();
      CurrentLogin = kAdministrator;
      reopenOver(kAdministrator);
      if (succeeded()) awaitRestart();
      return;
    }
    case ResetSelectedStudent: {
      const teacher::ShownRow shown = selectedAccount();
      // The account by its ID, as the Teacher Corner showed it, with the
      // answers of the login it holds: checked and reset in one transaction.
      teacher::ShownRow::Since since = teacher::ShownRow::Since::Deleted;
      QString login;
      if (!store(QStringLiteral("The selected student could not be reset."), [&] {
            since = actOnShown(*c, shown, [c, &shown, &login](const std::vector<data::Value>& now) {
              login = now.at(teacher::kSystemLogin).toText();
              // The administrator row keeps its time limit.
              const QString testNumber = data::SameStoredLogin(login, kAdministrator)
                                             ? QString()
                                             : QStringLiteral("Test_Number = 'N/A', ");
              const std::int64_t n = c->Execute(QStringLiteral("Update TeacherCorner Set ") + testNumber +
                                                    kClearCounters + QStringLiteral(" Where ID = ?"),
                                                {shown.id()});
              if (n == 1) c->Execute(QStringLiteral("Delete From StudentData Where System_Login = ?"), {login});
              return n;
            });
          }))
        return;
      if (since != teacher::ShownRow::Since::Unchanged) {
        refuse(since, QStringLiteral("Nothing was reset."), QStringLiteral("Nothing was reset."));
        return;
      }
      CurrentLogin = login;
      if (const auto& show = teacherCornerLink().showResetCounters) show();
      reopenOver(login);
      if (succeeded()) awaitRestart();
      return;
    }
  }
}

void frmDelete::Timer1_Timer() {
  ProgressBar1.setValue(ProgressBar1.Value() + 10);
  if (ProgressBar1.Value() == 50) ProgressBar1.setValue(ProgressBar1.Value() + 50);
  if (ProgressBar1.Value() >= ProgressBar1.Max()) Timer1.setEnabled(false);
  if (!Timer2.Enabled()) Timer2.setEnabled(true);
}

void frmDelete::Timer2_Timer() {
  Timer1.setEnabled(false);
  ProgressBar1.setValue(ProgressBar1.Value() - 100);  // held at 0
  Timer2.setEnabled(false);
  ProgressBar1.setVisible(false);
  if (cmdExit.isEnabled()) cmdExit.setFocus();
}

void frmDelete::Timer3_Timer() {
  // Off before the notice: the notice leads to one ExitProgram.
  Timer3.setEnabled(false);
  tell(QStringLiteral("The software will need to be restarted with this action! "), desktop::Icon::Information);
  ExitProgram();
}

void frmDelete::RebindTeacherCorner() {
  try {
    if (const auto& bind = teacherCornerLink().bindRecordControls) bind();
    if (TeacherCornerRecordset && TeacherCornerRecordset->State() && TeacherCornerRecordset->RecordCount() > 0)
      TeacherCornerRecordset->MoveFirst();
  } catch (const std::exception&) {
  }
}

void frmDelete::cmdExit_Click() {
  RebindTeacherCorner();
  showRecordCount(QStringLiteral(" Record: 0 of 0 "));
  Unload();
}

void frmDelete::mnuFileExit_Click() { Unload(); }
