#include "teacher/data_environment.h"

#include "data/convert.h"
#include "data/error.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {
std::unique_ptr<DataEnvironment> g_environment;

// Rows read at once when a row is asked for by itself (not through a page).
constexpr int kBlockRows = 64;
// Rows read at once when the rows asked for follow those kept (a report
// printed or saved page after page): each read starts with an offset to step
// over, so reading ahead keeps the whole report's reads linear, not quadratic.
constexpr int kReadAheadRows = 2048;
// The connection's page cache while a report reads it: enough to keep the
// index pages of 100,000 answers decrypted, so a page read after View steps
// over memory rather than the file. A cap, not a size: it fills as pages are read.
constexpr int kReportCacheKiB = 32768;

// "... Order By a, b, ID" read backwards: "... Order By a Desc, b Desc, ID Desc";
// empty when the query does not end in an order of plain columns closed by the
// unique ID (without it, rows that tie would not come back in mirror order).
QString reversed(const QString& sql) {
  static const QRegularExpression order(QStringLiteral("^(.*\\sOrder\\s+By\\s+)([A-Za-z_][A-Za-z_0-9]*(?:\\s*,\\s*[A-Za-z_][A-Za-z_0-9]*)*)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = order.match(sql);
  if (!m.hasMatch()) return QString();
  QStringList columns = m.captured(2).split(QLatin1Char(','));
  if (columns.last().trimmed().compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0) return QString();
  for (QString& c : columns) c = c.trimmed() + QStringLiteral(" Desc");
  return m.captured(1) + columns.join(QStringLiteral(", "));
}
}  // namespace

void StudentDataRows::Close() {
  connection_.reset();
  sql_.clear();
  reversedSql_.clear();
  params_ = data::Params();
  columns_.clear();
  isDate_.clear();
  counts_.clear();
  rows_ = 0;
  open_ = false;
  first_ = 0;
  kept_.clear();
}

void StudentDataRows::load(std::shared_ptr<data::Connection> connection, const QString& sql,
                           const data::Params& params) {
  Close();
  if (!connection) throw data::Error(data::ErrorKind::Closed, QStringLiteral("The report's database is not open."));
  std::vector<QString> columns;
  std::vector<bool> isDate;
  {
    // Prepared only, for its column names: nothing is read.
    data::RowReader reader(*connection, sql, params);
    for (int i = 0; i < reader.columnCount(); ++i) {
      columns.push_back(reader.columnName(i));
      isDate.push_back(columns.back().compare(QLatin1String("TDate"), Qt::CaseInsensitive) == 0);
    }
  }
  // One pass over the index counts the rows and each column's values.
  QString counting = QStringLiteral("Select Count(*)");
  for (QString c : columns) counting += QStringLiteral(", Count(\"%1\")").arg(c.replace(QLatin1Char('"'), QStringLiteral("\"\"")));
  counting += QStringLiteral(" From (") + sql + QLatin1Char(')');
  connection->Execute(QStringLiteral("PRAGMA cache_size = -%1").arg(kReportCacheKiB));
  const data::QueryResult counted = connection->Query(counting, params);
  const std::vector<data::Value>& totals = counted.rows.at(0);
  rows_ = static_cast<int>(totals.at(0).toInt64());
  for (std::size_t i = 0; i < columns.size(); ++i) counts_.push_back(static_cast<int>(totals.at(i + 1).toInt64()));
  connection_ = std::move(connection);
  sql_ = sql;
  reversedSql_ = reversed(sql);
  params_ = params;
  columns_ = std::move(columns);
  isDate_ = std::move(isDate);
  open_ = true;
}

int StudentDataRows::column(const QString& name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

bool StudentDataRows::fetch(int first, int end) const {
  first = std::max(first, 0);
  end = std::min(end, rows_);
  if (first >= end) return true;
  if (first >= first_ && end <= first_ + static_cast<int>(kept_.size())) return true;
  if (first == first_ + static_cast<int>(kept_.size()) && !kept_.empty())
    end = std::min(rows_, std::max(end, first + kReadAheadRows));
  kept_.clear();
  first_ = first;
  unreadableFirst_ = first;
  unreadableEnd_ = end;
  if (!connection_ || connection_->State() == 0) return false;
  try {
    // The command's own order, from the row wanted on: the index hands the
    // rows over in that order, so only the offset is stepped over. Rows past
    // the middle are read from the end, backwards, over the shorter distance.
    const bool backwards = !reversedSql_.isEmpty() && first > rows_ - end;
    std::vector<data::Value> params = params_.values();
    params.emplace_back(end - first);
    params.emplace_back(backwards ? rows_ - end : first);
    data::RowReader reader(*connection_, (backwards ? reversedSql_ : sql_) + QStringLiteral(" Limit ? Offset ?"),
                           data::Params(std::move(params)));
    const int n = static_cast<int>(columns_.size());
    while (reader.next()) {
      std::vector<QString> row(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) row[i] = isDate_[i] ? data::ShortDate(reader.date(i)) : reader.text(i);
      kept_.push_back(std::move(row));
    }
    if (backwards) std::reverse(kept_.begin(), kept_.end());
  } catch (const data::Error& e) {
    kept_.clear();
    std::fprintf(stderr, "The report's rows could not be read: %s\n", qPrintable(e.message()));
    return false;
  }
  unreadableFirst_ = unreadableEnd_ = 0;
  return true;
}

QString StudentDataRows::text(int row, int column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= static_cast<int>(columns_.size())) return QString();
  const bool kept = row >= first_ && row < first_ + static_cast<int>(kept_.size());
  const bool unreadable = row >= unreadableFirst_ && row < unreadableEnd_;
  if (!kept && !unreadable) fetch(row, row + kBlockRows);
  const int at = row - first_;
  if (at < 0 || at >= static_cast<int>(kept_.size())) return QString();
  return kept_[at][column];
}

int StudentDataRows::valueCount(int column) const {
  if (column < 0 || column >= static_cast<int>(counts_.size())) return 0;
  return counts_[column];
}

void DataEnvironment::StudentData() {
  if (!Connection1 || Connection1->State() == 0)
    throw data::Error(data::ErrorKind::Closed, QStringLiteral("The report's database is not open."));
  auto rows = std::make_shared<StudentDataRows>();
  rows->load(Connection1, StudentDataCommand.CommandText, StudentDataCommand.Parameters);
  rsStudentData = std::move(rows);
}

DataEnvironment& TheDataEnvironment() {
  if (!g_environment) g_environment = std::make_unique<DataEnvironment>();
  return *g_environment;
}

void ResetDataEnvironment() { g_environment.reset(); }
