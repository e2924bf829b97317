#pragma once

#include <functional>

#include "street/game.h"

namespace street {

// An act a place has begun and must finish should the call end before the
// place does: a hang-up, F7 or a time-out, the endings that save the caller,
// run every act still open, the innermost first, before the caller is
// saved, so both sides of the act land together. The error trap saves
// nothing and finishes nothing. Acts nest; each is open for its object's
// life, or until Close.
class UnfinishedAct {
 public:
  UnfinishedAct(Game& g, std::function<void()> finish);
  ~UnfinishedAct();
  UnfinishedAct(const UnfinishedAct&) = delete;
  UnfinishedAct& operator=(const UnfinishedAct&) = delete;

  // The act is done: an ending from now on has nothing of it to finish.
  void Close();

 private:
  Game& g_;
  size_t depth_;
};

// Runs the open acts, innermost first, each once.
void FinishOpenActs(Game& g);

}  // namespace street
