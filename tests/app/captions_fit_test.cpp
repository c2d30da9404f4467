// Every window as a person meets it, walked control by control:
// - every caption is drawn whole at its font: each button, label (plain or rich
//   text), option and check box caption fits inside its control, with the
//   fonts the windows name mapped to the installed ones as the program maps them;
// - a screen reader can say what every control is: each control a person can
//   reach (by the keyboard, or by an action of an assistive tool) has a name,
//   and no window is announced by a placeholder title.
#include "core/system.h"
#include "rulers/menu/instrument_windows.h"
#include "ui/forms.h"
#include "whole_program.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

namespace {

QString describe(const QWidget& w, const QString& caption, const QRect& area, const QRect& needed) {
  return QStringLiteral("%1 \"%2\" (%3 at %4 pt): needs %5 x %6, has %7 x %8")
      .arg(w.objectName(), caption, QFontInfo(w.font()).family())
      .arg(w.font().pointSizeF())
      .arg(needed.width())
      .arg(needed.height())
      .arg(area.width())
      .arg(area.height());
}

// Where a button draws its caption, and the caption's own size there.
QStringList buttonMisfits(const QAbstractButton& b) {
  QStyleOptionButton opt;
  opt.initFrom(&b);
  opt.text = b.text();
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QRadioButton*>(&b)) element = QStyle::SE_RadioButtonContents;
  else if (qobject_cast<const QCheckBox*>(&b)) element = QStyle::SE_CheckBoxContents;
  else if (const auto* push = qobject_cast<const QPushButton*>(&b); push && push->autoDefault())
    opt.features |= QStyleOptionButton::AutoDefaultButton;
  const QRect area = b.style()->subElementRect(element, &opt, &b);
  const QRect needed(QPoint(0, 0), QFontMetrics(b.font()).size(Qt::TextShowMnemonic, b.text()));
  if (needed.width() <= area.width() && needed.height() <= area.height()) return {};
  return {describe(b, b.text(), area, needed)};
}

QStringList labelMisfits(const QLabel& l) {
  const bool rich = l.textFormat() == Qt::RichText || (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(l.text()));
  if (rich) {
    // Laid out as the label lays it out: its width as placed, and the height
    // the text then takes; unwrapped, the width of its longest line too.
    const QSize needed(l.wordWrap() ? l.width() : l.sizeHint().width(), l.heightForWidth(l.width()));
    if (needed.width() <= l.width() && needed.height() <= l.height()) return {};
    return {describe(l, l.text(), l.rect(), QRect(QPoint(0, 0), needed))};
  }
  const QRect area = l.contentsRect();
  const int flags = static_cast<int>(l.alignment()) | (l.wordWrap() ? Qt::TextWordWrap : 0);
  const QRect used = QFontMetrics(l.font()).boundingRect(area, flags, l.text());
  if (used.width() <= area.width() && used.height() <= area.height()) return {};
  return {describe(l, l.text(), area, used)};
}

// What a walk found in one window: the problems, and how many controls it
// looked at (a window of which nothing was looked at was not walked at all).
struct Walked {
  QStringList bad;
  int looked = 0;
};

Walked misfits(const Form& form) {
  Walked out;
  for (const QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
    if (b->window() != &form || b->text().isEmpty()) continue;
    out.bad << buttonMisfits(*b);
    ++out.looked;
  }
  for (QLabel* l : form.findChildren<QLabel*>()) {
    // A hidden label its layout places gets its size when it is shown.
    const QLayout* placedBy = l->parentWidget() ? l->parentWidget()->layout() : nullptr;
    if (l->isHidden() && placedBy && placedBy->indexOf(l) >= 0) continue;
    if (l->window() != &form || l->text().isEmpty()) continue;
    out.bad << labelMisfits(*l);
    ++out.looked;
  }
  return out;
}

// What a screen reader says a widget is called: the name its accessible
// interface gives, whichever interface answers for it.
QString announcedName(QWidget& w) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&w);
  return i ? i->text(QAccessible::Name).trimmed() : QString();
}

// A control a person can reach: it takes the keyboard (Tab or a click), or it
// is pressed, moved or set by the mouse or by an assistive tool's action.
bool reachable(QWidget& w, QAccessibleInterface& i) {
  if (w.focusPolicy() != Qt::NoFocus) return true;
  if (qobject_cast<QAbstractButton*>(&w) || qobject_cast<QAbstractSlider*>(&w)) return true;
  QAccessibleActionInterface* actions = i.actionInterface();
  return actions && !actions->actionNames().isEmpty();
}

