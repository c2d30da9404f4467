// The controls as the windows use them: twips placement, colours, change and
// click events raised from code, option groups, control arrays and menus.
#include "data/convert.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/menu.h"
#include "text_roads.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QIntValidator>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { form.setInnerSizeTwips(6000, 4500); }
  // Shortcut keys only reach the active window.
  void showActive() {
    form.show();
    form.activateWindow();
    QCoreApplication::processEvents();
  }
  Form form;
};

TEST_F(ControlsTest, PlacedInTwipsWithColoursAsWritten) {
  Label lbl(&form, "x");
  lbl.Move(180, 210, 4005, 525);
  EXPECT_EQ(lbl.geometry(), QRect(12, 14, 267, 35));
  EXPECT_DOUBLE_EQ(lbl.Left(), 180);
  EXPECT_DOUBLE_EQ(lbl.Width(), 4005);
  lbl.setForeColor(0xC00000);  // dark blue as &HBBGGRR
  EXPECT_EQ(lbl.palette().color(QPalette::WindowText), QColor(0, 0, 0xC0));
  EXPECT_EQ(lbl.ForeColor(), 0xC00000u);
  lbl.setBackColor(0xC0E0FF);
  EXPECT_EQ(lbl.BackColor(), 0xC0E0FFu);
  EXPECT_TRUE(lbl.autoFillBackground());
  // a system-colour value is the desktop's colour of that role, not a dark red
  const QPalette desk = QGuiApplication::palette();
  EXPECT_EQ(geometry::colorFromBgr(0x8000000F), desk.color(QPalette::Button));
  EXPECT_EQ(geometry::colorFromBgr(0x80000008), desk.color(QPalette::Text));
  EXPECT_EQ(geometry::colorFromBgr(0x80000005), desk.color(QPalette::Base));
  EXPECT_EQ(geometry::colorFromBgr(0x000000FF), QColor(255, 0, 0));
  EXPECT_EQ(form.size(), QSize(400, 300));
  // positions and sizes are held as whole twips: ten steps of 3.2 move 30
  for (int i = 0; i < 10; ++i) lbl.Move(lbl.Left() + 3.2, lbl.Top() - 1.49, lbl.Width() + 0.5, lbl.Height());
  EXPECT_DOUBLE_EQ(lbl.Left(), 210);
  EXPECT_DOUBLE_EQ(lbl.Top(), 200);
  EXPECT_DOUBLE_EQ(lbl.Width(), 4006);  // halves go to the even twip: 4005.5 is 4006, 4006.5 stays 4006
}

TEST_F(ControlsTest, LabelChangeOnlyOnARealChange) {
  Label lbl(&form, "0");
  QSignalSpy change(&lbl, &Label::Change);
  lbl.setCaption("0");
  EXPECT_EQ(change.count(), 0);
  lbl.setCaption("1");
  lbl.setCaption("1");
  lbl.setCaption("");
  EXPECT_EQ(change.count(), 2);
  EXPECT_EQ(lbl.Caption(), "");
}

TEST_F(ControlsTest, LabelChangeHandlerMayRewriteItsOwnCaption) {
  // The login label rewrites itself in proper case from its change handler.
  Label lbl(&form);
  int runs = 0;
  QObject::connect(&lbl, &Label::Change, [&] {
    ++runs;
    QString c = lbl.Caption();
    if (!c.isEmpty()) c[0] = c[0].toUpper();
    lbl.setCaption(c);
  });
  lbl.setCaption("administrator");
  EXPECT_EQ(lbl.Caption(), "Administrator");
  EXPECT_EQ(runs, 2);  // the rewrite changes it once more, then it is stable
}

TEST_F(ControlsTest, LabelAndPictureClicks) {
  form.show();
  Label lbl(&form, "Tavorin");
  lbl.Move(0, 0, 1500, 300);
  PictureBox pic(&form);
  pic.Move(0, 600, 1500, 1500);
  lbl.show();
  pic.show();
  QSignalSpy lblClick(&lbl, &Label::Click), picClick(&pic, &PictureBox::Click);
  QTest::mouseClick(&lbl, Qt::LeftButton);
  QTest::mouseClick(&pic, Qt::LeftButton);
  QTest::mouseClick(&pic, Qt::RightButton);
  EXPECT_EQ(lblClick.count(), 1);
  EXPECT_EQ(picClick.count(), 1);
}

