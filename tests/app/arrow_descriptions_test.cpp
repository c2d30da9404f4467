// The arrow buttons of every instrument window that move a marker ("<<",
// "<", ">", ">>") keep their captions and carry a description of what they
// do, in the words of the Teacher Corner's arrows, read through the
// interfaces assistive tools use.
#include "rulers/menu/instrument_windows.h"
#include "teacher/frm_teacher_corner.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "whole_program.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <map>

namespace {

QString read(QWidget& w, QAccessible::Text t) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&w);
  return i ? i->text(t) : QString();
}

bool isArrow(const QString& caption) {
  return caption == QLatin1String("<<") || caption == QLatin1String("<") || caption == QLatin1String(">") ||
         caption == QLatin1String(">>");
}

class ArrowDescriptions : public WholeProgram {};

}  // namespace

TEST_F(ArrowDescriptions, EveryRulersArrowsSayWhatTheyDoInTheTeacherCornersWords) {
  ASSERT_TRUE(startAtTheHomeWindow());
  // The Teacher Corner's arrows, whose words the rulers take up.
  auto& tc = forms::get<frmTeacherCorner>();
  const char* const corner[] = {"Move first", "Move previous", "Move next", "Move last"};
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(read(tc.cmdDataFields(i), QAccessible::Description), corner[i]);
  forms::unload(tc);

  // The descriptions by button; the architect's buttons of one name differ
  // by their index: one step ("<", ">") or a jump to a major mark ("<<", ">>").
  const std::map<QString, QString> steps = {
      {"cmdPreviousInch", "Move previous inch"},  {"cmdPrevious", "Move previous"},
      {"cmdNext", "Move next"},                   {"cmdNextInch", "Move next inch"},
      {"cmdPrevcm", "Move previous centimetre"},  {"cmdPrevmm", "Move previous"},
      {"cmdNextmm", "Move next"},                 {"cmdNextcm", "Move next centimetre"},
      {"cmdNextFootGraduation", "Move foot marker next"},
      {"cmdPreviousFootGraduation", "Move foot marker previous"},
      {"cmdNextInchGraduation", "Move inch marker next"},
      {"cmdPreviousInchGraduation", "Move inch marker previous"},
  };
  int windows = 0;
  for (const menu::InstrumentWindow& instrument : menu::InstrumentWindows()) {
    const QString name = QString::fromLatin1(instrument.form);
    SCOPED_TRACE(name.toStdString());
    if (name == QLatin1String("frmMicrometer")) continue;  // no ruler: its "<" and ">" turn the thimble
    Form* form = forms::get(name);
    ASSERT_TRUE(form);
    int arrows = 0;
    for (CommandButton* b : form->findChildren<CommandButton*>()) {
      if (!isArrow(b->Caption())) continue;
      SCOPED_TRACE(b->objectName().toStdString() + " " + b->Caption().toStdString());
      const auto words = steps.find(b->objectName());
      ASSERT_NE(words, steps.end());
      QString expected = words->second;
      if (b->objectName().endsWith(QLatin1String("Graduation")) && b->Caption().size() == 2)
        expected += QStringLiteral(" major mark");
      EXPECT_EQ(read(*b, QAccessible::Description), expected);
      EXPECT_EQ(read(*b, QAccessible::Name), b->Caption()) << "the caption is what the button is called";
      ++arrows;
    }
    EXPECT_GE(arrows, 2);
    ++windows;
    if (name != QLatin1String("frmEnglishRulerLevel4")) forms::unload(*form);
  }
  EXPECT_EQ(windows, 19);  // every instrument window but the micrometer
}
