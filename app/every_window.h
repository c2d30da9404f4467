#pragma once
// Every library's windows made reachable by name, as the program registers
// them when it starts (its tests register them the same way).
#include "core/register_forms.h"
#include "micrometer/register_forms.h"
#include "rulers/architect/register_forms.h"
#include "rulers/inch/register_forms.h"
#include "rulers/metric/register_forms.h"
#include "teacher/register_forms.h"

inline void RegisterEveryWindow() {
  RegisterCoreForms();
  RegisterInchForms();
  RegisterTeacherForms();
  RegisterMetricForms();
  RegisterArchitectForms();
  RegisterMicrometerForms();
}