TEST_F(ControlsTest, AutoSizeLabelFollowsItsCaption) {
  Label lbl(&form, "x");
  lbl.Move(0, 0, 100, 100);
  lbl.setAutoSize(true);
  const int narrow = lbl.width();
  lbl.setCaption("a much longer caption than before");
  EXPECT_GT(lbl.width(), narrow);
  EXPECT_DOUBLE_EQ(lbl.Width(), geometry::toTwips(lbl.width()));
}

TEST_F(ControlsTest, OptionGroupSelectsFromCodeAndMayHaveNoneSelected) {
  Frame frame(&form, "Display");
  OptionButton a(&form, "a"), b(&form, "b"), inFrame(&frame, "c");
  QSignalSpy aClick(&a, &OptionButton::Click), bClick(&b, &OptionButton::Click);
  EXPECT_FALSE(a.Value());
  EXPECT_FALSE(b.Value());
  a.setValue(true);
  inFrame.setValue(true);  // another container: another group
  EXPECT_EQ(aClick.count(), 1);
  EXPECT_TRUE(a.Value());
  EXPECT_TRUE(inFrame.Value());
  b.setValue(true);
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(inFrame.Value());
  EXPECT_EQ(bClick.count(), 1);
  b.setValue(true);  // already selected: no new click
  EXPECT_EQ(bClick.count(), 1);
  b.setValue(false);  // none selected
  EXPECT_FALSE(a.Value());
  EXPECT_FALSE(b.Value());

  // A click by the user selects and raises Click, and never unselects.
  form.show();
  a.Move(0, 0, 1500, 300);
  a.show();
  const QPoint indicator(5, a.height() / 2);
  QTest::mouseClick(&a, Qt::LeftButton, {}, indicator);
  QTest::mouseClick(&a, Qt::LeftButton, {}, indicator);
  EXPECT_TRUE(a.Value());
  EXPECT_EQ(aClick.count(), 3);
}

