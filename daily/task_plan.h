#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace daily {

// One record the run rewrites: its number, the record as read and as the
// run leaves it (whole records, as stored).
struct RecordChange {
  int number = 0;
  std::string before, after;
};

// The changes in number order, a record named twice in the order of its
// changes.
inline std::vector<const RecordChange*> InNumberOrder(const std::vector<RecordChange>& changes) {
  std::vector<const RecordChange*> order;
  order.reserve(changes.size());
  for (const RecordChange& c : changes) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(),
                   [](const RecordChange* a, const RecordChange* b) { return a->number < b->number; });
  return order;
}

// A whole file the run writes: replaced at once, never in part.
struct FileImage {
  std::string name, bytes;
};

// A file put in a mailer's box: written in `stage` first, a folder the
// mailer sends nothing from, then renamed into `box`, so the mailer never
// sees a part of it.
struct Delivery {
  std::string stage, box, name, bytes;
};

// A file renamed once the rest is done.
struct FileMove {
  std::string from, to;
};

// Everything one task does, worked out before any of it is done, so that
// the journal can hold it and a rerun can do it again to the same end. A
// plan made as it goes to the journal holds only what it did not hand the
// journal as it went (its players' changes, stories and log entries are
// read back from there); one Load read holds all of it.
struct TaskPlan {
  std::vector<RecordChange> players;  // SKULUSER, merged with what is stored
  std::vector<RecordChange> houses;   // HOUSES: lots freed
  std::vector<std::string> stories;   // lines for the day's paper
  // Where the stories go in SKULNEWS: its length when the task was planned,
  // or -1 when they start the day's paper.
  long long paper_at = -1;
  // Whole entries for the city log, dated when planned, and the log's
  // length when the task was committed, past which a rerun finds them.
  std::string log_entries;
  long long log_at = -1;
  std::vector<FileImage> files;
  bool cut_log = false;
  std::vector<Delivery> deliveries;
  std::vector<std::string> removals;  // files removed once the rest is done
  std::vector<FileMove> moves;        // the same for files moved away
  std::vector<std::string> notes;     // remarks for the console
  bool has_crime_lord = false;        // task 1 found who it is (maybe nobody)
  std::string crime_lord;
  // The earlier task, planned and not carried out, whose players' changes
  // this plan's carry merged with its own (0 for none): that task writes
  // none of its own, and the player file is rewritten once for both.
  int carries_players_of = 0;
};

}  // namespace daily
