#pragma once

#include <cstdint>

#include "framework/parameter.h"

// The baud-rate option of both loopback tests.
class BaudRateParameter : public EnumerationParameter {
 public:
  // Gives the parameter its texts, its default and its five rates.
  void Describe();
  // The processor's code for the chosen rate.
  std::uint8_t Code() const;
};
