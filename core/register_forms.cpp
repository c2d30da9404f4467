#include "core/register_forms.h"

#include "core/frm_about.h"
#include "core/frm_english_ruler.h"
#include "core/frm_help_topic.h"
#include "core/frm_input.h"
#include "core/frm_locate_database.h"
#include "core/frm_metric_ruler.h"
#include "core/frm_splash_measure.h"
#include "core/frm_tutorials.h"
#include "ui/forms.h"

void RegisterCoreForms() {
  forms::registerForm<frmInput>();
  forms::registerForm<frmSplashMeasure>();
  forms::registerForm<frmEnglishRuler>();
  forms::registerForm<frmMetricRuler>();
  forms::registerForm<frmLocateDatabase>();
  forms::registerForm<frmAbout>();
  forms::registerForm<frmTutorials>();
  RegisterHelpTopicForms();
}
