// Lists, tables and trees (a drop-down list's items, the grid of accounts,
// the file dialog's views) as assistive tools see them: a list, table or tree
// whose children are its items, laid out as Qt's own interface lays them out
// (a row of column headings first, a row heading before each row), each item
// read from the model and, through the text interface, by accessibletext.
// Choosing (toggling) an item selects it as a click would, and only where a
// person could click the view.
#include "accessible.h"
#include "accessible_control.h"
#include "accessible_p.h"
#include "accessible_text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QPointer>
#include <QTableView>
#include <QTreeView>
#include <QWindow>

#include <map>
#include <tuple>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

namespace {

class ViewAccessible;

ViewAccessible* viewOf(QAbstractItemView* view);

// The drop-down list whose list `view` is (its popup's), or nullptr.
QComboBox* comboOf(const QAbstractItemView* view) {
  for (QWidget* p = view ? view->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* combo = qobject_cast<QComboBox*>(p)) return combo->view() == view ? combo : nullptr;
  return nullptr;
}

// A heading of a table's column or row, or the corner where the two meet.
class HeadingAccessible : public detail::PartAccessible {
 public:
  // section -1: the corner.
  HeadingAccessible(QAbstractItemView* view, Qt::Orientation orientation, int section)
      : PartAccessible(view), view_(view), orientation_(orientation), section_(section) {}

  bool isValid() const override { return view_ && view_->model(); }
  QRect rect() const override {
    const QHeaderView* header = headerView();
    if (!header || section_ < 0) return QRect();
    const int pos = header->sectionViewportPosition(section_);
    const QRect r = orientation_ == Qt::Horizontal ? QRect(pos, 0, header->sectionSize(section_), header->height())
                                                   : QRect(0, pos, header->width(), header->sectionSize(section_));
    return r.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override {
    if (section_ < 0) return QAccessible::Pane;
    return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
  }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || section_ < 0 || !isValid()) return QString();
    return view_->model()->headerData(section_, orientation_, Qt::DisplayRole).toString();
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!view_ || !view_->isVisible()) s.invisible = true;
    return s;
  }

 private:
  QHeaderView* headerView() const {
    if (auto* table = qobject_cast<QTableView*>(view_.data()))
      return orientation_ == Qt::Horizontal ? table->horizontalHeader() : table->verticalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(view_.data())) return orientation_ == Qt::Horizontal ? tree->header() : nullptr;
    return nullptr;
  }

  QPointer<QAbstractItemView> view_;
  Qt::Orientation orientation_;
  int section_;
};

