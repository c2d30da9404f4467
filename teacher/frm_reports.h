#pragma once
// The report dialog " Tavorin - Student Reports": a ruler type or a predefined
// test, two dates and "&View", which lists the answers of the login in
// CurrentLogin in the report window StudentReport, headed by the student's
// names, the dates, the totals, the percentage and the grade.
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/menu.h"

#include <QDate>
#include <QFrame>
#include <QString>

#include <memory>
#include <vector>

namespace data {
class Connection;
class Value;
}
class clsFunction;

// ---- Globals of the student report ------------------------------------------
// The two picker dates of the last View.
extern QDate ReportStartDate;
extern QDate ReportEndDate;
// Names of the report login's account, shown in the report's header.
extern QString ReportFirstName;
extern QString ReportLastName;
// The database the last View read: the one MainConnection has open.
extern std::shared_ptr<data::Connection> ReportConnection;

class frmReports : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmReports";
  frmReports();
  ~frmReports() override;

  ControlArray<Label> lblFields;
  ComboBox cboRulerType{this};
  ComboBox cboTestNumber{this};
  DatePicker dtpStart{this};
  DatePicker dtpEnd{this};
  Placed<QFrame> Line1{this};
  CommandButton cmdView{this, QStringLiteral("&View")};
  CommandButton cmdExit{this, QStringLiteral("E&xit")};
  MenuBar menu;
  MenuItem& mnuFile;
  MenuItem& mnuFileExit;

  void Form_Load() override;
  void cboRulerType_Click();
  void cboRulerType_LostFocus();
  void cboTestNumber_LostFocus();
  void cmdView_Click();
  void cmdExit_Click();
  void mnuFileExit_Click();

  // The Ruler name an item of the ruler list stands for; "" for the two
  // placeholders ("Select Ruler Type", "All Ruler Types").
  static QString RulerNameOfItem(const QString& item);

 private:
  // The report's steps after the checks; false when it stopped with a message.
  bool makeReport();
  // The account the report is of, as stored now (every column by position):
  // the Teacher Corner's account shown, while it is stored as shown, else the
  // current login's. False, told, when it was changed or deleted meanwhile
  // (for the student's Print Student Report, the dialog closed and she is
  // taken back to Student Login).
  bool reportAccount(data::Connection& db, std::vector<data::Value>& account);

  std::unique_ptr<clsFunction> ReportGrader;
};
