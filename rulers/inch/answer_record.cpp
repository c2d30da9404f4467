#include "rulers/inch/answer_record.h"

#include "data/connection.h"
#include "data/error.h"
#include "data/recordset.h"
#include "ui/desktop.h"

#include <QDate>

#include <limits>

namespace {

constexpr int kCountLimit = std::numeric_limits<int>::max();

// The four heads of the answer row: the measurement goes into Correct_Measurement
// or Wrong_Measurement, and Test_Number is named only during a predefined test.
QString insertStatement(bool correct, bool test) {
  const QLatin1String measurement = correct ? QLatin1String("Correct_Measurement") : QLatin1String("Wrong_Measurement");
  return test ? QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, %1, Ruler, Test_Number, "
                               "TDate) Values (?, ?, ?, ?, ?, ?, ?)")
                    .arg(measurement)
              : QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, %1, Ruler, TDate) "
                               "Values (?, ?, ?, ?, ?, ?)")
                    .arg(measurement);
}

// The counter is raised where it is stored: an empty counter counts as 0, and a
// count at the 32-bit limit stays there.
QString counterStatement(bool correct) {
  return correct ? QStringLiteral("Update TeacherCorner Set Correct = Min(Coalesce(Correct, 0) + 1, 2147483647) "
                                  "Where System_Login = ?")
                 : QStringLiteral("Update TeacherCorner Set Wrong = Min(Coalesce(Wrong, 0) + 1, 2147483647) "
                                  "Where System_Login = ?");
}

void refuse(const QString& why) {
  desktop::services().messageBox(QStringLiteral("The answer could not be recorded: %1").arg(why),
                                 desktop::Buttons::OK, desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
}

// Names of the current account row into StudentFirstName and StudentLastName.
// False when there is no current account row to read.
bool readNames() {
  if (!TeacherCornerRecordset || TeacherCornerRecordset->State() == 0 || TeacherCornerRecordset->BOF() ||
      TeacherCornerRecordset->EOF())
    return false;
  const data::Value& first = TeacherCornerRecordset->Fields(1);
  const data::Value& last = TeacherCornerRecordset->Fields(2);
  StudentFirstName = first.isNull() ? QStringLiteral("administrator") : first.toText();
  StudentLastName = last.isNull() ? QString() : last.toText();
  return true;
}

QDate today() {
  const QDateTime now = desktop::services().now();
  return now.isValid() ? now.date() : QDate::currentDate();
}

}  // namespace

bool RecordAnswer(bool correct, TallyWindow window,
                  const std::function<void(int index, const QString& caption)>& showTally) {
  try {
    if (!readNames()) {
      refuse(QStringLiteral("no student account is selected. "));
      return false;
    }
  } catch (const data::Error& e) {
    refuse(QStringLiteral("the student account could not be read (%1). ").arg(e.message()));
    return false;
  }
  if (!MainConnection || MainConnection->State() == 0) {
    refuse(QStringLiteral("the database is not open. "));
    return false;
  }

  const bool test = PredefinedTestActive;
  std::vector<data::Value> values{StudentFirstName, StudentLastName, CurrentLogin, AnswerMeasurementText,
                                  CurrentRulerName};
  if (test) values.emplace_back(TestNumber);
  values.emplace_back(today());

  // The message waits until the transaction has ended, so no lock is held while it shows.
  bool accountFound = false;
  try {
    data::Transaction transaction(*MainConnection);
    MainConnection->Execute(insertStatement(correct, test), data::Params(std::move(values)));
    // System_Login is unique and compares without case: one row or none.
    accountFound = MainConnection->Execute(counterStatement(correct), {CurrentLogin}) == 1;
    if (accountFound) transaction.commit();
  } catch (const data::Error& e) {
    refuse(QStringLiteral("the database refused it (%1). ").arg(e.message()));
    return false;
  }
  if (!accountFound) {
    refuse(QStringLiteral("no student account has the login \"%1\". ").arg(CurrentLogin));
    return false;
  }

  TallyPair& pair = tally(window);
  int& count = correct ? pair.TallyCorrect : pair.TallyWrong;
  if (count < kCountLimit) ++count;
  if (showTally) showTally(correct ? 0 : 1, QString::number(count));
  return true;
}

void RestartTally(TallyWindow window, const std::function<void(int index, const QString& caption)>& showTally) {
  tally(window) = TallyPair{};
  if (showTally) {
    showTally(0, QStringLiteral("0"));
    showTally(1, QStringLiteral("0"));
  }
}
