#pragma once

#include <array>
#include <deque>
#include <string>

#include "platform/console.h"

namespace platform {

// An 80 by 25 screen of cells with the window and cursor rules of Console.
// Tests assert on it directly; the terminal console keeps one as its model
// of what the sysop's screen shows.
class GridConsole : public Console {
 public:
  struct Cell {
    char ch = ' ';
    unsigned char foreground = 7;
    unsigned char background = 0;
  };

  GridConsole();

  void SetWindow(int top, int bottom) override;
  int Row() const override { return row_; }
  int Column() const override { return column_; }
  void MoveTo(int row, int column) override;
  void SetColor(int foreground, int background) override;
  int Foreground() const override { return foreground_; }
  int Background() const override { return background_; }
  void Print(std::string_view text) override;
  void ClearWindow() override;
  std::string ReadKey() override;
  void Beep() override { ++beeps_; }
  bool RunShell() override;

  // Test side.
  void QueueKey(std::string key) { keys_.push_back(std::move(key)); }
  bool KeysPending() const { return !keys_.empty(); }
  const Cell& At(int row, int column) const { return cells_[rows_[row - 1]][column - 1]; }
  // The row's 80 characters, trailing blanks removed.
  std::string RowText(int row) const;
  int WindowTop() const { return top_; }
  int WindowBottom() const { return bottom_; }
  int beeps() const { return beeps_; }
  int shells() const { return shells_; }

 protected:
  // Hooks for a console that mirrors the grid onto a real screen.
  virtual void Scrolled() {}
  // The characters Print acts on rather than shows: CR, LF, FF, BS, BEL.
  static bool IsControl(char ch);

 private:
  void LineFeed();

  using CellRow = std::array<Cell, kColumns>;
  CellRow& RowCells(int row) { return cells_[rows_[row - 1]]; }
  Cell Colored(char ch) const {
    return Cell{ch, static_cast<unsigned char>(foreground_), static_cast<unsigned char>(background_)};
  }
  // A row of blanks in the current colours, made again only when they change.
  const CellRow& BlankRow();

  std::array<CellRow, kRows> cells_{};
  // Which of cells_ each screen row shows: scrolling moves these numbers,
  // not the rows' cells, so a long listing costs the same per line.
  std::array<int, kRows> rows_;
  int top_ = 1, bottom_ = kRows;
  int row_ = 1, column_ = 1;
  int foreground_ = 7, background_ = 0;
  CellRow blank_{};
  std::deque<std::string> keys_;
  int beeps_ = 0;
  int shells_ = 0;
};

}  // namespace platform
