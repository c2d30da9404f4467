// Tab and Shift+Tab take a person at the keyboard through every control of
// every window and round again: no control a click could focus is left out,
// none keeps the keyboard (a grid that cycles through its cells, a control
// standing in for another), and Shift+Tab goes back the way Tab came.
#include "teacher/student_wizard.h"
#include "ui/forms.h"
#include "whole_program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

QString describe(const QWidget* w) {
  if (!w) return QStringLiteral("nothing");
  QString text = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) text += QStringLiteral(" \"%1\"").arg(b->text());
  else if (!w->accessibleName().isEmpty()) text += QStringLiteral(" \"%1\"").arg(w->accessibleName());
  return text;
}

std::string describe(const std::vector<QWidget*>& walk) {
  QStringList out;
  for (const QWidget* w : walk) out << describe(w);
  return out.join(QStringLiteral(", ")).toStdString();
}

// The places of `form` Tab must stop at: each control that is shown, enabled,
// takes the focus by Tab and stands in for no other; a group of options is
// one place (Tab reaches one of them, the arrows go between them).
std::vector<std::set<QWidget*>> tabStops(const Form& form) {
  std::vector<std::set<QWidget*>> stops;
  std::set<const QButtonGroup*> groups;
  for (QWidget* c : form.findChildren<QWidget*>()) {
    if (c->window() != &form || !c->isVisible() || !c->isEnabled() || !(c->focusPolicy() & Qt::TabFocus) ||
        c->focusProxy())
      continue;
    const auto* option = qobject_cast<QAbstractButton*>(c);
    const QButtonGroup* group = option && option->group() && option->group()->exclusive() ? option->group() : nullptr;
    if (!group) {
      stops.push_back({c});
    } else if (groups.insert(group).second) {
      std::set<QWidget*> options;
      for (QAbstractButton* b : group->buttons())
        if (b->isVisible() && b->isEnabled()) options.insert(b);
      stops.push_back(options);
    }
  }
  return stops;
}

// Presses `key` on the focused control of `form` until the focus is back
// where it started (at most `limit` times); the controls it stopped on, the
// start last when it came back.
std::vector<QWidget*> walk(Form& form, Qt::Key key, int limit) {
  QWidget* const start = form.focusWidget();
  std::vector<QWidget*> stops;
  for (int i = 0; i < limit; ++i) {
    QTest::keyClick(form.focusWidget(), key);
    stops.push_back(form.focusWidget());
    if (stops.back() == start) break;
  }
  return stops;
}

class KeyboardWalk : public WholeProgram {};

}  // namespace

TEST_F(KeyboardWalk, TabAndShiftTabGoRoundEveryWindowThroughEveryControl) {
  ASSERT_TRUE(startAtTheHomeWindow());
  // The link module is not registered here: the first window with links says so once.
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("NavletProject.HyperLink"));
  int walked = 0;
  for (const QString& name : EveryWindowInLoadOrder()) {
    SCOPED_TRACE(name.toStdString());
    Form* form = forms::get(name);
    ASSERT_TRUE(form);
    // The wizard's login box sends the focus back to an empty name box, with
    // a message, as the page is designed: Tab passes it once both names are in.
    if (auto* names = qobject_cast<frmStudentSetupWizard2*>(form)) {
      names->txtFields(0).setText(QStringLiteral("Ann"));
      names->txtFields(1).setText(QStringLiteral("Lee"));
    }
    form->Show();
    QApplication::setActiveWindow(form);
    const std::vector<std::set<QWidget*>> stops = tabStops(*form);
    if (stops.empty()) {
      EXPECT_EQ(name, QStringLiteral("frmSplashMeasure")) << "a window no key reaches";
      forms::unload(*form);
      continue;
    }
    if (!form->focusWidget()) (*stops.front().begin())->setFocus(Qt::TabFocusReason);
    QWidget* const start = form->focusWidget();
    ASSERT_TRUE(start);
    const int limit = 4 * static_cast<int>(stops.size()) + 8;  // a date field stops once per part

    const std::vector<QWidget*> forward = walk(*form, Qt::Key_Tab, limit);
    ASSERT_EQ(forward.back(), start) << "Tab never comes back to " << describe(start).toStdString() << ": "
                                     << describe(forward);
    for (const std::set<QWidget*>& stop : stops)
      EXPECT_TRUE(std::any_of(forward.begin(), forward.end(), [&](QWidget* w) { return stop.count(w) > 0; }))
          << "Tab never reaches " << describe(*stop.begin()).toStdString() << ": " << describe(forward);

    const std::vector<QWidget*> backward = walk(*form, Qt::Key_Backtab, limit);
    std::vector<QWidget*> expected(forward.rbegin() + 1, forward.rend());
    expected.push_back(start);
    EXPECT_EQ(backward, expected) << "Shift+Tab: " << describe(backward) << "\nTab: " << describe(forward);
    ++walked;
    if (name != QLatin1String("frmEnglishRulerLevel4")) forms::unload(*form);  // the home window stays
  }
  EXPECT_GT(walked, 40);
  desk.verifyDone();
}
