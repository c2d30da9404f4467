#pragma once
// The architect's scale windows on a fixture database (window_fixture.h).
#include "window_fixture.h"

#include "core/frm_input.h"
#include "rulers/architect/architect.h"
#include "rulers/architect/architect_scale_window.h"
#include "rulers/architect/register_forms.h"
#include "rulers/menu/instrument_menu.h"

#include <QDir>

class ScaleFixture : public WindowFixture {
 public:
  // The window at View menu position n (0: 1/8 .. 9: 3/16), shown.
  static ArchitectScaleWindow& scale(int n) {
    auto* w = static_cast<ArchitectScaleWindow*>(forms::get(QString::fromLatin1(architect::kScaleWindows[n])));
    if (!w->isVisible()) w->Show();
    return *w;
  }
  static ArchitectScaleWindow& scale(const char* name) {
    for (int n = 0; n < architect::kScaleCount; ++n)
      if (QLatin1String(name) == QLatin1String(architect::kScaleWindows[n])) return scale(n);
    throw std::out_of_range(name);
  }

  // Adds n student accounts ("student1".."studentn") the account recordset sees.
  void addStudents(int n) {
    db.addAccounts(n);
    TeacherCornerRecordset->Requery();
  }

  // Red lines of one array of the window's canvas.
  static std::vector<int> redLines(const ArchitectScaleWindow& w, const QString& array) {
    std::vector<int> out;
    for (int i : w.picScale.indexes(array))
      if (w.picScale.line(array, i).color() == ArchitectScaleWindow::kMarked) out.push_back(i);
    return out;
  }

  // Leaves `w` through its window menu's View item for the window `target`.
  static void leaveByViewItem(ArchitectScaleWindow& w, const char* target) {
    auto* m = w.findChild<menu::InstrumentMenu*>();
    ASSERT_NE(m, nullptr);
    MenuItem* item = m->item(QString::fromLatin1(menu::InstrumentWindowByForm(target)->viewItem));
    ASSERT_NE(item, nullptr);
    item->Click();
  }

  static QString screenshotDir() {
    return qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
  }


 protected:
  void registerFamily() override { RegisterArchitectForms(); }
  void resetFamily() override { Architect::ResetState(); }
};
