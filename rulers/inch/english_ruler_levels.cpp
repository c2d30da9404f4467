#include "rulers/inch/english_ruler_levels.h"

void EnglishRulerLevelWindow::cmdExit_Click() { Unload(); }

// Closing asks nothing, also during a predefined test: its timers end with
// the window, so no question and no time-limit message follow.
void EnglishRulerLevelWindow::Form_QueryUnload(bool&, int) { closeToHome(); }
