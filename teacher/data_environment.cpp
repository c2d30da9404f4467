#include "teacher/data_environment.h"

#include "data/convert.h"
#include "data/error.h"

#include <algorithm>
#include <cstdio>

namespace {
std::unique_ptr<DataEnvironment> g_environment;

// The columns the report lists, in the order the rows hold them.
const QString kColumns[] = {QStringLiteral("Correct_Measurement"), QStringLiteral("Wrong_Measurement"),
                            QStringLiteral("Ruler"), QStringLiteral("Test_Number"), QStringLiteral("TDate")};
constexpr int kColumnCount = 5;
constexpr int kDateColumn = 4;

// The answers of the report's account: those under the login its row holds now.
const QString kOfTheAccount =
    QStringLiteral("System_Login = (Select System_Login From TeacherCorner Where ID = ?)");

// Rows read at once when a row is asked for by itself (not through a page).
constexpr int kBlockRows = 64;
// Rows read at once when the rows asked for follow those kept (a report
// printed or saved page after page): fewer statements for the whole report.
constexpr int kReadAheadRows = 2048;
// A read is tried again this often when something is written meanwhile each time.
constexpr int kReadTries = 3;
// The connection's page cache while a report reads it: enough to keep the
// index pages of 100,000 answers decrypted, so a count after View steps
// over memory rather than the file. A cap, not a size: it fills as pages are read.
constexpr int kReportCacheKiB = 32768;
}  // namespace

void StudentDataRows::Close() {
  connection_.reset();
  command_ = StudentDataSelection();
  bound_ = 0;
  groups_.clear();
  rows_ = correct_ = wrong_ = 0;
  open_ = false;
  counted_ = {-1, -1};
  changed_ = false;
  first_ = 0;
  kept_.clear();
  unreadableFirst_ = unreadableEnd_ = 0;
}

StudentDataRows::WriteMark StudentDataRows::writeMark() const {
  // data_version moves with every commit of another connection (another
  // computer's included), total_changes with every row this one changes.
  return {connection_->Query(QStringLiteral("PRAGMA data_version")).rows.at(0).at(0).toInt64(),
          connection_->Query(QStringLiteral("Select total_changes()")).rows.at(0).at(0).toInt64()};
}

std::pair<QString, data::Params> StudentDataRows::countQuery(bool withinBound) const {
  // Grouped by date as the index holds the answers, so the groups come in
  // the report's order without a sort. Counted first, the answers are those
  // stored when the statement reads them, and the highest ID stored then is
  // their bound; counted again, only the answers within that bound.
  QString listed = QStringLiteral("Count(*)");
  std::vector<data::Value> params;
  if (!command_.TestNumber.isEmpty()) {
    listed = QStringLiteral("Count(Case When Test_Number = ? Then 1 End)");
    params.emplace_back(command_.TestNumber);
  } else if (!command_.Ruler.isEmpty()) {
    listed = QStringLiteral("Count(Case When Ruler = ? Then 1 End)");
    params.emplace_back(command_.Ruler);
  }
  params.insert(params.end(),
                {data::Value(static_cast<long long>(command_.AccountID)), command_.StartDate, command_.EndDate});
  if (withinBound) params.emplace_back(static_cast<long long>(bound_));
  return {QStringLiteral("Select TDate, ") + listed +
              QStringLiteral(", Count(*), Count(Correct_Measurement), Count(Wrong_Measurement), Sum(ID), "
                             "(Select Coalesce(Max(ID), 0) From StudentData) From StudentData Where ") +
              kOfTheAccount + QStringLiteral(" And TDate Between ? And ?") +
              (withinBound ? QStringLiteral(" And ID <= ?") : QString()) +
              QStringLiteral(" Group By TDate Order By TDate"),
          data::Params(std::move(params))};
}

std::vector<StudentDataRows::Group> StudentDataRows::count(bool withinBound, std::int64_t* bound) const {
  const auto [sql, params] = countQuery(withinBound);
  data::RowReader reader(*connection_, sql, params);
  std::vector<Group> groups;
  int first = 0;
  while (reader.next()) {
    Group g;
    g.date = reader.text(0);
    g.first = first;
    g.listed = static_cast<int>(reader.integer(1));
    g.answers = static_cast<int>(reader.integer(2));
    g.correct = static_cast<int>(reader.integer(3));
    g.wrong = static_cast<int>(reader.integer(4));
    g.idSum = reader.integer(5);
    if (bound) *bound = reader.integer(6);
    first += g.listed;
    groups.push_back(std::move(g));
  }
  return groups;
}

void StudentDataRows::load(std::shared_ptr<data::Connection> connection, const StudentDataSelection& command) {
  Close();
  if (!connection) throw data::Error(data::ErrorKind::Closed, QStringLiteral("The report's database is not open."));
  connection->Execute(QStringLiteral("PRAGMA cache_size = -%1").arg(kReportCacheKiB));
  connection_ = std::move(connection);
  command_ = command;
  try {
    // Noted before the count: whatever is written after it shows in a later mark.
    counted_ = writeMark();
    // Every answer counted has an ID up to the bound; one given later a higher.
    groups_ = count(false, &bound_);
  } catch (...) {
    Close();
    throw;
  }
  for (const Group& g : groups_) {
    rows_ += g.listed;
    correct_ += g.correct;
    wrong_ += g.wrong;
  }
  open_ = true;
}

bool StudentDataRows::stillCounted() const {
  if (changed_) return false;
  const WriteMark now = writeMark();
  if (now == counted_) return true;
  if (count(true, nullptr) != groups_) {
    changed_ = true;
    kept_.clear();
    std::fprintf(stderr, "The report's answers changed since they were counted: its rows are no longer listed.\n");
    return false;
  }
  counted_ = now;
  return true;
}

