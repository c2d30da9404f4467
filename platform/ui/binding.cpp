#include "binding.h"

#include "controls.h"

#include "data/error.h"

#include <algorithm>

RecordBinding::RecordBinding(std::shared_ptr<data::Recordset> recordset, QObject* parent)
    : QObject(parent), rs_(std::move(recordset)) {
  if (rs_) watch_ = rs_->Watch([this] { refresh(); });
}

namespace {
// The binding a control belongs to: a control shows one recordset at a time.
constexpr const char* kBoundBy = "tavorinBoundBy";
}  // namespace

RecordBinding::~RecordBinding() {
  if (rs_) rs_->Unwatch(watch_);
  for (const Bound& b : bound_)
    if (b.control && b.control->property(kBoundBy).value<QObject*>() == this) b.control->setProperty(kBoundBy, QVariant());
}

void RecordBinding::bind(TextBox& box, const QString& column, const QString& whenNull) {
  add(box, column, true, whenNull);
  connect(&box, &TextBox::Change, this, [this, w = QPointer<QWidget>(&box)] { written(w); });
}

void RecordBinding::bind(Label& label, const QString& column) { add(label, column, false); }

void RecordBinding::add(QWidget& control, const QString& column, bool box, const QString& whenNull) {
  // Bound anew: the binding it had before lets go of it.
  auto* previous = qobject_cast<RecordBinding*>(control.property(kBoundBy).value<QObject*>());
  if (previous && previous != this) previous->unbind(control);
  unbind(control);
  control.setProperty(kBoundBy, QVariant::fromValue(static_cast<QObject*>(this)));
  bound_.push_back(Bound{&control, column, box, whenNull});
  show(bound_.back());
}

void RecordBinding::unbind(QWidget& control) {
  std::erase_if(bound_, [&](const Bound& b) { return !b.control || b.control == &control; });
  disconnect(&control, nullptr, this, nullptr);
  if (control.property(kBoundBy).value<QObject*>() == this) control.setProperty(kBoundBy, QVariant());
}

QString RecordBinding::shown(const Bound& b) const {
  const QString& column = b.column;
  if (!rs_ || column.isEmpty() || rs_->State() == 0 || rs_->FieldIndex(column) < 0) return QString();
  if (rs_->editMode() != data::EditMode::Add && (rs_->BOF() || rs_->EOF())) return QString();
  const data::Value& value = rs_->Fields(column);
  if (value.isNull() && b.box) return b.whenNull;
  return value.toText();  // Null reads as ""
}

void RecordBinding::show(const Bound& b) {
  if (!b.control) return;
  // A label bound without a column is a caption ("First Name:"): it keeps it.
  if (!b.box && b.column.isEmpty()) return;
  const QString text = shown(b);
  ++showing_;
  if (b.box) static_cast<TextBox*>(b.control.data())->setText(text);
  else static_cast<Label*>(b.control.data())->setCaption(text);
  --showing_;
}

void RecordBinding::refresh() {
  // A Change handler run by showing a value may move the recordset in turn;
  // walk a copy so the list may change meanwhile.
  const std::vector<Bound> all = bound_;
  for (const Bound& b : all) show(b);
}

void RecordBinding::display(TextBox& box, const QString& text) {
  ++showing_;
  box.setText(text);
  --showing_;
}

void RecordBinding::written(QWidget* control) {
  if (showing_ > 0 || !control || !rs_) return;
  auto it = std::find_if(bound_.begin(), bound_.end(), [control](const Bound& b) { return b.control == control; });
  if (it == bound_.end() || !it->box) return;
  const QString column = it->column;
  if (column.isEmpty() || rs_->State() == 0 || rs_->FieldIndex(column) < 0) return;
  if (rs_->editMode() != data::EditMode::Add && (rs_->BOF() || rs_->EOF())) return;  // no row to write to
  const QString text = static_cast<TextBox*>(control)->Text();
  if (rs_->Fields(column).toText() == text) return;  // unchanged (Null shows as ""): no edit starts
  try {
    rs_->setField(column, data::Value(text));
  } catch (const data::Error&) {
    // A text the column cannot hold (letters in a number column) is not
    // written; the row keeps its value and shows it again on the next refresh.
  }
}
