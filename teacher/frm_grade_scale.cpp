#include "teacher/frm_grade_scale.h"

#include "core/globals.h"
#include "teacher/cls_function.h"
#include "data/error.h"
#include "data/recordset.h"
#include "core/database_messages.h"
#include "teacher/teacher_globals.h"
#include "ui/desktop.h"
#include "ui/form_watch.h"

#include <QFocusEvent>

#include <limits>

namespace {

const QString kTitle = QStringLiteral(" Tavorin - Grade Scale");
constexpr double kRowTops[5] = {120, 600, 1080, 1560, 2040};
constexpr const char* kLetters[5] = {"A", "B", "C", "D", "F"};
constexpr int kFirstScaleColumn = 43;
constexpr std::initializer_list<int> kScaleColumns = {43, 44, 45, 46, 47, 48, 49, 50, 51, 52};
constexpr const char* kDesignedScale[10] = {"100", "90", "89", "80", "79", "70", "69", "60", "59", "0"};

// A box's text as a bound: a whole number in 16 bits, blanks around it allowed.
std::optional<std::int16_t> boundOf(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok || v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(v);
}

}  // namespace

int frmGradeScale::MaxLength(int index) {
  if (index == 0) return 3;
  if (index == 9) return 1;
  return 2;
}

frmGradeScale::frmGradeScale() {
  setCaption(kTitle);
  setBorderStyle(BorderStyle::FixedDialog);
  setBackColor(0xC0C0C0);
  setInnerSizeTwips(4425, 3750);

  for (int row = 0; row < 5; ++row) {
    const double top = kRowTops[row];
    Label& grade = lblFields.add(8 - 2 * row, this, QStringLiteral("Grade %1:").arg(QString::fromLatin1(kLetters[row])));
    grade.Place(QStringLiteral("lblFields"), 120, top + 60, 915, 255);
    Label& to = lblFields.add(9 - 2 * row, this, QStringLiteral("to"));
    to.Place(QStringLiteral("lblFields"), 1680, top + 60, 255, 255);
    for (int side = 0; side < 2; ++side) {
      const int index = 2 * row + side;
      TextBox& box = txtFields.add(index, this);
      box.Place(QStringLiteral("txtFields"), side == 0 ? 1095 : 1965, top, 495, 360);
      box.setAlignment(Qt::AlignCenter);
      box.setAccessibleName(grading::BoundName(index));
      if (index <= 8) box.installEventFilter(this);
      if (!IsEditable(index)) {
        box.setReadOnly(true);
        box.setFocusPolicy(Qt::ClickFocus);  // Tab passes it by
      }
    }
  }
  for (int i = 0; i < 10; ++i) txtFields[i].setText(QString::fromLatin1(kDesignedScale[i]));
  for (auto* l : findChildren<Label*>()) l->setTransparent(true);

  chkFields.Place(QStringLiteral("chkFields"), 615, 2760, 1935, 255);
  chkFields.setValue(1);
  chkFields.setAutoFillBackground(false);
  Line1.Place(QStringLiteral("Line1"), 90, 2595, 3060, 30);
  Line1.setPainter(ui::paintEtchedLine);
  cmdSet.Place(QStringLiteral("cmdSet"), 1170, 3240, 1035, 375);
  cmdUpdate.Place(QStringLiteral("cmdUpdate"), 2250, 3240, 1035, 375);
  cmdUpdate.setEnabled(false);
  cmdExit.Place(QStringLiteral("cmdExit"), 3330, 3240, 1035, 375);

  // Tab: the four lower bounds, then the check box, Set, Update and Exit.
  QWidget* order[] = {&txtFields[1], &txtFields[3], &txtFields[5], &txtFields[7], &chkFields,
                      &cmdSet,       &cmdUpdate,    &cmdExit};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);

  txtFields.on(&TextBox::GotFocus, [this](int i) { txtFields_GotFocus(i); });
  txtFields.on(&TextBox::LostFocus, [this](int i) { txtFields_LostFocus(i); });
  txtFields.on(&TextBox::KeyPress, [this](int i, int& key) {
    if (key < 32) return;  // Backspace and the other editing keys
    const TextBox& box = txtFields[i];
    const bool room = box.Text().size() - box.SelLength() < MaxLength(i);
    if (key < '0' || key > '9' || !room) key = 0;
  });
  for (int i : {1, 3, 5, 7})
    connect(&txtFields[i], &QLineEdit::textEdited, this, [this, i] { keepDigits(i); });
  connect(&cmdSet, &CommandButton::Click, this, &frmGradeScale::cmdSet_Click);
  connect(&cmdUpdate, &CommandButton::Click, this, &frmGradeScale::cmdUpdate_Click);
  connect(&cmdExit, &CommandButton::Click, this, &frmGradeScale::cmdExit_Click);
}