TEST_F(ControlsTest, OptionButtonsAreRadioButtonsWhoseEveryChoiceRunsClick) {
  Frame frame(&form, "Scale");
  OptionButton a(&frame, "3/4  &Inch Scale"), b(&frame, "1 1/2  Inch Scale"), c(&frame, "3 Inch Scale");
  a.Move(0, 0, 1965, 285);
  b.Move(0, 300, 1965, 285);
  c.Move(0, 600, 1965, 285);
  a.setValue(true);
  std::vector<QString> clicks;
  for (OptionButton* o : {&a, &b, &c})
    QObject::connect(o, &OptionButton::Click, &form, [&clicks, o] { clicks.push_back(o->text()); });
  auto selected = [&] { return std::vector<bool>{a.Value(), b.Value(), c.Value()}; };

  QAccessibleInterface* ia = QAccessible::queryAccessibleInterface(&a);
  QAccessibleInterface* ib = QAccessible::queryAccessibleInterface(&b);
  ASSERT_TRUE(ia && ib && ib->actionInterface());
  EXPECT_EQ(ia->role(), QAccessible::RadioButton);
  EXPECT_EQ(ia->text(QAccessible::Name), "3/4  Inch Scale");
  EXPECT_TRUE(ia->state().checkable);
  EXPECT_TRUE(ia->state().checked);
  EXPECT_FALSE(ib->state().checked);

  // A screen reader's toggle on an option of a shown window: chosen, the other
  // cleared, Click raised (once the tool's call has returned).
  form.show();
  const auto act = [](QAccessibleInterface* i, const QString& action) {
    i->actionInterface()->doAction(action);
    QCoreApplication::sendPostedEvents();
  };
  act(ib, QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(clicks, (std::vector<QString>{"1 1/2  Inch Scale"}));
  // Toggling the chosen one again does not unchoose it.
  act(ib, QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
  // Its press action is the same choice.
  act(ia, QAccessibleActionInterface::pressAction());
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(clicks.back(), "3/4  &Inch Scale");

  // A disabled option cannot be chosen by a tool.
  c.setEnabled(false);
  act(QAccessible::queryAccessibleInterface(&c), QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(c.Value());
  c.setEnabled(true);

  // The keyboard: an arrow key moves to the next option and chooses it.
  showActive();
  a.setFocus();
  clicks.clear();
  QTest::keyClick(&a, Qt::Key_Down);
  EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(clicks, (std::vector<QString>{"1 1/2  Inch Scale"}));
}

// The keyboard enters a group of options at the chosen one (at the first
// when none is chosen or the chosen one is out of reach), from either side,
// and the arrows move the choice round the group, past options a person
// could not choose, each choice a Click.
TEST_F(ControlsTest, TheKeyboardEntersAGroupAtItsChoiceAndTheArrowsMoveIt) {
  struct Group {
    CommandButton before;
    Frame frame;
    OptionButton a{&frame, "&Fraction"}, b{&frame, "&Decimal"}, c{&frame, "&Both"};
    CommandButton after;
    std::vector<QString> clicks;
    explicit Group(Form& form) : before(&form, "Before"), frame(&form, "Show"), after(&form, "After") {
      before.Place("before", 0, 0, 1200, 375);
      frame.Move(0, 450, 3000, 1200);
      a.Move(120, 240, 2000, 285), b.Move(120, 540, 2000, 285), c.Move(120, 840, 2000, 285);
      after.Place("after", 0, 1800, 1200, 375);
      for (OptionButton* o : {&a, &b, &c})
        QObject::connect(o, &OptionButton::Click, [this, o] { clicks.push_back(o->Caption()); });
    }
    OptionButton* option(int i) { return i == 0 ? &a : i == 1 ? &b : i == 2 ? &c : nullptr; }
  };
  const struct {
    const char* what;
    int chosen;    // -1: none
    int disabled;  // -1: none
    bool backwards;
    int entered;
  } entries[] = {
      {.what = "Tab, the last chosen", .chosen = 2, .disabled = -1, .backwards = false, .entered = 2},
      {.what = "Shift+Tab, the middle chosen", .chosen = 1, .disabled = -1, .backwards = true, .entered = 1},
      {.what = "Tab, none chosen", .chosen = -1, .disabled = -1, .backwards = false, .entered = 0},
      {.what = "Shift+Tab, none chosen", .chosen = -1, .disabled = -1, .backwards = true, .entered = 0},
      {.what = "Tab, the chosen one disabled", .chosen = 1, .disabled = 1, .backwards = false, .entered = 0},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.what);
    Form window;
    window.setInnerSizeTwips(4000, 2500);
    Group g(window);
    if (e.chosen >= 0) g.option(e.chosen)->setValue(true);
    if (e.disabled >= 0) g.option(e.disabled)->setEnabled(false);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    CommandButton& from = e.backwards ? g.after : g.before;
    from.setFocus(Qt::OtherFocusReason);
    g.clicks.clear();
    QTest::keyClick(&from, e.backwards ? Qt::Key_Backtab : Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), g.option(e.entered));
    EXPECT_TRUE(g.clicks.empty()) << "entering chooses nothing";
    // And on out of the group at the next Tab, whatever was chosen.
    QTest::keyClick(QApplication::focusWidget(), e.backwards ? Qt::Key_Backtab : Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.backwards ? static_cast<QWidget*>(&g.before) : &g.after);
  }

  // The arrows: the option they land on is chosen (its Click raised) and has
  // the keyboard, round the group, past a disabled option.
  Form window;
  window.setInnerSizeTwips(4000, 2500);
  Group g(window);
  g.b.setValue(true);
  window.show();
  QApplication::setActiveWindow(&window);
  g.b.setFocus(Qt::TabFocusReason);
  g.clicks.clear();
  const struct {
    Qt::Key key;
    int lands;
  } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 0}, {Qt::Key_Up, 2}, {Qt::Key_Left, 1}, {Qt::Key_Right, 2}};
  std::vector<QString> expected;
  for (const auto& s : steps) {
    QTest::keyClick(QApplication::focusWidget(), s.key);
    EXPECT_EQ(QApplication::focusWidget(), g.option(s.lands));
    EXPECT_TRUE(g.option(s.lands)->Value());
    expected.push_back(g.option(s.lands)->Caption());
  }
  EXPECT_EQ(g.clicks, expected);
  EXPECT_FALSE(g.a.Value() || g.b.Value()) << "one option chosen";
  g.a.setEnabled(false);
  QTest::keyClick(&g.c, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), &g.b);
  EXPECT_TRUE(g.b.Value());
  // The keyboard comes back into the group at the option now chosen.
  g.after.setFocus(Qt::OtherFocusReason);
  QTest::keyClick(&g.after, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), &g.b);
}

