#include "teacher/frm_teacher_corner.h"

#include "core/account_names.h"
#include "core/current_account.h"
#include "core/globals.h"
#include "core/ignoring_errors.h"
#include "core/product_info.h"
#include "core/system.h"
#include "data/connection.h"
#include "data/convert.h"
#include "data/error.h"
#include "data/logins.h"
#include "data/recordset.h"
#include "machine/paths.h"
#include "teacher/accounts.h"
#include "core/database_messages.h"
#include "teacher/frm_student_body.h"
#include "teacher/student_wizard.h"
#include "ui/accessible.h"
#include "ui/desktop.h"
#include "ui/form_watch.h"
#include "ui/forms.h"

#include <QDir>
#include <QUrl>

#include <exception>
#include <optional>

using namespace teacher;
using namespace messages;

namespace {

QString g_selectedStudent;  // the student list's choice; outlives the window

const QString kEmptyLabel = QStringLiteral(" Record: 0 of 0 ");

// The windows that close with the Teacher Corner.
const char* const kChildWindows[] = {"frmLocateDatabase", "frmReports", "frmStudentBody", "frmDelete"};

// Which buttons each mode enables: `browse`/`edit` true means "Active", false
// means "not Active" (every caller passes True).
struct ButtonMode {
  CommandButton frmTeacherCorner::*button;
  bool browse;
  bool edit;
};
constexpr ButtonMode kButtonModes[] = {
    {&frmTeacherCorner::cmdAdd, true, false},        {&frmTeacherCorner::cmdCancel, false, true},
    {&frmTeacherCorner::cmdUpdate, true, true},      {&frmTeacherCorner::cmdDelete, true, false},
    {&frmTeacherCorner::cmdFind, true, false},       {&frmTeacherCorner::cmdStudentList, true, false},
    {&frmTeacherCorner::cmdAdmin, true, false},      {&frmTeacherCorner::cmdReport, true, false},
    {&frmTeacherCorner::cmdTutorials, false, false}, {&frmTeacherCorner::cmdCert, false, false},
    {&frmTeacherCorner::cmdRequest, true, false},    {&frmTeacherCorner::cmdSupport, true, false},
    {&frmTeacherCorner::cmdCalculator, true, false}, {&frmTeacherCorner::cmdExit, true, true},
};

// The administrator-row rule's three forms.
struct AdminRowForm {
  bool capitalised;     // "Administrator" also means the administrator row
  bool timerBox;        // txtFields(5) follows the password boxes
  bool englishTesting;  // chkEnglishTesting follows the password boxes
};
// The boxes a stored row opens to typing: on the administrator's row every
// box but the login; on a student's row the names and the login only (the
// password, its confirmation and the time limit are the administrator's).
// The same rule sets the boxes' state and what Update takes from them.
constexpr bool OpenOnRow(int box, bool adminRow) { return adminRow ? box != 2 : box < 3; }

constexpr AdminRowForm kAdminRowForms[] = {
    /* Activation */ {true, true, false},
    /* TextChange */ {true, false, true},
    /* Save       */ {false, false, false},
};

// The two rows of seven buttons, left to right: captions, tool tips, names.
struct ButtonDesign {
  CommandButton frmTeacherCorner::*button;
  const char* name;
  const char* caption;
  const char* tip;
};
constexpr ButtonDesign kButtons[] = {
    {&frmTeacherCorner::cmdAdd, "cmdAdd", "&Add", "Add new student"},
    {&frmTeacherCorner::cmdCancel, "cmdCancel", "&Cancel", "Cancel add/update"},
    {&frmTeacherCorner::cmdUpdate, "cmdUpdate", "&Update", "Update record data"},
    {&frmTeacherCorner::cmdDelete, "cmdDelete", "&Delete", "Delete record data"},
    {&frmTeacherCorner::cmdFind, "cmdFind", "&Find", "Find student record"},
    {&frmTeacherCorner::cmdStudentList, "cmdStudentList", "&Student Body", "View student body"},
    {&frmTeacherCorner::cmdAdmin, "cmdAdmin", "Ad&min", "Access administration section"},
    {&frmTeacherCorner::cmdReport, "cmdReport", "&Report", "View student reports"},
    {&frmTeacherCorner::cmdTutorials, "cmdTutorials", "&Tutorials", "Print worksheets"},
    {&frmTeacherCorner::cmdCert, "cmdCert", "C&ertificate", "Issue student certificate"},
    {&frmTeacherCorner::cmdRequest, "cmdRequest", "R&equest", "Request software updates"},
    {&frmTeacherCorner::cmdSupport, "cmdSupport", "&Support", "Request software support"},
    {&frmTeacherCorner::cmdCalculator, "cmdCalculator", "Ca&lculator", "View calculator"},
    {&frmTeacherCorner::cmdExit, "cmdExit", "E&xit", "Exit teacher Corner"},
};

// One line of the record area: its caption label and what stands beside it.
constexpr double kLineTop = 150, kLineStep = 375, kLineHeight = 315;
constexpr double kCaptionLeft = 240, kCaptionWidth = 1815, kValueLeft = 2160, kBoxWidth = 3255;
double lineTop(int line) { return kLineTop + line * kLineStep; }

constexpr const char* kHelpCaptions[] = {
    "How to add student(s) to the system",         "How to Print Student Reports",
    "How to Setup a Network Environment",          "How to Delete or Reset Student Data",
    "How to Access Each Ruler and Level of Difficulty", "How to Search for Student Accounts",
    "How to Update Tavorin",                       "How to Login a Student",
    "How to Test With a Ruler"};

void tell(const QString& text, desktop::Icon icon = desktop::Icon::Exclamation) {
  desktop::services().messageBox(text, desktop::Buttons::OK, icon, QStringLiteral(" Tavorin"));
}

// A scope in which the settings controls take the row's values: their Click
// handlers write nothing then.
class Showing {
 public:
  explicit Showing(int& depth) : depth_(depth) { ++depth_; }
  ~Showing() { --depth_; }
  Showing(const Showing&) = delete;
  Showing& operator=(const Showing&) = delete;

 private:
  int& depth_;
};

// Runs a handler's steps; a failure is told in plain words instead of ending the program.
template <class F>
void guarded(const QString& step, F&& steps) {
  try {
    steps();
  } catch (const std::exception& e) {
    tell(StepFailed(step, e));
  }
}

}  // namespace

// ---- The window ----------------------------------------------------------------------------------

frmTeacherCorner::frmTeacherCorner() {
  setCaption(QStringLiteral(" Tavorin - Teacher Corner"));
  setMaxButton(false);
  setBorderStyle(BorderStyle::FixedSingle);
  setBackColor(0xC0C0C0);
  setFont(ui::font(QStringLiteral("Arial"), 8.25));
  buildMenu();
  setInnerSizeTwips(9240, 6840);
  buildControls();
}

frmTeacherCorner::~frmTeacherCorner() { followRow(nullptr); }