bool frmGradeScale::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    clickedInto_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason ? watched : nullptr;
  } else if (event->type() == QEvent::MouseButtonRelease && watched == clickedInto_) {
    clickedInto_ = nullptr;
    static_cast<TextBox*>(watched)->selectAllText();
  }
  return Form::eventFilter(watched, event);
}

void frmGradeScale::keepDigits(int index) {
  TextBox& box = txtFields[index];
  QString kept;
  for (QChar c : box.Text())
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) kept += c;
  kept.truncate(MaxLength(index));
  if (kept == box.Text()) return;
  const int cursor = std::min<int>(box.cursorPosition(), static_cast<int>(kept.size()));
  box.setText(kept);
  box.setCursorPosition(cursor);
}

void frmGradeScale::openScaleRow() {
  GradeScaleRecordset = std::make_shared<data::Recordset>();
  GradeScaleRecordset->Open(QStringLiteral("Select * From TeacherCorner Order By ID Limit 1"), MainConnection);
  GradeScaleRecordset->MoveFirst();
}

void frmGradeScale::readScale() {
  openScaleRow();
  for (int i = 0; i < 10; ++i) txtFields[i].setText(GradeScaleRecordset->Fields(kFirstScaleColumn + i).toText());
  shownScale_ = teacher::ShownRow::Of(*GradeScaleRecordset, kScaleColumns);
  for (int k = 1; k <= 8; ++k) WorkingBounds[k] = boundOf(txtFields[k].Text());
}

void frmGradeScale::Form_Load() {
  // The designed scale stands in for one that cannot be read; Update reads
  // the stored scale again and saves only over that same scale.
  std::vector<data::Value> designed(kFirstScaleColumn + 10);
  for (int i = 0; i < 10; ++i) {
    txtFields[i].setText(QString::fromLatin1(kDesignedScale[i]));
    designed[kFirstScaleColumn + i] = data::Value(txtFields[i].Text().toInt());
  }
  shownScale_ = teacher::ShownRow(data::Value(), designed, kScaleColumns);
  for (int k = 1; k <= 8; ++k) WorkingBounds[k] = boundOf(txtFields[k].Text());
  try {
    readScale();
  } catch (const std::exception& e) {
    messages::TellStepFailed(QStringLiteral("The grade scale could not be read; the boxes show the usual scale."), e,
                            kTitle);
  }
  // Column 18 is not read: Auto Increment starts checked at every opening.
}

void frmGradeScale::Form_QueryUnload(bool& cancel, int unloadMode) {
  (void)cancel;
  (void)unloadMode;
  // Nothing is saved on closing: what Update did not write is dropped.
  if (GradeScaleRecordset) GradeScaleRecordset->Close();
}

void frmGradeScale::txtFields_GotFocus(int index) {
  cmdSet.setEnabled(true);
  cmdUpdate.setEnabled(false);
  if (index <= 8) txtFields[index].selectAllText();
}

void frmGradeScale::txtFields_LostFocus(int index) {
  // A box's value before the edit; kNone when it holds none.
  constexpr int kNone = std::numeric_limits<int>::min();
  const auto valueOf = [this](int k) { return WorkingBounds[k] ? int{*WorkingBounds[k]} : kNone; };
  const int before = IsEditable(index) ? valueOf(index) : kNone;
  for (int k = 1; k <= 8; ++k)
    if (const auto v = boundOf(txtFields[k].Text())) WorkingBounds[k] = v;
  // Only a changed lower bound carries down the scale: the focus passing
  // through a box (it starts in the A lower bound) leaves the grades below alone.
  if (IsEditable(index) && valueOf(index) != before) {
    EditedBox = index;
    if (chkFields.Value() == 1) CascadeGradeBounds();
    else SetNextUpperBound();
  }
  WriteGradeBoxes();
}

void frmGradeScale::SetNextUpperBound() {
  if (WorkingBounds[EditedBox]) WorkingBounds[EditedBox + 1] = static_cast<std::int16_t>(*WorkingBounds[EditedBox] - 1);
}

