// What assistive tools read of the controls and menus, and what their actions
// may do: press, toggle, typing, focus and menu choices act only where a
// person could click (a shown, enabled control in a shown window that no modal
// window blocks) and otherwise do nothing, as a click would.
#include "report/viewer.h"
#include "scripted_desktop.h"
#include "ui/accessible.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/menu.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QIntValidator>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QAccessibleInterface* iface(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// The action as an assistive tool sends it; a press may be delivered after the
// call has returned, as the bus call returns first.
void act(QObject* o, const QString& action) {
  QAccessibleInterface* i = iface(o);
  ASSERT_TRUE(i && i->actionInterface()) << o->objectName().toStdString();
  i->actionInterface()->doAction(action);
  QCoreApplication::sendPostedEvents();
}

// A window with one control of every kind the windows use, some in a frame,
// and a menu bar.
struct Window {
  Form form;
  Frame frame{&form, QStringLiteral("Settings")};
  CommandButton cmdNext{&frame, QStringLiteral("&Next   >")};
  CheckBox chkNext{&frame, QStringLiteral("Disable &Next Button When Testing")};
  OptionButton optA{&frame, QStringLiteral("&Fractions")}, optB{&frame, QStringLiteral("&Decimals")};
  TextBox txtName{&frame}, txtPassword{&frame}, txtCount{&frame};
  Label lblTimer{&frame, QStringLiteral("Timer:")};
  ComboBox cboTimer{&frame};
  MenuBar menu{form};
  MenuItem& file = menu.addMenu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
  MenuItem& wizard = file.addItem(QStringLiteral("mnuFileWizard"), QStringLiteral("Add Student &Wizard"),
                                  QKeySequence(QStringLiteral("Ctrl+W")));
  MenuItem& view = file.addSubMenu(QStringLiteral("mnuView"), QStringLiteral("&View"));
  MenuItem& ruler = view.addItem(QStringLiteral("mnuViewRuler"), QStringLiteral("Metric &Ruler"));
  MenuItem& exit = menu.addCommand(QStringLiteral("mnuExit"), QStringLiteral("E&xit"));

  Window() {
    form.setInnerSizeTwips(7000, 5000);
    frame.Move(0, 0, 6800, 4500);
    cmdNext.Place(QStringLiteral("cmdNext"), 120, 300, 1245, 405);
    chkNext.Place(QStringLiteral("chkNext"), 120, 800, 4200, 315);
    optA.Place(QStringLiteral("optA"), 120, 1200, 1800, 285);
    optB.Place(QStringLiteral("optB"), 2000, 1200, 1800, 285);
    txtName.Place(QStringLiteral("txtName"), 120, 1600, 3000, 315);
    txtName.setAccessibleName(QStringLiteral("First Name:"));
    txtName.setText(QStringLiteral("Ann"));
    txtPassword.Place(QStringLiteral("txtPassword"), 120, 2000, 3000, 315);
    txtPassword.setPasswordChar(QLatin1Char('*'));
    txtPassword.setText(QStringLiteral("S3cret!"));
    txtCount.Place(QStringLiteral("txtCount"), 120, 2400, 3000, 315);
    txtCount.setReadOnly(true);
    txtCount.setText(QStringLiteral("4"));
    lblTimer.Place(QStringLiteral("lblTimer"), 120, 3200, 1500, 315);
    cboTimer.Place(QStringLiteral("cboTimer"), 120, 2800, 1500, 315);
    ui::nameByCaption(cboTimer, lblTimer);
    for (const char* t : {"Off", "5 seconds"}) cboTimer.AddItem(QString::fromLatin1(t));
    cboTimer.setListIndex(0);
    optA.setValue(true);
  }
};

// Every action a tool can send, once, and what came of each.
struct Outcome {
  int pressed = 0, toggled = 0, chosen = 0, changed = 0, menuClicks = 0;
  QString typed;
  bool focused = false, listOpened = false, editable = false;
};

