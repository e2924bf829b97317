/*
 * Keeps the session's player in step with his stored record, which another node may change
 * meanwhile. Player is the working copy and PlayerBase the record as last read or written; merges
 * need both, so each save or refresh here renews the two together.
 */
#include "street/game.h"
#include "records/player_merge.h"

#include <utility>

namespace street {

Game::Game(door::Session& s, platform::DataIo& data_io, PlaceTable place_table)
    : session(s), io(data_io), places(std::move(place_table)), NetworkMode(s.caller.NetworkMode) {}

std::string Today(const Game& g) { return platform::DateText(g.session.clock->Today()); }

void SavePlayer(Game& g) {
  records::RecordFile file = records::OpenPlayerFile(g.io, g.NetworkMode);
  g.PlayerBase = records::SavePlayer(file, g.PlayerNo, g.PlayerBase, g.Player, g.session.CallerFirstName,
                                     g.session.CallerLastName, Today(g));
  g.Player = g.PlayerBase;
  file.Close();
}

void SavePlayerKeepDate(Game& g) {
  records::RecordFile file = records::OpenPlayerFile(g.io, g.NetworkMode);
  g.PlayerBase = records::SavePlayerKeepDate(file, g.PlayerNo, g.PlayerBase, g.Player, g.session.CallerFirstName,
                                             g.session.CallerLastName);
  g.Player = g.PlayerBase;
  file.Close();
}

// The merge comes before `act`, so `act` decides on current values. Its result only goes back to
// the caller; the update callback itself returns nothing.
bool WithCurrentRecord(Game& g, const std::function<bool(records::PlayerRecord&)>& act) {
  // A player not yet written down has nothing stored to bring in.
  if (g.PlayerNo == 0) return act(g.Player);
  records::RecordFile file = records::OpenPlayerFile(g.io, g.NetworkMode);
  bool result = false;
  g.PlayerBase = records::UpdatePlayer(file, g.PlayerNo, [&](records::PlayerRecord& stored) {
    stored = records::MergePlayer(g.PlayerBase, g.Player, stored);
    result = act(stored);
  });
  g.Player = g.PlayerBase;
  file.Close();
  return result;
}

void BringInRecord(Game& g) {
  if (g.PlayerNo == 0) return;
  records::RecordFile file = records::OpenPlayerFile(g.io, g.NetworkMode);
  records::PlayerRecord stored = records::ReadPlayer(file, g.PlayerNo);
  file.Close();
  // Merge first, while PlayerBase is still the old base. Nothing is written here, so Player may
  // still differ from the new base until a save.
  g.Player = records::MergePlayer(g.PlayerBase, g.Player, stored);
  g.PlayerBase = stored;
}

// Both ends count as places; 0 does not.
bool KnownPlace(double location) { return location >= 1 && location <= records::kPlaceCount; }

}  // namespace street
