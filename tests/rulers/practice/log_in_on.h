#pragma once
// A student logging in on a practice window, as File > Student Login does it:
// the login typed at the prompt, the window's login label following.
#include "scripted_desktop.h"

#include "core/globals.h"
#include "rulers/menu/instrument_menu.h"
#include "rulers/practice/practice_window.h"

#include <gtest/gtest.h>

inline void LogInOn(ScriptedDesktop& desk, PracticeWindow& w, const QString& login) {
  desk.expectInput(login);
  menu::StudentLogin(w, &w.lblStudnetLogin);
  desk.verifyDone();
  ASSERT_EQ(CurrentLogin, login);
}