void frmTeacherCorner::buildControls() {
  const char* const captions[] = {"First Name:", "Last Name:", "Test Timer Minutes:", "Correct:",
                                  "Wrong:",      "Grade:",     "System Login:",       "Password:",
                                  "Confirm Password:", "Percentage:", "English Ruler Test:"};
  for (int i = 0; i <= 10; ++i) {
    Label& l = lblFields.add(i, this, QString::fromLatin1(captions[i]));
    l.setObjectName(QStringLiteral("lblFields"));
    l.setTransparent(true);
    l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  for (int i = 0; i <= 5; ++i) txtFields.add(i, this).setObjectName(QStringLiteral("txtFields"));
  txtFields(3).setPasswordChar(QLatin1Char('*'));
  txtFields(4).setPasswordChar(QLatin1Char('*'));
  for (int i = 0; i <= 5; ++i) txtFields(i).setBackColor(0xFFFFFF);

  // One field per line: first name, last name, login, password, confirmation, timer.
  const int boxCaption[] = {0, 1, 6, 7, 8, 2};
  for (int i = 0; i <= 5; ++i) {
    lblFields(boxCaption[i]).Move(kCaptionLeft, lineTop(i), kCaptionWidth, kLineHeight);
    txtFields(i).Move(kValueLeft, lineTop(i), kBoxWidth, kLineHeight);
    ui::nameByCaption(txtFields(i), lblFields(boxCaption[i]));
  }
  lblFields(3).Move(kCaptionLeft, lineTop(6), kCaptionWidth, kLineHeight);
  lblCorrect.Place(QStringLiteral("lblCorrect"), kValueLeft, lineTop(6), 1215, kLineHeight);
  lblFields(4).Move(kCaptionLeft, lineTop(7), kCaptionWidth, kLineHeight);
  lblWrong.Place(QStringLiteral("lblWrong"), kValueLeft, lineTop(7), 1215, kLineHeight);
  cmdWrong.Place(QStringLiteral("cmdWrong"), kValueLeft + 1275, lineTop(7), 330, kLineHeight);
  cmdWrong.setToolTip(QStringLiteral("View Student Report"));
  cmdWrong.setAccessibleName(QStringLiteral("View Student Report"));
  cmdWrong.setEnabled(false);
  lblFields(5).Move(kCaptionLeft, lineTop(8), kCaptionWidth, kLineHeight);
  lblGrade.Place(QStringLiteral("lblGrade"), kValueLeft, lineTop(8), 1215, kLineHeight);
  lblFields(9).Move(3480, lineTop(8), 1095, kLineHeight);
  lblPercentage.Place(QStringLiteral("lblPercentage"), 4680, lineTop(8), 1215, kLineHeight);
  for (Label* value : {&lblCorrect, &lblWrong, &lblGrade, &lblPercentage}) {
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    value->setBackColor(0xFFFFFF);
    value->setAutoFillBackground(true);
  }

  chkShowNext.Place(QStringLiteral("chkShowNext"), kCaptionLeft, 3600, 3615, 315);
  chkShowNext.setCaption(QStringLiteral("Disable Next Button When Testing"));
  chkEnglishTesting.Place(QStringLiteral("chkEnglishTesting"), 4080, 3600, 4215, 315);
  chkEnglishTesting.setCaption(QStringLiteral("English Ruler Test Settings Effect All"));

  lblFields(10).Move(kCaptionLeft, 3990, kCaptionWidth, kLineHeight);
  const char* const options[] = {"Random Fractions", "Random Decimals", "Random Fractions and Decimals"};
  const double optionLeft[] = {kValueLeft, 4140, 6120}, optionWidth[] = {1935, 1935, 3000};
  for (int i = 0; i <= 2; ++i)
    optFields.add(i, this, QString::fromLatin1(options[i]))
        .Place(QStringLiteral("optFields"), optionLeft[i], 3990, optionWidth[i], 315);

  // Two rows of seven buttons.
  for (int i = 0; i < 14; ++i) {
    const ButtonDesign& d = kButtons[i];
    CommandButton& b = this->*d.button;
    b.Place(QString::fromLatin1(d.name), 120 + (i % 7) * 1290, 4500 + (i / 7) * 510, 1155, 405);
    b.setCaption(QString::fromLatin1(d.caption));
    b.setToolTip(QString::fromLatin1(d.tip));
  }

  // The navigation bar.
  const char* const arrows[] = {"<<", "<", ">", ">>"};
  const char* const arrowTips[] = {"Move first", "Move previous", "Move next", "Move last"};
  const double arrowLeft[] = {120, 705, 7980, 8565};
  for (int i = 0; i <= 3; ++i) {
    CommandButton& b = cmdDataFields.add(i, this, QString::fromLatin1(arrows[i]));
    b.Place(QStringLiteral("cmdDataFields"), arrowLeft[i], 6300, 555, 405);
    b.setToolTip(QString::fromLatin1(arrowTips[i]));
    b.setFont(ui::font(QStringLiteral("MS Sans Serif"), 8.25, true));
  }
  lblRecordCount.Place(QStringLiteral("lblRecordCount"), 1320, 6300, 6600, 405);
  lblRecordCount.setCaption(QStringLiteral(" Record: 0 of 0"));
  lblRecordCount.setFont(ui::font(QStringLiteral("MS Sans Serif"), 8.25, true));
  lblRecordCount.setForeColor(0xE0E0E0);
  lblRecordCount.setBackColor(0x000000);
  lblRecordCount.setAutoFillBackground(true);
  lblRecordCount.setAlignment(Qt::AlignCenter);

  // Tab order: the buttons (Add first), the arrows, the boxes, the check boxes and options.
  QWidget* previous = nullptr;
  auto chain = [&](QWidget* w) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  };
  for (const ButtonDesign& d : kButtons) chain(&(this->*d.button));
  for (int i = 0; i <= 3; ++i) chain(&cmdDataFields(i));
  for (int i = 0; i <= 5; ++i) chain(&txtFields(i));
  chain(&chkShowNext);
  chain(&chkEnglishTesting);
  for (int i = 0; i <= 2; ++i) chain(&optFields(i));

  cmdDataFields.on(&CommandButton::Click, [this](int i) { cmdDataFields_Click(i); });
  txtFields.on(&TextBox::Change, [this](int i) { txtFields_Change(i); });
  connect(&chkShowNext, &CheckBox::Click, this, &frmTeacherCorner::chkShowNext_Click);
  connect(&chkEnglishTesting, &CheckBox::Click, this, &frmTeacherCorner::chkEnglishTesting_Click);
  optFields.on(&OptionButton::Click, [this](int i) { optFields_Click(i); });
  txtFields.on(&TextBox::GotFocus, [this](int i) { txtFields_GotFocus(i); });
  txtFields.on(&TextBox::LostFocus, [this](int i) { txtFields_LostFocus(i); });
  txtFields.on(&TextBox::Click, [this](int i) { txtFields_Click(i); });
  txtFields.on(&TextBox::DblClick, [this](int i) { txtFields_DblClick(i); });
  connect(&cmdAdd, &CommandButton::Click, this, &frmTeacherCorner::cmdAdd_Click);
  connect(&cmdUpdate, &CommandButton::Click, this, &frmTeacherCorner::cmdUpdate_Click);
  connect(&cmdCancel, &CommandButton::Click, this, &frmTeacherCorner::cmdCancel_Click);
  connect(&cmdFind, &CommandButton::Click, this, &frmTeacherCorner::cmdFind_Click);
  connect(&cmdStudentList, &CommandButton::Click, this, &frmTeacherCorner::cmdStudentList_Click);
  connect(&cmdReport, &CommandButton::Click, this, &frmTeacherCorner::cmdReport_Click);
  connect(&cmdDelete, &CommandButton::Click, this, &frmTeacherCorner::cmdDelete_Click);
  connect(&cmdAdmin, &CommandButton::Click, this, &frmTeacherCorner::cmdAdmin_Click);
  connect(&cmdCalculator, &CommandButton::Click, this, &frmTeacherCorner::cmdCalculator_Click);
  connect(&cmdRequest, &CommandButton::Click, this, &frmTeacherCorner::cmdRequest_Click);
  connect(&cmdSupport, &CommandButton::Click, this, &frmTeacherCorner::cmdSupport_Click);
  connect(&cmdExit, &CommandButton::Click, this, &frmTeacherCorner::cmdExit_Click);
}

