#include "teacher/student_wizard.h"

#include "core/account_names.h"
#include "core/globals.h"
#include "core/ignoring_errors.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/logins.h"
#include "data/recordset.h"
#include "teacher/accounts.h"
#include "core/database_messages.h"
#include "teacher/wizard_pictures.h"
#include "ui/desktop.h"
#include "ui/form_watch.h"
#include "ui/forms.h"

QString WizardFirstName;
QString WizardLastName;
QString WizardLogin;
bool WizardDisableNext = false;
QString WizardAdminPassword;
QString WizardConfirmedPassword;

void ResetWizardGlobals() {
  WizardFirstName.clear();
  WizardLastName.clear();
  WizardLogin.clear();
  WizardDisableNext = false;
  WizardAdminPassword.clear();
  WizardConfirmedPassword.clear();
}

namespace {

const QString kTitle = QStringLiteral(" Tavorin");
const char* const kPages[] = {"frmStudentSetupWizard1", "frmStudentSetupWizard2", "frmStudentSetupWizard3",
                              "frmStudentSetupWizard4"};
const QString kHome = QStringLiteral("frmEnglishRulerLevel4");
const QString kStudentPassword = QString::fromLatin1(teacher::kDefaultStudentPassword);
const QString kDefaultAdminPassword = QString::fromLatin1(teacher::kDefaultAdminPassword);

// Whether the wizard may show or replace the administrator password stored now.
bool passwordKnown(const QString& stored) {
  return stored == kDefaultAdminPassword || (!WizardConfirmedPassword.isEmpty() && stored == WizardConfirmedPassword);
}

void tell(const QString& text) {
  desktop::services().messageBox(text, desktop::Buttons::OK, desktop::Icon::Information, kTitle);
}

void unloadPages() {
  for (const char* name : kPages)
    if (Form* page = forms::find(QString::fromLatin1(name))) page->Unload();
  WizardConfirmedPassword.clear();
}

// The shared recordset back on CurrentLogin's row, as everything outside an
// edit expects (the administrator gate reads that row's password); an edit the
// Teacher Corner has under way keeps its row.
void standOnCurrentLogin() {
  const auto& rs = TeacherCornerRecordset;
  if (rs && rs->State() && rs->editMode() != data::EditMode::None) return;
  ignoringErrors([] { teacher::StandOnCurrentLogin(); });
}

// Focus to a box and its whole text selected.
void focusAll(TextBox& box) {
  box.setFocus();
  box.selectAllText();
}

}  // namespace

QString ProposedLogin(const QString& typedFirstName, const QString& typedLastName) {
  // From the names as they will be stored: a blank or an invisible character
  // before a name is no letter of it.
  const QString firstName = TypedName(typedFirstName), lastName = TypedName(typedLastName);
  if (firstName.isEmpty()) return lastName;
  const int first = firstName.size() > 1 && firstName.at(0).isHighSurrogate() && firstName.at(1).isLowSurrogate() ? 2 : 1;
  return firstName.left(first) + lastName;
}

// ---- The shared layout ---------------------------------------------------------------

