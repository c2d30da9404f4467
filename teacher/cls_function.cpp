#include "teacher/cls_function.h"

#include "core/globals.h"
#include "core/ignoring_errors.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/recordset.h"
#include "teacher/accounts.h"
#include "core/database_messages.h"
#include "teacher/teacher_globals.h"
#include "teacher/frm_teacher_corner.h"
#include "ui/desktop.h"
#include "ui/forms.h"

#include <algorithm>
#include <charconv>
#include <limits>

using teacher::kCorrect;
using teacher::kGrade;
using teacher::kPercentage;
using teacher::kWrong;

namespace grading {

int WholePercent(std::int64_t correct, std::int64_t total) {
  const double ratio = static_cast<double>(correct) / static_cast<double>(total);
  // 15 significant digits: d.dddddddddddddde-x, locale-free.
  char buf[40];
  const auto end = std::to_chars(buf, buf + sizeof buf, ratio, std::chars_format::scientific, 14).ptr;
  std::int64_t digits = 0;
  int exponent = 0;
  const char* p = buf;
  for (; p != end && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits = digits * 10 + (*p - '0');
  if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
  // ratio = digits * 10^(exponent - 14); percent = digits * 10^(exponent - 12),
  // rounded half up to a whole number.
  const int shift = 12 - exponent;
  if (shift <= 0) {  // a ratio of 10 or more never comes from counts; keep it sane
    std::int64_t v = digits;
    for (int i = 0; i < -shift && v < std::numeric_limits<int>::max(); ++i) v *= 10;
    return static_cast<int>(std::min<std::int64_t>(v, std::numeric_limits<int>::max()));
  }
  if (shift > 16) return 0;  // below 0.001 %
  std::int64_t scale = 1;
  for (int i = 0; i < shift; ++i) scale *= 10;
  return static_cast<int>((digits + scale / 2) / scale);
}

QString BoundName(int index) {
  static constexpr char kLetters[] = "ABCDF";
  return QStringLiteral("Grade %1 %2 bound")
      .arg(QString(QLatin1Char(kLetters[index / 2])), index % 2 == 0 ? QStringLiteral("upper") : QStringLiteral("lower"));
}

QString PercentText(int percent) { return QString::number(percent) + QLatin1Char('%'); }

QString GradeLetter(int percent, const std::array<std::int16_t, 10>& levels) {
  struct Band {
    const char* letter;
    int upper, lower;  // indexes into the scale
  };
  static constexpr Band kBands[] = {{"F", 8, 9}, {"D", 6, 7}, {"C", 4, 5}, {"B", 2, 3}, {"A", 0, 1}};
  for (const Band& b : kBands)
    if (levels[b.lower] <= percent && percent <= levels[b.upper]) return QString::fromLatin1(b.letter);
  return {};
}

}  // namespace grading

namespace {

const QString kTitle = QStringLiteral(" Tavorin");

// A counter of answers as grading counts it: a 32-bit count; no value, no
// number or a negative number counts no answers, a larger one stops at the limit.
std::int64_t answerCount(const data::Value& v) {
  if (v.isNull()) return 0;
  try {
    const std::int64_t n = v.toInt64();
    return std::clamp<std::int64_t>(n, 0, std::numeric_limits<std::int32_t>::max());
  } catch (const data::Error&) {
    return 0;
  } catch (const std::exception&) {
    return 0;
  }
}

frmTeacherCorner* teacherCornerShown() {
  return qobject_cast<frmTeacherCorner*>(forms::find(QString::fromLatin1(frmTeacherCorner::kFormName)));
}

void showOnTeacherCorner(const QString& letter, const QString& percentText) {
  frmTeacherCorner* tc = teacherCornerShown();
  if (!tc) return;
  tc->lblGrade.setCaption(letter);
  tc->lblPercentage.setCaption(percentText);
}

void tell(const QString& text) {
  desktop::services().messageBox(text, desktop::Buttons::OK, desktop::Icon::Exclamation, kTitle);
}

}  // namespace

bool clsFunction::SetGradeLevels() {
  scaleProblem_.clear();
  readFailure_.clear();
  GradeLevels.fill(0);
  try {
    if (!MainConnection || MainConnection->State() == 0)
      throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
    // Only the administrator row's ten bounds: the scale, not the accounts.
    // A recordset of its own: the grade scale window may hold the shared
    // GradeScaleRecordset open (grading runs on every activation of the
    // Teacher Corner, also while that window is shown over it).
    data::Recordset scale;
    scale.Open(QStringLiteral("Select ID, Grade_A_High, Grade_A_Low, Grade_B_High, Grade_B_Low, "
                          "Grade_C_High, Grade_C_Low, Grade_D_High, Grade_D_Low, Grade_F_High, "
                          "Grade_F_Low From TeacherCorner Order By ID Limit 1"),
               MainConnection);
    if (scale.EOF()) {
      scaleProblem_ = QStringLiteral("the account table has no administrator row.");
    } else {
      for (int i = 0; i < 10 && scaleProblem_.isEmpty(); ++i) {
        const data::Value& v = scale.Fields(1 + i);
        std::int64_t n = 0;
        bool ok = !v.isNull() && (v.type() != data::Value::Type::Text || !v.toText().trimmed().isEmpty());
        if (ok) {
          try {
            n = v.toInt64();
          } catch (const std::exception&) {
            ok = false;
          }
        }
        if (ok && (n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max()))
          ok = false;
        if (ok) GradeLevels[i] = static_cast<std::int16_t>(n);
        else
          scaleProblem_ = QStringLiteral("the %1 holds no whole number (it holds \"%2\").")
                              .arg(grading::BoundName(i), v.toText());
      }
    }
  } catch (const std::exception& e) {
    // Not the scale's fault: it could not be read (the database may be busy).
    readFailure_ = messages::PlainFailure(e);
  }
  const bool usable = scaleProblem_.isEmpty() && readFailure_.isEmpty();
  if (usable) toldScaleProblem_.clear();  // a later fault of the scale is news again
  return usable;
}

void clsFunction::reportScaleProblem(const QString& lead, const QString& outcome) const {
  tell(QStringLiteral("%1: %2\n\n%3Set the grade scale (View > Grade Scale in the Teacher Corner) and save it with "
                      "Update. ")
           .arg(lead, scaleProblem_, outcome.isEmpty() ? QString() : outcome + QLatin1Char(' ')));
}

clsFunction::RowResult clsFunction::gradeCurrentRow(data::Recordset& rs) {
  const std::int64_t correct = answerCount(rs.Fields(kCorrect));
  const std::int64_t total = correct + answerCount(rs.Fields(kWrong));
  if (total == 0) {
    showOnTeacherCorner(QString(), QString());
    return {};
  }
  const int percent = grading::WholePercent(correct, total);
  const QString letter = grading::GradeLetter(percent, GradeLevels);
  showOnTeacherCorner(letter, grading::PercentText(percent));
  // A grade the row already holds is not written again.
  if (rs.Fields(kGrade).toText() == letter && rs.Fields(kPercentage).toText() == QString::number(percent)) return {};

  const bool othersPending = rs.editMode() != data::EditMode::None;
  try {
    rs.setField(kGrade, letter);
    rs.setField(kPercentage, percent);
    rs.Update();
  } catch (const std::exception& e) {
    // Drop only what grading put there; the teacher's own typing stays.
    if (!othersPending && rs.editMode() != data::EditMode::None) rs.CancelUpdate();
    const auto* error = dynamic_cast<const data::Error*>(&e);
    return {.saved = false,
            .failure = messages::PlainFailure(e),
            .gone = error && error->kind() == data::ErrorKind::NoCurrentRow};
  }
  return {};
}

bool clsFunction::TeacherCornerGrade() {
  const std::shared_ptr<data::Recordset> rs = TeacherCornerRecordset;
  if (!rs || rs->State() == 0 || rs->editMode() == data::EditMode::Add) return true;
  if (rs->BOF() || rs->EOF()) return true;
  // A database that was closed has been told where it closed: the row stands as shown.
  if (!MainConnection || MainConnection->State() == 0) return true;
  const QString step = QStringLiteral("The grade of this account could not be brought up to date.");
  // The letter and the percentage the row holds stand until a new grade is
  // given: a failed step below never leaves another account's grade showing.
  const auto showStored = [&rs] {
    const QString storedPercent = rs->Fields(kPercentage).toText();
    showOnTeacherCorner(rs->Fields(kGrade).toText(),
                        storedPercent.isEmpty() ? QString() : storedPercent + QLatin1Char('%'));
  };
  showStored();
  const bool scaleUsable = SetGradeLevels();
  if (!readFailure_.isEmpty()) {
    tell(step + QStringLiteral("\n\n") + readFailure_);
    return true;
  }
  try {
    rs->Resync();  // the counters as stored now
  } catch (const data::Error& e) {
    if (e.kind() == data::ErrorKind::NoCurrentRow) return false;  // deleted on another computer
    tell(messages::StepFailed(step, e));
    return true;
  } catch (const std::exception& e) {
    tell(messages::StepFailed(step, e));
    return true;
  }
  if (!scaleUsable) {
    // A scale that cannot be used grades nothing and blanks nothing: the row
    // keeps the grade it holds. Told once while the fault stays the same, not
    // at every account the teacher moves to.
    showStored();
    const bool answered = answerCount(rs->Fields(kCorrect)) + answerCount(rs->Fields(kWrong)) > 0;
    if (answered && toldScaleProblem_ != scaleProblem_) {
      toldScaleProblem_ = scaleProblem_;
      reportScaleProblem(QStringLiteral("No letter grade can be given"),
                         QStringLiteral("The grades stay as they are stored until the scale is mended."));
    }
    return true;
  }
  const RowResult r = gradeCurrentRow(*rs);
  if (r.gone) return false;
  if (!r.saved) tell(step + QStringLiteral("\n\n") + r.failure);
  return true;
}

void clsFunction::StudentTestingGrade() {
  const bool scaleUsable = SetGradeLevels();
  const std::int64_t correct = std::max<std::int64_t>(ReportCorrectTotal, 0);
  const std::int64_t total = correct + std::max<std::int64_t>(ReportWrongTotal, 0);
  if (total == 0) {
    ReportGradeLetter.clear();
    ReportPercentText.clear();
    return;
  }
  const int percent = grading::WholePercent(correct, total);
  ReportPercentText = grading::PercentText(percent);
  ReportGradeLetter = scaleUsable ? grading::GradeLetter(percent, GradeLevels) : QString();
  if (!readFailure_.isEmpty())
    tell(QStringLiteral("No letter grade can be given: the grade scale could not be read.\n\n") + readFailure_);
  else if (!scaleUsable)
    reportScaleProblem(QStringLiteral("No letter grade can be given"), QString());
}

bool clsFunction::GradeEveryAccount() {
  const std::shared_ptr<data::Recordset> rs = TeacherCornerRecordset;
  if (!rs || rs->State() == 0 || rs->editMode() == data::EditMode::Add) return false;
  const auto reportFailure = [](const QString& why) {
    tell(QStringLiteral("The grades could not be brought up to date.\n\n%1\n\nNo account was graded; every grade "
                        "stays as it was. ")
             .arg(why));
  };
  if (!SetGradeLevels()) {
    if (!readFailure_.isEmpty()) {
      reportFailure(readFailure_);
    } else {
      // Nothing is graded and nothing blanked, also where a band did not
      // depend on the faulty bound: one message for the whole pass.
      toldScaleProblem_ = scaleProblem_;
      reportScaleProblem(QStringLiteral("The grades could not be brought up to date"),
                         QStringLiteral("No account was graded; every grade stays as it was."));
    }
    return false;
  }
  QString failure;
  bool started = false;
  {
    // The pass walks every row and ends on the first: controls bound to the
    // recordset show only where it ends.
    const data::Recordset::OneStep step(*rs);
    try {
      rs->MoveFirst();  // a pending edit of the row shown is saved first, as by any move
      started = true;
    } catch (const std::exception& e) {
      failure = messages::PlainFailure(e);  // the edit stays pending, for the teacher to mend
    }
    if (started) {
      try {
        const std::shared_ptr<data::Connection> conn = rs->ActiveConnection();
        data::Transaction pass(*conn);
        // The counters as stored now, held still by the pass's write lock.
        rs->Requery();
        while (!rs->EOF()) {
          const RowResult r = gradeCurrentRow(*rs);
          if (!r.saved) {
            failure = r.failure;
            break;
          }
          rs->MoveNext();
        }
        if (failure.isEmpty()) pass.commit();  // otherwise it rolls back as it goes
      } catch (const std::exception& e) {
        failure = messages::PlainFailure(e);
      }
      if (failure.isEmpty()) {
        ignoringErrors([&] { rs->MoveFirst(); });
      } else {
        // The snapshot holds grades the rollback took back: read the table again.
        ignoringErrors([&] {
          if (rs->editMode() != data::EditMode::None) rs->CancelUpdate();
          rs->Requery();
        });
      }
    }
  }
  if (!failure.isEmpty()) reportFailure(failure);
  return failure.isEmpty();
}
