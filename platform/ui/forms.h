#pragma once
// The form manager: one global instance per window class, created on first
// use and destroyed when unloaded; the program's active window and the
// Form_Activate events; unloading every window when the program ends.
#include "form.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace forms {

using Factory = std::function<Form*()>;

namespace detail {
void registerFactory(const QString& name, Factory factory);
void unregisterFactory(const QString& name);  // tests: a program without that window
Form* instance(const QString& name);  // loaded or being created, else nullptr
Form* create(const QString& name);    // creates and loads through the factory
}  // namespace detail

// Makes a window class reachable by its name (forms::get("frmX")), so a
// library can show a window of a library above it.
template <class F>
void registerForm() {
  static_assert(std::is_base_of_v<Form, F>);
  detail::registerFactory(QString::fromLatin1(F::kFormName), [] { return static_cast<Form*>(new F()); });
}

// The one instance of F; created on first use (construction, then Form_Load).
template <class F>
F& get() {
  const QString name = QString::fromLatin1(F::kFormName);
  if (Form* f = detail::instance(name)) return *static_cast<F*>(f);
  registerForm<F>();
  return *static_cast<F*>(detail::create(name));
}

template <class F>
bool isLoaded();

// By name: get creates on first use (nullptr for an unknown name); find only
// returns a loaded window.
Form* get(const QString& name);
Form* find(const QString& name);
bool isLoaded(const QString& name);
// True when a window class is registered under `name`, so get(name) can make
// it; a program that lacks a window leaves what would open it disabled.
bool isRegistered(const QString& name);
// Every registered window class name, in name order.
std::vector<QString> registeredNames();

template <class F>
bool isLoaded() {
  return isLoaded(QString::fromLatin1(F::kFormName));
}

// Loaded windows, in load order.
std::vector<Form*> loaded();

// Query-unload (cancellable, except while the program ends), Form_Unload
// (cancellable likewise), then the window is hidden, its timers stop and the
// object is deleted later, so unloading from inside its own handler is safe.
// The next get makes a fresh instance, its controls as designed and its members
// as constructed: a value that must outlive an unload (a list's chosen login,
// a metric window's last reading) is kept outside the window. A window already
// being unloaded is not entered again (returns false).
bool unload(Form& form, int unloadMode = Form::Code);

// For ExitProgram: marks the program as ending and unloads every loaded window
// once, in load order; calling it again while it runs does nothing. While the
// program ends no window is shown and no Form_Activate runs; a window first
// referenced then is created without being loaded and disposed of at the end.
void unloadAll();
bool shuttingDown();

// Called once when the last loaded window is unloaded (default:
// QCoreApplication::quit). Returns the previous handler.
std::function<void()> setLastFormHandler(std::function<void()> handler);

// The program's active window, or nullptr.
Form* activeForm();
// How many times a window was shown so far (by Show also one that was
// shown already and is brought to the front), and the last one shown (or
// nullptr once it is gone): a modal step tells by them what it opened.
std::uint64_t showCount();
Form* lastShown();
// Makes `form` the active window; raises its Form_Activate when it was not
// active. Used by Form itself and by real window activation.
void activate(Form* form);

// When no window is active: makes the most recently active window still
// shown the active one (its Form_Activate runs).
void activateRecent();

// Tests: destroys every window without events, clears the flags and the
// active window, and restores the default last-form handler.
void resetForTests();

// Used by Form.
namespace detail {
void formShown(Form* form);
void formHidden(Form* form);
void formDestroyed(Form* form);
// A window was brought to the front on purpose: the window system needs no
// further word on which window has the keyboard.
void frontChosen();
}  // namespace detail

}  // namespace forms
