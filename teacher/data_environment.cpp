#include "teacher/data_environment.h"

#include "data/convert.h"
#include "data/error.h"

#include <algorithm>
#include <cstdio>

namespace {
std::unique_ptr<DataEnvironment> g_environment;

// Rows read at once when a row is asked for by itself (not through a page).
constexpr int kBlockRows = 64;
}  // namespace

void StudentDataRows::Close() {
  connection_.reset();
  sql_.clear();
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
  const data::QueryResult counted = connection->Query(counting, params);
  const std::vector<data::Value>& totals = counted.rows.at(0);
  rows_ = static_cast<int>(totals.at(0).toInt64());
  for (std::size_t i = 0; i < columns.size(); ++i) counts_.push_back(static_cast<int>(totals.at(i + 1).toInt64()));
  connection_ = std::move(connection);
  sql_ = sql;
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
  kept_.clear();
  first_ = first;
  unreadableFirst_ = first;
  unreadableEnd_ = end;
  if (!connection_ || connection_->State() == 0) return false;
  try {
    // The command's own order, from the row wanted on: the index hands the
    // rows over in that order, so only the offset is stepped over.
    std::vector<data::Value> params = params_.values();
    params.emplace_back(end - first);
    params.emplace_back(first);
    data::RowReader reader(*connection_, sql_ + QStringLiteral(" Limit ? Offset ?"), data::Params(std::move(params)));
    const int n = static_cast<int>(columns_.size());
    while (reader.next()) {
      std::vector<QString> row(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) row[i] = isDate_[i] ? data::ShortDate(reader.date(i)) : reader.text(i);
      kept_.push_back(std::move(row));
    }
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