WizardPage::WizardPage(const Texts& t) {
  setCaption(QStringLiteral(" Add Student Wizard"));
  setInnerSizeTwips(7290, 5340);
  setBorderStyle(BorderStyle::FixedToolWindow);
  setBackColor(0xE0E0E0);
  Label1.Place(QStringLiteral("Label1"), 0, 0, 7275, 855);
  Label1.setBackColor(0xFFFFFF);
  Label1.setAutoFillBackground(true);
  Label3.Place(QStringLiteral("Label3"), 240, 120, 5900, 285);
  Label3.setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
  Label3.setTransparent(true);
  Label3.setCaption(QString::fromUtf8(t.title));
  Label4.Place(QStringLiteral("Label4"), 480, 420, 5700, 400);
  Label4.setWordWrap(true);
  Label4.setTransparent(true);
  Label4.setCaption(QString::fromUtf8(t.subtitle));
  Image1.Place(QStringLiteral("Image1"), 6480, 120, 615, 615);
  Image1.setPainter(PaintWizardIcon);
  Label6.Place(QStringLiteral("Label6"), 480, 1080, 6360, 1000);
  Label6.setWordWrap(true);
  Label6.setForeColor(0x404040);
  Label6.setTransparent(true);
  Label6.setCaption(QString::fromUtf8(t.body));
  Line1.Place(QStringLiteral("Line1"), 0, 4560, 7290, 30);
  Line1.setPainter(ui::paintEtchedLine);
  cmdBack.Place(QStringLiteral("cmdBack"), 2385, 4770, 1245, 405);
  cmdNext.Place(QStringLiteral("cmdNext"), 3630, 4770, 1245, 405);
  cmdCancel.Place(QStringLiteral("cmdCancel"), 5925, 4770, 1245, 405);
  connect(&cmdBack, &CommandButton::Click, this, [this] { cmdBack_Click(); });
  connect(&cmdNext, &CommandButton::Click, this, [this] { cmdNext_Click(); });
  connect(&cmdCancel, &CommandButton::Click, this, &WizardPage::cmdCancel_Click);
}

void WizardPage::cmdCancel_Click() {
  unloadPages();
  standOnCurrentLogin();
}

void WizardPage::Form_QueryUnload(bool& cancel, int unloadMode) {
  (void)cancel;
  // Left by its close box, a page would leave the others loaded and hidden,
  // and the password proved at the prompt confirmed, for whoever comes next.
  if (unloadMode == CloseBox) cmdCancel_Click();
}

void WizardPage::moveTo(int number) {
  Hide();
  if (Form* page = forms::get(QString::fromLatin1(kPages[number - 1]))) page->Show();
}

// ---- Page 1 ----------------------------------------------------------------------------

frmStudentSetupWizard1::frmStudentSetupWizard1()
    : WizardPage({"Welcome to the Add Student Wizard",
                  "This wizard helps you add students and setup their accounts.",
                  "The Add Student Wizard will assist you with adding student accounts.  Before testing, students "
                  "should access their account so all testing is tracked."}) {
  // The welcome page: a dark band down the left, the texts on white.
  Label2.Place(QStringLiteral("Label2"), 0, 0, 2160, 4560);
  Label2.setBackColor(0x800000);
  Label2.setAutoFillBackground(true);
  DecorateWelcomeBand(Label2);
  Image1.setPainter({});  // the welcome page's pictures are on its band
  Label1.Move(2160, 0, 5130, 4560);
  Label3.Move(2400, 240, 4700, 600);
  Label3.setFont(ui::font(QStringLiteral("Arial"), 12, true));
  Label3.setWordWrap(true);
  Label4.Move(2400, 960, 4700, 400);
  Label6.Move(2400, 1500, 4700, 1200);
  Label6.setForeColor(0x000000);
  Label5.Place(QStringLiteral("Label5"), 2400, 3960, 4700, 285);
  Label5.setTransparent(true);
  Label5.setCaption(QStringLiteral("To continue, click Next."));
  Label2.lower();
  Label1.lower();
  cmdBack.setEnabled(false);
}

void frmStudentSetupWizard1::Form_Load() {
  Form* home = forms::get(kHome);
  if (!home) return;
  if (auto* timer3 = home->findChild<Timer*>(QStringLiteral("Timer3"))) timer3->setEnabled(false);
}

void frmStudentSetupWizard1::Form_Activate() {
  raise();
  cmdBack.setEnabled(false);
  cmdNext.setEnabled(true);
  cmdCancel.setEnabled(true);
}

// ---- Page 2: names and login -------------------------------------------------------------

