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

void GridConsole::Print(std::string_view text) {
  for (char ch : text) {
    switch (ch) {
      case '\r': column_ = 1; break;
      case '\n': LineFeed(); break;
      case '\f': ClearWindow(); break;
      case '\b': if (column_ > 1) --column_; break;
      case '\a': break;
      default: PutChar(ch);
    }
  }
}

void GridConsole::PutChar(char ch) {
  if (column_ > kColumns) {
    column_ = 1;
    LineFeed();
  }
  RowCells(row_)[column_ - 1] = Cell{ch, foreground_, background_};
  ++column_;
}

void GridConsole::LineFeed() {
  if (row_ != bottom_) {
    if (row_ < kRows) ++row_;
    return;
  }
  std::rotate(rows_.begin() + (top_ - 1), rows_.begin() + top_, rows_.begin() + bottom_);
  RowCells(bottom_).fill(Cell{' ', foreground_, background_});
  Scrolled();
}

void GridConsole::ClearWindow() {
  for (int r = top_; r <= bottom_; ++r) RowCells(r).fill(Cell{' ', foreground_, background_});
  row_ = top_;
  column_ = 1;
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
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace platform