Outcome actOnEverything(Window& w) {
  Outcome o;
  QObject::connect(&w.cmdNext, &CommandButton::Click, [&o] { ++o.pressed; });
  QObject::connect(&w.chkNext, &CheckBox::Click, [&o] { ++o.toggled; });
  QObject::connect(&w.optB, &OptionButton::Click, [&o] { ++o.chosen; });
  QObject::connect(&w.txtName, &TextBox::Change, [&o] { ++o.changed; });
  for (MenuItem* item : {&w.wizard, &w.ruler, &w.exit})
    QObject::connect(item, &MenuItem::Click, [&o] { ++o.menuClicks; });
  w.cmdNext.setFocus();

  act(&w.cmdNext, QAccessibleActionInterface::pressAction());
  act(&w.chkNext, QAccessibleActionInterface::toggleAction());
  act(&w.optB, QAccessibleActionInterface::toggleAction());
  QAccessibleInterface* name = iface(&w.txtName);
  // Offered only where a person could type: a refused edit fails on the bus.
  if (QAccessibleEditableTextInterface* edit = name->editableTextInterface()) {
    o.editable = true;
    edit->replaceText(0, 3, QStringLiteral("Bo"));
    edit->insertText(2, QStringLiteral("b"));
    edit->deleteText(0, 1);
  }
  name->setText(QAccessible::Value, name->text(QAccessible::Value) + QStringLiteral("!"));
  o.typed = w.txtName.Text();
  act(&w.txtName, QAccessibleActionInterface::setFocusAction());
  o.focused = w.form.focusWidget() == &w.txtName;
  act(w.wizard.action(), QAccessibleActionInterface::pressAction());  // an item of a closed drop-down
  act(w.ruler.action(), QAccessibleActionInterface::pressAction());   // one menu deeper
  act(w.exit.action(), QAccessibleActionInterface::pressAction());    // a command on the bar
  act(&w.cboTimer, QAccessibleActionInterface::pressAction());
  o.listOpened = w.cboTimer.view()->isVisible();
  w.cboTimer.hidePopup();
  return o;
}

TEST(AccessibleActions, ActOnlyWhereAPersonCouldClick) {
  struct Case {
    const char* name;
    std::function<void(Window&)> set;
    bool controlsAct;
    bool menuActs;
    bool underMessageBox = false;
  };
  const Case cases[] = {
      {"shown and enabled", [](Window& w) { w.form.show(); }, true, true},
      {"in a disabled frame", [](Window& w) { w.form.show(), w.frame.setEnabled(false); }, false, true},
      {"in a hidden frame", [](Window& w) { w.form.show(), w.frame.hide(); }, false, true},
      {"window never shown", [](Window&) {}, false, false},
      {"window hidden", [](Window& w) { w.form.show(), w.form.hide(); }, false, false},
      // An item, the menu that leads to one, a command hidden from the bar.
      {"menu items out of reach", [](Window& w) { w.form.show(), w.wizard.setEnabled(false), w.view.setEnabled(false),
                                                      w.exit.setVisible(false); }, true, false},
      {"under a message box", [](Window& w) { w.form.show(); }, false, false, true},
      // A modal window is not blocked by itself.
      {"itself the modal window", [](Window& w) { w.form.setWindowModality(Qt::ApplicationModal), w.form.show(); },
       true, true},
      {"a modal window under a message box",
       [](Window& w) { w.form.setWindowModality(Qt::ApplicationModal), w.form.show(); }, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    c.set(w);
    Outcome o;
    if (c.underMessageBox) {
      ScriptedDesktop desk;
      desk.expectMessage(desktop::Answer::OK, QStringLiteral("Update"), [&] {
        EXPECT_NE(QApplication::activeModalWidget(), nullptr);
        o = actOnEverything(w);
      });
      desktop::services().messageBox(QStringLiteral("Update or cancel it there"), desktop::Buttons::OK,
                                     desktop::Icon::Information, QStringLiteral(" Tavorin"));
    } else {
      o = actOnEverything(w);
    }
    const int n = c.controlsAct ? 1 : 0;
    EXPECT_EQ(o.pressed, n);
    EXPECT_EQ(o.toggled, n);
    EXPECT_EQ(w.chkNext.Value(), n);
    EXPECT_EQ(o.chosen, n);
    EXPECT_EQ(w.optB.Value(), c.controlsAct);
    EXPECT_EQ(w.optA.Value(), !c.controlsAct);
    EXPECT_EQ(o.editable, c.controlsAct);
    EXPECT_EQ(o.typed, c.controlsAct ? QStringLiteral("ob!") : QStringLiteral("Ann"));
    EXPECT_EQ(o.changed, c.controlsAct ? 4 : 0);  // one Change a piece, as a paste
    EXPECT_EQ(o.focused, c.controlsAct);
    EXPECT_EQ(o.listOpened, c.controlsAct);
    EXPECT_EQ(o.menuClicks, c.menuActs ? 3 : 0);
  }
}

TEST(AccessibleActions, APressIsCheckedAgainWhenItIsDelivered) {
  Window w;
  w.form.show();
  QSignalSpy clicks(&w.cmdNext, &CommandButton::Click);
  iface(&w.cmdNext)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks.count(), 0) << "the bus call returns before the click";
  w.form.hide();  // the window went away meanwhile
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(clicks.count(), 0);
}