frmStudentSetupWizard2::frmStudentSetupWizard2()
    : WizardPage({"Set Student Login", "The wizard needs to know the students first and last name.",
                  "Enter the student's first and last name so the system can generate a default user login.  The "
                  "default user login can be modified to a naming convention you prefer.  For reporting purposes, "
                  "enter the student\u2019s first and last name correctly."}) {
  const char* const captions[] = {"First Name:", "Last Name:", "User Login:"};
  for (int i = 0; i < 3; ++i) {
    Label& l = lblFields.add(i, this, QString::fromLatin1(captions[i]));
    l.Place(QStringLiteral("lblFields"), 1200, 2400 + 480 * i, 1300, 285);
    l.setTransparent(true);
    TextBox& box = txtFields.add(i, this);
    box.Place(QStringLiteral("txtFields"), 2600, 2370 + 480 * i, 3000, 315);
    box.setAccessibleName(QString::fromLatin1(captions[i]));
  }
  // The boxes come first in the tab order, then the buttons.
  setTabOrder(&txtFields[0], &txtFields[1]);
  setTabOrder(&txtFields[1], &txtFields[2]);
  setTabOrder(&txtFields[2], &cmdBack);
  txtFields[0].setFocus();  // the first of the tab order has the focus when the page shows
  txtFields.on(&TextBox::GotFocus, [this](int i) { txtFields_GotFocus(i); });
  txtFields.on(&TextBox::LostFocus, [this](int i) { txtFields_LostFocus(i); });
  cmdBack.setEnabled(false);
}

void frmStudentSetupWizard2::Form_Activate() {
  cmdBack.setEnabled(true);
  cmdNext.setEnabled(true);
  cmdCancel.setEnabled(true);
}

void frmStudentSetupWizard2::txtFields_GotFocus(int index) {
  TextBox& box = txtFields[index];
  if (index != 2) {
    if (!box.Text().isEmpty()) box.selectAllText();
    return;
  }
  const QString first = txtFields[0].Text(), last = txtFields[1].Text();
  if (!first.isEmpty() && !last.isEmpty()) {
    // Proposed afresh every time the box is entered.
    box.setText(ProposedLogin(first, last));
    box.selectAllText();
    return;
  }
  const FormWatch watch(*this);
  tell(QStringLiteral("Both the first and last name fields must be entered before a user login can be created! "));
  if (watch.gone()) return;
  if (txtFields[0].Text().isEmpty()) focusAll(txtFields[0]);
  if (txtFields[1].Text().isEmpty()) focusAll(txtFields[1]);
}

void frmStudentSetupWizard2::txtFields_LostFocus(int index) {
  if (index == 2) txtFields[2].setText(txtFields[2].Text().toLower());
}

void frmStudentSetupWizard2::cmdNext_Click() {
  WizardLogin = data::LoginAsStored(txtFields[2].Text());
  moveTo(3);
}

// ---- Page 3 ----------------------------------------------------------------------------

frmStudentSetupWizard3::frmStudentSetupWizard3()
    : WizardPage({"Set Access to Next Button",
                  "The wizard needs to know if the \"Next\" button will be disabled during a test.",
                  "During a test, students can be restricted to skipping random measurements presented.  If you "
                  "feel the student should test with every measurement, select the option to \"disable next button "
                  "when testing\"."}) {
  chkNextButton.Place(QStringLiteral("chkNextButton"), 1200, 2640, 4200, 315);
  setTabOrder(&chkNextButton, &cmdBack);
  chkNextButton.setFocus();
}

// ---- Page 4: the administrator password and Finish ----------------------------------------

frmStudentSetupWizard4::frmStudentSetupWizard4()
    : WizardPage({"Set Password Settings",
                  "The wizard needs you to create a password to access administrator dialogs.",
                  "The next time you access the Add Student Wizard or gain access to Teacher Corner, a password "
                  "will be required so students cannot gain access to these dialogs."}) {
  Label7.Place(QStringLiteral("Label7"), 480, 1800, 6360, 500);
  Label7.setWordWrap(true);
  Label7.setForeColor(0x404040);
  Label7.setTransparent(true);
  Label7.setCaption(QStringLiteral("Make sure not to misplace this password or let students gain access to it.  "
                                   "Create a password you will not forget."));
  Label2.Place(QStringLiteral("Label2"), 960, 2520, 1740, 285);
  Label5.Place(QStringLiteral("Label5"), 960, 3000, 1740, 285);
  Label2.setTransparent(true);
  Label5.setTransparent(true);
  txtPassword.Place(QStringLiteral("txtPassword"), 2760, 2490, 2800, 315);
  txtConfirmPassword.Place(QStringLiteral("txtConfirmPassword"), 2760, 2970, 2800, 315);
  txtPassword.setAccessibleName(QStringLiteral("Enter Password:"));
  txtConfirmPassword.setAccessibleName(QStringLiteral("Confirm Password:"));
  lblDefaultPassword.Place(QStringLiteral("lblDefaultPassword"), 480, 3480, 6360, 600);
  lblDefaultPassword.setWordWrap(true);
  lblDefaultPassword.setTransparent(true);
  lblDefaultPassword.setCaption(QStringLiteral(
      "The default password is \"tarsk\" and should be changed.  This password is for administrators only, and does "
      "not need changed each time you add a student."));
  lblDefaultPassword.setVisible(false);
  cmdBack.Move(1140, 4770);
  cmdNext.Move(2385, 4770);
  cmdFinish.Place(QStringLiteral("cmdFinish"), 3630, 4770, 1245, 405);
  cmdBack.setEnabled(false);
  cmdNext.setEnabled(false);
  setTabOrder(&txtPassword, &txtConfirmPassword);
  setTabOrder(&txtConfirmPassword, &cmdBack);
  setTabOrder(&cmdNext, &cmdFinish);
  setTabOrder(&cmdFinish, &cmdCancel);
  Timer1.setObjectName(QStringLiteral("Timer1"));
  connect(&Timer1, &Timer::Elapsed, this, &frmStudentSetupWizard4::Timer1_Timer);
  connect(&txtConfirmPassword, &TextBox::GotFocus, this, &frmStudentSetupWizard4::txtConfirmPassword_GotFocus);
  connect(&cmdFinish, &CommandButton::Click, this, &frmStudentSetupWizard4::cmdFinish_Click);
}

void frmStudentSetupWizard4::Form_Load() { showStoredPassword(); }

void frmStudentSetupWizard4::showStoredPassword() {
  // The administrator's row, wherever the shared recordset stands (a student's
  // row would hand that student's password to the administrator). The boxes
  // show it only when the person has just typed it, or when it is still the
  // installation's default: a stored password is never disclosed.
  shownAdmin_ = {};
  kept_.reset();
  txtPassword.setText(QString());
  txtConfirmPassword.setText(QString());
  try {
    if (!MainConnection) return;
    const data::QueryResult r =
        MainConnection->Query(QStringLiteral("Select * From TeacherCorner Order By ID Limit 1"));
    if (r.rows.empty() || r.rows[0][teacher::kPassword].isNull()) return;
    const QString stored = r.rows[0][teacher::kPassword].toText();
    if (!passwordKnown(stored)) return;
    // A hidden page's boxes stay empty: what they show goes in when it shows.
    if (isVisible()) {
      txtPassword.setText(stored);
      txtConfirmPassword.setText(stored);
    } else {
      kept_ = Boxes{.password = stored, .confirm = stored};
    }
    shownAdmin_ = teacher::ShownRow(r.rows[0][0], r.rows[0], {teacher::kPassword, teacher::kConfirmPassword});
  } catch (const std::exception&) {
    // Empty boxes: Finish asks for a password.
  }
}

void frmStudentSetupWizard4::showEvent(QShowEvent* e) {
  if (kept_) {
    txtPassword.setText(kept_->password);
    txtConfirmPassword.setText(kept_->confirm);
    kept_.reset();
  }
  WizardPage::showEvent(e);
}

