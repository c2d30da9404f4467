#pragma once
// The delete window: deletes every student account with all stored answers,
// deletes one account with its answers, resets every account's counters and
// answers, or resets one account. Each operation is one transaction: it is
// stored whole or, on a failure, not at all (and the teacher is told why).
// Deletions leave the Teacher Corner on the administrator row; resets end the
// program after a restart notice.
#include "teacher/accounts.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/timer.h"

#include <functional>

class frmDelete : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmDelete";
  frmDelete();

  enum Option { DeleteStudentBody = 0, DeleteSelectedStudent = 1, ResetStudentBody = 2, ResetSelectedStudent = 3 };

  ControlArray<OptionButton> optDeleteFields;
  CommandButton cmdOK{this, QStringLiteral("&Ok")};
  CommandButton cmdExit{this, QStringLiteral("E&xit")};
  Label lblFields{this};
  ProgressBar ProgressBar1{this};
  Timer Timer1{this, 200, false};
  Timer Timer2{this, 1000, false};
  Timer Timer3{this, 3000, false};
  MenuBar menu{*this};

  void Form_Load() override;
  void optDeleteFields_Click(int index);
  void cmdOK_Click();
  void cmdExit_Click();
  void mnuFileExit_Click();
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  // Binds the Teacher Corner's record controls to TeacherCornerRecordset, as
  // the Teacher Corner itself does, and makes its first row current.
  void RebindTeacherCorner();

 private:
  // The account the Teacher Corner shows, as it showed it: its ID and the
  // columns compared with the row as stored now before it is deleted or reset.
  // Without a Teacher Corner row, CurrentLogin's account; empty when there is none.
  teacher::ShownRow selectedAccount() const;
  // The delete or reset refused: another computer changed or deleted the
  // account since it was shown. The accounts are shown as they are now and
  // the teacher is told, with what was not done (`changedOutcome` or `deletedOutcome`).
  void refuse(teacher::ShownRow::Since since, const QString& changedOutcome, const QString& deletedOutcome);
  // Runs `work` in one transaction on MainConnection: true when it was stored;
  // otherwise nothing was, and the teacher is told why under `failure`.
  // Work that deletes every answer runs `wholesale`: the pages it frees are
  // not overwritten one by one, the file is compacted after it instead.
  enum class Scale { OneStudent, Wholesale };
  bool store(const QString& failure, const std::function<void()>& work, Scale scale = Scale::OneStudent);
  void reopenOver(const QString& login);
  // "Operation Successfull"; false when this window was closed while it was up.
  bool succeeded();
  void showRecordCount(const QString& whenEmpty);
  void startProgress();
  // After a deletion: the Teacher Corner on the administrator row, the notice, the progress.
  void afterDeletion();
  // After a reset: the progress, OK and Exit disabled, the restart notice due.
  void awaitRestart();
};