void frmGradeScale::CascadeGradeBounds() {
  for (int k = EditedBox + 1; k <= 8; ++k) {
    if (!WorkingBounds[k - 1]) continue;
    const int step = k % 2 == 0 ? 1 : 10;  // an upper bound follows the lower one above it; a band spans 11
    WorkingBounds[k] = static_cast<std::int16_t>(*WorkingBounds[k - 1] - step);
  }
}

void frmGradeScale::WriteGradeBoxes() {
  for (int k = 1; k <= 8; ++k)
    if (WorkingBounds[k]) txtFields[k].setText(QString::number(*WorkingBounds[k]));
}

void frmGradeScale::cmdSet_Click() {
  cmdUpdate.setEnabled(true);
  cmdUpdate.setFocus();
}

QString frmGradeScale::refusal() const {
  for (int row = 0; row < 5; ++row) {
    const QString letter = QString::fromLatin1(kLetters[row]);
    const QString upperText = txtFields[2 * row].Text(), lowerText = txtFields[2 * row + 1].Text();
    const auto upper = boundOf(upperText), lower = boundOf(lowerText);
    if (!upper || !lower)
      return QStringLiteral("The grade scale was not saved: Grade %1 has no whole number as its %2 bound (\"%3\"). ")
          .arg(letter, upper ? QStringLiteral("lower") : QStringLiteral("upper"), upper ? lowerText : upperText);
    const QString band = QStringLiteral("Grade %1 runs from %2 to %3").arg(letter).arg(*upper).arg(*lower);
    if (*upper < 0 || *upper > 100 || *lower < 0 || *lower > 100)
      return QStringLiteral("The grade scale was not saved: %1, and every bound must lie between 0 and 100. ").arg(band);
    if (*lower > *upper)
      return QStringLiteral("The grade scale was not saved: %1, so no percentage would get a %2 (its lower bound "
                            "is above its upper bound). ")
          .arg(band, letter);
  }
  return {};
}

void frmGradeScale::cmdUpdate_Click() {
  const QString refused = refusal();
  if (!refused.isEmpty()) {
    desktop::services().messageBox(refused, desktop::Buttons::OK, desktop::Icon::Exclamation, kTitle);
    return;
  }
  using Since = teacher::ShownRow::Since;
  const bool wasRead = !shownScale_.id().isNull();
  Since since = Since::Unchanged;
  try {
    if (!MainConnection || MainConnection->State() == 0)
      throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
    data::Transaction t(*MainConnection);
    // The scale stored now is the one the boxes started from, or nothing is
    // written over it: it is shown as it is now instead.
    since = shownScale_.SinceShown(*MainConnection);
    if (since != Since::Unchanged) {
      readScale();
      t.rollback();
    } else {
      if (!GradeScaleRecordset || GradeScaleRecordset->State() == 0) openScaleRow();
      GradeScaleRecordset->MoveFirst();
      GradeScaleRecordset->setField(18, chkFields.Value() == 1);
      for (int i = 0; i < 10; ++i)
        GradeScaleRecordset->setField(kFirstScaleColumn + i, static_cast<int>(*boundOf(txtFields[i].Text())));
      GradeScaleRecordset->Update();
      t.commit();
      shownScale_ = teacher::ShownRow::Of(*GradeScaleRecordset, kScaleColumns);
    }
  } catch (const std::exception& e) {
    if (GradeScaleRecordset && GradeScaleRecordset->State() != 0 &&
        GradeScaleRecordset->editMode() != data::EditMode::None)
      GradeScaleRecordset->CancelUpdate();
    messages::TellStepFailed(wasRead ? QStringLiteral("The grade scale could not be saved.")
                                     : QStringLiteral("The grade scale could not be read, so it was not saved."),
                             e, kTitle);
    return;
  }
  const FormWatch watch(*this);
  if (since != Since::Unchanged) {
    cmdUpdate.setEnabled(false);  // a change typed again is confirmed with Set again
    desktop::services().messageBox(
        wasRead ? teacher::ChangedOnAnotherComputerText(QStringLiteral("The grade scale"))
                : QStringLiteral("The grade scale could not be read when this window opened, and the scale stored "
                                 "differs from the usual scale shown then; it is shown as it is now. Type your change "
                                 "again."),
        desktop::Buttons::OK, desktop::Icon::Information, kTitle);
    return;
  }
  desktop::services().messageBox(QStringLiteral("Database has been successfully updated! "), desktop::Buttons::OK,
                                 desktop::Icon::Information, kTitle);
  if (watch.gone()) return;  // closed while the message was up
  cmdExit.setFocus();
}
