#pragma once
// Makes the metric ruler windows reachable by name through the form manager
// ("frmMetricRulerLevel1" .. "frmMetricRulerLevel3", "frmMetricUnits").
void RegisterMetricForms();
