#pragma once
// The Teacher Corner window: one account row at a time through the shared
// account recordset, with its counters, grade and test settings; the record
// buttons, the teacher's tools and the ways back to the home window.
#include "teacher/accounts.h"
#include "teacher/cls_data.h"
#include "teacher/cls_function.h"
#include "ui/binding.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/menu.h"

#include <QString>

#include <memory>

namespace data {
class Recordset;
}

// The three forms of the administrator-row rule: which login texts mean the
// administrator row, and which controls follow it.
enum class AdminRowRule { Activation, TextChange, Save };

class frmTeacherCorner : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmTeacherCorner";
  frmTeacherCorner();
  ~frmTeacherCorner() override;

  // ---- Controls ---------------------------------------------------------------------------
  ControlArray<Label> lblFields;
  ControlArray<TextBox> txtFields;
  Label lblCorrect{this}, lblWrong{this}, lblGrade{this}, lblPercentage{this}, lblRecordCount{this};
  CheckBox chkShowNext{this}, chkEnglishTesting{this};
  ControlArray<OptionButton> optFields;
  CommandButton cmdAdd{this}, cmdCancel{this}, cmdUpdate{this}, cmdDelete{this}, cmdFind{this},
      cmdStudentList{this}, cmdAdmin{this}, cmdReport{this}, cmdTutorials{this}, cmdCert{this}, cmdRequest{this},
      cmdSupport{this}, cmdCalculator{this}, cmdExit{this};
  ControlArray<CommandButton> cmdDataFields;
  CommandButton cmdWrong{this};
  MenuBar menuBar{*this};

  // ---- Members -----------------------------------------------------------------------------
  std::unique_ptr<clsData> AccountBinder;
  std::unique_ptr<clsFunction> AccountGrader;

  // The student list's choice. The value lives outside the window, so it
  // outlasts an unload; an empty text is stored as "administrator".
  static void setSelectedStudent(const QString& login);
  static QString SelectedStudentValue();
  static void ResetSelectedStudent();  // back to "" (a new run of the program)

  // What record box `box` shows for a Null value: "N/A" in the time limit box.
  static QString NullShownAs(int box);
  // The binding of the record controls (clsData makes it).
  RecordBinding& BindTo(std::shared_ptr<data::Recordset> recordset);
  RecordBinding& Binding();
  // After the shared recordset was replaced: bind again and show its row.
  void RebindToSharedAccounts();

  // ---- Procedures --------------------------------------------------------------------------
  void SetBrowseMode(bool Active);
  void SetEditMode(bool Active);
  void ShowCurrentRecord();
  void BindRecordControls();
  void RememberSelectedLogin();
  // The login of the account shown, as stored: not what was typed over it and
  // not saved yet. Empty while a new account is being added, or with none shown.
  QString ShownStoredLogin() const;
  // The account shown, as this window showed it (teacher::ShownRow); empty
  // while a new account is being added or none is shown.
  teacher::ShownRow ShownAccount() const;
  // After an action on the account shown was refused because another computer
  // changed or deleted it since: the accounts as stored now, unless an edit is
  // under way here (its own save compares and is refused then).
  void ShowStoredNow(teacher::ShownRow::Since since);
  void ApplyAdminRowRule(AdminRowRule variant);
  // " Record: n of m", or `emptyText` when the recordset has no rows.
  void ShowRecordLabel(const QString& emptyText);
  // What describes the row shown, from the bound recordset's current row: the
  // counters, the grade, the percentage and the record label (a row being
  // added: 0, 0 and no grade), and "N/A" in the timer box for an empty time
  // limit. Runs on every change of the row, whoever moves, saves or reads it.
  void ShowRowFigures();
  // The row's settings (the "Disable Next Button When Testing" tick, the
  // English test options and "Effect All") as the bound recordset's current row
  // holds them, and that row kept as shown for the next save to compare with.
  // A row being added shows the table's defaults (all off); an edit under way
  // keeps what the teacher set. Runs on every change of the row, as the figures do.
  void ShowRowSettings();

  // ---- Handlers ----------------------------------------------------------------------------
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;
  void cmdDataFields_Click(int Index);
  void txtFields_Change(int Index);
  void chkShowNext_Click();
  // The teacher's choice of option or of "Effect All" is an edit of the row,
  // saved by Update (or a move, through Update's checks) and dropped by Cancel.
  void optFields_Click(int Index);
  void chkEnglishTesting_Click();
  void cmdAdd_Click();
  void cmdUpdate_Click();
  void txtFields_GotFocus(int Index);
  void txtFields_LostFocus(int Index);
  void txtFields_Click(int Index);     // both select the whole text
  void txtFields_DblClick(int Index);
  void cmdCancel_Click();
  void cmdFind_Click();  // also View > Find

  void cmdStudentList_Click();  // also View > Student Body
  void cmdReport_Click();
  void mnuViewReport_Click();
  void cmdDelete_Click();  // also View > Delete
  void mnuViewGradeScale_Click();
  void cmdAdmin_Click();  // also View > Admin
  void cmdCalculator_Click();  // also View > Calculator
  void cmdRequest_Click();
  void cmdSupport_Click();
  void mnuViewPredefined_Click();
  void mnuHelp_Click(int page);
  void mnuHelpAbout_Click();
  void cmdExit_Click();  // also File > Exit

  // The mail address the two mail buttons write to, with its subject (RFC 6068).
  static QString MailLink(const QString& subject);

 private:
  void buildControls();
  void buildMenu();
  bool hasRows() const;
  bool hasPendingNewRow() const;
  // The shown row has unsaved changes (a new row or typed edits).
  bool hasPendingEdit() const;
  // A row is being added (also before its first keystroke) or edited.
  bool editUnderWay() const;
  // Saves unsaved changes of the shown row through Update's checks before the
  // window moves on or acts on the stored account; false (told) when refused.
  bool settleShownRow();
  // Update's checks of the typed row: true when it may be saved, else the
  // refusal is told and the offending box has the focus.
  bool typedRowAcceptable();
  // The checks, then the save of the shown row; false (told) when refused or failed.
  bool saveShownRow();
  // The row as this window showed it (kept by ShowRowSettings); should the
  // controls have been bound to another recordset since, `rs`'s row as last read.
  teacher::ShownRow shownRow(const data::Recordset& rs) const;
  // After a save refused because another computer changed or deleted the row:
  // the typed change is dropped and the row (or, deleted, the first row) is
  // shown as stored now.
  void showStoredNow(data::Recordset& rs, teacher::ShownRow::Since since);
  // The current row read again as stored now (another computer may have
  // written since), unless an edit is under way; a failure leaves it as last read.
  void readAgain(data::Recordset& rs);
  // The row's settings into their controls; their Click handlers write nothing then.
  void showSettings(const data::Recordset& rs);
  // The options and "Effect All" into the row, where they differ from it.
  void writeSettings(data::Recordset& rs);
  // The teacher chose an option or ticked "Effect All": an edit of the shown row.
  void settingChosen();
  // Grades the row shown; one deleted on another computer meanwhile is told
  // and the accounts are shown as stored now.
  void grade();
  // An action on the row shown refused (Changed or Deleted since it was
  // shown): the accounts as stored now, then the plain words for it.
  void refuseStale(teacher::ShownRow::Since since, const QString& changedOutcome,
                   const QString& deletedOutcome = QString());
  // Says the record label and the name of the row shown to assistive tools.
  // `afterModal`: an input box, a message or the student list has just
  // closed over the window, whose activation is still on its way.
  void announceRow(bool afterModal = false);
  void showByName(const char* name);
  void mailTo(const QString& subject);
  void restoreAfterStudentList();
  // `rs` is the student list's narrower view of the accounts, standing in for
  // them (between its load and the Teacher Corner's restoring of the accounts).
  static bool isStudentListView(const std::shared_ptr<data::Recordset>& rs);

  // The figures follow the recordset the controls are bound to.
  void followRow(std::shared_ptr<data::Recordset> recordset);

  std::unique_ptr<RecordBinding> binding_;
  std::shared_ptr<data::Recordset> followed_;
  int followId_ = 0;
  int showingRow_ = 0;  // > 0 while the settings controls take the row's values: nothing is written
  teacher::ShownRow shown_;
  bool activationOwed_ = false;  // an activation came while the list's view stood in for the accounts
};