TEST_F(ControlsTest, CheckBoxValues) {
  CheckBox chk(&form, "Show &Next");
  QSignalSpy click(&chk, &CheckBox::Click);
  for (int v : {1, 0, 2, 0}) {
    chk.setValue(v);
    EXPECT_EQ(chk.Value(), v);
  }
  EXPECT_EQ(click.count(), 4);
  chk.setValue(0);
  EXPECT_EQ(click.count(), 4);
}

TEST_F(ControlsTest, TextBoxPasswordSelectionAndKeyPress) {
  TextBox txt(&form);
  txt.setPasswordChar('*');
  EXPECT_EQ(txt.echoMode(), QLineEdit::Password);
  QSignalSpy change(&txt, &TextBox::Change);
  txt.setText("Secret");
  EXPECT_EQ(change.count(), 1);
  txt.selectAllText();
  EXPECT_EQ(txt.SelStart(), 0);
  EXPECT_EQ(txt.SelLength(), 6);
  txt.setSelStart(2);
  txt.setSelLength(3);
  EXPECT_EQ(txt.selectedText(), "cre");

  // A KeyPress handler may change a key or drop it.
  txt.setText("");
  QObject::connect(&txt, &TextBox::KeyPress, [](int& k) {
    if (k == 'x') k = 0;
    else if (k >= 'a' && k <= 'z') k -= 32;
  });
  QTest::keyClicks(&txt, "axb");
  EXPECT_EQ(txt.Text(), "AB");
}

TEST_F(ControlsTest, EnterAndEscPressDefaultAndCancelButtons) {
  TextBox txt(&form);
  CommandButton ok(&form, "&OK"), cancel(&form, "&Cancel");
  ok.setDefaultButton(true);
  cancel.setCancelButton(true);
  QSignalSpy okClick(&ok, &CommandButton::Click), cancelClick(&cancel, &CommandButton::Click);
  showActive();
  QTest::keyClick(&txt, Qt::Key_Return);
  QTest::keyClick(&txt, Qt::Key_Escape);
  EXPECT_EQ(okClick.count(), 1);
  EXPECT_EQ(cancelClick.count(), 1);
  ok.setEnabled(false);
  QTest::keyClick(&txt, Qt::Key_Return);
  EXPECT_EQ(okClick.count(), 1);
  // The mnemonic of the caption presses the button too.
  QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(cancelClick.count(), 2);
}

// A letter two enabled buttons share moves the focus between them and
// presses neither; a disabled button does not share its letter.
TEST_F(ControlsTest, ASharedAccessKeyMovesBetweenItsButtonsAndPressesNone) {
  CommandButton body(&form, "&Student Body"), support(&form, "&Support");
  CommandButton cert(&form, "C&ertificate"), request(&form, "R&equest");
  cert.setEnabled(false);
  QSignalSpy bodyClick(&body, &CommandButton::Click), supportClick(&support, &CommandButton::Click),
      requestClick(&request, &CommandButton::Click);
  showActive();
  QWidget* focused[2] = {};
  for (QWidget*& f : focused) {
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    f = QApplication::focusWidget();
  }
  EXPECT_EQ(bodyClick.count() + supportClick.count(), 0);
  EXPECT_TRUE((focused[0] == &body && focused[1] == &support) || (focused[0] == &support && focused[1] == &body));
  QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(requestClick.count(), 1);
}

TEST_F(ControlsTest, ComboBoxItemsAndClick) {
  ComboBox cbo(&form);
  QSignalSpy click(&cbo, &ComboBox::Click);
  cbo.AddItem("English Ruler - Level1");
  cbo.AddItem("Metric Ruler - Level1");
  // Filling the list chooses nothing and raises no Click.
  EXPECT_EQ(cbo.ListIndex(), -1);
  EXPECT_EQ(cbo.Text(), "");
  EXPECT_EQ(click.count(), 0);
  cbo.setListIndex(1);
  EXPECT_EQ(cbo.Text(), "Metric Ruler - Level1");
  EXPECT_EQ(click.count(), 1);
  cbo.Clear();
  EXPECT_EQ(cbo.ListIndex(), -1);
  EXPECT_EQ(click.count(), 1);
}