// Where a control stands, for the failure message: its name and class, and
// the names of the controls holding it.
QString whereIs(const QWidget& w, const Form& form) {
  QStringList path;
  for (const QWidget* p = &w; p && p != &form; p = p->parentWidget())
    path.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                           : p->objectName() + QLatin1Char('(') +
                                                 QString::fromLatin1(p->metaObject()->className()) + QLatin1Char(')'));
  return path.join(QLatin1String(" > "));
}

// The names given on purpose, which a screen reader must say as written: a
// control by where it stands in its window (as whereIs writes it), or the
// window itself (no control). A window name ending in "*" stands for every
// window whose name begins so.
struct KnownName {
  const char* window;
  const char* control;
  const char* name;
};
constexpr KnownName kKnownNames[] = {
    {.window = "frmLogin", .control = "txtPassword(TextBox)", .name = "Password:"},
    {.window = "frmInput", .control = "txtFields(TextBox)", .name = "Administrator password"},
    {.window = "frmEnglishTest", .control = "txtFields(TextBox)", .name = "Test Number:"},
    {.window = "frmHelpTopic_*", .control = "Command1(CommandButton)", .name = "Blank button"},
    {.window = "StudentReport", .control = "viewer(report::ReportViewer) > QScrollArea", .name = "Page area"},
    {.window = "StudentReport",
     .control = "viewer(report::ReportViewer) > QScrollArea > qt_scrollarea_vcontainer(QWidget) > QScrollBar",
     .name = "Up and down the page"},
    {.window = "StudentReport",
     .control = "viewer(report::ReportViewer) > QScrollArea > qt_scrollarea_hcontainer(QWidget) > QScrollBar",
     .name = "Across the page"},
    {.window = "frmStudentBody", .control = "Frame1(Frame) > DataGrid1(DataGrid)", .name = "Student accounts"},
    {.window = "frmStudentBody", .control = nullptr, .name = "Student Body"},
    {.window = "frmSplashMeasure", .control = nullptr, .name = "Tavorin"},
};

// Checks the names a screen reader says in one window: each control listed
// above has its own, every other one a name, the window a title that says
// what it is. Marks in `met` the rows of kKnownNames it checked.
class NameCheck {
 public:
  NameCheck(Form& form, std::vector<bool>& met) : form_(form), met_(met) {}

  Walked operator()() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form_);
    if (!window) return {.bad = {QStringLiteral("the window has no accessible interface")}};
    below(*window);
    // The window itself: announced by a title that says what it is. A
    // placeholder title ("Form1") shown nowhere is no name.
    static const QRegularExpression placeholder(QStringLiteral("^Form\\d*$"));
    ++out_.looked;
    const QString title = announcedName(form_);
    if (!known(QString(), title) && (title.isEmpty() || placeholder.match(title).hasMatch()))
      out_.bad << QStringLiteral("the window is announced as \"%1\"").arg(title);
    return out_;
  }

 private:
  // A reachable control (or a scroll bar that comes with its area) and its name.
  void control(QWidget& w) {
    ++out_.looked;
    const QString where = whereIs(w, form_), name = announcedName(w);
    if (!known(where, name) && name.isEmpty()) out_.bad << where + QStringLiteral(" has no name");
  }

  // True when `where` is listed for this window; a name other than the one
  // listed is reported.
  bool known(const QString& where, const QString& name) {
    for (std::size_t k = 0; k < std::size(kKnownNames); ++k) {
      const KnownName& n = kKnownNames[k];
      if (!isWindow(QLatin1StringView(n.window)) || where != QLatin1String(n.control ? n.control : "")) continue;
      met_[k] = true;
      if (name != QLatin1String(n.name))
        out_.bad << QStringLiteral("%1 is announced as \"%2\", not \"%3\"")
                        .arg(where.isEmpty() ? QStringLiteral("the window") : where, name, QLatin1String(n.name));
      return true;
    }
    return false;
  }

  // Walks what a screen reader can reach below `node`, as it reaches it (the
  // accessibility tree): every control shown with the window and reachable.
  // The parts of a control that are no widgets of their own (a grid's cells,
  // a menu's items) are read from the control's content.
  void below(QAccessibleInterface& node, int depth = 0) {
    if (depth > 40) return;
    for (int k = 0; k < node.childCount(); ++k) {
      QAccessibleInterface* child = node.child(k);
      auto* w = child && child->isValid() ? qobject_cast<QWidget*>(child->object()) : nullptr;
      if (!w || w->window() != &form_ || !w->isVisibleTo(&form_)) continue;
      // A widget that hands the keyboard to another is announced as that one.
      if (!w->focusProxy() && reachable(*w, *child)) control(*w);
      // An area's scroll bars come when its content outgrows it, so they are
      // checked whether or not they show now. (A grid's are none of the
      // reader's: it walks the cells.)
      auto* area = qobject_cast<QAbstractScrollArea*>(w);
      if (area && !qobject_cast<QAbstractItemView*>(w)) {
        const std::pair<QScrollBar*, Qt::ScrollBarPolicy> bars[] = {
            {area->verticalScrollBar(), area->verticalScrollBarPolicy()},
            {area->horizontalScrollBar(), area->horizontalScrollBarPolicy()}};
        for (const auto& [bar, policy] : bars)
          if (bar && policy != Qt::ScrollBarAlwaysOff) control(*bar);
      }
      below(*child, depth + 1);
    }
  }

  bool isWindow(QLatin1StringView pattern) const {
    return pattern.endsWith(QLatin1Char('*')) ? form_.objectName().startsWith(pattern.chopped(1))
                                               : form_.objectName() == pattern;
  }

  Form& form_;
  std::vector<bool>& met_;
  Walked out_;
};

