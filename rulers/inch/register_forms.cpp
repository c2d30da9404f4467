#include "rulers/inch/register_forms.h"

#include "rulers/inch/frm_english_ruler_level4.h"
#include "rulers/inch/frm_english_test.h"
#include "ui/forms.h"

void RegisterInchForms() {
  forms::registerForm<frmEnglishRulerLevel4>();
  forms::registerForm<frmEnglishTest>();
}
