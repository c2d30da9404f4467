#pragma once
// What the student list and the delete window do to the Teacher Corner's
// display: by default to the loaded Teacher Corner window (nothing when it is
// not loaded); tests put recorders in its place.
#include "teacher/accounts.h"

#include <QString>

#include <functional>

struct TeacherCornerLink {
  // The login of the account shown, as stored (what is typed in the login box
  // and not saved is no account yet); CurrentLogin when no Teacher Corner is loaded.
  std::function<QString()> loginText;
  // BindRecordControls: the record controls bound to TeacherCornerRecordset
  // again, its first row current.
  std::function<void()> bindRecordControls;
  // lblRecordCount's caption.
  std::function<void(const QString&)> setRecordCount;
  // After a reset: the Test_Number box "N/A", lblCorrect and lblWrong "0",
  // lblGrade and lblPercentage empty.
  std::function<void()> showResetCounters;
  // The SelectedStudent property (an empty text is stored as "administrator").
  std::function<void(const QString&)> setSelectedStudent;
  // The account the Teacher Corner shows, as it showed it (its ID and the
  // columns an action compares with the row as stored now); empty when no
  // Teacher Corner is loaded or it shows no stored account.
  std::function<teacher::ShownRow()> shownRow;
  // After an action refused because another computer changed (or deleted)
  // the account shown: the accounts shown as stored now, unless the teacher
  // is typing in the Teacher Corner (that edit's own save is refused then).
  std::function<void(teacher::ShownRow::Since)> showStoredNow;

  static TeacherCornerLink toTeacherCorner();
};

TeacherCornerLink& teacherCornerLink();
