#include "door/sent_line.h"

namespace door {

void SentLine::Add(std::string_view color, std::string_view text) {
  if (color.empty() && text.empty()) return;
  columns_ += text.size();
  bool same = piece_.size() == color.size() + text.size() && std::string_view(piece_).starts_with(color) &&
              std::string_view(piece_).substr(color.size()) == text;
  if (same) {
    ++repeats_;
    return;
  }
  for (; repeats_ > 0; --repeats_) text_ += piece_;
  piece_.assign(color);
  piece_ += text;
  repeats_ = 1;
}

void SentLine::AddRepeated(std::string_view color, std::string_view text, std::size_t times) {
  if (times == 0 || (color.empty() && text.empty())) return;
  // After one Add the piece is the last row's, whatever came before.
  Add(color, text);
  repeats_ += times - 1;
  columns_ += text.size() * (times - 1);
}

std::string SentLine::Text() const {
  std::string all;
  all.reserve(text_.size() + piece_.size() * repeats_);
  all += text_;
  for (std::size_t i = 0; i < repeats_; ++i) all += piece_;
  return all;
}

}  // namespace door