void frmTeacherCorner::buildMenu() {
  auto item = [this](MenuItem& list, const char* name, const char* caption, const char* key,
                     void (frmTeacherCorner::*handler)()) -> MenuItem& {
    MenuItem& it = list.addItem(QString::fromLatin1(name), QString::fromLatin1(caption),
                                key ? QKeySequence(QString::fromLatin1(key)) : QKeySequence());
    if (handler) connect(&it, &MenuItem::Click, this, handler);
    return it;
  };
  MenuItem& file = menuBar.addMenu(QStringLiteral("mnuFile"), QStringLiteral("File"));
  item(file, "mnuFileExit", "Exit", "Ctrl+X", &frmTeacherCorner::cmdExit_Click);

  MenuItem& view = menuBar.addMenu(QStringLiteral("mnuView"), QStringLiteral("View"));
  item(view, "mnuViewAdmin", "Admin", "Ctrl+A", &frmTeacherCorner::cmdAdmin_Click);
  view.addSeparator();
  item(view, "mnuViewCalculator", "Calculator", "Ctrl+C", &frmTeacherCorner::cmdCalculator_Click);
  item(view, "mnuViewCertificate", "Certificate", "Ctrl+E", nullptr).setEnabled(false);
  view.addSeparator();
  item(view, "mnuViewDelete", "Delete", "Ctrl+D", &frmTeacherCorner::cmdDelete_Click);
  view.addSeparator();
  item(view, "mnuViewFind", "Find", "Ctrl+F", &frmTeacherCorner::cmdFind_Click);  // the Find button's steps
  view.addSeparator();
  item(view, "mnuViewGradeScale", "Grade Scale", "Ctrl+G", &frmTeacherCorner::mnuViewGradeScale_Click);
  view.addSeparator();
  item(view, "mnuViewReport", "Report", "Ctrl+R", &frmTeacherCorner::mnuViewReport_Click);
  view.addSeparator();
  item(view, "mnuViewStudentBody", "Student Body", "Ctrl+S", &frmTeacherCorner::cmdStudentList_Click);
  view.addSeparator();
  item(view, "mnuViewPredefined", "Predefined Tests", "Ctrl+P", &frmTeacherCorner::mnuViewPredefined_Click);

  MenuItem& help = menuBar.addMenu(QStringLiteral("mnuHelp"), QStringLiteral("Help"));
  for (int page = 1; page <= 9; ++page) {
    MenuItem& it = help.addItem(QStringLiteral("mnuHelp%1").arg(page), QString::fromLatin1(kHelpCaptions[page - 1]));
    connect(&it, &MenuItem::Click, this, [this, page] { mnuHelp_Click(page); });
  }
  help.addSeparator();
  item(help, "mnuHelpAbout", "About Tavorin", "Ctrl+M", &frmTeacherCorner::mnuHelpAbout_Click);
}

// ---- Selected student ----------------------------------------------------------------------------

void frmTeacherCorner::setSelectedStudent(const QString& login) {
  g_selectedStudent = login.isEmpty() ? QString::fromLatin1(kAdministrator) : login;
}
QString frmTeacherCorner::SelectedStudentValue() { return g_selectedStudent; }
void frmTeacherCorner::ResetSelectedStudent() { g_selectedStudent.clear(); }

// ---- Binding -------------------------------------------------------------------------------------

QString frmTeacherCorner::NullShownAs(int box) {
  // "N/A" stands in for an empty time limit; showing it changes nothing stored.
  return box == kTestNumber - 1 ? QStringLiteral("N/A") : QString();
}

RecordBinding& frmTeacherCorner::BindTo(std::shared_ptr<data::Recordset> recordset) {
  binding_ = std::make_unique<RecordBinding>(recordset);
  // Watched after the binding's own watcher: the figures come last, over what the binding shows.
  followRow(std::move(recordset));
  return *binding_;
}

void frmTeacherCorner::followRow(std::shared_ptr<data::Recordset> recordset) {
  if (followed_) followed_->Unwatch(followId_);
  followed_ = std::move(recordset);
  const auto showRow = [this] {
    ShowRowFigures();
    ShowRowSettings();
  };
  followId_ = followed_ ? followed_->Watch(showRow) : 0;
  ShowRowSettings();
}

void frmTeacherCorner::ShowRowSettings() {
  const std::shared_ptr<data::Recordset> rs = followed_;
  try {
    if (!rs || rs->State() == 0) {
      shown_ = {};
      return;
    }
    const data::EditMode mode = rs->editMode();
    // No row, or another window's view of the accounts (the student list's): nothing to show.
    if ((mode != data::EditMode::Add && (rs->BOF() || rs->EOF())) || isStudentListView(rs)) {
      shown_ = {};
      return;
    }
    // A stored row as shown; a new row shows nothing stored; an edit under way
    // keeps the row it started from.
    if (mode == data::EditMode::None) shown_ = ShownRow::Of(*rs, kShownAccountColumns);
    else if (mode == data::EditMode::Add) shown_ = {};
    // The row's values, an edit's as it stands: a new row's are the table's
    // defaults (all off) until the teacher sets them.
    showSettings(*rs);
  } catch (const std::exception&) {
    shown_ = {};  // a row that cannot be read was not shown: the next save compares the row as last read
  }
}

ShownRow frmTeacherCorner::shownRow(const data::Recordset& rs) const {
  if (!shown_.isEmpty() && shown_.id() == rs.OriginalValue(QStringLiteral("ID"))) return shown_;
  return ShownRow::Of(rs, kShownAccountColumns);
}

void frmTeacherCorner::ShowRowFigures() {
  const auto& rs = followed_;
  if (!rs || rs->State() == 0) return;
  try {
    if (rs->editMode() == data::EditMode::Add) {
      // A new account has no answers yet (its counters keep the table's defaults).
      lblCorrect.setCaption(QStringLiteral("0"));
      lblWrong.setCaption(QStringLiteral("0"));
      lblGrade.setCaption(QString());
      lblPercentage.setCaption(QString());
      return;
    }
    if (rs->BOF() || rs->EOF()) return;
    lblCorrect.setCaption(rs->Fields(kCorrect).toText());
    lblWrong.setCaption(rs->Fields(kWrong).toText());
    lblGrade.setCaption(rs->Fields(kGrade).toText());
    const QString percent = rs->Fields(kPercentage).toText();
    lblPercentage.setCaption(percent.isEmpty() ? QString() : percent + QLatin1Char('%'));
    lblRecordCount.setCaption(QStringLiteral(" Record: %1 of %2").arg(rs->AbsolutePosition()).arg(rs->RecordCount()));
    // "N/A" stands in for an empty time limit, also after the row is saved or
    // read again; showing it changes nothing stored.
    if (binding_ && binding_->recordset() == rs && rs->Fields(kTestNumber).isNull())
      binding_->display(txtFields(5), QStringLiteral("N/A"));
  } catch (const std::exception&) {
    // A recordset without these columns (the student list's) has no figures to show.
  }
}

RecordBinding& frmTeacherCorner::Binding() {
  if (!binding_) return BindTo(TeacherCornerRecordset);
  return *binding_;
}

void frmTeacherCorner::BindRecordControls() {
  RecordBinding& b = BindTo(TeacherCornerRecordset);
  for (int i : lblFields.indexes()) b.bind(lblFields(i), QString());
  for (Label* l : {&lblCorrect, &lblWrong, &lblGrade, &lblPercentage, &lblRecordCount}) b.bind(*l, QString());
  // Each box goes straight to its column's value (no empty text on the way).
  for (int i = 0; i <= 5; ++i)
    b.bind(txtFields(i), TeacherCornerRecordset ? TeacherCornerRecordset->FieldName(i + 1) : QString(), NullShownAs(i));
  if (!TeacherCornerRecordset) return;
  ShowRowFigures();
}

void frmTeacherCorner::RebindToSharedAccounts() {
  AccountBinder->TeacherCornerDataSource();
  AccountBinder->TeacherCornerDataFields();
  ShowRecordLabel(kEmptyLabel);
}