TEST_F(ControlsTest, ControlArrayEventsCarryTheIndex) {
  ControlArray<OptionButton> opt;
  std::vector<int> clicked;
  opt.add(0, &form, "0");
  opt.on(&OptionButton::Click, [&](int i) { clicked.push_back(i); });
  opt.add(15, &form, "15");  // added later: connected as well
  opt[15].setValue(true);
  opt(0).setValue(true);
  EXPECT_EQ(clicked, (std::vector<int>{15, 0}));
  EXPECT_EQ(opt.count(), 2);
  EXPECT_EQ(opt.lbound(), 0);
  EXPECT_EQ(opt.ubound(), 15);
  EXPECT_THROW(opt[3], std::out_of_range);
  EXPECT_THROW(opt.add(0, &form), std::logic_error);
  opt.remove(15);
  EXPECT_FALSE(opt.contains(15));
  EXPECT_EQ(opt.ubound(), 0);
}

TEST_F(ControlsTest, MenuItemsByNameWithShortcutsAndState) {
  Label below(&form, "x");
  below.Move(0, 0, 600, 300);
  MenuBar menu(form);
  MenuItem& view = menu.addMenu("mnuView", "&View");
  MenuItem& find = view.addItem("mnuViewFind", "&Find", QKeySequence("Ctrl+F"));
  MenuItem& decimals = view.addItem("mnuViewDecimals", "&Decimals");
  EXPECT_EQ(menu.item("mnuViewFind"), &find);
  EXPECT_EQ(menu.item("nothing"), nullptr);
  // Controls placed in twips sit below the menu bar, and the inner size stays.
  const int top = menu.widget()->height();
  EXPECT_GT(top, 0);
  EXPECT_EQ(below.y(), top);
  EXPECT_EQ(form.height(), 300 + top);

  QSignalSpy click(&find, &MenuItem::Click);
  showActive();
  QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(click.count(), 1);
  find.setEnabled(false);
  QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(click.count(), 1);

  decimals.setChecked(true);
  EXPECT_TRUE(decimals.Checked());
  decimals.setVisible(false);
  EXPECT_FALSE(decimals.Visible());
  find.setCaption("F&ind...");
  EXPECT_EQ(find.Caption(), "F&ind...");
}

TEST_F(ControlsTest, ACommandStandsOnTheBarItselfAndClicksLikeAnItem) {
  Label below(&form, "x");
  below.Move(0, 0, 600, 300);
  MenuBar menu(form);
  menu.addMenu("mnuFile", "File").addItem("mnuFileExit", "Exit");
  MenuItem& corner = menu.addCommand("mnuTeacherCorner", "Teacher Corner", QKeySequence("Ctrl+T"));
  menu.addMenu("mnuHelp", "Help");
  EXPECT_EQ(menu.item("mnuTeacherCorner"), &corner);
  EXPECT_EQ(corner.menu(), nullptr);
  EXPECT_EQ(corner.Shortcut(), QKeySequence("Ctrl+T"));
  // On the bar, between the two menus, in the order added.
  const QList<QAction*> onBar = menu.widget()->actions();
  ASSERT_EQ(onBar.size(), 3);
  EXPECT_EQ(onBar[1], corner.action());
  EXPECT_EQ(below.y(), menu.widget()->height());

  QSignalSpy click(&corner, &MenuItem::Click);
  showActive();
  QTest::mouseClick(menu.widget(), Qt::LeftButton, {}, menu.widget()->actionGeometry(corner.action()).center());
  QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(click.count(), 2);
  corner.setEnabled(false);
  QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(click.count(), 2);
}

}  // namespace

TEST_F(ControlsTest, ComboBoxTellsWhenTheFocusComesAndGoesButNotForItsOwnDropDown) {
  ComboBox first(&form);
  ComboBox second(&form);
  first.AddItem(QStringLiteral("a"));
  QSignalSpy gotFirst(&first, &ComboBox::GotFocus), lostFirst(&first, &ComboBox::LostFocus);
  QSignalSpy gotSecond(&second, &ComboBox::GotFocus);
  showActive();
  second.setFocus(Qt::TabFocusReason);
  first.setFocus(Qt::TabFocusReason);
  const int lostBefore = static_cast<int>(lostFirst.count());
  EXPECT_EQ(gotFirst.count(), 1);
  EXPECT_EQ(gotSecond.count(), 1);
  first.showPopup();  // the list opens over it
  QCoreApplication::processEvents();
  first.hidePopup();
  QCoreApplication::processEvents();
  EXPECT_EQ(lostFirst.count(), lostBefore);
  EXPECT_EQ(gotFirst.count(), 1);
  second.setFocus(Qt::TabFocusReason);
  EXPECT_EQ(lostFirst.count(), lostBefore + 1);
  EXPECT_EQ(gotSecond.count(), 2);
}

