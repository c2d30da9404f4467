#include "teacher/cls_function.h"

#include "core/globals.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/recordset.h"
#include "teacher/teacher_globals.h"
#include "teacher/frm_teacher_corner.h"
#include "ui/desktop.h"
#include "ui/forms.h"

#include <algorithm>
#include <charconv>
#include <limits>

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

// The names the teacher knows the bounds by, in the order of GradeLevels.
const char* const kBoundNames[10] = {"Grade A upper bound", "Grade A lower bound", "Grade B upper bound",
                                     "Grade B lower bound", "Grade C upper bound", "Grade C lower bound",
                                     "Grade D upper bound", "Grade D lower bound", "Grade F upper bound",
                                     "Grade F lower bound"};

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

void showOnTeacherCorner(const QString& letter, const QString& percentText) {
  auto* tc = qobject_cast<frmTeacherCorner*>(forms::find(QString::fromLatin1(frmTeacherCorner::kFormName)));
  if (!tc) return;
  tc->lblGrade.setCaption(letter);
  tc->lblPercentage.setCaption(percentText);
}

QString errorText(const std::exception& e) {
  if (const auto* d = dynamic_cast<const data::Error*>(&e)) return d->message();
  return QString::fromLocal8Bit(e.what());
}

}  // namespace

bool clsFunction::SetGradeLevels() {
  scaleProblem_.clear();
  GradeLevels.fill(0);
  try {
    if (!MainConnection || MainConnection->State() == 0)
      throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
    // Only the administrator row's ten bounds: the scale, not the accounts.
    GradeScaleRecordset = std::make_shared<data::Recordset>();
    GradeScaleRecordset->Open(QStringLiteral("Select ID, Grade_A_High, Grade_A_Low, Grade_B_High, Grade_B_Low, "
                                             "Grade_C_High, Grade_C_Low, Grade_D_High, Grade_D_Low, Grade_F_High, "
                                             "Grade_F_Low From TeacherCorner Order By ID Limit 1"),
                              MainConnection);
    if (GradeScaleRecordset->EOF()) {
      scaleProblem_ = QStringLiteral("the account table has no administrator row.");
    } else {
      for (int i = 0; i < 10 && scaleProblem_.isEmpty(); ++i) {
        const data::Value& v = GradeScaleRecordset->Fields(1 + i);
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
                              .arg(QString::fromLatin1(kBoundNames[i]), v.toText());
      }
    }
    GradeScaleRecordset->Close();
  } catch (const std::exception& e) {
    if (GradeScaleRecordset) GradeScaleRecordset->Close();
    scaleProblem_ = QStringLiteral("the grade scale could not be read: %1").arg(errorText(e));
  }
  return scaleProblem_.isEmpty();
}

void clsFunction::reportScaleProblem() const {
  desktop::services().messageBox(
      QStringLiteral("No letter grade can be given: %1\n\nSet the grade scale (View > Grade Scale in the Teacher "
                     "Corner) and save it with Update. ")
          .arg(scaleProblem_),
      desktop::Buttons::OK, desktop::Icon::Exclamation, kTitle);
}

clsFunction::RowResult clsFunction::gradeCurrentRow(data::Recordset& rs, bool scaleUsable) {
  const std::int64_t correct = answerCount(rs.Fields(7));
  const std::int64_t total = correct + answerCount(rs.Fields(8));
  if (total == 0) {
    showOnTeacherCorner(QString(), QString());
    return {};
  }
  const int percent = grading::WholePercent(correct, total);
  const QString letter = scaleUsable ? grading::GradeLetter(percent, GradeLevels) : QString();
  showOnTeacherCorner(letter, grading::PercentText(percent));

  const bool othersPending = rs.editMode() != data::EditMode::None;
  try {
    rs.setField(9, letter);
    rs.setField(28, percent);
    rs.Update();
  } catch (const std::exception& e) {
    // Drop only what grading put there; the teacher's own typing stays.
    if (!othersPending && rs.editMode() != data::EditMode::None) rs.CancelUpdate();
    return {false, errorText(e)};
  }
  return {};
}

void clsFunction::TeacherCornerGrade() {
  const std::shared_ptr<data::Recordset> rs = TeacherCornerRecordset;
  if (!rs || rs->State() == 0 || rs->editMode() == data::EditMode::Add) return;
  if (rs->BOF() || rs->EOF()) return;
  const bool scaleUsable = SetGradeLevels();
  const RowResult r = gradeCurrentRow(*rs, scaleUsable);
  if (!r.saved)
    desktop::services().messageBox(
        QStringLiteral("The grade of this account could not be saved: %1 ").arg(r.error), desktop::Buttons::OK,
        desktop::Icon::Exclamation, kTitle);
  const bool answered = answerCount(rs->Fields(7)) + answerCount(rs->Fields(8)) > 0;
  if (!scaleUsable && answered) reportScaleProblem();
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
  if (!scaleUsable) reportScaleProblem();
}

bool clsFunction::GradeEveryAccount() {
  const std::shared_ptr<data::Recordset> rs = TeacherCornerRecordset;
  if (!rs || rs->State() == 0 || rs->editMode() == data::EditMode::Add) return false;
  const bool scaleUsable = SetGradeLevels();
  bool anyAnswered = false;
  QString failure;
  try {
    rs->MoveFirst();  // a pending edit of the row shown is saved first, as by any move
    const std::shared_ptr<data::Connection> conn = rs->ActiveConnection();
    data::Transaction pass(*conn);
    while (!rs->EOF()) {
      anyAnswered = anyAnswered || answerCount(rs->Fields(7)) + answerCount(rs->Fields(8)) > 0;
      const RowResult r = gradeCurrentRow(*rs, scaleUsable);
      if (!r.saved) {
        failure = r.error;
        break;
      }
      rs->MoveNext();
    }
    if (failure.isEmpty()) pass.commit();  // otherwise it rolls back as it goes
  } catch (const std::exception& e) {
    failure = errorText(e);
  }

  if (failure.isEmpty()) {
    try {
      rs->MoveFirst();
    } catch (const std::exception& e) {
      failure = errorText(e);
    }
  } else {
    // The snapshot holds grades the rollback took back: read the table again.
    try {
      if (rs->editMode() != data::EditMode::None) rs->CancelUpdate();
      rs->Requery();
    } catch (const std::exception&) {
    }
    desktop::services().messageBox(
        QStringLiteral("The grades could not be saved: %1\n\nNo account was graded; every grade stays as it was. ")
            .arg(failure),
        desktop::Buttons::OK, desktop::Icon::Exclamation, kTitle);
  }
  if (!scaleUsable && anyAnswered) reportScaleProblem();
  return failure.isEmpty();
}
