#pragma once
// The add-student wizard: a welcome page, then three pages of one layout (a
// white banner with title, subtitle and icon, body text, a line, a row of
// buttons) that differ by their texts and their own boxes. Page 2 takes the
// names and proposes the login, page 3 the Next-button setting, page 4 the
// administrator password; Finish stores the new account and the password in
// one transaction. Pages are modeless and hidden, never unloaded, while the
// teacher moves between them, so every entry stays. The close box of any page
// ends the wizard as Cancel does, and a hidden page 4 holds no password in its
// boxes.
#include "teacher/accounts.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/timer.h"

#include <optional>

// What Finish collects (page 2's Next takes the login).
extern QString WizardFirstName;
extern QString WizardLastName;
extern QString WizardLogin;
extern bool WizardDisableNext;
extern QString WizardAdminPassword;
// The administrator password the person proved to know while the wizard is
// open: typed at the wizard's prompt, or just set by Finish. Page 4 shows the
// stored password only when it is this one (or the installation's default),
// and Finish changes it only then. Empty when the wizard closes.
extern QString WizardConfirmedPassword;

// The layout every page shares: caption, size, colour and the button row.
class WizardPage : public Form {
  Q_OBJECT

 public:
  struct Texts {
    const char* title;     // Label3
    const char* subtitle;  // Label4
    const char* body;      // Label6
  };
  explicit WizardPage(const Texts& texts);

  Label Label1{this};  // the white banner
  Label Label3{this};
  Label Label4{this};
  Label Label6{this};
  PictureBox Image1{this};
  PictureBox Line1{this};
  CommandButton cmdBack{this, QStringLiteral("<  &Back")};
  CommandButton cmdNext{this, QStringLiteral("&Next   >")};
  CommandButton cmdCancel{this, QStringLiteral("&Cancel")};

  virtual void cmdBack_Click() {}
  virtual void cmdNext_Click() {}
  // Closes the wizard: unloads pages 1 to 4, changing nothing else.
  void cmdCancel_Click();
  // The close box does what Cancel does: no page stays loaded behind it.
  void Form_QueryUnload(bool& cancel, int unloadMode) override;

 protected:
  // Hides this page and shows page `number` (1..4).
  void moveTo(int number);
};

// The welcome page. Loading it stops the home window's first-start timer.
class frmStudentSetupWizard1 : public WizardPage {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmStudentSetupWizard1";
  frmStudentSetupWizard1();
  Label Label2{this};  // the band down the left
  Label Label5{this};
  void Form_Load() override;
  void Form_Activate() override;
  void cmdNext_Click() override { moveTo(2); }
};

class frmStudentSetupWizard2 : public WizardPage {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmStudentSetupWizard2";
  frmStudentSetupWizard2();
  ControlArray<Label> lblFields;
  ControlArray<TextBox> txtFields;  // 0 first name, 1 last name, 2 login
  void Form_Activate() override;
  void txtFields_GotFocus(int index);
  void txtFields_LostFocus(int index);
  void cmdBack_Click() override { moveTo(1); }
  void cmdNext_Click() override;
};

class frmStudentSetupWizard3 : public WizardPage {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmStudentSetupWizard3";
  frmStudentSetupWizard3();
  CheckBox chkNextButton{this, QStringLiteral("Disable Next Button When Testing")};
  void cmdBack_Click() override { moveTo(2); }
  void cmdNext_Click() override { moveTo(4); }
};

class frmStudentSetupWizard4 : public WizardPage {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmStudentSetupWizard4";
  frmStudentSetupWizard4();
  Label Label2{this, QStringLiteral("Enter Passwrod:")};
  Label Label5{this, QStringLiteral("Confirm Password:")};
  Label Label7{this};
  Label lblDefaultPassword{this};
  TextBox txtPassword{this};
  TextBox txtConfirmPassword{this};
  CommandButton cmdFinish{this, QStringLiteral("&Finish")};
  Timer Timer1{this, 1, false};

  void Form_Load() override;
  void Form_Activate() override;
  void Timer1_Timer();
  void txtConfirmPassword_GotFocus() { txtConfirmPassword.selectAllText(); }
  void cmdBack_Click() override { moveTo(3); }
  void cmdFinish_Click();

 protected:
  // While the page is hidden (by Back, by another page, minimised, on its way
  // out) its password boxes are empty, so nothing reads them; what they held
  // comes back when the page shows again.
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  struct Boxes {
    QString password, confirm;
  };
  std::optional<Boxes> kept_;  // what the boxes show when the page shows
  // The stored administrator password into the boxes when the person may see
  // it (else they are emptied), kept as shown for Finish to compare with.
  void showStoredPassword();
  // The administrator row's passwords as the boxes showed them; empty when
  // they showed none.
  teacher::ShownRow shownAdmin_;
};

// The default login of a new account: the first character of the first name
// (a whole character, also outside the BMP) and the whole last name, the names
// taken as TypedName gives them.
QString ProposedLogin(const QString& firstName, const QString& lastName);
// The wizard's globals back to their start values (tests).
void ResetWizardGlobals();
