#pragma once
// Makes the windows of the inch ruler practice reachable by name through the
// form manager (forms::get("frmEnglishRulerLevel4"), "frmEnglishTest"), so the
// libraries above and below this one can show them without linking to it.
void RegisterInchForms();