bool frmTeacherCorner::hasRows() const {
  const auto& rs = TeacherCornerRecordset;
  return rs && rs->State() != 0 && !(rs->BOF() && rs->EOF());
}

bool frmTeacherCorner::hasPendingNewRow() const {
  const auto& rs = TeacherCornerRecordset;
  return rs && rs->State() != 0 && rs->editMode() == data::EditMode::Add;
}

bool frmTeacherCorner::hasPendingEdit() const {
  const auto& rs = TeacherCornerRecordset;
  return rs && rs->State() != 0 && rs->editMode() != data::EditMode::None;
}

bool frmTeacherCorner::editUnderWay() const { return AddingRecord || hasPendingEdit(); }

bool frmTeacherCorner::settleShownRow() {
  if (!hasPendingEdit()) return true;
  if (!saveShownRow()) return false;
  // Saved as Update saves: the window browses again.
  AddingRecord = false;
  SetBrowseMode(true);
  return true;
}

void frmTeacherCorner::cmdFind_Click() {
  const FormWatch watch(*this);
  const QString login = desktop::services().inputBox(QStringLiteral("Enter Student Login"), QString(), QString());
  if (login.isEmpty() || watch.gone()) return;
  if (!settleShownRow()) return;
  const auto rs = TeacherCornerRecordset;
  if (!hasRows()) {
    Show();
    return;
  }
  // The exact login, letter case aside: no character of it is a wildcard. It
  // is looked up in the accounts as stored now: one added on another computer
  // is found at once, one renamed there only by its new login.
  bool found = false;
  try {
    // The accounts read again and searched are one step: the boxes show
    // where it ends, once (nothing found: the first row).
    const data::Recordset::OneStep step(*rs);
    ReadAccountsAgain(*rs);
    if (!hasRows()) {
      ShowRecordLabel(kEmptyLabel);
      Show();
      return;
    }
    rs->MoveFirst();
    found = rs->FindExact(QStringLiteral("System_Login"), login, false);
    if (!found) rs->MoveFirst();
  } catch (const std::exception& e) {
    desktop::services().messageBox(StepFailed(QStringLiteral("The accounts could not be searched."), e),
                                   desktop::Buttons::OK, desktop::Icon::Exclamation, QString());
    return;
  }
  ShowRecordLabel(kEmptyLabel);
  if (!found) {
    desktop::services().messageBox(QStringLiteral("No records were found, try again "), desktop::Buttons::OK,
                                   desktop::Icon::Question, QString());
    if (watch.gone()) return;
    ignoringErrors([&] { rs->MoveFirst(); });
    ShowRecordLabel(kEmptyLabel);
    Show();
  }
  ShowCurrentRecord();
  grade();
  if (!watch.gone()) announceRow(true);
}

void frmTeacherCorner::grade() {
  if (!hasRows() || !AccountGrader) return;
  // Grading reads the row again first: an account deleted on another computer
  // is not left on screen (nor counted in the record label) as if it were stored.
  if (AccountGrader->TeacherCornerGrade()) return;
  refuseStale(ShownRow::Since::Deleted, QString());
}

void frmTeacherCorner::refuseStale(ShownRow::Since since, const QString& changedOutcome,
                                   const QString& deletedOutcome) {
  if (TeacherCornerRecordset && TeacherCornerRecordset->State() != 0)
    ignoringErrors([this, since] { showStoredNow(*TeacherCornerRecordset, since); });
  tell(OnAnotherComputerText(since, changedOutcome, deletedOutcome), desktop::Icon::Information);
}

ShownRow frmTeacherCorner::ShownAccount() const {
  // The recordset the boxes show, also while the student list has put its own
  // in place of the shared one.
  const std::shared_ptr<data::Recordset> rs = binding_ ? binding_->recordset() : TeacherCornerRecordset;
  try {
    if (!rs || rs->State() == 0 || rs->editMode() == data::EditMode::Add || rs->BOF() || rs->EOF() ||
        isStudentListView(rs))
      return {};
    return shownRow(*rs);
  } catch (const std::exception&) {
    return {};
  }
}

void frmTeacherCorner::ShowStoredNow(ShownRow::Since since) {
  // The teacher's typing stays: its own save compares and is refused then.
  if (editUnderWay() || since == ShownRow::Since::Unchanged) return;
  if (!TeacherCornerRecordset || TeacherCornerRecordset->State() == 0) return;
  guarded(QStringLiteral("The accounts could not be shown as they are now."),
          [this, since] { showStoredNow(*TeacherCornerRecordset, since); });
}

// ---- Procedures ----------------------------------------------------------------------------------

void frmTeacherCorner::SetBrowseMode(bool Active) {
  for (const ButtonMode& m : kButtonModes) (this->*m.button).setEnabled(m.browse ? Active : !Active);
}

void frmTeacherCorner::SetEditMode(bool Active) {
  for (const ButtonMode& m : kButtonModes) (this->*m.button).setEnabled(m.edit ? Active : !Active);
}

void frmTeacherCorner::ApplyAdminRowRule(AdminRowRule variant) {
  const AdminRowForm& form = kAdminRowForms[static_cast<int>(variant)];
  const QString login = txtFields(2).Text();
  const bool admin = login == QLatin1String(kAdministrator) ||
                     (form.capitalised && login == QLatin1String("Administrator"));
  for (int box : {2, 3, 4}) txtFields(box).setEnabled(OpenOnRow(box, admin));
  if (form.timerBox) txtFields(5).setEnabled(OpenOnRow(5, admin));
  if (form.englishTesting) chkEnglishTesting.setEnabled(admin);
}

void frmTeacherCorner::ShowRecordLabel(const QString& emptyText) {
  const auto& rs = TeacherCornerRecordset;
  if (!rs || rs->State() == 0 || (rs->BOF() && rs->EOF())) {
    lblRecordCount.setCaption(emptyText);
    return;
  }
  lblRecordCount.setCaption(QStringLiteral(" Record: %1 of %2").arg(rs->AbsolutePosition()).arg(rs->RecordCount()));
}

void frmTeacherCorner::ShowCurrentRecord() {
  RecordBinding& b = Binding();
  const char* const columns[] = {"First_Name", "Last_Name", "System_Login", "Password", "Confirm_Password",
                                 "Test_Number"};
  for (int i = 0; i <= 5; ++i) b.bind(txtFields(i), QString::fromLatin1(columns[i]), NullShownAs(i));
  b.bind(lblCorrect, QStringLiteral("Correct"));
  b.bind(lblWrong, QStringLiteral("Wrong"));
  b.bind(lblGrade, QStringLiteral("Grade"));
  if (!hasRows()) return;
  data::Recordset& rs = *TeacherCornerRecordset;
  readAgain(rs);
  auto text = [&rs](int column) { return rs.Fields(column).toText(); };

  if (rs.Fields(kFirstName).isNull()) {
    txtFields(0).setFocus();
  } else {
    txtFields(0).setText(text(kFirstName));
    if (rs.Fields(kLastName).isNull()) {
      txtFields(1).setFocus();
    } else {
      txtFields(1).setText(text(kLastName));
      txtFields(2).setText(text(kSystemLogin));
      txtFields(3).setText(text(kPassword));
      txtFields(4).setText(text(kConfirmPassword));
      // "N/A" stands in for an empty time limit; showing it changes nothing stored.
      b.display(txtFields(5), rs.Fields(kTestNumber).isNull() ? QStringLiteral("N/A") : text(kTestNumber));
      lblCorrect.setCaption(text(kCorrect));
      lblWrong.setCaption(text(kWrong));
    }
  }
  // The settings follow every row, also one without names (else the previous
  // row's settings would show, and the next save would write them here).
  showSettings(rs);
}

