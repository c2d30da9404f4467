#pragma once
// The student list: every account with its answer counts and grade in a grid,
// for the teacher to pick one. While it is open the shared account recordset
// is its own four-column one, requeried every 15 seconds; Exit hands the
// chosen login to the Teacher Corner. The choice outlives the window, so a
// later opening starts with it.
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/form.h"
#include "ui/timer.h"

class frmStudentBody : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmStudentBody";
  frmStudentBody();

  Frame Frame1{this};
  Frame Frame2{this};
  DataGrid DataGrid1{&Frame1};
  CommandButton cmdExit{&Frame2, QStringLiteral("E&xit")};
  Timer Timer1{this, 15000, false};

  // The chosen login ("" until a first choice in this run of the program).
  static QString Selected();
  // Sets the choice as the grid does (tests drive the modal list with it).
  static void Choose(const QString& login);
  static void ResetSelected();
  // True while the list's own view of the accounts (four columns) stands in
  // the shared account recordset's place: from its load until the full
  // accounts are back (AccountsBack). Whoever reads an account row asks this.
  static bool HoldsAccounts();
  // The full accounts are back in the shared recordset in place of the list's view.
  static void AccountsBack();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;
  void Timer1_Timer();
  void cmdExit_Click();
  void DataGrid1_SelChange(bool& cancel);
};
