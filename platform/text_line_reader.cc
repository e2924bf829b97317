#include "platform/text_line_reader.h"

namespace platform {

bool TextLineReader::Fill() {
  if (ended_ || !file_.open()) return false;
  piece_.erase(0, next_);
  next_ = 0;
  size_t kept = piece_.size();
  piece_.resize(kept + kPiece);
  size_t got = io_.ReadSome(file_, piece_.data() + kept, kPiece, offset_);
  piece_.resize(kept + got);
  offset_ += static_cast<off_t>(got);
  if (got == 0) ended_ = true;
  return got > 0;
}

bool TextLineReader::Next(std::string& line) {
  size_t end;
  while ((end = piece_.find('\n', next_)) == std::string::npos) {
    if (!Fill()) {
      if (next_ >= piece_.size()) return false;
      end = piece_.size();
      break;
    }
  }
  line.assign(piece_, next_, end - next_);
  next_ = end < piece_.size() ? end + 1 : end;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace platform
