#pragma once
// Rows of answers enough for several pages of a report, for the scenarios
// that page through one under a real X server.
#include "report/report.h"

#include <QString>
#include <QStringList>

class ManyRows : public report::RowSource {
 public:
  int rowCount() const override { return 120; }
  int column(const QString& name) const override {
    static const QStringList columns = {"Correct_Measurement", "Wrong_Measurement", "Ruler", "TDate"};
    return static_cast<int>(columns.indexOf(name));
  }
  QString text(int row, int column) const override {
    return column == 2 ? QStringLiteral("English Ruler - Level4") : QString::number(row);
  }
};
