/*
 * Finds line ends, CRs and control bytes in text with vector compares, whose results become bit
 * masks. MarkLines and CountLineEnds each pick the widest version the processor can run on their
 * first call and go through that pointer from then on. Whole blocks take the vector path; what is
 * left over goes byte by byte, so nothing past the text is read.
 */
#include "platform/line_marks.h"

#include <bit>

#include "platform/byte_masks.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {
namespace {

// Adds 16 bits at `shift` to marks that must start cleared. The masks are widened before the
// shift, as 48 would push them out of 32 bits.
void MarkSixteen(const char* from, int shift, LineMarks& marks) {
  Bytes16 bytes = Load16(from + shift);
  marks.ends |= static_cast<uint64_t>(Mask16(bytes == '\n')) << shift;
  marks.returns |= static_cast<uint64_t>(Mask16(bytes == '\r')) << shift;
  marks.controls |= static_cast<uint64_t>(Mask16((bytes < 32) | (bytes == 127))) << shift;
}

// The bytes after the last whole 64, one by one.
LineMarks MarkShort(const char* from, size_t count) {
  // `count` stays below 64, so each shift is valid. "ab\r\n" gives returns 4, ends 8 and controls
  // 12.
  LineMarks marks;
  for (size_t i = 0; i < count; ++i) {
    // As a signed char, 0x80 would be negative and count as a control byte.
    auto c = static_cast<unsigned char>(from[i]);
    marks.ends |= static_cast<uint64_t>(c == '\n') << i;
    marks.returns |= static_cast<uint64_t>(c == '\r') << i;
    marks.controls |= static_cast<uint64_t>(c < 32 || c == 127) << i;
  }
  return marks;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) uint64_t Mask32(__m256i picked) {
  // Through uint32_t first: a set top bit in the int would otherwise spread over the upper 32
  // bits.
  return static_cast<uint32_t>(_mm256_movemask_epi8(picked));
}

__attribute__((target("avx2"))) void MarkThirtyTwo(const char* from, int shift, LineMarks& marks) {
  __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + shift));
  // AVX2 has no unsigned byte compare, so a byte is below 32 when the smaller of it and 31 is
  // itself: 10 stays 10, but 200 becomes 31 and differs.
  __m256i control = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(bytes, _mm256_set1_epi8(31)), bytes),
                                    _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(127)));
  marks.ends |= Mask32(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))) << shift;
  marks.returns |= Mask32(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r'))) << shift;
  marks.controls |= Mask32(control) << shift;
}

__attribute__((target("avx2"))) void MarkLinesThirtyTwo(const char* from, size_t size, LineMarks* marks) {
  for (; size >= 64; from += 64, size -= 64, ++marks) {
    *marks = LineMarks();
    MarkThirtyTwo(from, 0, *marks);
    MarkThirtyTwo(from, 32, *marks);
  }
  // 100 bytes fill one mark from vectors and a second from the last 36; a size of 0 writes none.
  if (size > 0) *marks = MarkShort(from, size);
}
#endif

using Marker = void (*)(const char*, size_t, LineMarks*);

Marker Widest() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return MarkLinesThirtyTwo;
#endif
  return MarkLinesSixteen;
}

size_t CountShort(const char* from, size_t count) {
  size_t ends = 0;
  for (size_t i = 0; i < count; ++i) ends += from[i] == '\n';
  return ends;
}

size_t CountLineEndsSixteen(const char* from, size_t size) {
  size_t ends = 0;
  // Each LF sets one bit of the mask, so the bits set are the LFs in these 16 bytes.
  for (; size >= 16; from += 16, size -= 16) ends += static_cast<size_t>(std::popcount(Mask16(Load16(from) == '\n')));
  return ends + CountShort(from, size);
}

#if defined(__x86_64__)
__attribute__((target("avx2,popcnt"))) size_t CountLineEndsThirtyTwo(const char* from, size_t size) {
  size_t ends = 0;
  for (; size >= 32; from += 32, size -= 32) {
    __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    ends += static_cast<size_t>(__builtin_popcount(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))))));
  }
  return ends + CountShort(from, size);
}
#endif

using Counter = size_t (*)(const char*, size_t);

Counter WidestCounter() {
#if defined(__x86_64__)
  // Both are tested because the wide counter is compiled for both; running it without either could
  // stop the program on an illegal instruction.
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) return CountLineEndsThirtyTwo;
#endif
  return CountLineEndsSixteen;
}

}  // namespace

void MarkLinesSixteen(const char* from, size_t size, LineMarks* marks) {
  for (; size >= 64; from += 64, size -= 64, ++marks) {
    *marks = LineMarks();
    MarkSixteen(from, 0, *marks);
    MarkSixteen(from, 16, *marks);
    MarkSixteen(from, 32, *marks);
    MarkSixteen(from, 48, *marks);
  }
  if (size > 0) *marks = MarkShort(from, size);
}

void MarkLines(const char* from, size_t size, LineMarks* marks) {
  // Set once, even when several threads make the first call together.
  static const Marker widest = Widest();
  widest(from, size, marks);
}

size_t CountLineEnds(const char* from, size_t size) {
  static const Counter widest = WidestCounter();
  return widest(from, size);
}

}  // namespace platform
