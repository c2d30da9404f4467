#pragma once
// The rows the report tests list.
#include "report/report.h"

#include <QString>

#include <set>

// Rows "row 0", "row 1"...; remembers which rows were read.
class Rows : public report::RowSource {
 public:
  explicit Rows(int n) : n_(n) {}
  int rowCount() const override { return n_; }
  int column(const QString& name) const override {
    return name.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0 ? 0 : -1;
  }
  QString text(int row, int) const override {
    asked.insert(row);
    return QStringLiteral("row %1").arg(row);
  }
  mutable std::set<int> asked;

 private:
  int n_;
};
