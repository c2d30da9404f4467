// Every access key (the underlined letter Alt presses) belongs to one control
// of its window: two controls with the same letter make Alt+letter move
// between them instead of pressing either.
#include "ui/forms.h"
#include "whole_program.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <vector>

namespace {

// The controls of `form` an access key reaches, by key: its buttons, check
// boxes and options, the labels that lead to a box, the menus on its bar.
std::map<QString, QStringList> accessKeys(const Form& form) {
  std::map<QString, QStringList> keys;
  const auto add = [&](const QWidget& w, const QString& caption) {
    if (w.window() != &form || !w.isVisibleTo(&form)) return;
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty()) keys[key.toString()] << QStringLiteral("%1 \"%2\"").arg(w.objectName(), caption);
  };
  for (const QAbstractButton* b : form.findChildren<QAbstractButton*>()) add(*b, b->text());
  for (const QLabel* l : form.findChildren<QLabel*>())
    if (l->buddy()) add(*l, l->text());
  for (const QMenuBar* bar : form.findChildren<QMenuBar*>())
    for (const QAction* a : bar->actions()) add(*bar, a->text());
  return keys;
}

// Letters the windows' own captions share, kept as they are given.
struct Shared {
  const char* window;
  const char* key;
  int controls;
  const char* why;
};
constexpr Shared kSharedByDesign[] = {
    {"frmTeacherCorner", "Alt+S", 2, "\"&Student Body\" and \"&Support\": Alt+S moves between the two"},
    {"frmTeacherCorner", "Alt+E", 2, "\"C&ertificate\" is never enabled, so Alt+E presses \"R&equest\""},
};

class AccessKeys : public WholeProgram {};

}  // namespace

// Each letter shared by design is met as it is given: an entry the walk never
// meets (the window or its captions changed, or the walk saw no keys) fails.
TEST_F(AccessKeys, NoTwoControlsOfAWindowShareAnAccessKey) {
  ASSERT_TRUE(startAtTheHomeWindow());
  // The link module is not registered here: the first window with links says so once.
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("NavletProject.HyperLink"));
  std::vector<bool> met(std::size(kSharedByDesign));
  for (const QString& name : EveryWindowInLoadOrder()) {
    SCOPED_TRACE(name.toStdString());
    Form* form = forms::get(name);
    ASSERT_TRUE(form);
    for (const auto& [key, controls] : accessKeys(*form)) {
      qsizetype allowed = 1;
      for (std::size_t k = 0; k < met.size(); ++k) {
        const Shared& s = kSharedByDesign[k];
        if (name != QLatin1String(s.window) || key != QLatin1String(s.key)) continue;
        allowed = s.controls;
        met[k] = true;
      }
      EXPECT_EQ(controls.size(), allowed) << key.toStdString() << ": " << controls.join(QStringLiteral(", ")).toStdString();
    }
    if (name != QLatin1String("frmEnglishRulerLevel4")) forms::unload(*form);  // the home window stays
  }
  for (std::size_t k = 0; k < met.size(); ++k)
    EXPECT_TRUE(met[k]) << kSharedByDesign[k].window << " " << kSharedByDesign[k].key << " (" << kSharedByDesign[k].why
                        << "): never met";
}
