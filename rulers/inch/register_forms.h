#pragma once
// Makes the windows of the inch ruler practice reachable by name through the
// form manager (forms::get("frmEnglishRulerLevel1") .. "frmEnglishRulerLevel4",
// "frmArchitecturalRuler", "frmEngineeringRuler", "frmEnglishTest"), so the
// libraries above and below this one can show them without linking to it.
void RegisterInchForms();
