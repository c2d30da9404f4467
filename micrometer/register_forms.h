#pragma once
// Makes the micrometer window reachable by name through the form manager
// ("frmMicrometer").
void RegisterMicrometerForms();