report::RowsRead StudentDataRows::counted() const {
  using report::RowsRead;
  if (changed_) return RowsRead::Changed;
  if (!connection_ || connection_->State() == 0) return RowsRead::Read;  // not known to have changed
  try {
    return stillCounted() ? RowsRead::Read : RowsRead::Changed;
  } catch (const data::Error& e) {
    if (e.kind() == data::ErrorKind::Busy) return RowsRead::Busy;
    std::fprintf(stderr, "The report's answers could not be counted again: %s\n", qPrintable(e.message()));
    return RowsRead::Read;
  }
}

int StudentDataRows::column(const QString& name) const {
  for (int i = 0; i < kColumnCount; ++i)
    if (kColumns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

std::pair<QString, data::Params> StudentDataRows::readQuery(const Group& g, int limit, int offset) const {
  // From the first answer of the row's date on, in the report's order: the
  // index takes the read there, and the offset steps over no more than that
  // date's answers.
  QString sql = QStringLiteral(
                    "Select Correct_Measurement, Wrong_Measurement, Ruler, Test_Number, TDate From StudentData Where ") +
                kOfTheAccount + QStringLiteral(" And TDate >= ? And TDate <= ? And ID <= ?");
  std::vector<data::Value> params{static_cast<long long>(command_.AccountID), g.date, command_.EndDate,
                                  static_cast<long long>(bound_)};
  if (!command_.TestNumber.isEmpty()) {
    sql += QStringLiteral(" And Test_Number = ?");
    params.emplace_back(command_.TestNumber);
  } else if (!command_.Ruler.isEmpty()) {
    sql += QStringLiteral(" And Ruler = ?");
    params.emplace_back(command_.Ruler);
  }
  sql += QStringLiteral(" Order By TDate, Ruler, ID Limit ? Offset ?");
  params.insert(params.end(), {limit, offset});
  return {sql, data::Params(std::move(params))};
}

std::vector<std::pair<QString, data::Params>> StudentDataRows::queries() const {
  std::vector<std::pair<QString, data::Params>> out;
  if (!connection_) return out;
  out.push_back(countQuery(true));
  const auto group = std::find_if(groups_.begin(), groups_.end(), [](const Group& g) { return g.listed > 0; });
  if (group != groups_.end()) out.push_back(readQuery(*group, kBlockRows, 0));
  return out;
}

report::RowsRead StudentDataRows::fetch(int first, int end) const {
  using report::RowsRead;
  first = std::max(first, 0);
  end = std::min(end, rows_);
  if (changed_) return RowsRead::Changed;
  if (first >= end) return RowsRead::Read;
  if (first >= first_ && end <= first_ + static_cast<int>(kept_.size())) return RowsRead::Read;
  if (first == first_ + static_cast<int>(kept_.size()) && !kept_.empty())
    end = std::min(rows_, std::max(end, first + kReadAheadRows));
  kept_.clear();
  first_ = first;
  unreadableFirst_ = first;
  unreadableEnd_ = end;
  if (!connection_ || connection_->State() == 0) return RowsRead::Failed;
  // The group that holds the first row wanted: the last one starting at or before it.
  const auto after = std::upper_bound(groups_.begin(), groups_.end(), first,
                                      [](int row, const Group& g) { return row < g.first; });
  if (after == groups_.begin()) return RowsRead::Failed;
  const Group& group = *(after - 1);
  const auto [sql, params] = readQuery(group, end - first, first - group.first);
  try {
    for (int attempt = 0; attempt < kReadTries; ++attempt) {
      if (!stillCounted()) return RowsRead::Changed;
      std::vector<std::vector<QString>> rows;
      data::RowReader reader(*connection_, sql, params);
      while (reader.next()) {
        std::vector<QString> row(kColumnCount);
        for (int i = 0; i < kColumnCount; ++i)
          row[i] = i == kDateColumn ? data::ShortDate(reader.date(i)) : reader.text(i);
        rows.push_back(std::move(row));
      }
      // Nothing written since the rows were last found as counted: these are counted rows.
      if (writeMark() == counted_ && static_cast<int>(rows.size()) == end - first) {
        kept_ = std::move(rows);
        unreadableFirst_ = unreadableEnd_ = 0;
        return RowsRead::Read;
      }
    }
    std::fprintf(stderr, "The report's rows could not be read: the answers kept changing while they were read.\n");
  } catch (const data::Error& e) {
    kept_.clear();
    if (e.kind() == data::ErrorKind::Busy) return RowsRead::Busy;
    std::fprintf(stderr, "The report's rows could not be read: %s\n", qPrintable(e.message()));
  }
  kept_.clear();
  return RowsRead::Failed;
}

QString StudentDataRows::text(int row, int column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= kColumnCount) return QString();
  const bool kept = row >= first_ && row < first_ + static_cast<int>(kept_.size());
  const bool unreadable = row >= unreadableFirst_ && row < unreadableEnd_;
  if (!kept && !unreadable) fetch(row, row + kBlockRows);
  const int at = row - first_;
  if (changed_ || at < 0 || at >= static_cast<int>(kept_.size())) return QString();
  return kept_[static_cast<std::size_t>(at)][static_cast<std::size_t>(column)];
}

void DataEnvironment::StudentData() {
  if (!Connection1 || Connection1->State() == 0)
    throw data::Error(data::ErrorKind::Closed, QStringLiteral("The report's database is not open."));
  auto rows = std::make_shared<StudentDataRows>();
  rows->load(Connection1, StudentDataCommand);
  rsStudentData = std::move(rows);
}

DataEnvironment& TheDataEnvironment() {
  if (!g_environment) g_environment = std::make_unique<DataEnvironment>();
  return *g_environment;
}

void ResetDataEnvironment() { g_environment.reset(); }
