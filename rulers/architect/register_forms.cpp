#include "rulers/architect/register_forms.h"

#include "rulers/architect/architect_scale_window.h"
#include "ui/forms.h"

#include <utility>

namespace {

template <int... N>
void registerScales(std::integer_sequence<int, N...>) {
  (forms::registerForm<ArchitectScale<N>>(), ...);
}

}  // namespace

void RegisterArchitectForms() { registerScales(std::make_integer_sequence<int, architect::kScaleCount>()); }
