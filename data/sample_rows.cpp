#include "data/sample_rows.h"

#include "data/connection.h"

namespace setup {

void AddSampleAccounts(data::Connection& c, int n, const QString& prefix) {
  data::Transaction t(c);
  for (int i = 1; i <= n; ++i) {
    const QString s = QString::number(i);
    c.Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, "
                             "Confirm_Password, Test_Number) Values (?, ?, ?, ?, ?, ?)"),
              {QStringLiteral("First") + s, QStringLiteral("Last") + s, prefix + s, QStringLiteral("Pellwin"),
               QStringLiteral("Pellwin"), QStringLiteral("N/A")});
  }
  t.commit();
}

void AddSampleAnswers(data::Connection& c, int n, const QStringList& logins, const QDate& firstDate, int perDay,
                      const QString& ruler) {
  if (logins.isEmpty()) return;
  const data::Value text(QStringLiteral("2 3/4 "));
  data::Transaction t(c);
  for (int i = 0; i < n; ++i) {
    const bool wrong = i % 3 == 2;
    c.Execute(QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, Correct_Measurement, "
                             "Wrong_Measurement, Ruler, TDate) Values (?, ?, ?, ?, ?, ?, ?)"),
              {QStringLiteral("First"), QStringLiteral("Last"), logins[i % logins.size()], wrong ? data::Value() : text,
               wrong ? text : data::Value(), ruler, perDay > 0 ? firstDate.addDays(i / perDay) : firstDate});
  }
  t.commit();
}

}  // namespace setup
