#include "teacher/data_environment.h"

#include "data/convert.h"
#include "data/error.h"

#include <QByteArray>
#include <QHash>

#include <algorithm>

namespace {
std::unique_ptr<DataEnvironment> g_environment;
}

void StudentDataRows::Close() {
  columns_.clear();
  rows_ = 0;
  open_ = false;
}

void StudentDataRows::load(data::Connection& connection, const QString& sql, const data::Params& params) {
  Close();
  data::RowReader reader(connection, sql, params);
  const int n = reader.columnCount();
  std::vector<Column> columns(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    columns[i].name = reader.columnName(i);
    columns[i].isDate = columns[i].name.compare(QLatin1String("TDate"), Qt::CaseInsensitive) == 0;
  }
  // Per text column: its distinct texts by their UTF-8 bytes.
  std::vector<QHash<QByteArray, int>> known(static_cast<std::size_t>(n));
  int rows = 0;
  while (reader.next()) {
    for (int i = 0; i < n; ++i) {
      Column& c = columns[i];
      if (c.isDate) {
        c.dates.push_back(reader.date(i));
        continue;
      }
      if (reader.isNull(i)) {
        c.ids.push_back(-1);
        continue;
      }
      const QByteArrayView bytes = reader.utf8(i);
      // Looked up without copying the bytes; copied only when new.
      const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
      auto it = known[i].constFind(key);
      if (it == known[i].cend()) {
        c.texts.push_back(QString::fromUtf8(bytes));
        it = known[i].insert(QByteArray(bytes.data(), bytes.size()), static_cast<int>(c.texts.size()) - 1);
      }
      c.ids.push_back(*it);
    }
    ++rows;
  }
  columns_ = std::move(columns);
  rows_ = rows;
  open_ = true;
}

int StudentDataRows::column(const QString& name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

QString StudentDataRows::text(int row, int column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= static_cast<int>(columns_.size())) return QString();
  const Column& c = columns_[column];
  if (c.isDate) return data::ShortDate(c.dates[row]);
  const int id = c.ids[row];
  return id < 0 ? QString() : c.texts[id];
}

int StudentDataRows::valueCount(int column) const {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return 0;
  const Column& c = columns_[column];
  if (c.isDate) return static_cast<int>(std::count_if(c.dates.begin(), c.dates.end(), [](const QDate& d) { return d.isValid(); }));
  return static_cast<int>(std::count_if(c.ids.begin(), c.ids.end(), [](int id) { return id >= 0; }));
}

void DataEnvironment::StudentData() {
  if (!Connection1 || Connection1->State() == 0)
    throw data::Error(data::ErrorKind::Closed, QStringLiteral("The report's database is not open."));
  auto rows = std::make_shared<StudentDataRows>();
  rows->load(*Connection1, StudentDataCommand.CommandText, StudentDataCommand.Parameters);
  rsStudentData = std::move(rows);
}

DataEnvironment& TheDataEnvironment() {
  if (!g_environment) g_environment = std::make_unique<DataEnvironment>();
  return *g_environment;
}

void ResetDataEnvironment() { g_environment.reset(); }