void frmTeacherCorner::showSettings(const data::Recordset& rs) {
  const Showing showing(showingRow_);
  chkShowNext.setValue(IsTrue(rs.Fields(kDisableNextButton)) ? 1 : 0);
  chkEnglishTesting.setValue(IsTrue(rs.Fields(kTestSettingsForAll)) ? 1 : 0);
  optFields(0).setValue(IsTrue(rs.Fields(kLevel4Fractions)));
  optFields(1).setValue(IsTrue(rs.Fields(kLevel4Decimals)));
  optFields(2).setValue(IsTrue(rs.Fields(kLevel4Both)));
}

void frmTeacherCorner::readAgain(data::Recordset& rs) {
  if (rs.editMode() != data::EditMode::None) return;
  // Unreadable now (busy, say): the row as last read is shown, and a save
  // compares it with the row as stored then.
  ignoringErrors([&rs] { rs.Resync(); });
}

void frmTeacherCorner::RememberSelectedLogin() {
  if (!hasRows() || CurrentLogin.isEmpty()) {
    CurrentLogin = QString::fromLatin1(kAdministrator);
    return;
  }
  // The login box's text; the account's ID goes with it while that is the
  // login the account holds (not one typed over it and not saved).
  const QString login = txtFields(2).Text();
  data::Value id;
  ignoringErrors([&] {
    const data::Recordset& rs = *TeacherCornerRecordset;
    if (rs.editMode() != data::EditMode::Add && rs.OriginalValue(kSystemLogin) == data::Value(login))
      id = rs.OriginalValue(QStringLiteral("ID"));
  });
  MakeLoginCurrent(login, id);
}

QString frmTeacherCorner::ShownStoredLogin() const {
  // The recordset the boxes show, also while the student list has put its own
  // in place of the shared one.
  const std::shared_ptr<data::Recordset> rs = binding_ ? binding_->recordset() : TeacherCornerRecordset;
  if (!rs || rs->State() == 0 || rs->BOF() || rs->EOF() || rs->editMode() == data::EditMode::Add) return QString();
  QString login;
  ignoringErrors([&] { login = rs->OriginalValue(kSystemLogin).toText(); });
  return login;
}

// ---- Load, activation, navigation ----------------------------------------------------------------

void frmTeacherCorner::Form_Load() {
  AccountBinder = std::make_unique<clsData>();
  AccountGrader = std::make_unique<clsFunction>();
  AddingRecord = false;
  SetBrowseMode(true);
  AccountBinder->TeacherCornerDataSource();
  AccountBinder->TeacherCornerDataFields();
  EnglishTestSettingsForAll = hasRows() && IsTrue(TeacherCornerRecordset->Fields(kTestSettingsForAll));
  if (hasRows()) showSettings(*TeacherCornerRecordset);
  ShowRecordLabel(kEmptyLabel);
  guarded(QStringLiteral("The grade of this account could not be brought up to date."), [this] { grade(); });
}

void frmTeacherCorner::Form_Activate() {
  // While the student list's own view of the accounts stands in for them (the
  // window system may hand this window the keyboard as the list goes, before
  // the accounts are back), no row is read: the activation is owed, and runs
  // once the accounts are back.
  if (frmStudentBody::HoldsAccounts()) {
    activationOwed_ = true;
    return;
  }
  activationOwed_ = false;
  // A row being added or edited is neither saved by the check box nor graded:
  // only Update, or a move through Update's checks, saves it.
  const bool pending = editUnderWay();
  // Back in the window, the row as stored now (another computer may have
  // written since): its names, its tick, its grade.
  if (!pending && hasRows()) readAgain(*TeacherCornerRecordset);
  if (txtFields(0).Text().isEmpty()) txtFields(0).setFocus();  // else Add stays first in the tab order
  ApplyAdminRowRule(AdminRowRule::Activation);
  if (!pending)
    chkShowNext.setValue(hasRows() && IsTrue(TeacherCornerRecordset->Fields(kDisableNextButton)) ? 1 : 0);
  RememberSelectedLogin();
  if (!pending) guarded(QStringLiteral("The grade of this account could not be brought up to date."), [this] { grade(); });
}

void frmTeacherCorner::cmdDataFields_Click(int Index) {
  // Moving on saves a row added or edited and still unsaved: only through
  // Update's checks, and a refused row stays shown with the reason.
  if (!settleShownRow()) return;
  AddingRecord = false;
  RememberSelectedLogin();
  if (!hasRows()) {
    ShowRecordLabel(kEmptyLabel);
    return;
  }
  guarded(QStringLiteral("The account could not be shown."), [this, Index] {
    data::Recordset& rs = *TeacherCornerRecordset;
    {
      // A move past either end comes back to the last (first) row: the boxes
      // show where it ends, once.
      const data::Recordset::OneStep step(rs);
      switch (Index) {
        case 0:
          rs.MoveFirst();
          break;
        case 1:
          if (!rs.BOF()) rs.MovePrevious();
          if (rs.RecordCount() > 0 && rs.BOF()) rs.MoveFirst();
          break;
        case 2:
          if (!rs.EOF()) rs.MoveNext();
          if (rs.RecordCount() > 0 && rs.EOF()) rs.MoveLast();
          break;
        case 3:
          rs.MoveLast();
          break;
        default:
          return;
      }
    }
    ShowRecordLabel(kEmptyLabel);
    ShowCurrentRecord();
    ApplyAdminRowRule(AdminRowRule::Activation);
    const FormWatch watch(*this);
    grade();
    if (!watch.gone()) announceRow();
  });
}

void frmTeacherCorner::announceRow(bool afterModal) {
  // Where a move or a search went, said to whoever does not see the record
  // bar: " Record: 3 of 5" and the name, as "Record: 3 of 5, Ann Bell".
  QString text = lblRecordCount.Caption().trimmed();
  const QString name = (txtFields(0).Text().trimmed() + QLatin1Char(' ') + txtFields(1).Text().trimmed()).trimmed();
  if (!name.isEmpty()) text += QStringLiteral(", ") + name;
  if (text.isEmpty() || !isVisible()) return;
  if (afterModal) ui::announceOnceActive(*this, text);
  else ui::announce(*this, text);
}

// ---- Editing handlers the window runs itself ------------------------------------------------------

void frmTeacherCorner::txtFields_Change(int Index) {
  (void)Index;
  ApplyAdminRowRule(AdminRowRule::TextChange);
}

void frmTeacherCorner::chkShowNext_Click() {
  if (showingRow_ > 0) return;
  // Only this window's own new row waits for Update; the wizard's adding
  // (which may still be flagged while its pages are open) is no row of this window.
  if (hasPendingNewRow()) {
    // The new row takes the setting when it is saved; nothing unfinished is stored.
    ignoringErrors([this] {
      if (TeacherCornerRecordset)
        TeacherCornerRecordset->setField(kDisableNextButton, data::Value(chkShowNext.Value() == 1 ? 1 : 0));
    });
    return;
  }
  if (!hasRows()) return;
  data::Recordset& rs = *TeacherCornerRecordset;
  // Showing a row sets the box to what the row holds: nothing to store then.
  bool holds = false;
  ignoringErrors([&] { holds = IsTrue(rs.Fields(kDisableNextButton)) == (chkShowNext.Value() == 1); });
  if (holds) return;
  if (hasPendingEdit()) {
    // The row has other unsaved changes: the setting is saved with them, through
    // Update's checks; a refused row keeps the setting and the typing, unsaved.
    ignoringErrors([&rs, this] { rs.setField(kDisableNextButton, data::Value(chkShowNext.Value() == 1 ? 1 : 0)); });
    if (settleShownRow()) ignoringErrors([this] { ShowCurrentRecord(); });
    return;
  }
  // Saved on its own, into the account shown only: should another computer
  // have changed or deleted it since, nothing is written.
  ShownRow::Since since = ShownRow::Since::Unchanged;
  bool written = false;
  data::Recordset::Mark beforeSave;
  try {
    const std::shared_ptr<data::Connection> conn = rs.ActiveConnection();
    if (!conn || conn->State() == 0)
      throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
    data::Transaction t(*conn);
    since = shownRow(rs).SinceShown(*conn);
    if (since == ShownRow::Since::Unchanged) {
      rs.setField(kDisableNextButton, data::Value(chkShowNext.Value() == 1 ? 1 : 0));
      beforeSave = rs.mark();
      rs.Update();
      written = true;
      t.commit();
    }
  } catch (const std::exception& e) {
    // Nothing half-saved stays pending: the row shows what the table holds.
    ignoringErrors([&rs, &beforeSave, written] {
      if (written) rs.rollBackTo(beforeSave);
      DropPendingEdit(rs);
    });
    const FormWatch watch(*this);
    tell(StepFailed(QStringLiteral("The setting \"Disable Next Button When Testing\" could not be saved."), e));
    if (watch.gone()) return;
    const Showing showing(showingRow_);
    ignoringErrors([this] { ShowCurrentRecord(); });
    return;
  }
  if (since != ShownRow::Since::Unchanged) {
    refuseStale(since, QStringLiteral("The setting was not saved."), QString());
    return;
  }
  ignoringErrors([this] { ShowCurrentRecord(); });
}

