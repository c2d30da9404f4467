#pragma once
// A grid over a recordset, and a progress bar.
//
//   DataGrid1.setDataSource(TeacherCornerRecordset);   // headings = field names
//   connect(&DataGrid1, &DataGrid::SelChange, [&](bool& cancel) { ... DataGrid1.Text(0) ... });
//
// The grid shows every row of its recordset, one column per field, and follows
// the recordset: a move, a requery or an edit shows at once. The grid's current
// row is the recordset's current row. Choosing a row by mouse or keyboard moves
// the recordset there and raises SelChange; moves made by code (a requery, a
// search) raise nothing. The grid is read-only.
//
// Tab and Shift+Tab leave the grid for the window's next or previous control,
// as they leave any other control, and so do Ctrl+Tab and Ctrl+Shift+Tab; the
// arrow keys move between rows and cells. When the grid takes the focus, an
// assistive tool hears its current cell.
#include "controls.h"
#include "data/recordset.h"

#include <QAbstractTableModel>
#include <QItemSelection>
#include <QProgressBar>
#include <QTableView>

#include <memory>

// A read-only table model over a recordset's rows, kept in step through the
// recordset's watchers.
class RecordsetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit RecordsetModel(QObject* parent = nullptr);
  ~RecordsetModel() override;

  void setRecordset(std::shared_ptr<data::Recordset> recordset);
  const std::shared_ptr<data::Recordset>& recordset() const { return rs_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // After the model has taken the recordset's change in.
  void recordsetChanged();

 private:
  void changed();
  void detach();

  std::shared_ptr<data::Recordset> rs_;
  int watch_ = 0;
  int rows_ = 0, columns_ = 0;
  QString source_;
};

class DataGrid : public Placed<QTableView> {
  Q_OBJECT

 public:
  explicit DataGrid(QWidget* parent = nullptr);

  void setDataSource(std::shared_ptr<data::Recordset> recordset);
  const std::shared_ptr<data::Recordset>& DataSource() const { return model_.recordset(); }
  // Shows the recordset's rows again (after a change the watchers do not report).
  void Refresh();

  // The current row, 0-based; -1 without one.
  int Row() const;
  // The text of column `column` in the current row ("" without one; Null as "").
  QString Text(int column) const;
  void setHeadFont(const QFont& f);

 signals:
  // The person chose another row; a handler may set cancel to keep the row it had.
  void SelChange(bool& cancel);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  // Tells assistive tools that the focus is on the current cell.
  void sayCurrentCell();
  void followRecordset();
  void chosen(const QItemSelection& selected);

  RecordsetModel model_;
  int following_ = 0;  // > 0 while the grid moves its selection after the recordset
};

// A progress bar whose Value stays within Min..Max.
class ProgressBar : public Placed<QProgressBar> {
  Q_OBJECT

 public:
  explicit ProgressBar(QWidget* parent = nullptr);

  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  void setMin(int v) { setMinimum(v); }
  void setMax(int v) { setMaximum(v); }
  int Value() const { return value(); }
  void setValue(int v);
};
