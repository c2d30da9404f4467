#include "rulers/inch/measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(InchMeasurement, HoldsTheLastSumInSinglePrecision) {
  clsMeasurement m;
  EXPECT_EQ(m.Measurement(), 0.0f);
  m.Init(2.5f, 0.25f);
  EXPECT_EQ(m.Measurement(), 2.75f);
  m.Init(1, 1);
  EXPECT_EQ(m.Measurement(), 2.0f);
  m.Init(16777216.0f, 1.0f);  // 2^24 + 1 is not a single
  EXPECT_EQ(m.Measurement(), 16777216.0f);
  m.Init(-1.5f, 0.25f);
  EXPECT_EQ(m.Measurement(), -1.25f);
}

TEST(InchMeasurement, FaultsOfTheSumReachTheCaller) {
  constexpr float big = std::numeric_limits<float>::max();
  constexpr float inf = std::numeric_limits<float>::infinity();
  clsMeasurement m;
  EXPECT_THROW(m.Init(big, big), std::overflow_error);
  EXPECT_TRUE(std::isinf(m.Measurement()));  // the sum as stored
  EXPECT_THROW(m.Init(-big, -big), std::overflow_error);
  EXPECT_THROW(m.Init(inf, -inf), std::domain_error);
  EXPECT_TRUE(std::isnan(m.Measurement()));
  // The largest sum that still fits.
  EXPECT_NO_THROW(m.Init(big, 0));
  EXPECT_EQ(m.Measurement(), big);
  // After a fault the next Init works as before.
  m.Init(2.5f, 0.25f);
  EXPECT_EQ(m.Measurement(), 2.75f);
}

}  // namespace
