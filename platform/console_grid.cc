/*
 * Keeps the screen as cells in memory and applies printing, wrapping, scrolling and clearing to
 * them. Print takes text apart into controls and runs of plain characters, and both a line feed
 * and a wrap go through LineFeed. Rows are reached through rows_, so a scroll reorders indexes and
 * blanks a single row.
 */
#include "platform/console_grid.h"

#include <algorithm>

namespace platform {

GridConsole::GridConsole() {
  for (int r = 0; r < kRows; ++r) rows_[r] = r;
}

void GridConsole::SetWindow(int top, int bottom) {
  top_ = std::clamp(top, 1, kRows);
  bottom_ = std::clamp(bottom, top_, kRows);
}

void GridConsole::MoveTo(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

void GridConsole::SetColor(int foreground, int background) {
  foreground_ = foreground & 15;
  background_ = background & 7;
}

bool GridConsole::IsControl(char ch) {
  constexpr unsigned kControls = 1u << '\a' | 1u << '\b' | 1u << '\n' | 1u << '\f' | 1u << '\r';
  auto code = static_cast<unsigned char>(ch);
  // The range test comes first because shifting by 32 or more is undefined.
  return code < 32 && (kControls >> code & 1u) != 0;
}

void GridConsole::Print(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    char ch = text[i];
    if (IsControl(ch)) {
      switch (ch) {
        case '\r': column_ = 1; break;
        case '\n': LineFeed(); break;
        case '\f': ClearWindow(); break;
        case '\b': if (column_ > 1) --column_; break;
        default: break;  // BEL
      }
      ++i;
      continue;
    }
    // Column 81 marks a full row. The wrap waits for the next plain character, so CR LF after
    // column 80 does not skip a row.
    if (column_ > kColumns) {
      column_ = 1;
      LineFeed();
    }
    // The characters up to the next control or the row's end go in at once.
    Cell* cell = &RowCells(row_)[static_cast<size_t>(column_ - 1)];
    size_t end = i + std::min(text.size() - i, static_cast<size_t>(kColumns - column_ + 1));
    size_t from = i;
    const Cell colored = Colored(' ');
    for (; i < end && !IsControl(text[i]); ++i, ++cell) *cell = Cell{text[i], colored.foreground, colored.background};
    column_ += static_cast<int>(i - from);
  }
}

void GridConsole::LineFeed() {
  if (row_ != bottom_) {
    if (row_ < kRows) ++row_;
    return;
  }
  // For window 1 to 3, indexes 0, 1, 2 become 1, 2, 0: the old top row's cells are now at the
  // bottom and still hold their text until blanked.
  std::rotate(rows_.begin() + (top_ - 1), rows_.begin() + top_, rows_.begin() + bottom_);
  RowCells(bottom_) = BlankRow();
  Scrolled();
}

void GridConsole::ClearWindow() {
  for (int r = top_; r <= bottom_; ++r) RowCells(r) = BlankRow();
  row_ = top_;
  column_ = 1;
}

const GridConsole::CellRow& GridConsole::BlankRow() {
  if (blank_.front().foreground != foreground_ || blank_.front().background != background_) {
    blank_.fill(Colored(' '));
  }
  return blank_;
}

std::string GridConsole::ReadKey() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool GridConsole::RunShell() {
  ++shells_;
  return true;
}

std::string GridConsole::RowText(int row) const {
  std::string text;
  for (const Cell& cell : cells_[rows_[row - 1]]) text += cell.ch;
  // On a blank row the search gives npos, and npos + 1 is 0, so the whole text goes.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace platform
