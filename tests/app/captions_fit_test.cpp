// Every caption of every window is drawn whole at its font: each button,
// label, option and check box caption fits inside its control, with the fonts
// the windows name mapped to the installed ones as the program maps them.
#include "core/system.h"
#include "rulers/menu/instrument_windows.h"
#include "ui/forms.h"
#include "whole_program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>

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
  if (rich) return {};
  const QRect area = l.contentsRect();
  const int flags = static_cast<int>(l.alignment()) | (l.wordWrap() ? Qt::TextWordWrap : 0);
  const QRect used = QFontMetrics(l.font()).boundingRect(area, flags, l.text());
  if (used.width() <= area.width() && used.height() <= area.height()) return {};
  return {describe(l, l.text(), area, used)};
}

QStringList misfits(const Form& form) {
  QStringList out;
  for (const QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
    if (b->window() == &form && !b->text().isEmpty()) out << buttonMisfits(*b);
  }
  for (QLabel* l : form.findChildren<QLabel*>()) {
    // A hidden label its layout places gets its size when it is shown.
    const QLayout* placedBy = l->parentWidget() ? l->parentWidget()->layout() : nullptr;
    if (l->isHidden() && placedBy && placedBy->indexOf(l) >= 0) continue;
    if (l->window() == &form && !l->text().isEmpty()) out << labelMisfits(*l);
  }
  return out;
}

class CaptionsFit : public WholeProgram {};

}  // namespace

TEST_F(CaptionsFit, EveryCaptionOfEveryWindowFitsItsControl) {
  ASSERT_TRUE(Main());
  Form* splash = forms::find(QStringLiteral("frmSplashMeasure"));
  ASSERT_TRUE(splash);
  QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  // The link module is not registered here: the first window with links says so once.
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("NavletProject.HyperLink"));

  // The Teacher Corner and the twenty instrument windows first, then every
  // other window.
  std::vector<QString> names = {QStringLiteral("frmTeacherCorner")};
  for (const menu::InstrumentWindow& w : menu::InstrumentWindows()) names.push_back(QString::fromLatin1(w.form));
  for (const QString& name : names) EXPECT_TRUE(forms::isRegistered(name)) << name.toStdString();
  for (const QString& name : forms::registeredNames())
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  int checked = 0;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    try {
      // Each window as it loads, then gone again, so no window's load
      // depends on what another one left behind.
      Form* form = forms::get(name);
      ASSERT_TRUE(form);
      const QStringList bad = misfits(*form);
      EXPECT_TRUE(bad.isEmpty()) << bad.join(QLatin1Char('\n')).toStdString();
      ++checked;
      if (name != QLatin1String("frmEnglishRulerLevel4")) forms::unload(*form);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "loading it failed: " << e.what();
    }
  }
  EXPECT_EQ(checked, static_cast<int>(names.size()));
}