// A toggle, a choice and a menu command may open a modal window (a message,
// a prompt): like a press, each is delivered once the tool's call has
// returned, so the call is answered at once; and each is checked again then.
TEST(AccessibleActions, EveryActionIsDeliveredAfterTheToolsCallReturns) {
  struct Case {
    const char* what;
    std::function<QObject*(Window&)> target;
    QString action;
    std::function<QSignalSpy*(Window&)> spy;
  };
  const Case cases[] = {
      {"a check box's toggle", [](Window& w) -> QObject* { return &w.chkNext; }, QAccessibleActionInterface::toggleAction(),
       [](Window& w) { return new QSignalSpy(&w.chkNext, &CheckBox::Click); }},
      {"an option's choice", [](Window& w) -> QObject* { return &w.optB; }, QAccessibleActionInterface::toggleAction(),
       [](Window& w) { return new QSignalSpy(&w.optB, &OptionButton::Click); }},
      {"a menu command", [](Window& w) -> QObject* { return w.wizard.action(); }, QAccessibleActionInterface::pressAction(),
       [](Window& w) { return new QSignalSpy(&w.wizard, &MenuItem::Click); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool goneMeanwhile : {false, true}) {
      Window w;
      w.form.show();
      const std::unique_ptr<QSignalSpy> spy(c.spy(w));
      iface(c.target(w))->actionInterface()->doAction(c.action);
      EXPECT_EQ(spy->count(), 0) << "the tool's call returns first";
      if (goneMeanwhile) w.form.hide();
      QCoreApplication::sendPostedEvents();
      EXPECT_EQ(spy->count(), goneMeanwhile ? 0 : 1);
    }
  }
}

// A closed drop-down list's items tell which one is its value (a screen
// reader reads that item as the list's value); an open one's, the item the
// person stands on.
TEST(AccessibleReading, AClosedListsChosenItemIsItsValue) {
  Window w;
  w.form.show();
  w.cboTimer.setListIndex(1);
  QAccessibleInterface* items = iface(&w.cboTimer)->child(0);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->childCount(), 2);
  EXPECT_FALSE(items->child(0)->state().selected);
  EXPECT_TRUE(items->child(1)->state().selected);
  EXPECT_EQ(iface(&w.cboTimer)->text(QAccessible::Value), QStringLiteral("5 seconds"));
  EXPECT_EQ(iface(&w.cboTimer)->text(QAccessible::Name), QStringLiteral("Timer:"));
}

