// A failure escaping a window's handler is told and the program goes on.
#include "data/error.h"
#include "scripted_desktop.h"
#include "ui/application.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(GuardedDeliveryTest, AFailureEscapingAHandlerIsToldOnceAndDeliveryGoesOn) {
  ScriptedDesktop desk;
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("This step could not be completed."));
  EXPECT_FALSE(ui::deliverGuarded([]() -> bool {
    throw data::Error(data::ErrorKind::NoSuchField, QStringLiteral("The recordset has no field 13 (it has 4)."));
  }));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("This step could not be completed."));
  EXPECT_FALSE(ui::deliverGuarded([]() -> bool { throw std::out_of_range("out of range"); }));
  desk.verifyDone();
  // What succeeds returns its own answer and shows nothing.
  EXPECT_TRUE(ui::deliverGuarded([] { return true; }));
  EXPECT_FALSE(ui::deliverGuarded([] { return false; }));
  desk.verifyDone();
  EXPECT_EQ(desk.calls().size(), 2u);
  // The detail stays on the standard error stream: no internal wording reaches the person.
  for (const auto& call : desk.calls()) {
    EXPECT_FALSE(call.text.contains(QStringLiteral("field 13")));
    EXPECT_FALSE(call.text.contains(QStringLiteral("out of range")));
  }
}
