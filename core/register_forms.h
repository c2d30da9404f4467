#pragma once
// Makes the windows of the application core reachable by name through the
// form manager (forms::get("frmInput"), "frmSplashMeasure").
void RegisterCoreForms();