// Every drop-down list reads its chosen item as its text, through the text
// interface a screen reader reads a list's text from, before and after a
// change, its name still its label: ours, the toolkit's, the report viewer's
// zoom list and the print dialog's; an editable one through its text box.
TEST(AccessibleReading, EveryListReadsItsChosenItemAsItsText) {
  Window w;
  w.form.show();
  QComboBox plain;
  plain.addItems({QStringLiteral("Letter"), QStringLiteral("A4")});
  plain.setAccessibleName(QStringLiteral("Paper"));
  report::ReportViewer viewer;
  QPrinter printer;
  QPrintDialog print(&printer);
  std::vector<QComboBox*> lists = {&w.cboTimer, &plain, &viewer.zoomBox};
  for (QComboBox* c : print.findChildren<QComboBox*>())
    if (!c->isEditable() && c->count() > 1) lists.push_back(c);
  ASSERT_GT(lists.size(), 3U) << "the print dialog has lists";
  for (QComboBox* list : lists) {
    const QString name = iface(list)->text(QAccessible::Name);
    SCOPED_TRACE(name.toStdString());
    QAccessibleTextInterface* text = iface(list)->textInterface();
    ASSERT_NE(text, nullptr);
    for (const int index : {list->currentIndex(), (list->currentIndex() + 1) % list->count()}) {
      list->setCurrentIndex(index);
      const QString item = list->itemText(index);
      EXPECT_EQ(text->text(0, -1), item);
      EXPECT_EQ(text->characterCount(), item.size());
      int start = -1, end = -1;
      EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), item);
      EXPECT_EQ(iface(list)->text(QAccessible::Value), item);
      EXPECT_EQ(iface(list)->text(QAccessible::Name), name);
    }
  }
  EXPECT_EQ(iface(&w.cboTimer)->text(QAccessible::Name), QStringLiteral("Timer:"));

  QComboBox editable;
  editable.setEditable(true);
  editable.addItems({QStringLiteral("Ann"), QStringLiteral("Ben")});
  editable.setCurrentIndex(1);
  EXPECT_EQ(iface(&editable)->textInterface(), nullptr) << "read through its text box";
  QAccessibleInterface* box = iface(&editable)->child(1);
  ASSERT_TRUE(box && box->textInterface());
  EXPECT_EQ(box->textInterface()->text(0, -1), QStringLiteral("Ben"));
}

// Typing reaches a box a person could type into: not a read-only one; and a
// password box never tells its characters, shown or not: it reads as the
// stars it shows, to its last one.
TEST(AccessibleText, ReadOnlyBoxesTakeNoTypingAndPasswordsAreNeverTold) {
  Window w;
  w.form.show();
  QAccessibleInterface* count = iface(&w.txtCount);
  EXPECT_EQ(count->editableTextInterface(), nullptr) << "no editing offered: a tool's edit fails";
  count->setText(QAccessible::Value, QStringLiteral("99"));
  EXPECT_EQ(w.txtCount.Text(), QStringLiteral("4"));
  EXPECT_TRUE(count->state().readOnly);

  QAccessibleInterface* pw = iface(&w.txtPassword);
  EXPECT_TRUE(pw->state().passwordEdit);
  EXPECT_EQ(pw->text(QAccessible::Value), QStringLiteral("*******"));
  QAccessibleTextInterface* t = pw->textInterface();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text(0, t->characterCount()), QStringLiteral("*******"));
  int start = 0, end = 0;
  EXPECT_EQ(t->textAtOffset(0, QAccessible::CharBoundary, &start, &end), QStringLiteral("*"));
  EXPECT_EQ(t->textAfterOffset(5, QAccessible::CharBoundary, &start, &end), QStringLiteral("*"));
  EXPECT_EQ(t->textBeforeOffset(3, QAccessible::CharBoundary, &start, &end), QStringLiteral("*"));
  for (auto type : {QAccessible::WordBoundary, QAccessible::LineBoundary})
    EXPECT_EQ(t->textAtOffset(7, type, &start, &end), QStringLiteral("*******"));
  // One run of attributes over the whole text: a reader that reads by runs
  // reads every star.
  t->attributes(0, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 7);
  EXPECT_EQ(t->characterRect(0), QRect());

  QAccessibleTextInterface* name = iface(&w.txtName)->textInterface();
  EXPECT_EQ(name->text(0, name->characterCount()), QStringLiteral("Ann"));
  EXPECT_EQ(name->textAtOffset(1, QAccessible::WordBoundary, &start, &end), QStringLiteral("Ann"));
  name->setSelection(0, 1, 3);
  EXPECT_EQ(w.txtName.selectedText(), QStringLiteral("nn"));
  w.form.hide();
  name->setSelection(0, 0, 3);
  name->setCursorPosition(0);
  EXPECT_EQ(w.txtName.selectedText(), QStringLiteral("nn")) << "no caret or selection moves in a hidden box";
  EXPECT_EQ(name->text(0, 3), QStringLiteral("Ann")) << "reading is not an action";
}

