#pragma once
// The whole program in one test process: every library's windows registered,
// as a freshly started process has them.
#include "core/globals.h"
#include "core/register_forms.h"
#include "micrometer/register_forms.h"
#include "rulers/inch/register_forms.h"
#include "rulers/metric/register_forms.h"
#include "teacher/register_forms.h"
#include "ui/forms.h"

// No window, the globals at their process start values, every window class
// reachable by name.
inline void StartProcessWithEveryWindow() {
  forms::resetForTests();
  ResetGlobals();
  RegisterCoreForms();
  RegisterInchForms();
  RegisterTeacherForms();
  RegisterMetricForms();
  RegisterMicrometerForms();
}