TEST_F(ControlsTest, DatePickerShowsTheShortDateWithFourDigitYearsAndRaisesChange) {
  DatePicker dtp(&form);
  QSignalSpy change(&dtp, &DatePicker::Change);
  EXPECT_TRUE(dtp.calendarPopup());
  dtp.setValue(QDate(2026, 12, 11));
  EXPECT_EQ(change.count(), 1);
  dtp.setValue(QDate(2026, 12, 11));  // the same date: no change
  EXPECT_EQ(change.count(), 1);
  EXPECT_EQ(dtp.Value(), QDate(2026, 12, 11));
  EXPECT_TRUE(dtp.text().contains(QStringLiteral("2026"))) << dtp.text().toStdString();
  EXPECT_EQ(dtp.text(), data::ShortDate(QDate(2026, 12, 11)));
}

// A focused edit field keeps the desktop's editing keys where the window's
// menu has the same keys (Ctrl+C copies, not Calculator); the menu's other
// shortcut keys act while the field has the focus. A read-only box keeps
// copying and selecting only.
TEST_F(ControlsTest, AnEditFieldKeepsItsEditingKeysAndTheMenuKeepsTheRest) {
  MenuBar bar(form);
  MenuItem& file = bar.addMenu("mnuFile", "File");
  MenuItem& view = bar.addMenu("mnuView", "View");
  const struct {
    const char* item;
    const char* key;
  } items[] = {{"mnuFileExit", "Ctrl+X"},     {"mnuViewAdmin", "Ctrl+A"}, {"mnuViewCalculator", "Ctrl+C"},
               {"mnuViewPaste", "Ctrl+V"},    {"mnuViewUndo", "Ctrl+Z"},  {"mnuViewStudentBody", "Ctrl+S"},
               {"mnuViewHome", "F4"}};
  std::map<std::string, int> clicks;
  for (const auto& i : items) {
    MenuItem& it = (QByteArray(i.item).startsWith("mnuFile") ? file : view).addItem(i.item, i.item, QKeySequence(i.key));
    QObject::connect(&it, &MenuItem::Click, [&clicks, name = std::string(i.item)] { ++clicks[name]; });
  }
  TextBox editable(&form), readOnly(&form);
  readOnly.setReadOnly(true);
  DatePicker date(&form);
  ComboBox list(&form);
  list.setEditable(true);
  showActive();

  enum Box { Editable, ReadOnly, Date, List };
  QWidget* boxes[] = {&editable, &readOnly, &date, &list};
  const char* names[] = {"editable box", "read-only box", "date box", "editable list"};
  const struct {
    Box box;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* menuItem;  // the item the key raises; nullptr: the field keeps the key
  } cases[] = {
      {Editable, Qt::Key_X, Qt::ControlModifier, nullptr},
      {Editable, Qt::Key_A, Qt::ControlModifier, nullptr},
      {Editable, Qt::Key_C, Qt::ControlModifier, nullptr},
      {Editable, Qt::Key_V, Qt::ControlModifier, nullptr},
      {Editable, Qt::Key_Z, Qt::ControlModifier, nullptr},
      {Editable, Qt::Key_S, Qt::ControlModifier, "mnuViewStudentBody"},
      {Editable, Qt::Key_F4, Qt::NoModifier, "mnuViewHome"},
      {ReadOnly, Qt::Key_C, Qt::ControlModifier, nullptr},
      {ReadOnly, Qt::Key_A, Qt::ControlModifier, nullptr},
      {ReadOnly, Qt::Key_X, Qt::ControlModifier, "mnuFileExit"},
      {ReadOnly, Qt::Key_V, Qt::ControlModifier, "mnuViewPaste"},
      {ReadOnly, Qt::Key_Z, Qt::ControlModifier, "mnuViewUndo"},
      {Date, Qt::Key_X, Qt::ControlModifier, nullptr},
      {Date, Qt::Key_C, Qt::ControlModifier, nullptr},
      {Date, Qt::Key_S, Qt::ControlModifier, "mnuViewStudentBody"},
      {List, Qt::Key_A, Qt::ControlModifier, nullptr},
      {List, Qt::Key_X, Qt::ControlModifier, nullptr},
      {List, Qt::Key_F4, Qt::NoModifier, "mnuViewHome"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(names[c.box]) + " " + QKeySequence(c.key | c.mods).toString().toStdString());
    clicks.clear();
    boxes[c.box]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), c.key, c.mods);
    std::map<std::string, int> expected;
    if (c.menuItem) expected[c.menuItem] = 1;
    EXPECT_EQ(clicks, expected);
  }

  // The kept keys do their editing.
  editable.setText("typed");
  editable.setFocus();
  QTest::keyClick(&editable, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(editable.selectedText(), "typed");
  QTest::keyClick(&editable, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(editable.Text(), "");
  QTest::keyClick(&editable, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&editable, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editable.Text(), "typedtyped");
  QTest::keyClick(&editable, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editable.Text(), "typed");
  readOnly.setText("shown");
  readOnly.setFocus();
  QTest::keyClick(&readOnly, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&readOnly, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "shown");
  EXPECT_EQ(readOnly.Text(), "shown");
}

// A text dragged from another program and dropped on a one-line box goes in
// as the same text pasted at that place does: without the characters no key
// types (line breaks, tabs, other control characters, line separators),
// through the window's key filter, the box's validator and its length limit.
// A drop of which nothing goes in is refused, so a drag that moves text
// leaves it where it was; a read-only box takes none.
TEST_F(ControlsTest, ADroppedTextGoesInAsThePastedTextDoesThere) {
  struct Boxes {
    Form form;
    TextBox name{&form}, password{&form}, digits{&form}, limited{&form}, readOnly{&form};
    QLineEdit validated{&form};
    QComboBox combo{&form};
    Boxes() {
      password.setPasswordChar(QLatin1Char('*'));
      QObject::connect(&digits, &TextBox::KeyPress, [](int& key) {
        if (key < '0' || key > '9') key = 0;
      });
      validated.setValidator(new QIntValidator(0, 999999, &validated));
      limited.setMaxLength(4);
      readOnly.setReadOnly(true);
      combo.setEditable(true);
      int top = 0;
      for (QWidget* w : std::initializer_list<QWidget*>{&name, &password, &digits, &limited, &readOnly, &validated,
                                                       &combo}) {
        w->setGeometry(0, top, 200, 24);
        top += 30;
      }
      for (const auto& b : all()) b.second->setText(QStringLiteral("12"));
      form.show();
    }
    std::vector<std::pair<const char*, QLineEdit*>> all() {
      return {{"name box", &name},      {"password box", &password},   {"digits-only box", &digits},
              {"box of 4", &limited},   {"read-only box", &readOnly}, {"number box", &validated},
              {"editable list", combo.lineEdit()}};
    }
  };
  const QString texts[] = {QStringLiteral("Zed\n\tQ"), QStringLiteral("4\r\n5x") + QChar(0x2028) + QStringLiteral("6"),
                           QChar(0x85) + QStringLiteral("7\x7f") + QChar(0x2029) + QStringLiteral("8"),
                           QStringLiteral("abc")};
  for (const QString& text : texts) {
    for (const bool atStart : {false, true}) {
      Boxes dropped, pasted;
      const auto drops = dropped.all(), pastes = pasted.all();
      for (std::size_t i = 0; i < drops.size(); ++i) {
        SCOPED_TRACE(std::string(drops[i].first) + (atStart ? " at its start given " : " at its end given ") +
                     text.toStdString());
        QLineEdit& box = *drops[i].second;
        const bool accepted = roads::drop(box, text, atStart ? QPoint(1, box.height() / 2) : roads::end(box));
        QLineEdit& paste = *pastes[i].second;
        paste.setFocus();
        paste.setCursorPosition(atStart ? 0 : 2);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&paste, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), paste.text());
        EXPECT_TRUE(ui::typableInOneLine(box.text()));
        EXPECT_EQ(accepted, box.text() != QStringLiteral("12"));
      }
      if (&text == &texts[0]) {
        EXPECT_EQ(dropped.name.text(), atStart ? QStringLiteral("ZedQ12") : QStringLiteral("12ZedQ"));
      }
    }
  }
}