// Text a tool types passes the box's window key by key, as typed keys do,
// each seeing the box as the keys before it left it: here digits only, three
// at the most.
TEST(AccessibleText, ATextTypedByAToolPassesTheWindowsKeyFilter) {
  Window w;
  w.form.show();
  QObject::connect(&w.txtCount, &TextBox::KeyPress, [&w](int& key) {
    const bool room = w.txtCount.Text().size() - w.txtCount.SelLength() < 3;
    if (key < '0' || key > '9' || !room) key = 0;
  });
  w.txtCount.setReadOnly(false);
  QAccessibleEditableTextInterface* box = iface(&w.txtCount)->editableTextInterface();
  box->replaceText(0, 1, QStringLiteral("1a2345"));
  EXPECT_EQ(w.txtCount.Text(), QStringLiteral("123"));
  box->replaceText(0, 3, QStringLiteral("xy"));
  EXPECT_EQ(w.txtCount.Text(), QStringLiteral("123")) << "no key taken: the text stays, as it does for typed keys";
  iface(&w.txtCount)->setText(QAccessible::Value, QStringLiteral("7"));
  EXPECT_EQ(w.txtCount.Text(), QStringLiteral("7"));
}

// What tools read and the actions they list stay as Qt's own interfaces give
// them, so a screen reader and a checker driving the bus find everything.
TEST(AccessibleReading, NamesRolesStatesAndActionsOfEveryKind) {
  Window w;
  w.form.show();
  w.chkNext.setValue(2);
  struct Case {
    QObject* object;
    QAccessible::Role role;
    QString name, accelerator;
    QStringList actions;
    QStringList pressKeys;
  };
  const QString press = QAccessibleActionInterface::pressAction(), toggle = QAccessibleActionInterface::toggleAction(),
                focus = QAccessibleActionInterface::setFocusAction(),
                showMenu = QAccessibleActionInterface::showMenuAction();
  const Case cases[] = {
      {&w.cmdNext, QAccessible::Button, "Next   >", "Alt+N", {press, focus}, {"Alt+N"}},
      {&w.chkNext, QAccessible::CheckBox, "Disable Next Button When Testing", "Alt+N", {toggle, focus}, {}},
      {&w.optA, QAccessible::RadioButton, "Fractions", "Alt+F", {toggle, press, focus}, {"Alt+F"}},
      {&w.txtName, QAccessible::EditableText, "First Name:", "", {focus}, {}},
      // A list is named by its label; its value is the chosen item.
      {&w.cboTimer, QAccessible::ComboBox, "Timer:", "Down", {showMenu, press}, {}},
      {w.file.action(), QAccessible::MenuItem, "File", "Alt+F", {showMenu}, {}},
      {w.wizard.action(), QAccessible::MenuItem, "Add Student Wizard", "Ctrl+W", {press}, {}},
      {w.exit.action(), QAccessible::MenuItem, "Exit", "Alt+x", {press}, {}},
      {&w.form, QAccessible::Window, "", "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QAccessibleInterface* i = iface(c.object);
    ASSERT_TRUE(i && i->isValid());
    EXPECT_EQ(i->role(), c.role);
    if (c.object != &w.form) {
      EXPECT_EQ(i->text(QAccessible::Name), c.name);
    }
    EXPECT_EQ(i->text(QAccessible::Accelerator), c.accelerator);
    QAccessibleActionInterface* a = i->actionInterface();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->actionNames(), c.actions);
    if (!c.pressKeys.isEmpty()) {
      EXPECT_EQ(a->keyBindingsForAction(c.actions.first()).value(0), c.pressKeys.first());
    }
    // Reached from its parent as the bus walks the tree.
    if (QAccessibleInterface* parent = i->parent(); parent && c.object != &w.form) {
      EXPECT_EQ(parent->child(parent->indexOfChild(i)), i);
    }
  }
  EXPECT_TRUE(iface(&w.chkNext)->state().checkStateMixed);
  EXPECT_TRUE(iface(&w.optA)->state().checked);
  EXPECT_FALSE(iface(&w.optB)->state().checked);
  EXPECT_EQ(iface(&w.txtName)->text(QAccessible::Value), QStringLiteral("Ann"));
  EXPECT_EQ(iface(&w.cboTimer)->text(QAccessible::Value), QStringLiteral("Off"));
  // The menu tree: bar, File, its drop-down, its items; a closed drop-down's items are invisible.
  QAccessibleInterface* bar = iface(w.menu.widget());
  ASSERT_EQ(bar->childCount(), 2);
  QAccessibleInterface* file = bar->child(0);
  EXPECT_EQ(file, iface(w.file.action()));
  ASSERT_EQ(file->childCount(), 1);
  QAccessibleInterface* dropDown = file->child(0);
  EXPECT_EQ(dropDown->role(), QAccessible::PopupMenu);
  EXPECT_EQ(dropDown->child(0), iface(w.wizard.action()));
  EXPECT_TRUE(dropDown->child(0)->state().invisible);
  EXPECT_EQ(dropDown->child(1)->child(0)->child(0), iface(w.ruler.action()));
  // Showing a menu through its title opens the drop-down.
  act(w.file.action(), QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(w.file.menu()->isVisible());
  w.file.menu()->hide();
}

// The toolkit's own controls (those of the print, file and input dialogs)
// take an assistive tool's action only where a person could click them, as
// ours do; text typed by a tool passes the box's own check.
struct ToolkitDialog {
  QDialog dialog;
  QPushButton push{QStringLiteral("&Save"), &dialog};
  QCheckBox check{QStringLiteral("&Collate"), &dialog};
  QGroupBox group{QStringLiteral("&Options"), &dialog};
  QSpinBox spin{&dialog};
  QSlider slider{Qt::Horizontal, &dialog};
  QLineEdit digits{&dialog};
  QIntValidator digitsOnly{0, 999};
  QTabBar tabs{&dialog};
  QStringListModel listModel{{QStringLiteral("Letter"), QStringLiteral("A4")}};
  QListView list{&dialog};
  QStandardItemModel gridModel{2, 2};
  QTableView grid{&dialog};

  ToolkitDialog() {
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* w : std::initializer_list<QWidget*>{&push, &check, &group, &spin, &slider, &digits, &tabs, &list, &grid})
      layout->addWidget(w);
    group.setCheckable(true);
    group.setChecked(true);
    spin.setRange(0, 10);
    slider.setRange(0, 100);
    digits.setValidator(&digitsOnly);
    tabs.addTab(QStringLiteral("Copies"));
    tabs.addTab(QStringLiteral("Options"));
    list.setModel(&listModel);
    grid.setModel(&gridModel);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  }
};