void frmTeacherCorner::writeSettings(data::Recordset& rs) {
  const std::pair<int, bool> settings[] = {{kLevel4Fractions, optFields(0).Value()},
                                           {kLevel4Decimals, optFields(1).Value()},
                                           {kLevel4Both, optFields(2).Value()},
                                           {kTestSettingsForAll, chkEnglishTesting.Value() == 1}};
  // A new row takes them all; a stored row only what differs from it.
  const bool adding = rs.editMode() == data::EditMode::Add;
  for (const auto& [column, on] : settings)
    if (adding || !(rs.Fields(column) == data::Value(on))) rs.setField(column, data::Value(on));
}

void frmTeacherCorner::optFields_Click(int Index) {
  (void)Index;
  settingChosen();
}

void frmTeacherCorner::chkEnglishTesting_Click() { settingChosen(); }

void frmTeacherCorner::settingChosen() {
  if (showingRow_ > 0) return;  // the window shows a row's own settings: nothing chosen
  if (!hasPendingNewRow() && !hasRows()) return;
  ignoringErrors([this] { writeSettings(*TeacherCornerRecordset); });
}

void frmTeacherCorner::cmdAdd_Click() {
  // A row still unsaved is saved first: it passes the checks Update makes,
  // else it stays unsaved and no new row starts.
  if (!settleShownRow()) return;
  AddingRecord = true;
  SetEditMode(true);
  ignoringErrors([] {
    if (TeacherCornerRecordset) TeacherCornerRecordset->AddNew();
  });
  ignoringErrors([this] { BindRecordControls(); });
  for (int i = 0; i <= 5; ++i) {
    txtFields(i).setEnabled(true);
    txtFields(i).setText(QString());
  }
  for (Label* l : {&lblCorrect, &lblWrong, &lblGrade}) l->setCaption(QString());
  txtFields(3).setText(QStringLiteral("Pellwin"));
  txtFields(4).setText(QStringLiteral("Pellwin"));
  txtFields(5).setText(QStringLiteral("N/A"));
  // Shown only: the new row's counters keep the table's defaults.
  lblCorrect.setCaption(QStringLiteral("0"));
  lblWrong.setCaption(QStringLiteral("0"));
  ShowRecordLabel(kEmptyLabel);
  for (int i = 0; i <= 5; ++i) txtFields(i).setEnabled(i <= 2);
  txtFields(0).setFocus();
}

bool frmTeacherCorner::typedRowAcceptable() {
  auto refuse = [this](int box, const QString& text) {
    const FormWatch watch(*this);
    desktop::services().messageBox(text, desktop::Buttons::OK, desktop::Icon::Information,
                                   QStringLiteral(" Tavorin - Data Input Error"));
    if (watch.gone()) return false;
    SetEditMode(true);
    txtFields(box).setFocus();
    return false;
  };
  // Blanks at either end are no part of a name, a login or a time limit, and a
  // box of blanks is empty; a name that shows nothing (a lone zero-width space)
  // is empty too. A password keeps what was typed, unless it is nothing but blanks.
  for (int i : {0, 1, 2, 5}) {
    const QString typed = txtFields(i).Text();
    const QString kept = i <= 1 ? TypedName(typed) : typed.trimmed();
    if (kept != typed) txtFields(i).setText(kept);
  }
  for (int i = 0; i <= 5; ++i)
    if (txtFields(i).Text().trimmed().isEmpty())
      return refuse(i, QStringLiteral(
                           "This record could not be saved, all data fields must be completed to save this record! "));
  if (txtFields(3).Text() != txtFields(4).Text())
    return refuse(4, QStringLiteral("This record could not be saved, the password and its confirmation differ! "));
  // The administrator row is the stored row of that login, not whatever login
  // was typed: a new or other account typed as "administrator" is a taken login.
  const auto& rs = TeacherCornerRecordset;
  const bool stored = rs && rs->State() != 0 && rs->editMode() != data::EditMode::Add && hasRows();
  const ShownRow shown = stored ? shownRow(*rs) : ShownRow();
  const QString shownLogin = shown.value(kSystemLogin).toText();
  const bool adminRow = stored && data::SameStoredLogin(shownLogin, QString::fromLatin1(kAdministrator));
  if (adminRow) {
    bool whole = false;
    const int minutes = txtFields(5).Text().trimmed().toInt(&whole);
    if (!whole || minutes < 1 || minutes > 32767)
      return refuse(5, QStringLiteral(
                           "This record could not be saved, the time limit must be a whole number from 1 to 32767! "));
    if (txtFields(3).Text() == QLatin1String(kDefaultStudentPassword))
      return refuse(3, StudentPasswordRefusedText());
  }
  // A password this save sets (a new account's, or the administrator's when
  // it differs from the one shown) holds nothing a person cannot see or type
  // at the password prompt, whichever way it came into the box.
  const bool setsPassword = !stored || (adminRow && (txtFields(3).Text() != shown.value(kPassword).toText() ||
                                                     txtFields(4).Text() != shown.value(kConfirmPassword).toText()));
  if (setsPassword)
    if (const QString problem = data::PasswordCharacterProblem(txtFields(3).Text()); !problem.isEmpty())
      return refuse(3, UntypablePasswordRefusedText(problem));
  const QString login = data::LoginAsStored(txtFields(2).Text());
  if (!stored || login != shownLogin)
    if (const QString problem = data::LoginCharacterProblem(login); !problem.isEmpty())
      return refuse(2, LoginCharacterRefusedText(problem));
  return true;
}

void frmTeacherCorner::cmdUpdate_Click() {
  AddingRecord = false;
  SetBrowseMode(true);
  if (!saveShownRow()) return;
  ApplyAdminRowRule(AdminRowRule::Save);
  tell(QStringLiteral("The record was updated successfully! "), desktop::Icon::Information);
}

