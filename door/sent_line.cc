#include "door/sent_line.h"

namespace door {

void SentLine::Add(std::string_view color, std::string_view text) { AddRepeated(color, text, 1); }

void SentLine::AddNew(std::string_view color, std::string_view text, std::size_t times) {
  std::size_t size = text_.size() - last_;
  for (; repeats_ > 1; --repeats_) text_.append(text_, last_, size);
  last_ = text_.size();
  text_.append(color).append(text);
  repeats_ = times;
  columns_ += text.size() * times;
}

void SentLine::TextInto(std::string& all) const {
  std::string_view last = std::string_view(text_).substr(last_);
  all.clear();
  all.reserve(text_.size() + (repeats_ > 1 ? last.size() * (repeats_ - 1) : 0));
  all += text_;
  for (std::size_t i = 1; i < repeats_; ++i) all += last;
}

std::string SentLine::Text() const {
  std::string all;
  TextInto(all);
  return all;
}

}  // namespace door
