#pragma once

namespace platform {

// The run's one random generator.
class Random {
 public:
  virtual ~Random() = default;
  // A uniform fraction in [0, 1).
  virtual double Fraction() = 0;
  // A whole number from 0 to n: the whole part of Fraction() * (n + 1).
  int WholeUpTo(int n) { return static_cast<int>(Fraction() * (n + 1)); }
};

}  // namespace platform
