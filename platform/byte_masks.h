#pragma once

// Bytes looked at sixteen at a time, in the compiler's vector types (GCC
// and Clang), which every x86-64 and ARM64 machine has registers for; the
// bytes a comparison picks out come back as a mask, bit i for byte i.

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

typedef unsigned char Bytes16 __attribute__((vector_size(16)));
// What a comparison of two Bytes16 gives: -1 in every byte it holds for.
typedef signed char Picked16 __attribute__((vector_size(16)));

inline Bytes16 Load16(const char* from) {
  Bytes16 bytes;
  std::memcpy(&bytes, from, 16);
  return bytes;
}

inline void Store16(char* to, Bytes16 bytes) { std::memcpy(to, &bytes, 16); }

inline uint32_t Mask16(Picked16 picked) {
#if defined(__SSE2__)
  return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(picked)));
#else
  uint32_t mask = 0;
  for (int i = 0; i < 16; ++i) mask |= static_cast<uint32_t>(picked[i] & 1) << i;
  return mask;
#endif
}

}  // namespace platform
