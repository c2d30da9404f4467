#pragma once
// The student list, as far as the Teacher Corner needs it for now: while open
// it puts its four-column recordset (login, counters, grade) in place of the
// shared account recordset; its Exit button hands the chosen login back.
#include "ui/controls.h"
#include "ui/form.h"

class frmStudentBody : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmStudentBody";
  frmStudentBody();

  ComboBox cboLogins{this};  // the accounts' logins, in table order
  CommandButton cmdExit{this};

  // The chosen login; kept when the window is unloaded and shown again.
  static QString Selected();
  static void Choose(const QString& login);
  static void ResetSelected();

  void Form_Load() override;
  void cmdExit_Click();
};
