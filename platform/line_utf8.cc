#include "platform/line_utf8.h"

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr size_t kMostHeld = 16;

// The length a lead byte announces: 2 to 4, or 0 for no lead byte.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many of the first bytes of `held` belong to a broken sequence, so that
// they pass as they are: 0 while the sequence is whole or still arriving.
size_t BrokenPrefix(std::string_view held) {
  size_t length = SequenceLength(static_cast<unsigned char>(held[0]));
  if (length == 0) return 1;
  for (size_t i = 1; i < length && i < held.size(); ++i) {
    if (!Continuation(static_cast<unsigned char>(held[i]))) return 1;
  }
  return 0;
}

char32_t Decode(std::string_view sequence) {
  auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(sequence[i])); };
  static constexpr char32_t kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t code = byte(0) & kLeadBits[sequence.size()];
  for (size_t i = 1; i < sequence.size(); ++i) code = code << 6 | (byte(i) & 0x3F);
  return code;
}

}  // namespace

void Utf8Line::Fill() {
  while (held_.size() < kMostHeld && inner_->ByteWaiting()) {
    int byte = inner_->ReadByte();
    if (byte < 0) break;
    held_ += static_cast<char>(byte);
  }
}

bool Utf8Line::ByteReady() const {
  if (held_.empty()) return false;
  auto lead = static_cast<unsigned char>(held_[0]);
  if (lead < 0x80 || BrokenPrefix(held_) > 0) return true;
  return held_.size() >= SequenceLength(lead);
}

bool Utf8Line::ByteWaiting() {
  Fill();
  return ByteReady();
}

int Utf8Line::ReadByte() {
  Fill();
  if (!ByteReady()) return -1;
  auto lead = static_cast<unsigned char>(held_[0]);
  if (lead < 0x80 || BrokenPrefix(held_) > 0) {
    held_.erase(0, 1);
    return lead;
  }
  size_t length = SequenceLength(lead);
  char32_t code = Decode(std::string_view(held_).substr(0, length));
  held_.erase(0, length);
  if (code < 0x80) return '?';  // an overlong form, which no terminal sends for a plain key
  int pc = Cp437FromUnicode(code);
  return pc >= 0 ? pc : '?';
}

void Utf8Line::Write(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += Cp437Utf8(byte);
    }
  }
  inner_->Write(text);
}

}  // namespace platform
