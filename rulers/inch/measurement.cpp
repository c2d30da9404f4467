#include "rulers/inch/measurement.h"

#include <cmath>

void clsMeasurement::Init(float LengthValue, float ParameterValue) {
  length_ = LengthValue;
  parameter_ = ParameterValue;
  measurement_ = length_ + parameter_;
  // The floating-point faults of the sum itself: an infinity from finite
  // operands, or not-a-number from operands that are numbers.
  if (std::isinf(measurement_) && std::isfinite(length_) && std::isfinite(parameter_))
    throw std::overflow_error("Overflow");
  if (std::isnan(measurement_) && !std::isnan(length_) && !std::isnan(parameter_))
    throw std::domain_error("Invalid floating-point operation");
}
