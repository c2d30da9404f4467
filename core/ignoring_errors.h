#pragma once
// Many handlers of the program run "with errors ignored": a step that fails is
// skipped and the next one runs. This is that rule, in one place.
#include <exception>
#include <utility>

template <class F>
void ignoringErrors(F&& step) {
  try {
    std::forward<F>(step)();
  } catch (const std::exception&) {
  }
}
