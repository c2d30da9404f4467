#include "ui/data_grid.h"


#include <QAccessible>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>

// ---- RecordsetModel --------------------------------------------------------------------

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordsetModel::~RecordsetModel() { detach(); }

void RecordsetModel::detach() {
  if (rs_ && watch_) rs_->Unwatch(watch_);
  watch_ = 0;
}

void RecordsetModel::setRecordset(std::shared_ptr<data::Recordset> recordset) {
  beginResetModel();
  detach();
  rs_ = std::move(recordset);
  if (rs_) watch_ = rs_->Watch([this] { changed(); });
  rows_ = rs_ && rs_->State() ? rs_->RecordCount() : 0;
  columns_ = rs_ && rs_->State() ? rs_->FieldCount() : 0;
  source_ = rs_ ? rs_->Source() : QString();
  endResetModel();
  emit recordsetChanged();
}

void RecordsetModel::changed() {
  const bool open = rs_ && rs_->State();
  const int rows = open ? rs_->RecordCount() : 0;
  const int columns = open ? rs_->FieldCount() : 0;
  const QString source = open ? rs_->Source() : QString();
  if (rows != rows_ || columns != columns_ || source != source_) {
    beginResetModel();
    rows_ = rows, columns_ = columns, source_ = source;
    endResetModel();
  } else if (rows_ > 0 && columns_ > 0) {
    emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
  }
  emit recordsetChanged();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int RecordsetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !rs_ || role != Qt::DisplayRole) return {};
  try {
    const data::Value& v = rs_->RowValue(index.row() + 1, index.column());
    return v.isNull() ? QString() : v.toText();
  } catch (const std::exception&) {
    return {};
  }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (!rs_ || section < 0 || section >= columns_) return {};
  return rs_->FieldName(section);
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// ---- DataGrid --------------------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent) : Placed<QTableView>(parent) {
  setModel(&model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab belongs to the window: it leaves the grid (and so does Ctrl+Tab).
  setTabKeyNavigation(false);
  connect(&model_, &RecordsetModel::recordsetChanged, this, [this] { followRecordset(); });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection&) { chosen(selected); });
}

void DataGrid::setDataSource(std::shared_ptr<data::Recordset> recordset) { model_.setRecordset(std::move(recordset)); }

void DataGrid::Refresh() { model_.setRecordset(model_.recordset()); }

int DataGrid::Row() const {
  const QModelIndex c = currentIndex();
  return c.isValid() ? c.row() : -1;
}

QString DataGrid::Text(int column) const {
  const int row = Row();
  if (row < 0) return QString();
  return model_.data(model_.index(row, column)).toString();
}

void DataGrid::setHeadFont(const QFont& f) { horizontalHeader()->setFont(f); }

void DataGrid::keyPressEvent(QKeyEvent* e) {
  const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
  if (!tab || !(e->modifiers() & Qt::ControlModifier)) return Placed<QTableView>::keyPressEvent(e);
  // Ctrl+Tab leaves the grid as Tab does (the desktop's way out of a control
  // that could use Tab itself); with Shift, for the control before.
  const bool back = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
  focusNextPrevChild(!back);
  e->accept();
}

void DataGrid::focusInEvent(QFocusEvent* e) {
  Placed<QTableView>::focusInEvent(e);
  // The toolkit tells assistive tools that the grid has the focus once this
  // returns; the cell it stands on is told after that, as a move to a cell is.
  QMetaObject::invokeMethod(this, [this] { sayCurrentCell(); }, Qt::QueuedConnection);
}

void DataGrid::sayCurrentCell() {
  const QModelIndex current = currentIndex();
  if (!hasFocus() || !current.isValid() || !QAccessible::isActive()) return;
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
  QAccessibleTableInterface* table = grid ? grid->tableInterface() : nullptr;
  QAccessibleInterface* cell = table ? table->cellAt(current.row(), current.column()) : nullptr;
  const int child = cell ? grid->indexOfChild(cell) : -1;
  if (child < 0) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(child);
  QAccessible::updateAccessibility(&event);
}

void DataGrid::followRecordset() {
  // The recordset's row becomes the grid's current row, not a choice: nothing
  // is highlighted until the person picks a row.
  const auto& rs = model_.recordset();
  int row = -1;
  try {
    if (rs && rs->State() && rs->AbsolutePosition() > 0) row = rs->AbsolutePosition() - 1;
  } catch (const std::exception&) {
  }
  ++following_;
  if (row < 0) {
    selectionModel()->clear();
  } else if (Row() != row || selectionModel()->hasSelection()) {
    const int column = std::max(0, currentIndex().column());
    selectionModel()->setCurrentIndex(model_.index(row, column), QItemSelectionModel::Clear);
  }
  --following_;
}

void DataGrid::chosen(const QItemSelection& selected) {
  if (following_ || selected.indexes().isEmpty()) return;
  const int row = selected.indexes().first().row();
  // The row before the choice is the recordset's (the view has already made
  // the chosen one current).
  int previous = -1;
  const auto& source = model_.recordset();
  try {
    if (source && source->State() && source->AbsolutePosition() > 0) previous = source->AbsolutePosition() - 1;
  } catch (const std::exception&) {
  }
  ++following_;
  // The chosen row is current while the handlers run.
  selectionModel()->setCurrentIndex(model_.index(row, std::max(0, currentIndex().column())),
                                    QItemSelectionModel::NoUpdate);
  --following_;
  bool cancel = false;
  emit SelChange(cancel);
  if (cancel) {
    ++following_;
    if (previous >= 0)
      selectionModel()->setCurrentIndex(model_.index(previous, 0), QItemSelectionModel::Clear);
    else
      selectionModel()->clear();
    --following_;
    return;
  }
  ++following_;
  try {
    if (source && source->State() && source->AbsolutePosition() != row + 1) source->setAbsolutePosition(row + 1);
  } catch (const std::exception&) {
  }
  --following_;
}

// ---- ProgressBar -----------------------------------------------------------------------

ProgressBar::ProgressBar(QWidget* parent) : Placed<QProgressBar>(parent) {
  setRange(0, 100);
  setTextVisible(false);
  QProgressBar::setValue(0);
}

void ProgressBar::setValue(int v) { QProgressBar::setValue(std::clamp(v, minimum(), maximum())); }
