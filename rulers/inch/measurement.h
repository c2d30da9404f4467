#pragma once
// A measurement made of a length and a second amount added to it. The ruler
// windows each hold one while they are loaded.
#include <stdexcept>

class clsMeasurement {
 public:
  // Stores both values and their single-precision sum. A sum that overflows
  // the single-precision range throws std::overflow_error, an invalid sum
  // (infinities of opposite sign) std::domain_error; the three values then
  // hold what was stored, the sum included.
  void Init(float LengthValue, float ParameterValue);
  // The last sum; 0 before the first Init.
  float Measurement() const { return measurement_; }

 private:
  float length_ = 0;
  float parameter_ = 0;
  float measurement_ = 0;
};
