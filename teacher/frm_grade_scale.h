#pragma once
// The grade scale window: the teacher types the lower bound of A, B, C or D;
// leaving the box sets the upper bound of the grade below (or, with Auto
// Increment, recomputes every grade below). Set unlocks Update, which checks
// the scale and writes it into the administrator row.
#include "teacher/accounts.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <array>
#include <cstdint>
#include <optional>

class frmGradeScale : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmGradeScale";
  frmGradeScale();

  // 0 A upper, 1 A lower, 2 B upper ... 8 F upper, 9 F lower; only the lower
  // bounds of A to D (1, 3, 5, 7) take typing.
  ControlArray<TextBox> txtFields;
  // 8, 6, 4, 2, 0: "Grade A:" .. "Grade F:"; 9, 7, 5, 3, 1: "to".
  ControlArray<Label> lblFields;
  CheckBox chkFields{this, QStringLiteral("Auto Increment")};
  PictureBox Line1{this};
  CommandButton cmdSet{this, QStringLiteral("&Set")};
  CommandButton cmdUpdate{this, QStringLiteral("&Update")};
  CommandButton cmdExit{this, QStringLiteral("E&xit")};

  // The most characters a person can type into box `index`.
  static int MaxLength(int index);
  static bool IsEditable(int index) { return index == 1 || index == 3 || index == 5 || index == 7; }

  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;
  void txtFields_GotFocus(int index);
  void txtFields_LostFocus(int index);
  void cmdSet_Click();
  void cmdUpdate_Click();
  void cmdExit_Click() { Unload(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WriteGradeBoxes();
  void CascadeGradeBounds();
  void SetNextUpperBound();
  // Digits only, at most MaxLength: what typing or pasting may leave in a box.
  void keepDigits(int index);
  // The message that refuses the boxes' scale, "" when it can be saved.
  QString refusal() const;
  // GradeScaleRecordset opened on the first account row, where the scale is.
  void openScaleRow();
  // The scale as stored now into the boxes (GradeScaleRecordset opened on the
  // first row), kept as shown. Throws data::Error when it cannot be read.
  void readScale();

  // The scale as the boxes showed it when the window opened or last read or
  // saved it; the designed scale, with no row, when it could not be read. A
  // save compares it with the scale stored now.
  teacher::ShownRow shownScale_;

  // The box a mouse press just gave the focus: its click ends by selecting
  // the whole text, as the focus rule asks (the press itself placed the cursor).
  QObject* clickedInto_ = nullptr;
  int EditedBox = 0;
  // Boxes 1..8 while an edit is applied; a box holding no number keeps the
  // value it had (none when it never held one).
  std::array<std::optional<std::int16_t>, 9> WorkingBounds{};
};
