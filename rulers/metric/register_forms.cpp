#include "rulers/metric/register_forms.h"

#include "rulers/metric/frm_metric_units.h"
#include "rulers/metric/metric_ruler_window.h"
#include "ui/forms.h"

void RegisterMetricForms() {
  forms::registerForm<frmMetricRulerLevel1>();
  forms::registerForm<frmMetricRulerLevel2>();
  forms::registerForm<frmMetricRulerLevel3>();
  forms::registerForm<frmMetricUnits>();
}
