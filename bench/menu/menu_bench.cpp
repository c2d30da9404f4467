// The window menu's costs as a person meets them: one window's copy of the
// menu built (every window builds its copy when it loads), a View switch
// (the run ended, the window hidden, the target loaded or shown again and
// activated), the first time the target is shown and once it is loaded, and
// a Student Login at 1,000 accounts.
#include "bench/bench_main.h"
#include "core/globals.h"
#include "core/register_forms.h"
#include "data/recordset.h"
#include "rulers/inch/register_forms.h"
#include "rulers/menu/instrument_menu.h"
#include "rulers/metric/register_forms.h"
#include "scripted_desktop.h"
#include "teacher/register_forms.h"
#include "testdb.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <functional>
#include <memory>

namespace {

// The two windows a switch goes between.
const QString kFrom = QStringLiteral("frmEnglishRulerLevel4");
const QString kTo = QStringLiteral("frmEnglishRulerLevel1");

struct Program {
  TestDb db;
  ScriptedDesktop desk;
  VirtualScheduler clock;
  Program() {
    forms::setLastFormHandler([] {});
    RegisterCoreForms();
    RegisterInchForms();
    RegisterMetricForms();
    RegisterTeacherForms();
    MainConnection = db.connection();
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
  }
  ~Program() {
    forms::resetForTests();
    ResetGlobals();
  }
};

menu::InstrumentMenu& menuOf(const QString& name) {
  Form* f = forms::get(name);
  return *f->findChild<menu::InstrumentMenu*>();
}

const menu::InstrumentWindow& row(const QString& name) { return *menu::InstrumentWindowByForm(name); }

void BM_BuildOneMenu(benchmark::State& state) {
  Program p;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<Form>();
    state.ResumeTiming();
    menu::AttachInstrumentMenu(*form, kTo, {});
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildOneMenu)->Unit(benchmark::kMillisecond);

void BM_ViewSwitchFirstLoad(benchmark::State& state) {
  Program p;
  forms::get(kFrom)->Show();
  for (auto _ : state) {
    state.PauseTiming();
    if (Form* to = forms::find(kTo)) forms::unload(*to);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Form* from = forms::get(kFrom);
    from->Show();
    menu::InstrumentMenu& m = menuOf(kFrom);
    state.ResumeTiming();
    m.View_Click(row(kTo));
  }
}
BENCHMARK(BM_ViewSwitchFirstLoad)->Unit(benchmark::kMillisecond);

void BM_ViewSwitchLoaded(benchmark::State& state) {
  Program p;
  forms::get(kTo)->Show();
  forms::get(kFrom)->Show();
  bool there = false;
  for (auto _ : state) {
    const QString& from = there ? kTo : kFrom;
    const QString& to = there ? kFrom : kTo;
    menuOf(from).View_Click(row(to));
    there = !there;
  }
}
BENCHMARK(BM_ViewSwitchLoaded)->Unit(benchmark::kMillisecond);

// Student Login at 1,000 accounts, as the student meets it: the prompt
// answered, the logins as stored now searched, the account's row read again
// (or taken in, for one this copy has not read yet), the login made current
// and shown. `beforeEach` runs untimed before each login and gives the login
// typed.
void studentLogin(benchmark::State& state, const std::function<QString(data::Connection& other)>& beforeEach) {
  Program p;
  p.db.addAccounts(999);  // with the administrator, 1,000 accounts
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  Form* home = forms::get(kFrom);
  home->Show();
  auto* label = home->findChild<Label*>(QStringLiteral("lblStudnetLogin"));
  QString typed;
  for (auto _ : state) {
    state.PauseTiming();
    typed = beforeEach(other);
    p.desk.clearCalls();
    p.desk.expectInput(typed);
    state.ResumeTiming();
    menu::StudentLogin(*home, label);
  }
  if (CurrentLogin != typed.toLower()) state.SkipWithError("the login was not found");
}

// Nothing written by anyone between two logins.
void BM_StudentLogin(benchmark::State& state) {
  studentLogin(state, [](data::Connection&) { return QStringLiteral("STUDENT999"); });
  state.SetLabel("1,000 accounts, the last one typed in capitals");
}
BENCHMARK(BM_StudentLogin)->Unit(benchmark::kMillisecond);

// Another computer recorded an answer since: this copy reads the table's
// pages from the file again.
void BM_StudentLoginAfterAnAnswerElsewhere(benchmark::State& state) {
  studentLogin(state, [](data::Connection& other) {
    other.Execute(QStringLiteral("Update TeacherCorner Set Correct = Correct + 1 Where System_Login = 'student5'"));
    return QStringLiteral("STUDENT999");
  });
  state.SetLabel("the same, another computer wrote since");
}
BENCHMARK(BM_StudentLoginAfterAnAnswerElsewhere)->Unit(benchmark::kMillisecond);

// An account added on another computer since this copy read the accounts,
// one at a time (the table stays at 1,001 accounts).
void BM_StudentLoginAddedElsewhere(benchmark::State& state) {
  int added = 0;
  studentLogin(state, [&added](data::Connection& other) {
    other.Execute(QStringLiteral("Delete From TeacherCorner Where System_Login = ?"), {QStringLiteral("late%1").arg(added)});
    const QString login = QStringLiteral("late%1").arg(++added);
    other.Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, "
                                 "Confirm_Password, Test_Number) Values ('Lou', 'Late', ?, 'Pellwin', 'Pellwin', 'N/A')"),
                  {login});
    return login;
  });
  state.SetLabel("1,001 accounts, the account new to this copy");
}
BENCHMARK(BM_StudentLoginAddedElsewhere)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }
