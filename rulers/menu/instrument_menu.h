#pragma once
// The window menu of the instrument windows: File, View, Teacher Corner and
// Help, one copy per window, built from the table of the twenty windows
// (instrument_windows.h) and run by handlers that act on the window owning
// the copy.
//
// How a window gets its menu. Every practice window (rulers/practice) gets it
// from PracticeWindow's constructor, which finds the window's row by its ruler
// name; such a window overrides endRunBeforeLeaving() (what a View item ends
// first) and mnuFileExit() where its own differ. Any other instrument window
// (the micrometer) attaches it in its constructor:
//
//   menu::AttachInstrumentMenu(*this, kFormName, {
//       .endRun = {},          // what a View item ends first (see MenuHooks)
//       .loginLabel = nullptr, // the window's lblStudnetLogin, when it has one
//       .exit = {} });         // File > Exit: the table's steps for the window
//
// The menu belongs to the window and goes when it is unloaded; the next load
// builds it again. Items open other windows by name only: an item whose window
// is not registered with the form manager (forms::registerForm) is built
// disabled, like the window's own View item, and its shortcut key does nothing.
#include "rulers/menu/instrument_windows.h"

#include "ui/menu.h"

#include <QObject>
#include <QString>

#include <functional>

class Form;
class Label;

namespace menu {

struct MenuHooks {
  // Runs before a View item hides the window, and must be harmless on an idle
  // window:
  //  - ruler windows: the "&End" routine (cmdEnd_Click): the run or test ends
  //    and its timers stop, so nothing of it fires in the hidden window;
  //  - scale windows: end a test in progress without asking for a password,
  //    stop its timers, and put the markers, the drawing and the window's two
  //    marker indices back on zero;
  //  - the micrometer: nothing (its turning may go on to its end while hidden).
  std::function<void()> endRun;
  // The window's login label (lblStudnetLogin); nullptr when it has none.
  Label* loginLabel = nullptr;
  // File > Exit, where the window has an exit routine of its own (the home
  // window's "E&xit" steps); otherwise the table's steps for the window.
  std::function<void()> exit;
};

class InstrumentMenu : public QObject {
  Q_OBJECT

 public:
  // Builds `window`'s copy for the table row of `formName`, which must be one
  // of the twenty instrument windows.
  InstrumentMenu(Form& window, const QString& formName, MenuHooks hooks);

  MenuBar& bar() { return bar_; }
  // An item by its control name ("mnuFileExit"); nullptr when this copy has none.
  MenuItem* item(const QString& name) const { return bar_.item(name); }
  const InstrumentWindow& row() const { return row_; }

  // ---- Handlers (one per item, acting on this window) ----------------------
  void mnuFileAddStudentWizard_Click();
  // mnuExitStudentLogin_Click, mnuFileSudentLogin_Click
  void StudentLogin_Click();
  // mnuPrintStudentReport_Click, mnuPringStudentReport_Click
  void PrintStudentReport_Click();
  void mnuFileExit_Click();
  // Every View item: leaves this window for `target` by the family's rule.
  void View_Click(const InstrumentWindow& target);
  void mnuTeacherCorner_Click();
  void mnuHelp_Click(int page);  // mnuHelp1_Click .. mnuHelp9_Click
  void mnuHelpAbout_Click();

 private:
  void build();
  MenuItem& leaf(MenuItem& list, const QString& name, const QString& caption, const char* shortcut,
                 const QString& targetForm, std::function<void()> click);

  Form& window_;
  const InstrumentWindow& row_;
  MenuHooks hooks_;
  MenuBar bar_;
};

// Builds the window's menu and gives it to the window (it is deleted with it).
InstrumentMenu& AttachInstrumentMenu(Form& window, const QString& formName, MenuHooks hooks);

// ---- Routines that windows share with their menu ------------------------------

// Student Login: asks for a login and, when an account holds it (the same text,
// letter case aside, no wildcards), makes that account current: CurrentLogin
// takes the account's login and `loginLabel` (when given) shows it. An empty
// answer or Cancel logs in the administrator; a login no account holds is
// refused with a message and the administrator is logged in, which the label
// shows at once. A pending edit of the shared recordset is dropped first.
// When the accounts cannot be read, a message says so and nothing changes.
// The scale windows' "&Student Login" button runs it too.
void StudentLogin(Form& window, Label* loginLabel);

// Whether the logged-in student's account is still stored under CurrentLogin
// (CurrentAccountNow). When another computer renamed or deleted it since, the
// student is told so (`outcome` says what did not happen) and asked to log in
// again on `window` as Student Login asks: false then. Throws data::Error when
// the accounts cannot be read.
bool StudentAccountStillHeld(Form& window, Label* loginLabel, const QString& outcome);
// The road back when the student's account was changed on another computer:
// she is told so once (`outcome` says what did not happen) and Student Login
// asks on `window`, unless it closed meanwhile.
void LogInAgain(Form& window, Label* loginLabel, const QString& outcome);

// Hides the instrument window whose ruler name is `rulerName` (exact), as the
// teacher login does with the window that asked for the Teacher Corner; a
// window not loaded yet is loaded and left hidden. A name of no instrument
// window, or of one the program does not have, hides nothing.
void HideInstrumentWindow(const QString& rulerName);

// The end of File > Exit on the micrometer, after the window is unloaded: the
// target cleared and the home window shown.
void ReturnToHomeWindow();

// The name of the home window.
inline constexpr const char* kHomeWindow = "frmEnglishRulerLevel4";

}  // namespace menu
