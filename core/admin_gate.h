#pragma once
// The administrator gate: every Test button of the instrument windows and the
// menu's Print Student Report item ask through it. A student passes at once;
// the administrator passes once the password was given (AdminVerified) and
// otherwise is asked for it with the prompt frmInput.
#include <QString>

class Form;

enum class GateResult {
  Passed,    // go on: a student, a verified administrator or the right password
  Declined,  // the prompt came back empty (Cancel, or OK on an empty box), or the window closed
             // meanwhile; nothing more was shown
  Refused,   // a wrong password, or one that could not be read; the person was told which
};

// Asks for the administrator password when it is needed. `promptTitle`, when
// not empty, becomes the prompt's title; otherwise the prompt keeps its own.
// On a refusal the message names the reason ("The password entered is
// incorrect!", or the database problem that kept the password from being read;
// both refuse) and `window` is shown again.
GateResult AdministratorGate(Form& window, const QString& promptTitle = QString());

// The add-student wizard offered at start-up (the home window's first-start
// timer). It opens behind the same administrator prompt as File > Add Student
// Wizard; only while the administrator password is still the installation's
// default does it open at once. Cancel, a wrong password or a password that
// cannot be read opens nothing.
void OfferStudentWizardAtStart();
