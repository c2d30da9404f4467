#include "micrometer/register_forms.h"

#include "micrometer/frm_micrometer.h"
#include "ui/forms.h"

void RegisterMicrometerForms() { forms::registerForm<frmMicrometer>(); }