struct ToolkitOutcome {
  int pressed = 0;
  bool checked = false, grouped = true;
  int spun = 0, slid = 0, tab = 0;
  QString typed;
  bool listed = false, rowChosen = false;
  bool operator==(const ToolkitOutcome&) const = default;
};

ToolkitOutcome actOnTheToolkit(ToolkitDialog& d) {
  ToolkitOutcome o;
  QObject::connect(&d.push, &QPushButton::clicked, [&o] { ++o.pressed; });
  act(&d.push, QAccessibleActionInterface::pressAction());
  act(&d.check, QAccessibleActionInterface::toggleAction());
  act(&d.group, QAccessibleActionInterface::toggleAction());
  QCoreApplication::sendPostedEvents();
  iface(&d.spin)->valueInterface()->setCurrentValue(5);
  iface(&d.slider)->valueInterface()->setCurrentValue(50);
  // Editing is offered only where a person could type.
  if (QAccessibleEditableTextInterface* box = iface(&d.digits)->editableTextInterface()) {
    box->insertText(0, QStringLiteral("ab"));  // no digits: refused as typed keys are
    box->insertText(0, QStringLiteral("12"));
  }
  iface(&d.tabs)->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  iface(&d.list)->child(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  iface(&d.grid)->tableInterface()->cellAt(1, 1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  o.checked = d.check.isChecked();
  o.grouped = d.group.isChecked();
  o.spun = d.spin.value();
  o.slid = d.slider.value();
  o.typed = d.digits.text();
  o.tab = d.tabs.currentIndex();
  o.listed = d.list.selectionModel()->isSelected(d.listModel.index(1));
  o.rowChosen = d.grid.selectionModel()->isRowSelected(1, QModelIndex());
  return o;
}

TEST(AccessibleActions, TheToolkitsOwnControlsActOnlyWhereAPersonCould) {
  const ToolkitOutcome acted{1, true, false, 5, 50, 1, QStringLiteral("12"), true, true};
  const ToolkitOutcome untouched{};
  struct Case {
    const char* name;
    std::function<void(QDialog&)> set;
    bool underMessageBox;
    const ToolkitOutcome& expected;
  };
  const Case cases[] = {
      {"shown", [](QDialog& d) { d.show(); }, false, acted},
      {"disabled", [](QDialog& d) { d.show(), d.setEnabled(false); }, false, untouched},
      {"never shown", [](QDialog&) {}, false, untouched},
      {"under a message box", [](QDialog& d) { d.show(); }, true, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolkitDialog d;
    c.set(d.dialog);
    ToolkitOutcome o;
    if (c.underMessageBox) {
      ScriptedDesktop desk;
      desk.expectMessage(desktop::Answer::OK, QString(), [&] { o = actOnTheToolkit(d); });
      desktop::services().messageBox(QStringLiteral("Printing"), desktop::Buttons::OK, desktop::Icon::Information,
                                     QString());
    } else {
      o = actOnTheToolkit(d);
    }
    EXPECT_EQ(o.pressed, c.expected.pressed);
    EXPECT_EQ(o.checked, c.expected.checked);
    EXPECT_EQ(o.grouped, c.expected.grouped);
    EXPECT_EQ(o.spun, c.expected.spun);
    EXPECT_EQ(o.slid, c.expected.slid);
    EXPECT_EQ(o.typed, c.expected.typed);
    EXPECT_EQ(o.tab, c.expected.tab);
    EXPECT_EQ(o.listed, c.expected.listed);
    EXPECT_EQ(o.rowChosen, c.expected.rowChosen);
  }
}

// A label that captions a control is that control's label to assistive tools
// (a screen reader reads it with the control, not again among the window's
// texts); a window is a frame, a dialog while it is modal.
TEST(AccessibleReading, CaptionsLabelTheirControlsAndModalWindowsAreDialogs) {
  Window w;
  w.form.show();
  QAccessibleInterface* label = iface(&w.lblTimer);
  QAccessibleInterface* list = iface(&w.cboTimer);
  EXPECT_EQ(label->role(), QAccessible::StaticText);
  ASSERT_NE(label->textInterface(), nullptr);
  EXPECT_EQ(label->textInterface()->text(0, -1), QStringLiteral("Timer:"));
  const auto labels = label->relations(QAccessible::Labelled);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first, list);
  // Labelled by its caption (and, as Qt has it, by the titled frame it stands in).
  auto labelsOf = [](QAccessibleInterface* control) {
    QList<QAccessibleInterface*> out;
    for (const auto& [other, relation] : control->relations(QAccessible::Label)) out << other;
    return out;
  };
  EXPECT_EQ(labelsOf(list), (QList<QAccessibleInterface*>{iface(&w.frame), label}));
  EXPECT_EQ(labelsOf(iface(&w.txtName)), QList<QAccessibleInterface*>{iface(&w.frame)}) << "named without a caption label";

  QAccessibleInterface* window = iface(&w.form);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_FALSE(window->state().modal);
  w.form.hide();
  w.form.setWindowModality(Qt::ApplicationModal);
  w.form.show();
  EXPECT_EQ(window->role(), QAccessible::Dialog);
  EXPECT_TRUE(window->state().modal);
  EXPECT_EQ(window->text(QAccessible::Name), w.form.windowTitle());
}

// A window drawn as a dialog (a notice, a prompt, a wizard's page) is a dialog
// to a screen reader too, modal or not, so its texts are read when it opens;
// the instrument windows and the other plain windows are frames.
TEST(AccessibleReading, AWindowWithADialogsBorderIsADialog) {
  using Style = Form::BorderStyle;
  const struct {
    Style style;
    QAccessible::Role role;
  } cases[] = {{.style = Style::FixedDialog, .role = QAccessible::Dialog},
               {.style = Style::FixedToolWindow, .role = QAccessible::Dialog},
               {.style = Style::FixedSingle, .role = QAccessible::Window},
               {.style = Style::Sizable, .role = QAccessible::Window},
               {.style = Style::None, .role = QAccessible::Window}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    Form form;
    form.setBorderStyle(c.style);
    form.show();
    EXPECT_EQ(iface(&form)->role(), c.role);
    EXPECT_FALSE(iface(&form)->state().modal);
  }
}

}  // namespace

namespace {

// Every object of the window that reports the focus, by name and role.
QStringList focusedIn(QAccessibleInterface* i) {
  QStringList out;
  if (!i) return out;
  if (i->state().focused) out << i->text(QAccessible::Name) + QLatin1Char('/') + QString::number(i->role());
  for (int c = 0; c < i->childCount(); ++c) out << focusedIn(i->child(c));
  return out;
}

}  // namespace

// Only the control with the keyboard reports the focus: not the button panel
// of a message box beside its button, not the item a closed drop-down list
// shows, not the cell a grid stands on while a button has the keyboard.
TEST(AccessibleReading, OnlyTheControlWithTheKeyboardIsFocused) {
  ui::installAccessibleControls();
  QMessageBox box(QMessageBox::Information, QStringLiteral("Saved"), QStringLiteral("The report was saved."),
                  QMessageBox::Ok);
  box.show();
  QApplication::setActiveWindow(&box);
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  ok->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), ok);
  EXPECT_EQ(focusedIn(iface(&box)), QStringList{QStringLiteral("OK/%1").arg(QAccessible::Button)});
  box.hide();

  QWidget w;
  auto* list = new QComboBox(&w);
  list->setAccessibleName(QStringLiteral("Zoom"));
  list->addItems({QStringLiteral("50%"), QStringLiteral("100%")});
  list->setCurrentIndex(1);
  QStandardItemModel model(3, 2);
  auto* grid = new QTableView(&w);
  grid->setAccessibleName(QStringLiteral("Students"));
  grid->setModel(&model);
  grid->setCurrentIndex(model.index(1, 1));
  auto* exit = new QPushButton(QStringLiteral("Exit"), &w);
  auto* spin = new QSpinBox(&w);  // its box is no object of its own: the spin box has the focus
  spin->setAccessibleName(QStringLiteral("Copies"));
  auto* area = new QScrollArea(&w);  // its viewport passes the focus on to it
  area->setAccessibleName(QStringLiteral("Page area"));
  area->setWidget(new QLabel(QStringLiteral("Page")));
  auto* layout = new QVBoxLayout(&w);
  for (QWidget* c : std::initializer_list<QWidget*>{list, grid, exit, spin, area}) layout->addWidget(c);
  w.show();
  QApplication::setActiveWindow(&w);
  const struct {
    QWidget* focus;
    QString focused;
  } cases[] = {{exit, QStringLiteral("Exit/%1").arg(QAccessible::Button)},
               {list, QStringLiteral("Zoom/%1").arg(QAccessible::ComboBox)},
               {grid, QStringLiteral("/%1").arg(QAccessible::Cell)},  // the cell it stands on, not the grid too
               {spin, QStringLiteral("Copies/%1").arg(QAccessible::SpinBox)},
               {area, QStringLiteral("Page area/%1").arg(QAccessible::Client)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focused.toStdString());
    c.focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), c.focus);
    QStringList focused = focusedIn(iface(&w));
    focused.removeAll(QStringLiteral("Students/%1").arg(QAccessible::Table));  // the grid holds its cell's focus
    EXPECT_EQ(focused, QStringList{c.focused});
  }
}
