#pragma once
// The network database dialog: shows the database location stored in the
// registry and lets the teacher choose another database file. The file must
// open as a Tavorin database; once the teacher agrees to restart, the new
// location is stored and, 3000 ms later, the program ends so that the next
// start opens the chosen database.
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/timer.h"

#include <QString>

class frmLocateDatabase : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmLocateDatabase";
  frmLocateDatabase();

  Label Label1;
  Label lblData;
  CommandButton cmdBrowse;
  CommandButton cmdExit;
  Timer Timer1;
  MenuBar menu;
  MenuItem& mnuFile;
  MenuItem& mnuFileExit;

  void Form_Load() override;
  void cmdBrowse_Click();
  void cmdExit_Click();
  void mnuFileExit_Click();
  void Timer1_Timer();

  // The file chosen last ("" when the dialog was cancelled).
  const QString& chosenFile() const { return chosenFile_; }

 private:
  QString chosenFile_;
};

// Why the database named by `storedFormConnectionString` (a connection string
// without password) cannot serve as a Tavorin database; empty when it can.
QString CheckTavorinDatabase(const QString& storedFormConnectionString);