bool frmTeacherCorner::saveShownRow() {
  if (!typedRowAcceptable()) return false;
  if (!TeacherCornerRecordset || TeacherCornerRecordset->State() == 0) return false;
  data::Recordset& rs = *TeacherCornerRecordset;
  bool written = false;  // the recordset holds the row as saved, the commit still to come
  data::Recordset::Mark beforeSave;
  data::Value self;
  ShownRow shown;
  ShownRow::Since since = ShownRow::Since::Unchanged;
  try {
    const bool adding = rs.editMode() == data::EditMode::Add;
    if (!adding) shown = shownRow(rs);
    if (!adding) self = rs.Fields(0);
    // A stored row takes only the boxes open to typing on it, whatever their
    // state on screen: a student's password, confirmation and time limit, and
    // the administrator's login, stay as stored.
    const bool adminRow =
        !adding && data::SameStoredLogin(shown.value(kSystemLogin).toText(), QString::fromLatin1(kAdministrator));
    auto writable = [adding, adminRow](int box) { return adding || OpenOnRow(box, adminRow); };
    if (writable(2)) txtFields(2).setText(data::LoginAsStored(txtFields(2).Text()));
    // The boxes' texts go in with the row, also "N/A" shown for an empty time
    // limit (a text the column cannot hold is left out, as the binding does).
    // A box closed to typing that took text all the same (the binding writes
    // what a box shows into the row) goes in as the window shows the stored
    // value: as stored, or "N/A" for an empty time limit.
    for (int i = 0; i <= 5; ++i) {
      if (!writable(i)) {
        const data::Value& stored = rs.OriginalValue(i + 1);
        const data::Value shown =
            i + 1 == kTestNumber && stored.isNull() ? data::Value(QStringLiteral("N/A")) : stored;
        if (!(rs.Fields(i + 1) == shown)) ignoringErrors([&rs, i, shown] { rs.setField(i + 1, shown); });
      } else if (rs.Fields(i + 1).toText() != txtFields(i).Text()) {
        ignoringErrors([&rs, this, i] { rs.setField(i + 1, data::Value(txtFields(i).Text())); });
      }
    }
    writeSettings(rs);
    const std::shared_ptr<data::Connection> conn = rs.ActiveConnection();
    if (!conn || conn->State() == 0)
      throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
    const QString login = writable(2) ? txtFields(2).Text() : shown.value(kSystemLogin).toText();
    data::Transaction t(*conn);
    // The row as stored now is the row this window showed, or nothing is
    // written: another computer's change or deletion is never overwritten.
    if (!adding) since = shown.SinceShown(*conn);
    if (since != ShownRow::Since::Unchanged) {
      showStoredNow(rs, since);
      t.rollback();
    } else {
      // The table's own unique rule folds only A to Z; every other letter is
      // compared here, and a taken login is refused as the table would refuse it.
      data::RequireFreeLogin(*conn, login, self);
      // A login this window changed takes the account's answers with it, in
      // the same transaction: nothing stays behind for a later account of the
      // old login. (The login stored now is the one shown, checked above.)
      const QString old = shown.value(kSystemLogin).toText();
      if (!adding && !old.isEmpty() && old != login)
        conn->Execute(QStringLiteral("Update StudentData Set System_Login = ? Where System_Login = ?"), {login, old});
      beforeSave = rs.mark();
      rs.Update();
      written = true;
      t.commit();
    }
  } catch (const std::exception& e) {
    // The typed row stays in the boxes, unsaved, to be corrected and saved
    // again, or dropped with Cancel.
    if (written) {  // the database took nothing (a busy commit, say): the typing is pending again
      ignoringErrors([&rs, &beforeSave] { rs.rollBackTo(beforeSave); });
      shown_ = shown;
    }
    const FormWatch watch(*this);
    const auto* error = dynamic_cast<const data::Error*>(&e);
    if (error && error->kind() == data::ErrorKind::UniqueViolation) {
      tell(QStringLiteral("This record was not updated!  This System Login is already activated. "),
           desktop::Icon::Information);
      if (watch.gone()) return false;
      txtFields(2).setFocus();
      txtFields(2).selectAllText();
    } else {
      tell(StepFailed(QStringLiteral("This record was not updated! "), e));
      if (watch.gone()) return false;
    }
    if (hasPendingEdit()) cmdCancel.setEnabled(true);
    return false;
  }
  if (since == ShownRow::Since::Unchanged) return true;
  tell(since == ShownRow::Since::Deleted ? DeletedOnAnotherComputerText() : ChangedOnAnotherComputerText(),
       desktop::Icon::Information);
  return false;
}

void frmTeacherCorner::showStoredNow(data::Recordset& rs, ShownRow::Since since) {
  AddingRecord = false;
  SetBrowseMode(true);
  DropPendingEdit(rs);
  if (since == ShownRow::Since::Deleted) {
    rs.Requery();  // the first row, as Cancel shows it
  } else {
    rs.Resync();
  }
  ShowRecordLabel(kEmptyLabel);
  ShowCurrentRecord();
  ApplyAdminRowRule(AdminRowRule::Activation);
}

void frmTeacherCorner::txtFields_GotFocus(int Index) {
  TextBox& box = txtFields(Index);
  if (Index == 2) {
    // A login is proposed only for the row this window adds.
    const auto& rs = TeacherCornerRecordset;
    if (AddingRecord && rs && rs->State() != 0 && rs->editMode() == data::EditMode::Add) {
      box.setText(ProposedLogin(txtFields(0).Text(), txtFields(1).Text()).toLower());
    } else if (hasRows() && !rs->Fields(kSystemLogin).isNull()) {
      box.setText(rs->Fields(kSystemLogin).toText());
    } else {
      return;
    }
  }
  box.selectAllText();
}

void frmTeacherCorner::txtFields_Click(int Index) { txtFields(Index).selectAllText(); }
void frmTeacherCorner::txtFields_DblClick(int Index) { txtFields(Index).selectAllText(); }

void frmTeacherCorner::txtFields_LostFocus(int Index) {
  TextBox& box = txtFields(Index);
  if (Index == 0 || Index == 1) box.setText(data::ProperCase(box.Text()));
  else if (Index == 2) box.setText(box.Text().toLower());
}

void frmTeacherCorner::cmdCancel_Click() {
  AddingRecord = false;
  SetBrowseMode(true);
  ApplyAdminRowRule(AdminRowRule::Save);
  guarded(QStringLiteral("The account could not be shown."), [this] {
    if (!TeacherCornerRecordset || TeacherCornerRecordset->State() == 0) return;
    data::Recordset& rs = *TeacherCornerRecordset;
    DropPendingEdit(rs);
    if (rs.BOF() && rs.EOF()) {
      lblRecordCount.setCaption(QStringLiteral(" Record: 0 of 0"));
      cmdAdd.setFocus();
      return;
    }
    rs.MoveFirst();
    readAgain(rs);  // its own settings, as stored now
    if (rs.Fields(kFirstName).isNull()) {
      txtFields(0).setFocus();
      return;
    }
    txtFields(0).setText(rs.Fields(kFirstName).toText());
    if (rs.Fields(kLastName).isNull()) {
      txtFields(1).setFocus();
      return;
    }
    txtFields(1).setText(rs.Fields(kLastName).toText());
    for (int column : {kSystemLogin, kPassword, kConfirmPassword, kTestNumber})
      txtFields(column - 1).setText(rs.Fields(column).toText());
    lblCorrect.setCaption(rs.Fields(kCorrect).toText());
    lblWrong.setCaption(rs.Fields(kWrong).toText());
    ShowRecordLabel(QStringLiteral(" Record: 0 of 0"));
    cmdAdd.setFocus();
  });
}

// ---- Commands ------------------------------------------------------------------------------------

void frmTeacherCorner::showByName(const char* name) {
  if (Form* f = forms::get(QString::fromLatin1(name))) f->Show();
}