// One item of a view: a list item, a table cell or a tree item.
class ItemAccessible : public detail::PartAccessible,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface,
                       public accessibletext::ReadOnlyText {
 public:
  ItemAccessible(QAbstractItemView* view, const QModelIndex& index, int row, QAccessible::Role role)
      : PartAccessible(view), view_(view), index_(index), row_(row), role_(role) {}

  bool isValid() const override { return view_ && index_.isValid(); }
  void* interface_cast(QAccessible::InterfaceType t) override {
    switch (t) {
      case QAccessible::TableCellInterface: return static_cast<QAccessibleTableCellInterface*>(this);
      case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface*>(this);
      case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
      default: return nullptr;
    }
  }

  QRect rect() const override {
    if (!isValid()) return QRect();
    return view_->visualRect(index_).translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override { return role_; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    switch (t) {
      case QAccessible::Name: return content();
      case QAccessible::Description: return index_.data(Qt::AccessibleDescriptionRole).toString();
      default: return QString();
    }
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    const QRect area(view_->viewport()->mapToGlobal(QPoint(0, 0)), view_->viewport()->size());
    if (!view_->isVisible() || !area.intersects(rect())) s.invisible = true;
    QItemSelectionModel* selection = view_->selectionModel();
    if (isSelected()) s.selected = true;
    // The item the view stands on has the focus while the view has it (not
    // in a closed drop-down list, nor while another control has the keyboard).
    if (selection && selection->currentIndex() == index_ && view_->hasFocus()) s.focused = true;
    const QVariant check = index_.data(Qt::CheckStateRole);
    if (check.toInt() == Qt::Checked) s.checked = true;
    const Qt::ItemFlags flags = index_.flags();
    if ((flags & Qt::ItemIsUserCheckable) && check.isValid()) s.checkable = true;
    if (flags & Qt::ItemIsSelectable) {
      s.selectable = true;
      s.focusable = true;
      if (view_->selectionMode() == QAbstractItemView::MultiSelection) s.multiSelectable = true;
      if (view_->selectionMode() == QAbstractItemView::ExtendedSelection) s.extSelectable = true;
    }
    if (!(flags & Qt::ItemIsEnabled)) s.disabled = true;
    if (auto* tree = qobject_cast<QTreeView*>(view_.data()); tree && index_.column() == 0 && index_.model()->hasChildren(index_)) {
      s.expandable = true;
      s.expanded = tree->isExpanded(index_);
      s.collapsed = !s.expanded;
    }
    return s;
  }

  // The item's text.
  QString content() const override {
    if (!isValid()) return QString();
    const QVariant spoken = index_.data(Qt::AccessibleTextRole);
    return spoken.isValid() ? spoken.toString() : index_.data(Qt::DisplayRole).toString();
  }

  // QAccessibleTableCellInterface
  // Selected as the view shows it; in a closed drop-down list, the item the
  // list shows as its value (a screen reader reads that as the list's value).
  bool isSelected() const override {
    if (!isValid()) return false;
    if (QComboBox* combo = comboOf(view_); combo && !view_->isVisible())
      return index_.row() == combo->currentIndex() && index_.parent() == combo->rootModelIndex();
    return view_->selectionModel() && view_->selectionModel()->isSelected(index_);
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return index_.column(); }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return PartAccessible::parent(); }

  // QAccessibleActionInterface: toggling selects the item or clears it.
  QStringList actionNames() const override { return {toggleAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& action) override {
    if (action != toggleAction() || !isValid() || !reachableByPerson(*view_)) return;
    if (!(index_.flags() & Qt::ItemIsEnabled)) return;
    choose(!isSelected());
  }

 private:
  // Selects the item (or clears it) as a click would.
  void choose(bool select);

  QPointer<QAbstractItemView> view_;
  QPersistentModelIndex index_;
  int row_;
  QAccessible::Role role_;
};

// A list, a table or a tree.
class ViewAccessible : public ControlAccessible, public QAccessibleTableInterface {
 public:
  explicit ViewAccessible(QAbstractItemView* view) : ControlAccessible(view, roleOf(*view)) {}
  ~ViewAccessible() override {
    for (const auto& [key, id] : cache_) QAccessible::deleteAccessibleInterface(id);
  }

  QAccessible::Role role() const override { return roleOf(*view()); }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  int childCount() const override {
    if (!view()->model()) return 0;
    return (rowCount() + (columnHeadings() ? 1 : 0)) * (columnCount() + (rowHeadings() ? 1 : 0));
  }
  QAccessibleInterface* child(int index) const override {
    const int width = columnCount() + (rowHeadings() ? 1 : 0);
    if (!view()->model() || index < 0 || width == 0 || index >= childCount()) return nullptr;
    int row = index / width, column = index % width;
    if (columnHeadings()) {
      if (row == 0) return heading(Qt::Horizontal, rowHeadings() ? column - 1 : column);
      --row;
    }
    if (rowHeadings()) {
      if (column == 0) return heading(Qt::Vertical, row);
      --column;
    }
    return cellAt(row, column);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    const int width = columnCount() + (rowHeadings() ? 1 : 0);
    for (const auto& [key, id] : cache_) {
      if (QAccessible::accessibleInterface(id) != child) continue;
      const auto [kind, row, column] = key;
      const int top = columnHeadings() ? 1 : 0, left = rowHeadings() ? 1 : 0;
      if (kind == Kind::Cell) return (row + top) * width + column + left;
      if (kind == Kind::ColumnHeading) return column + left;
      if (kind == Kind::RowHeading) return (row + top) * width;
      return 0;  // the corner
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex i = view()->indexAt(p);
    return i.isValid() ? cellFor(i) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const QModelIndex i = view()->currentIndex();
    return i.isValid() ? cellFor(i) : nullptr;
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const QModelIndex i = indexAt(row, column);
    if (!i.isValid()) return nullptr;
    return cached({Kind::Cell, row, column}, [&] { return new ItemAccessible(view(), i, row, itemRole()); });
  }
  int selectedCellCount() const override { return view()->selectionModel() ? view()->selectionModel()->selectedIndexes().size() : 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    if (view()->selectionModel())
      for (const QModelIndex& i : view()->selectionModel()->selectedIndexes())
        if (QAccessibleInterface* c = cellFor(i)) cells.append(c);
    return cells;
  }
  QString columnDescription(int column) const override {
    return view()->model() ? view()->model()->headerData(column, Qt::Horizontal).toString() : QString();
  }
  QString rowDescription(int row) const override {
    return view()->model() && !tree() ? view()->model()->headerData(row, Qt::Vertical).toString() : QString();
  }
  int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override {
    if (!view()->model()) return 0;
    if (qobject_cast<QListView*>(view())) return 1;
    return view()->model()->columnCount(view()->rootIndex());
  }
  int rowCount() const override {
    if (!view()->model()) return 0;
    if (tree()) return static_cast<int>(treeRows().size());
    return view()->model()->rowCount(view()->rootIndex());
  }
  QList<int> selectedColumns() const override {
    QList<int> out;
    if (view()->selectionModel() && !qobject_cast<QListView*>(view()))
      for (const QModelIndex& i : view()->selectionModel()->selectedColumns()) out.append(i.column());
    return out;
  }
  QList<int> selectedRows() const override {
    QList<int> out;
    if (!view()->selectionModel()) return out;
    for (const QModelIndex& i : view()->selectionModel()->selectedRows(qobject_cast<QListView*>(view()) ? listColumn() : 0))
      out.append(rowOf(i));
    return out;
  }
  bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
  bool isRowSelected(int row) const override { return selectedRows().contains(row); }
  bool selectRow(int row) override { return selectLine(indexAt(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows); }
  bool selectColumn(int column) override {
    return selectLine(indexAt(0, column), QItemSelectionModel::Select | QItemSelectionModel::Columns);
  }
  bool unselectRow(int row) override {
    return selectLine(indexAt(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  }
  bool unselectColumn(int column) override {
    return selectLine(indexAt(0, column), QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
  }
  // The items are forgotten whenever the model or the tree's shape changes
  // (watch), so the toolkit's word on a change has nothing left to do.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // The interface of the item at model index `i`.
  QAccessibleInterface* cellFor(const QModelIndex& i) const {
    const int row = rowOf(i);
    return row < 0 ? nullptr : cellAt(row, qobject_cast<QListView*>(view()) ? 0 : i.column());
  }
  QAccessibleInterface* heading(Qt::Orientation orientation, int section) const {
    const Kind kind = section < 0 ? Kind::Corner : orientation == Qt::Horizontal ? Kind::ColumnHeading : Kind::RowHeading;
    return cached({kind, orientation == Qt::Vertical ? section : 0, orientation == Qt::Horizontal ? section : 0},
                  [&] { return new HeadingAccessible(view(), orientation, section); });
  }
  bool columnHeadings() const {
    if (auto* t = qobject_cast<QTableView*>(view())) return t->horizontalHeader()->isVisible();
    if (auto* t = tree()) return t->header()->isVisible();
    return false;
  }
  bool rowHeadings() const {
    auto* t = qobject_cast<QTableView*>(view());
    return t && t->verticalHeader()->isVisible();
  }
  // Selects (or clears) what a click on index `i` would, for the view's way of selecting.
  bool selectLine(const QModelIndex& i, QItemSelectionModel::SelectionFlags how) {
    if (!i.isValid() || !reachableByPerson(*view()) || !view()->selectionModel()) return false;
    if (view()->selectionMode() == QAbstractItemView::NoSelection) return false;
    if ((how & QItemSelectionModel::Select) && view()->selectionMode() == QAbstractItemView::SingleSelection)
      view()->selectionModel()->clearSelection();
    view()->selectionModel()->select(i, how);
    return true;
  }

 private:
  enum class Kind { Cell, ColumnHeading, RowHeading, Corner };
  using Key = std::tuple<Kind, int, int>;

  static QAccessible::Role roleOf(const QAbstractItemView& v) {
    if (qobject_cast<const QListView*>(&v)) return QAccessible::List;
    if (qobject_cast<const QTreeView*>(&v)) return QAccessible::Tree;
    return QAccessible::Table;
  }
  QAccessible::Role itemRole() const {
    switch (roleOf(*view())) {
      case QAccessible::List: return QAccessible::ListItem;
      case QAccessible::Tree: return QAccessible::TreeItem;
      default: return QAccessible::Cell;
    }
  }
  QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
  QTreeView* tree() const { return qobject_cast<QTreeView*>(view()); }
  int listColumn() const {
    auto* list = qobject_cast<QListView*>(view());
    return list ? list->modelColumn() : 0;
  }

  // A tree's rows as it shows them: every item whose parents are expanded, in order.
  std::vector<QModelIndex> treeRows() const {
    std::vector<QModelIndex> rows;
    QTreeView* t = tree();
    const QAbstractItemModel* m = t ? t->model() : nullptr;
    if (!m) return rows;
    for (QModelIndex i = m->index(0, 0, t->rootIndex()); i.isValid(); i = t->indexBelow(i)) rows.push_back(i);
    return rows;
  }
  QModelIndex indexAt(int row, int column) const {
    const QAbstractItemModel* m = view()->model();
    if (!m || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return QModelIndex();
    if (tree()) {
      const QModelIndex first = treeRows()[static_cast<std::size_t>(row)];
      return first.siblingAtColumn(column);
    }
    if (qobject_cast<QListView*>(view())) return m->index(row, listColumn(), view()->rootIndex());
    return m->index(row, column, view()->rootIndex());
  }
  int rowOf(const QModelIndex& i) const {
    if (!i.isValid()) return -1;
    if (!tree()) return i.row();
    const std::vector<QModelIndex> rows = treeRows();
    const QModelIndex first = i.siblingAtColumn(0);
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (rows[r] == first) return static_cast<int>(r);
    return -1;
  }

  template <class Make>
  QAccessibleInterface* cached(const Key& key, Make make) const {
    watch();
    if (auto it = cache_.find(key); it != cache_.end())
      if (QAccessibleInterface* i = QAccessible::accessibleInterface(it->second); i && i->isValid()) return i;
    QAccessibleInterface* i = make();
    cache_[key] = QAccessible::registerAccessibleInterface(i);
    return i;
  }
  // Forgets every item when the model (or the tree's shape) changes: the
  // positions they were made for no longer hold.
  void watch() const {
    if (watcher_ && watchedModel_ == view()->model()) return;
    forget();
    watcher_ = std::make_unique<QObject>();  // the connections to the model before go with the old one
    watchedModel_ = view()->model();
    auto drop = [this] { const_cast<ViewAccessible*>(this)->forget(); };
    if (QAbstractItemModel* m = view()->model()) {
      for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                          &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        QObject::connect(m, signal, watcher_.get(), drop);
      QObject::connect(m, &QAbstractItemModel::rowsMoved, watcher_.get(), drop);
      QObject::connect(m, &QAbstractItemModel::columnsMoved, watcher_.get(), drop);
      QObject::connect(m, &QAbstractItemModel::modelReset, watcher_.get(), drop);
      QObject::connect(m, &QAbstractItemModel::layoutChanged, watcher_.get(), drop);
    }
    if (QTreeView* t = tree()) {
      QObject::connect(t, &QTreeView::expanded, watcher_.get(), drop);
      QObject::connect(t, &QTreeView::collapsed, watcher_.get(), drop);
    }
  }
  void forget() const {
    const auto ids = std::exchange(cache_, {});
    for (const auto& [key, id] : ids) QAccessible::deleteAccessibleInterface(id);
  }

  mutable std::map<Key, QAccessible::Id> cache_;
  mutable std::unique_ptr<QObject> watcher_;
  mutable QPointer<QAbstractItemModel> watchedModel_;
};

ViewAccessible* viewOf(QAbstractItemView* view) {
  return dynamic_cast<ViewAccessible*>(QAccessible::queryAccessibleInterface(view));
}

QList<QAccessibleInterface*> ItemAccessible::columnHeaderCells() const {
  ViewAccessible* v = isValid() ? viewOf(view_) : nullptr;
  if (!v || !v->columnHeadings()) return {};
  return {v->heading(Qt::Horizontal, index_.column())};
}

QList<QAccessibleInterface*> ItemAccessible::rowHeaderCells() const {
  ViewAccessible* v = isValid() ? viewOf(view_) : nullptr;
  if (!v || !v->rowHeadings()) return {};
  return {v->heading(Qt::Vertical, row_)};
}

// As Qt's own item does it: the whole row (or column) where the view selects
// rows (or columns), the item alone otherwise.
void ItemAccessible::choose(bool select) {
  ViewAccessible* v = viewOf(view_);
  if (!v || view_->selectionMode() == QAbstractItemView::NoSelection) return;
  QItemSelectionModel::SelectionFlags how = select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
  if (view_->selectionBehavior() == QAbstractItemView::SelectRows) how |= QItemSelectionModel::Rows;
  if (view_->selectionBehavior() == QAbstractItemView::SelectColumns) how |= QItemSelectionModel::Columns;
  v->selectLine(index_, how);
}

}  // namespace

namespace detail {

QAccessibleInterface* viewInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("QListView") && className != QLatin1String("QTableView") &&
      className != QLatin1String("QTreeView"))
    return nullptr;
  auto* view = qobject_cast<QAbstractItemView*>(object);
  return view ? new ViewAccessible(view) : nullptr;
}

}  // namespace detail

}  // namespace ui
