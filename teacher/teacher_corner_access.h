#pragma once
// The road into the Teacher Corner: the menu item of every instrument window
// shows the password notice, the notice shows the teacher login, and a correct
// administrator password opens the Teacher Corner and hides the instrument
// window that asked.
#include "ui/controls.h"
#include "ui/form.h"

// The Teacher Corner item of the instrument windows' menu, for every one of the
// twenty windows: shows the password notice modeless (the one notice, never a
// second) and returns. The calling window stays as it is; a successful login
// hides it later, by the ruler name its activation set.
void mnuTeacherCorner_Click(Form& caller);

// The password notice: tells the administrator the default password until
// "Don't show this message again!" is ticked; for any other login, or once
// ticked, it passes straight on to the login without being seen.
class frmDisplayPassword : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmDisplayPassword";
  frmDisplayPassword();

  Label lblFields{this};
  CheckBox chkFields{this};
  CommandButton cmdNext{this};

  void Form_Activate() override;
  void cmdNext_Click();

  // The notice's text, as it quotes the default password.
  static QString NoticeText();

 private:
  void passOn();
};

// The teacher login: checks the typed password against the administrator row.
class frmLogin : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmLogin";
  frmLogin();

  Label lblLabel1{this};  // lblLabels(1)
  TextBox txtPassword{this};
  CommandButton cmdOK{this};
  CommandButton cmdCancel{this};

  // True after a successful login, False after Cancel; nothing reads it.
  bool LoginSucceeded = false;

  void Form_Activate() override;
  void cmdOK_Click();
  void cmdCancel_Click();

 private:
  void refuse(const QString& text, const QString& title, bool selectText);
  void succeed(bool hideInstrumentWindow);
};

// Hides the instrument window whose ruler name `rulerName` is (exact
// comparison), creating it first when it is not loaded; a name of no
// instrument window, or of one the program does not have, hides nothing.
void HideInstrumentWindow(const QString& rulerName);
