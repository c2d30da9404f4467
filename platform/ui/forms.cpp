#include "forms.h"

#include "desktop.h"
#include "timer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>
#include <map>

namespace forms {

namespace {

struct Entry {
  QString name;
  Form* form;
  bool loaded;  // false: created while the program ends, never loaded
};

void defaultLastFormHandler() { QCoreApplication::quit(); }

struct State {
  std::map<QString, Factory> factories;
  std::vector<Entry> entries;            // in load order
  std::vector<QPointer<Form>> recent;    // activation order, most recent last
  QPointer<Form> active;
  QPointer<Form> lastShown;  // the window most recently shown
  std::uint64_t shows = 0;   // windows shown so far
  bool shuttingDown = false;
  bool unloadAllRunning = false;
  bool endCalled = false;
  bool focusAsked = false;  // the window system is to be told the active window
  std::function<void()> lastFormHandler = defaultLastFormHandler;
};

State& st() {
  static State s;
  return s;
}

auto findEntry(Form* f) {
  auto& e = st().entries;
  return std::find_if(e.begin(), e.end(), [f](const Entry& x) { return x.form == f; });
}

auto findEntry(const QString& name) {
  auto& e = st().entries;
  return std::find_if(e.begin(), e.end(), [&name](const Entry& x) { return x.name == name; });
}

int loadedCount() {
  return static_cast<int>(std::count_if(st().entries.begin(), st().entries.end(), [](const Entry& e) { return e.loaded; }));
}

void dropRecent(Form* f) {
  auto& r = st().recent;
  r.erase(std::remove_if(r.begin(), r.end(), [f](const QPointer<Form>& p) { return !p || p == f; }), r.end());
}

// The window the program falls back to when its active window goes away: the
// most recently active window still shown.
void activateNext(Form* leaving) {
  if (st().active && st().active != leaving) return;
  st().active = nullptr;
  if (st().shuttingDown) return;
  // A modal window hands the activation back itself when ShowModal returns,
  // after its caller had the chance to put its data back in order.
  if (leaving && leaving->isShownModal()) return;
  auto& r = st().recent;
  for (auto it = r.rbegin(); it != r.rend(); ++it) {
    Form* f = *it;
    if (f && f != leaving && f->isVisible() && !f->isUnloading()) {
      activate(f);
      return;
    }
  }
}

// After a window of ours went, the window system is told which window has
// the keyboard now: left to itself it gives the focus to no window at all
// (with no window manager) or to one of its own choosing. It is asked once
// the handler that closed the window has run, so that a window the handler
// shows next is the one asked for, not one in between.
void focusActiveFormLater() {
  State& s = st();
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (s.focusAsked || !app) return;
  s.focusAsked = true;
  QMetaObject::invokeMethod(
      app,
      [] {
        State& s = st();
        if (!s.focusAsked) return;  // the forms were reset meanwhile
        s.focusAsked = false;
        Form* f = s.active;
        if (s.shuttingDown || !f || !f->isVisible() || f->isUnloading()) return;
        // A modal window has the keyboard; it hands it back when it closes.
        if (QApplication::activeModalWidget()) return;
        if (QApplication::activeWindow() != f) desktop::bringToFront(f);
      },
      Qt::QueuedConnection);
}

void lastFormGone() {
  State& s = st();
  // The end is announced once; a window loaded afterwards opens a new span.
  if (s.endCalled) return;
  s.endCalled = true;
  if (s.shuttingDown) {
    // Windows first referenced while the program ended were never loaded.
    std::vector<Entry> rest;
    rest.swap(s.entries);
    for (Entry& e : rest) e.form->deleteLater();
  }
  std::function<void()> handler = s.lastFormHandler;
  if (handler) handler();
}

}  // namespace

namespace detail {

void registerFactory(const QString& name, Factory factory) { st().factories[name] = std::move(factory); }

void unregisterFactory(const QString& name) { st().factories.erase(name); }

Form* instance(const QString& name) {
  auto it = findEntry(name);
  return it == st().entries.end() ? nullptr : it->form;
}

Form* create(const QString& name) {
  auto fac = st().factories.find(name);
  if (fac == st().factories.end()) return nullptr;
  // The manager decides when the program ends, not the last visible window.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::setQuitOnLastWindowClosed(false);
  Form* f = fac->second();
  f->setObjectName(name);
  const bool load = !st().shuttingDown;
  if (load) st().endCalled = false;
  st().entries.push_back(Entry{name, f, load});
  if (load) f->Form_Load();
  return f;
}

void formShown(Form* form) {
  ++st().shows;
  st().lastShown = form;
  activate(form);
}

void formHidden(Form* form) {
  activateNext(form);
  focusActiveFormLater();
}

void frontChosen() { st().focusAsked = false; }

void formDestroyed(Form* form) {
  auto it = findEntry(form);
  const bool wasLoaded = it != st().entries.end() && it->loaded;
  if (it != st().entries.end()) st().entries.erase(it);
  dropRecent(form);
  if (st().active == form) st().active = nullptr;
  // A loaded window deleted by its owner rather than unloaded still counts.
  if (wasLoaded && loadedCount() == 0) lastFormGone();
}

}  // namespace detail

Form* get(const QString& name) {
  if (Form* f = detail::instance(name)) return f;
  return detail::create(name);
}

Form* find(const QString& name) {
  auto it = findEntry(name);
  return it != st().entries.end() && it->loaded ? it->form : nullptr;
}

bool isLoaded(const QString& name) { return find(name) != nullptr; }

bool isRegistered(const QString& name) { return st().factories.count(name) > 0; }

std::vector<QString> registeredNames() {
  std::vector<QString> names;
  for (const auto& [name, factory] : st().factories) names.push_back(name);
  return names;
}

std::vector<Form*> loaded() {
  std::vector<Form*> out;
  for (const Entry& e : st().entries)
    if (e.loaded) out.push_back(e.form);
  return out;
}

bool unload(Form& form, int unloadMode) {
  if (form.unloading_) return false;
  auto it = findEntry(&form);
  const bool managed = it != st().entries.end();
  if (managed && !it->loaded) {
    // Never loaded: nothing to ask, just dispose of it.
    st().entries.erase(it);
    form.deleteLater();
    return true;
  }
  form.unloading_ = true;
  bool cancel = false;
  form.Form_QueryUnload(cancel, unloadMode);
  // While the program ends every window goes: the connection is closed by then.
  if (cancel && !st().shuttingDown) {
    form.unloading_ = false;
    return false;
  }
  cancel = false;
  form.Form_Unload(cancel);
  if (cancel && !st().shuttingDown) {
    form.unloading_ = false;
    return false;
  }
  for (Timer* t : form.findChildren<Timer*>()) t->setEnabled(false);
  // Hidden past Form::setVisible: the next active window is chosen below, once
  // this one has left the list of recent windows.
  form.QWidget::setVisible(false);
  dropRecent(&form);
  activateNext(&form);
  focusActiveFormLater();
  emit form.closedOrHidden();
  if (managed) {
    st().entries.erase(findEntry(&form));
    form.deleteLater();
    if (loadedCount() == 0) lastFormGone();
  } else {
    form.unloading_ = false;
  }
  return true;
}

void unloadAll() {
  State& s = st();
  if (s.unloadAllRunning) return;
  s.unloadAllRunning = true;
  s.shuttingDown = true;
  s.active = nullptr;
  bool unloadedAny = false;
  for (;;) {
    Form* next = nullptr;
    for (const Entry& e : s.entries) {
      if (e.loaded && !e.form->isUnloading()) {
        next = e.form;
        break;
      }
    }
    if (!next) break;
    unload(*next, Form::Code);
    unloadedAny = true;
  }
  s.unloadAllRunning = false;
  // Nothing was loaded at all: the program still ends.
  if (!unloadedAny && loadedCount() == 0) lastFormGone();
}

bool shuttingDown() { return st().shuttingDown; }

std::function<void()> setLastFormHandler(std::function<void()> handler) {
  std::function<void()> previous = std::move(st().lastFormHandler);
  st().lastFormHandler = std::move(handler);
  return previous;
}

Form* activeForm() { return st().active; }

std::uint64_t showCount() { return st().shows; }

Form* lastShown() { return st().lastShown; }

void activate(Form* form) {
  State& s = st();
  if (!form || s.shuttingDown || form->isUnloading() || !form->isVisible()) return;
  if (s.active == form) return;
  s.active = form;
  dropRecent(form);
  s.recent.push_back(form);
  form->Form_Activate();
}

void activateRecent() {
  if (!st().active) activateNext(nullptr);
}

void resetForTests() {
  State& s = st();
  std::vector<Entry> all;
  all.swap(s.entries);
  s.recent.clear();
  s.active = nullptr;
  s.lastShown = nullptr;
  for (Entry& e : all) delete e.form;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  s.shuttingDown = false;
  s.unloadAllRunning = false;
  s.endCalled = false;
  s.focusAsked = false;
  s.lastFormHandler = defaultLastFormHandler;
}

}  // namespace forms