void frmStudentSetupWizard4::hideEvent(QHideEvent* e) {
  // Kept once: a page hidden twice (minimised, then hidden) keeps the first.
  if (!kept_ && !isUnloading()) kept_ = Boxes{.password = txtPassword.Text(), .confirm = txtConfirmPassword.Text()};
  txtPassword.clear();
  txtConfirmPassword.clear();
  WizardPage::hideEvent(e);
}

void frmStudentSetupWizard4::Form_Activate() {
  cmdBack.setEnabled(true);
  cmdNext.setEnabled(false);
  cmdCancel.setEnabled(true);
  focusAll(txtPassword);
  Timer1.setEnabled(true);
}

void frmStudentSetupWizard4::Timer1_Timer() {
  lblDefaultPassword.setVisible(txtPassword.Text() == kDefaultAdminPassword);
  Timer1.setEnabled(false);
}

void frmStudentSetupWizard4::cmdFinish_Click() {
  AddingRecord = true;
  CurrentLogin = QStringLiteral("administrator");
  standOnCurrentLogin();
  auto& names = forms::get<frmStudentSetupWizard2>();
  // Blanks at either end are no part of a name or a login: a box of blanks is
  // empty, and so is a name that shows nothing.
  WizardFirstName = TypedName(names.txtFields[0].Text());
  WizardLastName = TypedName(names.txtFields[1].Text());
  WizardLogin = WizardLogin.trimmed();
  // The wizard may be cancelled while a message is up: its pages are gone then.
  const FormWatch thisPage(*this), namesPage(names);
  const auto told = [&](const QString& text) {
    tell(text);
    return !thisPage.gone() && !namesPage.gone();
  };
  WizardDisableNext = forms::get<frmStudentSetupWizard3>().chkNextButton.Value() != 0;
  if (txtConfirmPassword.Text() != txtPassword.Text()) {
    tell(QStringLiteral("The administrator passwords do not match, Try Again! "));
    return;
  }
  WizardAdminPassword = txtPassword.Text();

  // Nothing is stored that could not be used afterwards.
  auto backToNames = [&](int box) {
    Show();
    names.Show();
    focusAll(names.txtFields[box]);
  };
  if (WizardFirstName.isEmpty() || WizardLastName.isEmpty()) {
    if (told(QStringLiteral("Enter the student's first and last name before the account can be created! ")))
      backToNames(WizardFirstName.isEmpty() ? 0 : 1);
    return;
  }
  if (WizardLogin.isEmpty()) {
    if (told(QStringLiteral("Enter a user login and click Next before the account can be created! "))) backToNames(2);
    return;
  }
  if (const QString problem = data::LoginCharacterProblem(WizardLogin); !problem.isEmpty()) {
    if (told(teacher::LoginCharacterRefusedText(problem))) backToNames(2);
    return;
  }
  if (WizardAdminPassword.trimmed().isEmpty()) {
    if (told(QStringLiteral("The administrator password can not be empty: an empty password could never be typed at "
                            "the password prompt. Enter a password! ")))
      focusAll(txtPassword);
    return;
  }
  if (WizardAdminPassword == kStudentPassword) {
    if (told(teacher::StudentPasswordRefusedText())) focusAll(txtPassword);
    return;
  }
  // The administrator password is written only when the teacher changed it
  // from what this page showed: left as shown, it is not written back (another
  // computer may have changed it since). A new one holds nothing a person
  // cannot see or type at the password prompt.
  const bool newPassword = shownAdmin_.isEmpty() ||
                           WizardAdminPassword != shownAdmin_.value(teacher::kPassword).toText() ||
                           WizardAdminPassword != shownAdmin_.value(teacher::kConfirmPassword).toText();
  if (const QString problem = newPassword ? data::PasswordCharacterProblem(WizardAdminPassword) : QString();
      !problem.isEmpty()) {
    if (told(teacher::UntypablePasswordRefusedText(problem))) focusAll(txtPassword);
    return;
  }
  const std::shared_ptr<data::Recordset> shared = TeacherCornerRecordset;
  if (shared && shared->State() && shared->editMode() != data::EditMode::None) {
    tell(QStringLiteral("An account is being edited in the Teacher Corner. Update or cancel it there before the "
                        "wizard adds a student! "));
    return;
  }

  auto duplicate = [&] {
    // The shared recordset stays on CurrentLogin's row, not on the account
    // that holds the login: the administrator gate would read its password.
    if (!told(QStringLiteral("You are trying to create a student login that already exists! "))) return;
    names.Show();
    focusAll(names.txtFields[0]);
  };
  try {
    if (!MainConnection || !MainConnection->State())
      throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
    data::Connection& c = *MainConnection;
    data::Transaction t(c);
    if (newPassword) {
      // It is replaced only by someone who knows the one stored now,
      const data::QueryResult admin =
          c.Query(QStringLiteral("Select Password From TeacherCorner Order By ID Limit 1"));
      if (admin.rows.empty() || admin.rows[0][0].isNull() || !passwordKnown(admin.rows[0][0].toText())) {
        t.rollback();
        tell(QStringLiteral("The wizard can change the administrator password only when the password stored now "
                            "was given at the wizard's password prompt (it may have been changed on another "
                            "computer since). Nothing was saved. Close the wizard and open it again with the "
                            "administrator password. "));
        return;
      }
      // and only over the password this page showed.
      if (!shownAdmin_.isEmpty() && shownAdmin_.SinceShown(c) != teacher::ShownRow::Since::Unchanged) {
        showStoredPassword();
        t.rollback();
        tell(teacher::ChangedOnAnotherComputerText(QStringLiteral("The administrator password")));
        if (!thisPage.gone()) focusAll(txtPassword);
        return;
      }
    }
    if (data::ExistingLogin(c, WizardLogin)) {
      t.rollback();
      duplicate();
      return;
    }
    c.Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, "
                             "Confirm_Password, Test_Number, Disable_Next_Button) Values (?, ?, ?, ?, ?, 'N/A', ?)"),
              {WizardFirstName, WizardLastName, WizardLogin, kStudentPassword, kStudentPassword,
               WizardDisableNext ? 1 : 0});
    if (newPassword)
      c.Execute(QStringLiteral("Update TeacherCorner Set Password = ?, Confirm_Password = ? "
                               "Where ID = (Select ID From TeacherCorner Order By ID Limit 1)"),
                {WizardAdminPassword, WizardAdminPassword});
    t.commit();
  } catch (const data::Error& e) {
    if (e.kind() == data::ErrorKind::UniqueViolation) {
      duplicate();
    } else {
      messages::TellStepFailed(QStringLiteral("The student could not be added."), e, kTitle);
    }
    return;
  }
  // The shared recordset shows the new account and stands on the first row.
  try {
    if (shared && shared->State()) {
      shared->Requery();
      shared->MoveFirst();
    }
  } catch (const std::exception&) {
  }

  const desktop::Answer more = desktop::services().messageBox(
      QStringLiteral("This student has been successfully entered.  Click yes to add another student; click no to "
                     "exit the wizard. "),
      desktop::Buttons::YesNo, desktop::Icon::Question, QStringLiteral(" Tavorin - Add Student Wizard"));
  const bool cancelled = thisPage.gone();  // while the question was up: no other student
  unloadPages();  // this page too: nothing of it is used below
  if (more == desktop::Answer::Yes && !cancelled) {
    WizardConfirmedPassword = WizardAdminPassword;  // just set: the next page 4 shows it
    forms::get<frmStudentSetupWizard2>().Show();
  } else {
    AddingRecord = false;
  }
}