void frmTeacherCorner::cmdStudentList_Click() {
  const QString name = QStringLiteral("frmStudentBody");
  if (!forms::isRegistered(name)) return;
  if (!settleShownRow()) return;
  // From the row shown to the row chosen in the list the boxes change once:
  // the grading pass (it ends on the first row) shows nothing in them.
  const std::shared_ptr<data::Recordset> shown = TeacherCornerRecordset;
  std::optional<data::Recordset::OneStep> step;
  if (shown) step.emplace(*shown);
  // Every account's grade brought up to date, in one transaction (a failure is told there).
  const FormWatch watch(*this);
  if (hasRows()) AccountGrader->GradeEveryAccount();
  if (watch.gone()) return;
  // The list's load puts its own recordset in place of the shared one. Should
  // this window have gone meanwhile, its unload put every account back.
  Form* list = forms::get(name);
  if (!list) return;
  // The accounts and the chosen row come back as the list closes, before the
  // window system hands this window the keyboard: its focused box is heard
  // with the chosen record's text, never with the one shown before.
  bool restored = false;
  const auto restore = [this, watch, &step, &restored] {
    if (restored || watch.gone()) return;
    restored = true;
    restoreAfterStudentList();
    step.reset();  // the boxes follow the accounts restored (or, when they could not be read, these)
  };
  const QMetaObject::Connection closing = connect(list, &Form::closedOrHidden, this, restore);
  list->ShowModal([this, watch, &restore] {
    restore();
    // This window became the active one while the list's view stood in for
    // the accounts, so no activation follows: the one owed runs now.
    if (!watch.gone() && activationOwed_ && forms::activeForm() == this) Form_Activate();
    // Where the record now stands, as a move says it.
    if (!watch.gone()) announceRow(true);
  });
  QObject::disconnect(closing);
}

bool frmTeacherCorner::isStudentListView(const std::shared_ptr<data::Recordset>& rs) {
  return rs && rs == TeacherCornerRecordset && frmStudentBody::HoldsAccounts();
}

void frmTeacherCorner::restoreAfterStudentList() {
  if (g_selectedStudent.isEmpty()) {
    g_selectedStudent = QString::fromLatin1(kAdministrator);
  } else if (StudentBodyChanged) {
    g_selectedStudent = QString::fromLatin1(kAdministrator);
    StudentBodyChanged = false;
  }
  // The full account recordset comes back before this window reads a row again.
  auto rs = std::make_shared<data::Recordset>();
  try {
    if (!MainConnection || MainConnection->State() == 0)
      throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
    rs->Open(QString::fromLatin1(kAccountsQuery), MainConnection);
    rs->ClearFilter();
    if (!(rs->BOF() && rs->EOF())) rs->MoveFirst();
  } catch (const std::exception& e) {
    // The accounts as this window last read them come back in place of the list's view.
    if (binding_ && binding_->recordset()) {
      TeacherCornerRecordset = binding_->recordset();
      frmStudentBody::AccountsBack();
    }
    tell(StepFailed(QStringLiteral("The student accounts could not be read again."), e));
    return;
  }
  TeacherCornerRecordset = rs;
  frmStudentBody::AccountsBack();
  guarded(QStringLiteral("The account could not be shown."), [this, rs] {
    // The chosen login exactly, letter case aside: "ann" never lands on "joanna".
    const bool found = !(rs->BOF() && rs->EOF()) && rs->FindExact(QStringLiteral("System_Login"), g_selectedStudent,
                                                                  false) && !rs->EOF();
    if (found) {
      const data::Value mark = rs->Bookmark();
      rs->Requery();
      rs->setBookmark(mark);
      if (rs->EOF() || rs->BOF()) {
        if (!(rs->BOF() && rs->EOF())) rs->MoveFirst();
        const FormWatch watch(*this);
        tell(QStringLiteral("This record could not be found"));
        if (watch.gone()) return;
      }
    } else if (!(rs->BOF() && rs->EOF())) {
      rs->MoveFirst();
    }
    // The controls follow the restored recordset, not the list's, and the
    // row's own boxes are the ones open to typing.
    RebindToSharedAccounts();
    ShowCurrentRecord();
    ApplyAdminRowRule(AdminRowRule::Activation);
    ShowRecordLabel(kEmptyLabel);
    Show();
  });
}

void frmTeacherCorner::cmdReport_Click() {
  if (!settleShownRow()) return;  // the report is for the account as stored
  CurrentLogin = txtFields(2).Text();
  if (Form* f = forms::get(QStringLiteral("frmReports"))) f->ShowModal();
}

void frmTeacherCorner::mnuViewReport_Click() {
  if (!settleShownRow()) return;
  CurrentLogin = txtFields(2).Text();
  showByName("frmReports");
}

void frmTeacherCorner::cmdDelete_Click() {
  if (!settleShownRow()) return;  // the student deleted is the one stored, not a typed login
  RememberSelectedLogin();
  showByName("frmDelete");
}

void frmTeacherCorner::mnuViewGradeScale_Click() {
  if (!forms::isRegistered(QStringLiteral("frmGradeScale"))) return;
  if (Form* f = forms::get(QStringLiteral("frmGradeScale"))) f->ShowModal();
}

void frmTeacherCorner::cmdAdmin_Click() { showByName("frmLocateDatabase"); }

void frmTeacherCorner::cmdCalculator_Click() {
  if (!desktop::services().startProgram(QStringLiteral("calc"), {}))
    tell(QStringLiteral("The calculator could not be started: no calculator program was found on this computer. "));
}

QString frmTeacherCorner::MailLink(const QString& subject) {
  return QStringLiteral("mailto:") + QString::fromLatin1(product::kSupportMailAddress) + QStringLiteral("?subject=") +
         QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

void frmTeacherCorner::mailTo(const QString& subject) {
  if (!desktop::services().shellOpen(MailLink(subject)))
    tell(QStringLiteral("No mail program could be started. Please write to ") +
         QString::fromLatin1(product::kSupportMailAddress) + QStringLiteral(" with the subject \"") + subject +
         QStringLiteral("\". "));
}

void frmTeacherCorner::cmdRequest_Click() { mailTo(QStringLiteral("Tavorin - Software Request")); }
void frmTeacherCorner::cmdSupport_Click() { mailTo(QStringLiteral("Tavorin - Support")); }

void frmTeacherCorner::mnuViewPredefined_Click() {
  const QString folder = InstallDrive + QStringLiteral("Program Files\\Tavorin\\Documents\\Predefined Tests\\");
  if (!desktop::services().shellOpen(folder))
    tell(QStringLiteral("The predefined tests folder could not be opened: ") +
         QDir::toNativeSeparators(machine::hostPath(folder)) + QLatin1Char(' '));
}

void frmTeacherCorner::mnuHelp_Click(int page) {
  if (page >= 1 && page <= 9) showByName(QStringLiteral("frmHelpTopic_%1").arg(page).toLatin1().constData());
}

void frmTeacherCorner::mnuHelpAbout_Click() { showByName("frmAbout"); }

// ---- Leaving -------------------------------------------------------------------------------------

void frmTeacherCorner::cmdExit_Click() {
  if (AddingRecord) {
    const FormWatch watch(*this);
    cmdCancel_Click();  // tells a failure
    AddingRecord = false;
    if (watch.gone()) return;
  }
  Unload();
}

void frmTeacherCorner::Form_QueryUnload(bool& cancel, int unloadMode) {
  (void)cancel;
  (void)unloadMode;
  if (!forms::shuttingDown()) {
    // Whichever way the window closes, a row left half-added or half-edited is
    // dropped and the shared recordset goes back to the current login's row.
    AddingRecord = false;
    ignoringErrors([] { StandOnCurrentLogin(); });
    // The list closes with this window: the recordset it stood in is the accounts' again.
    frmStudentBody::AccountsBack();
  }
  for (const char* name : kChildWindows)
    if (Form* f = forms::find(QString::fromLatin1(name))) f->Unload();
  // A report this window opened stays with the teacher: the next person at the
  // computer does not find it open.
  if (Form* report = forms::find(QStringLiteral("StudentReport")))
    if (report->property(kReportFromTeacherCornerProperty).toBool()) report->Unload();
  showByName("frmEnglishRulerLevel4");
}
