#pragma once
// Filling a database with many accounts and answers quickly (one transaction,
// one prepared statement each): for test fixtures and benchmarks.
#include <QDate>
#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

namespace setup {

// Student accounts "<prefix>1".."<prefix>n": names "First<i>" "Last<i>", the
// default student password, Test_Number "N/A".
void AddSampleAccounts(data::Connection& c, int n, const QString& prefix = QStringLiteral("student"));

// n answer rows, taking the logins in turn; every third one wrong. The date
// starts at firstDate and moves one day on every `perDay` rows (0: never).
void AddSampleAnswers(data::Connection& c, int n, const QStringList& logins, const QDate& firstDate = QDate(2026, 12, 11),
                      int perDay = 0, const QString& ruler = QStringLiteral("English Ruler - Level4"));

}  // namespace setup
