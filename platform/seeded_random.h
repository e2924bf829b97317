#pragma once

#include <cstdint>
#include <random>

#include "platform/random.h"

namespace platform {

// The one generator of a run; the same seed gives the same draws.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  double Fraction() override {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
