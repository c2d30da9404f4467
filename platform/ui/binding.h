#pragma once
// Text boxes and labels bound to columns of a recordset's current row.
//
//   binding = std::make_unique<RecordBinding>(TeacherCornerRecordset);
//   binding->bind(txtFields[0], "First_Name");
//   binding->bind(lblCorrect, "Correct");
//
// Whenever the recordset's current row changes, every bound control shows that
// row's value of its column (Null, and no current row at all, as empty). A
// change of a bound text box's text, typed or set by code, becomes the
// column's new value in the current row, and the next save of the row (Update,
// or a move away from it) stores it; a text the column cannot hold is not
// written. A binding holds on to the recordset it was made with: whoever
// replaces a shared recordset binds its controls again, and a control bound by
// a new binding is let go by the one it had.
#include "data/recordset.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class Label;
class TextBox;
class QWidget;

class RecordBinding : public QObject {
  Q_OBJECT

 public:
  explicit RecordBinding(std::shared_ptr<data::Recordset> recordset, QObject* parent = nullptr);
  ~RecordBinding() override;
  RecordBinding(const RecordBinding&) = delete;
  RecordBinding& operator=(const RecordBinding&) = delete;

  const std::shared_ptr<data::Recordset>& recordset() const { return rs_; }

  // Binds the control to `column` (a name the recordset has, or an empty one:
  // the control then shows nothing from it: a text box is emptied, a label
  // keeps its caption) and shows the current row at once.
  // Binding a control again replaces its column. A box given `whenNull`
  // shows that text for a Null value (a stand-in, "N/A", say) in the same
  // step as it shows the row: nothing is written, and the box does not show
  // an empty text first.
  void bind(TextBox& box, const QString& column, const QString& whenNull = QString());
  void bind(Label& label, const QString& column);
  void unbind(QWidget& control);

  // Shows the current row in every bound control.
  void refresh();

  // Shows `text` in a bound box in place of the row's value (a stand-in for
  // an empty value, say) without writing it to the row: no edit starts.
  void display(TextBox& box, const QString& text);

 private:
  struct Bound {
    QPointer<QWidget> control;
    QString column;
    bool box;  // a text box, which writes back; a label only shows
    QString whenNull;
  };
  void add(QWidget& control, const QString& column, bool box, const QString& whenNull = QString());
  QString shown(const Bound& b) const;
  void show(const Bound& b);
  void written(QWidget* control);

  std::shared_ptr<data::Recordset> rs_;
  int watch_ = 0;
  std::vector<Bound> bound_;
  int showing_ = 0;  // > 0 while controls take the row's values: nothing is written back
};
