#include "street/unfinished_act.h"

#include <utility>

namespace street {

UnfinishedAct::UnfinishedAct(Game& g, std::function<void()> finish) : g_(g), depth_(g.OpenActs.size()) {
  g_.OpenActs.push_back(std::move(finish));
}

UnfinishedAct::~UnfinishedAct() { Close(); }

void UnfinishedAct::Close() {
  if (g_.OpenActs.size() > depth_) g_.OpenActs.resize(depth_);
}

void FinishOpenActs(Game& g) {
  while (!g.OpenActs.empty()) {
    // Taken off before it runs: an act that fails is not run again.
    std::function<void()> finish = std::move(g.OpenActs.back());
    g.OpenActs.pop_back();
    finish();
  }
}

}  // namespace street
