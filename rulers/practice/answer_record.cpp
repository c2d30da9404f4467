#include "rulers/practice/answer_record.h"

#include "core/account_names.h"
#include "core/current_account.h"
#include "core/database_messages.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/recordset.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/forms.h"

#include <QDate>

#include <limits>

namespace {

constexpr int kCountLimit = std::numeric_limits<int>::max();
// Columns of an account row by position.
constexpr int kIdColumn = 0, kFirstNameColumn = 1, kLastNameColumn = 2, kLoginColumn = 3;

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

// The counter is raised where it is stored, so two copies of the program lose no
// count. Only a counter that holds a whole number is raised (an empty one changes
// no row and the check is refused); a count at the 32-bit limit stays there.
QString counterStatement(bool correct) {
  return correct ? QStringLiteral("Update TeacherCorner Set Correct = Case When Correct < 2147483647 Then "
                                  "Correct + 1 Else Correct End Where ID = ? And TypeOf(Correct) = 'integer'")
                 : QStringLiteral("Update TeacherCorner Set Wrong = Case When Wrong < 2147483647 Then "
                                  "Wrong + 1 Else Wrong End Where ID = ? And TypeOf(Wrong) = 'integer'");
}

// Only the English ruler windows run predefined tests; the others never store a
// test number.
bool runsPredefinedTests(TallyWindow window) {
  switch (window) {
    case TallyWindow::EnglishLevel1:
    case TallyWindow::EnglishLevel2:
    case TallyWindow::EnglishLevel3:
    case TallyWindow::EnglishLevel4:
      return true;
    default:
      return false;
  }
}

// Another computer holds the database longer than the busy timeout.
void refuseBusy() {
  desktop::services().messageBox(
      QStringLiteral("The database is busy: another computer is writing to it. Your answer was not recorded; press "
                     "\"Check Measurement\" again."),
      desktop::Buttons::OK, desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
}

void refuse(const QString& why) {
  desktop::services().messageBox(QStringLiteral("The answer could not be recorded: %1").arg(why),
                                 desktop::Buttons::OK, desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
}

QDate today() {
  const QDateTime now = desktop::services().now();
  return now.isValid() ? now.date() : QDate::currentDate();
}

}  // namespace

bool RecordAnswer(bool correct, TallyWindow window,
                  const std::function<void(int index, const QString& caption)>& showTally,
                  const std::function<void()>& loginGone) {
  // An answer is stored with the measurement it answers, never without one.
  if (AnswerMeasurementText.trimmed().isEmpty()) {
    refuse(QStringLiteral("there is no measurement to answer yet. "));
    return false;
  }
  if (!MainConnection || MainConnection->State() == 0) {
    refuse(QStringLiteral("the database is not open. "));
    return false;
  }
  // While the check waits for another computer's lock, the windows keep painting;
  // no event is handled meanwhile, so no second check can start.
  const data::WhileBusy painting([] {
    for (Form* f : forms::loaded())
      if (f->isVisible()) f->repaint();
  });
  const bool test = PredefinedTestActive && runsPredefinedTests(window);
  // The message waits until the transaction has ended, so no lock is held while it shows.
  enum class Refusal { None, AccountGone, NoCount } refusal = Refusal::None;
  try {
    data::Transaction transaction(*MainConnection);
    // CurrentLogin's account as stored now, read under the transaction's write
    // lock: an account renamed or deleted on another computer is not the
    // student's any more, and an account that took over its login never gets
    // the student's answers. The names stored with the answer are the
    // account's own, wherever the shared account recordset stands.
    const std::optional<std::vector<data::Value>> account = CurrentAccountNow(*MainConnection);
    if (!account) {
      refusal = Refusal::AccountGone;
    } else {
      const AccountNames names = NamesAsStored(account->at(kFirstNameColumn), account->at(kLastNameColumn));
      StudentFirstName = names.first;
      StudentLastName = names.last;
      std::vector<data::Value> values{StudentFirstName, StudentLastName, account->at(kLoginColumn),
                                      AnswerMeasurementText, CurrentRulerName};
      if (test) values.emplace_back(TestNumber);
      values.emplace_back(today());
      MainConnection->Execute(insertStatement(correct, test), data::Params(std::move(values)));
      if (MainConnection->Execute(counterStatement(correct), {account->at(kIdColumn)}) == 1) transaction.commit();
      else refusal = Refusal::NoCount;
    }
  } catch (const data::Error& e) {
    if (e.kind() == data::ErrorKind::Busy) refuseBusy();
    else refuse(QStringLiteral("the database refused it. %1 ").arg(messages::PlainReason(e)));
    return false;
  }
  if (refusal == Refusal::AccountGone) {
    // Told once: the student logs in again rather than answering into refusals.
    desktop::services().messageBox(LoginGoneText(CurrentLogin, QStringLiteral("This answer was not recorded.")),
                                   desktop::Buttons::OK, desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
    if (loginGone) loginGone();
    return false;
  }
  if (refusal == Refusal::NoCount) {
    refuse(QStringLiteral("the account \"%1\" has no count of %2 answers. ")
               .arg(CurrentLogin, correct ? QStringLiteral("correct") : QStringLiteral("wrong")));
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
