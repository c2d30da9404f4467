#pragma once
// Makes the ten architect's scale windows reachable by name through the form
// manager ("frmArchRuler_1_8" .. "frmArchRuler_3_16").
void RegisterArchitectForms();
