#include "rulers/menu/instrument_menu.h"

#include "core/admin_gate.h"
#include "core/admin_password.h"
#include "core/current_account.h"
#include "core/database_messages.h"
#include "core/frm_help_topic.h"
#include "core/help_content.h"
#include "core/globals.h"
#include "core/system.h"
#include "data/error.h"
#include "data/recordset.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/forms.h"
#include "ui/form_watch.h"

#include <QKeySequence>

#include <exception>

namespace menu {

namespace {

const QString kAbout = QStringLiteral("frmAbout");
const QString kTeacherNotice = QStringLiteral("frmDisplayPassword");
const QString kWizardPrompt = QStringLiteral("frmInputWizard");
const QString kWizardFirstPage = QStringLiteral("frmStudentSetupWizard1");
const QString kReports = QStringLiteral("frmReports");
const QString kAdministrator = QStringLiteral("administrator");
constexpr int kLoginColumn = 3;

const char* const kHelpCaptions[] = {
    "How to add student(s) to the system", "How to Print Student Reports",
    "How to Setup a Network Environment",  "How to Delete or Reset Student Data",
    "How to Access Each Ruler and Level of Difficulty", "How to Search for Student Accounts",
    "How to Update Tavorin", "How to Login a Student", "How to Test With a Ruler"};

struct ViewSubmenu {
  ViewGroup group;
  const char* name;
  const char* caption;
};
constexpr ViewSubmenu kViewSubmenus[] = {{ViewGroup::English, "mnuViewEnglishRuler", "English Ruler"},
                                         {ViewGroup::Metric, "mnuViewMetricRuler", "Metric Ruler"},
                                         {ViewGroup::Architect, "mnuViewArchitectScale", "Architect Scale"}};

void tell(const QString& text, desktop::Icon icon, const QString& title) {
  desktop::services().messageBox(text, desktop::Buttons::OK, icon, title);
}

// Puts the shared recordset on CurrentLogin's account (it normally stands
// there already); throws when no account holds the login.
void standOnCurrentLogin(data::Recordset& rs) {
  DropPendingEdit(rs);
  if (MoveToCurrentAccount(rs)) return;
  if (rs.RecordCount() > 0) rs.MoveFirst();
  throw data::Error(data::ErrorKind::NoCurrentRow, QStringLiteral("No account holds the login \"%1\".").arg(CurrentLogin));
}

void showByName(const QString& name) {
  if (Form* f = forms::get(name)) f->Show();
}

}  // namespace

// ---- The builder ---------------------------------------------------------------------

InstrumentMenu::InstrumentMenu(Form& window, const QString& formName, MenuHooks hooks)
    : QObject(&window), window_(window), row_(*InstrumentWindowByForm(formName)), hooks_(std::move(hooks)),
      bar_(window) {
  build();
}

MenuItem& InstrumentMenu::leaf(MenuItem& list, const QString& name, const QString& caption, const char* shortcut,
                               const QString& targetForm, std::function<void()> click) {
  MenuItem& item = list.addItem(name, caption, shortcut ? QKeySequence(QString::fromLatin1(shortcut)) : QKeySequence());
  // What would open a window this program does not have stays grey.
  if (!targetForm.isEmpty() && !forms::isRegistered(targetForm)) item.setEnabled(false);
  connect(&item, &MenuItem::Click, this, std::move(click));
  return item;
}

void InstrumentMenu::build() {
  const MenuCopy& copy = row_.copy;

  MenuItem& file = bar_.addMenu(QStringLiteral("mnuFile"), QStringLiteral("File"));
  leaf(file, QStringLiteral("mnuFileAddStudentWizard"), QStringLiteral("Add Student Wizard"), "Ctrl+W", kWizardPrompt,
       [this] { mnuFileAddStudentWizard_Click(); });
  file.addSeparator();
  leaf(file, QString::fromLatin1(copy.loginItem), QStringLiteral("Student Login"), "Ctrl+S", QString(),
       [this] { StudentLogin_Click(); });
  file.addSeparator();
  if (copy.report != ReportItem::None) {
    const bool pring = copy.report == ReportItem::Pring;
    leaf(file, pring ? QStringLiteral("mnuPringStudentReport") : QStringLiteral("mnuPrintStudentReport"),
         pring ? QStringLiteral("Pring Student Report") : QStringLiteral("Print Student Report"), "Ctrl+P", kReports,
         [this] { PrintStudentReport_Click(); });
    file.addSeparator();
  }
  leaf(file, QStringLiteral("mnuFileExit"), QStringLiteral("Exit"), "Ctrl+X", QString(),
       [this] { mnuFileExit_Click(); });

  MenuItem& view = bar_.addMenu(QStringLiteral("mnuView"), QStringLiteral("View"));
  auto addViewItem = [&](MenuItem& list, const InstrumentWindow& target) {
    MenuItem& item = leaf(list, QString::fromLatin1(target.viewItem), ViewCaption(target, row_), target.shortcut,
                          QString::fromLatin1(target.form), [this, &target] { View_Click(target); });
    // The window's own item is grey: it cannot be chosen and its key does nothing.
    if (&target == &row_) item.setEnabled(false);
  };
  for (const ViewSubmenu& sub : kViewSubmenus) {
    MenuItem& list = view.addSubMenu(QString::fromLatin1(sub.name), QString::fromLatin1(sub.caption));
    bool first = true;
    for (const InstrumentWindow& w : InstrumentWindows()) {
      if (w.group != sub.group) continue;
      if (!first) list.addSeparator();
      first = false;
      addViewItem(list, w);
    }
    view.addSeparator();
  }
  for (const InstrumentWindow& w : InstrumentWindows())
    if (w.group == ViewGroup::None) addViewItem(view, w);

  MenuItem& teacher = bar_.addCommand(QStringLiteral("mnuTeacherCorner"), QStringLiteral("Teacher Corner"));
  if (!forms::isRegistered(kTeacherNotice)) teacher.setEnabled(false);
  connect(&teacher, &MenuItem::Click, this, [this] { mnuTeacherCorner_Click(); });

  MenuItem& help = bar_.addMenu(QStringLiteral("mnuHelp"), QStringLiteral("Help"));
  for (int page = 1; page <= kHelpTopicCount; ++page)
    leaf(help, QStringLiteral("mnuHelp%1").arg(page), QString::fromLatin1(kHelpCaptions[page - 1]), nullptr,
         QString::fromLatin1(kHelpTopicWindows[page - 1]), [this, page] { mnuHelp_Click(page); });
  help.addSeparator();
  leaf(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("About Tavorin"), "Ctrl+M", kAbout,
       [this] { mnuHelpAbout_Click(); });
}

InstrumentMenu& AttachInstrumentMenu(Form& window, const QString& formName, MenuHooks hooks) {
  return *new InstrumentMenu(window, formName, std::move(hooks));
}

// ---- File -----------------------------------------------------------------------------

void InstrumentMenu::mnuFileAddStudentWizard_Click() {
  // The prompt compares with the administrator's own row, read by its login;
  // when that cannot be read the wizard does not open at all.
  const StoredPassword admin = AdministratorPassword();
  if (!admin.problem.isEmpty()) {
    // A busy database is told as every password gate tells it.
    tell(admin.busy ? PasswordUnreadableText(admin)
                    : QStringLiteral("The Add Student Wizard cannot be opened: the administrator account could not "
                                     "be read (%1).")
                          .arg(admin.problem),
         desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
    return;
  }
  // The wizard adds through the shared recordset, which stays on the current
  // account; an edit left pending there is dropped, not saved.
  try {
    if (TeacherCornerRecordset && TeacherCornerRecordset->State() != 0) DropPendingEdit(*TeacherCornerRecordset);
  } catch (const std::exception&) {
  }
  Form* prompt = forms::get(kWizardPrompt);
  if (!prompt) return;
  WizardPromptCheck = PasswordCheck::Wrong;
  prompt->ShowModal();
  if (InputDialogText.isEmpty()) return;
  // The prompt compared the text with the password as stored now; its verdict
  // holds (a second read could find the database busy and call a right
  // password wrong).
  switch (WizardPromptCheck) {
    case PasswordCheck::Accepted:
      // The prompt has opened the first page already; this only brings it forward.
      showByName(kWizardFirstPage);
      return;
    case PasswordCheck::Unreadable:
      return;  // the prompt said why; the person may try again
    case PasswordCheck::Wrong:
      break;
  }
  tell(QStringLiteral("That is an invalid password, try again! "), desktop::Icon::Information,
       QStringLiteral(" Tavorin"));
  // One more prompt, holding the refused text; its own OK decides.
  prompt = forms::get(kWizardPrompt);
  if (!prompt) return;
  if (auto* box = prompt->findChild<TextBox*>(QStringLiteral("txtFields"))) box->setText(InputDialogText);
  prompt->ShowModal();
}

void InstrumentMenu::StudentLogin_Click() { StudentLogin(window_, hooks_.loginLabel); }

void InstrumentMenu::PrintStudentReport_Click() {
  if (AdministratorGate(window_) != GateResult::Passed) return;
  // The report is CurrentLogin's: the account the answers are stored under.
  // The label shows it in proper case, and the test chooser tells the
  // administrator apart by the exact login.
  try {
    if (!StudentAccountStillHeld(window_, hooks_.loginLabel, QStringLiteral("No report was opened."))) return;
    standOnCurrentLogin(SharedAccounts());
    // Her account changed on another computer while the dialog is up: View
    // closes it, and she is told and logs in again here.
    ShowStudentReport(CurrentLogin, [this](const QString& outcome) { LogInAgain(window_, hooks_.loginLabel, outcome); });
  } catch (const std::exception& e) {
    tell(messages::StepFailed(QStringLiteral("The student report could not be opened."), e), desktop::Icon::Exclamation,
         QStringLiteral(" Tavorin"));
  }
}

void InstrumentMenu::mnuFileExit_Click() {
  if (hooks_.exit) {
    hooks_.exit();
    return;
  }
  const bool micrometer = row_.copy.exit == ExitSteps::Micrometer;
  // Everything else comes from the window's closing handler.
  if (window_.Unload() && micrometer) ReturnToHomeWindow();
}

void HideInstrumentWindow(const QString& rulerName) {
  const InstrumentWindow* w = InstrumentWindowByRuler(rulerName);
  if (!w || !forms::isRegistered(QString::fromLatin1(w->form))) return;
  if (Form* f = forms::get(QString::fromLatin1(w->form))) f->Hide();
}

void ReturnToHomeWindow() {
  TargetMeasurementIndex = -1;
  TargetMeasurementText.clear();
  showByName(QString::fromLatin1(kHomeWindow));
}

// ---- View -----------------------------------------------------------------------------

void InstrumentMenu::View_Click(const InstrumentWindow& target) {
  const QString name = QString::fromLatin1(target.form);
  if (&target == &row_ || !forms::isRegistered(name)) return;
  // The run of the window left ends while it is still visible.
  if (hooks_.endRun) hooks_.endRun();
  window_.Hide();
  if (row_.family != Family::Scale) TargetMeasurementIndex = -1;
  TargetMeasurementText.clear();
  showByName(name);
}

// ---- Teacher Corner and Help --------------------------------------------------------------

void InstrumentMenu::mnuTeacherCorner_Click() { showByName(kTeacherNotice); }

void InstrumentMenu::mnuHelp_Click(int page) {
  if (page >= 1 && page <= kHelpTopicCount) showByName(QString::fromLatin1(kHelpTopicWindows[page - 1]));
}

void InstrumentMenu::mnuHelpAbout_Click() { showByName(kAbout); }

// ---- Student Login ---------------------------------------------------------------------------

void StudentLogin(Form& window, Label* loginLabel) {
  // The label is the window's: the window may close while a box is up.
  const FormWatch watch(window);
  QString typed = desktop::services().inputBox(QStringLiteral("Enter Student Login!"),
                                               QStringLiteral(" Tavorin - Student Login"), QString());
  if (watch.gone()) return;
  if (typed.isEmpty()) typed = kAdministrator;
  typed = typed.toLower();

  QString found;
  data::Value id;
  try {
    data::Recordset& rs = SharedAccounts();
    DropPendingEdit(rs);
    if (rs.RecordCount() == 0)
      throw data::Error(data::ErrorKind::NoCurrentRow, QStringLiteral("The account table holds no accounts."));
    // The typed text as it is, letter case aside: no wildcards, no part of a
    // login. Looked up in the accounts as stored now: one added on another
    // computer logs in at once, one renamed there only by its new login.
    if (StandOnLoginAsStoredNow(rs, typed)) found = rs.Fields(kLoginColumn).toText();
    id = rs.Fields(QStringLiteral("ID"));
  } catch (const data::Error& e) {
    tell(messages::StepFailed(QStringLiteral("The student accounts could not be read, so the login was not changed."), e),
         desktop::Icon::Exclamation, QStringLiteral(" Tavorin - Student Login"));
    return;
  }

  if (found.isEmpty()) {
    tell(QStringLiteral("That student login could not be found!, try again "), desktop::Icon::Question, QString());
    MakeLoginCurrent(kAdministrator, id);
    CloseReportsOfOtherAccounts(CurrentLogin);
    if (watch.gone()) return;
    window.Show();
    // Answers now go to the administrator: the label says so at once.
    if (loginLabel) loginLabel->setCaption(CurrentLogin);
    return;
  }
  MakeLoginCurrent(found, id);
  // Another account's report does not stay open for the student who logs in.
  CloseReportsOfOtherAccounts(CurrentLogin);
  if (loginLabel) loginLabel->setCaption(CurrentLogin);
}

bool StudentAccountStillHeld(Form& window, Label* loginLabel, const QString& outcome) {
  if (!MainConnection || MainConnection->State() == 0)
    throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
  if (CurrentAccountNow(*MainConnection)) return true;
  // No account at all is no account of this student's gone: the table is unusable.
  if (MainConnection->Query(QStringLiteral("Select Exists (Select 1 From TeacherCorner)")).rows.at(0).at(0).toInt64() == 0)
    throw data::Error(data::ErrorKind::NoCurrentRow, QStringLiteral("The account table holds no accounts."));
  LogInAgain(window, loginLabel, outcome);
  return false;
}

void LogInAgain(Form& window, Label* loginLabel, const QString& outcome) {
  const FormWatch watch(window);
  tell(LoginGoneText(CurrentLogin, outcome), desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
  if (!watch.gone()) StudentLogin(window, loginLabel);
}

}  // namespace menu