class EveryWindow : public WholeProgram {
 protected:
  // Starts the program as a person does and runs `check` on every registered
  // window as it loads: the Teacher Corner and the twenty instrument windows
  // first, then every other one. Each window is unloaded again afterwards (the
  // home window stays), so no window's load depends on what another left. A
  // window of which the check looked at nothing fails: it was not walked.
  void walk(const std::function<Walked(Form&)>& check) {
    ASSERT_TRUE(Main());
    Form* splash = forms::find(QStringLiteral("frmSplashMeasure"));
    ASSERT_TRUE(splash);
    QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The link module is not registered here: the first window with links says so once.
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("NavletProject.HyperLink"));

    EXPECT_TRUE(forms::isRegistered(QStringLiteral("frmTeacherCorner")));
    for (const menu::InstrumentWindow& w : menu::InstrumentWindows())
      EXPECT_TRUE(forms::isRegistered(QString::fromLatin1(w.form))) << w.form;
    for (const QString& name : EveryWindowInLoadOrder()) {
      SCOPED_TRACE(name.toStdString());
      try {
        Form* form = forms::get(name);
        ASSERT_TRUE(form);
        const Walked found = check(*form);
        EXPECT_TRUE(found.bad.isEmpty()) << name.toStdString() << " (\"" << form->Caption().toStdString() << "\"):\n"
                                         << found.bad.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(found.looked, 0) << "nothing of the window was checked";
        if (name != QLatin1String("frmEnglishRulerLevel4")) forms::unload(*form);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "loading it failed: " << e.what();
      }
    }
  }
};

}  // namespace

TEST_F(EveryWindow, EveryCaptionFitsItsControl) {
  walk([](Form& form) { return misfits(form); });
}

// Every control a person can reach is named, each one named on purpose by
// that name; a name listed that the walk never met is a name checked nowhere.
TEST_F(EveryWindow, EveryControlAPersonCanReachHasAName) {
  std::vector<bool> met(std::size(kKnownNames));
  walk([&met](Form& form) { return NameCheck(form, met)(); });
  for (std::size_t k = 0; k < met.size(); ++k)
    EXPECT_TRUE(met[k]) << kKnownNames[k].window << " " << (kKnownNames[k].control ? kKnownNames[k].control : "")
                        << ": never met, so its name \"" << kKnownNames[k].name << "\" was never checked";
}

TEST_F(EveryWindow, BoxesAreNamedByTheirLabelsAndTheStudentListByItsCommand) {
  // A box is announced by the label a person reads beside it.
  const struct {
    const char* window;
    const char* box;
    const char* name;
  } boxes[] = {
      {.window = "frmLogin", .box = "txtPassword", .name = "Password:"},
      {.window = "frmEnglishTest", .box = "txtFields", .name = "Test Number:"},
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.window);
    Form* form = forms::get(QString::fromLatin1(b.window));
    ASSERT_TRUE(form);
    auto* box = form->findChild<QWidget*>(QString::fromLatin1(b.box));
    ASSERT_TRUE(box);
    EXPECT_EQ(announcedName(*box), QString::fromLatin1(b.name));
    forms::unload(*form);
  }
  // The student list has no title bar, so its placeholder title is shown
  // nowhere; assistive tools announce it by the command that opens it.
  Form* list = forms::get(QStringLiteral("frmStudentBody"));
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(announcedName(*list), QStringLiteral("Student Body"));
  forms::unload(*list);
}
