#include "rulers/inch/register_forms.h"

#include "rulers/inch/english_ruler_levels.h"
#include "rulers/inch/fine_rule_window.h"
#include "rulers/inch/frm_english_ruler_level4.h"
#include "rulers/inch/frm_english_test.h"
#include "ui/forms.h"

void RegisterInchForms() {
  forms::registerForm<frmEnglishRulerLevel1>();
  forms::registerForm<frmEnglishRulerLevel2>();
  forms::registerForm<frmEnglishRulerLevel3>();
  forms::registerForm<frmEnglishRulerLevel4>();
  forms::registerForm<frmArchitecturalRuler>();
  forms::registerForm<frmEngineeringRuler>();
  forms::registerForm<frmEnglishTest>();
}
