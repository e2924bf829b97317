#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "door/session.h"
#include "platform/data_io.h"
#include "records/name_tables.h"
#include "records/online_lock.h"
#include "records/player_record.h"

namespace street {

// Where the street goes on after a command or a place: the top clears the
// screen first, the prompt does not.
enum class Next { kStreetTop, kStreetPrompt };

struct Game;

// A place's handler, run by the street command "e" after its turn is taken.
using PlaceHandler = std::function<Next(Game&)>;
// One handler per Location, 1 to kPlaceCount; entry 0 is never used.
using PlaceTable = std::array<PlaceHandler, records::kPlaceCount + 1>;

// The game's state for one call, beside the door's Session: the caller's
// player as loaded at arrival and everything the places share.
struct Game {
  Game(door::Session& session, platform::DataIo& io, PlaceTable places);

  door::Session& session;
  platform::DataIo& io;  // every read and write of the data files
  PlaceTable places;
  bool NetworkMode = false;

  records::PlayerRecord Player;
  // The player's record as this call last read or wrote it: the base each
  // save merges against, so what others changed meanwhile is kept.
  records::PlayerRecord PlayerBase;
  int PlayerNo = 0;     // the player's record number; 0 until found or appended
  int PlayerCount = 0;  // records counted at arrival
  std::string CrimeLordName;

  // The rank's level as last reported to the player (arrival, a status
  // screen, a rank report): the places go by it until the next report, so
  // goods gained or lost in between count from then on.
  int Level = 0;

  records::StolenSlots Stolen = records::EmptyStolenSlots();
  bool UpdateMode = false;  // "u" was used: the settings rewrite the record
  std::array<bool, records::kPlaceCount + 1> Greeted{};
  records::OnLineLock OnLine;  // held for the whole call once the player is known
  // What the endings must finish first: see street/unfinished_act.h.
  std::vector<std::function<void()>> OpenActs;
};

// Today's date as the records hold it, "mm-dd-yyyy".
std::string Today(const Game& g);

// Merges the player into record PlayerNo with the caller's names and
// today's date; Player and PlayerBase become the record as stored.
void SavePlayer(Game& g);
// The same with the date the player was loaded with.
void SavePlayerKeepDate(Game& g);

// For an act that spends or checks the caller's own money: under the lock
// of his record, brings in what other programs changed in it meanwhile (the
// record merge), then `act` decides on the player as he now stands and may
// change him; what it changed is written before the lock goes. Player and
// PlayerBase become the record as stored. Returns what `act` returned.
bool WithCurrentRecord(Game& g, const std::function<bool(records::PlayerRecord&)>& act);

// For a screen or a check of the caller's own money that writes nothing yet
// (the cash a store shows, the casino's table, whose two sides land together
// when he leaves): brings in what other programs changed in his record
// meanwhile, keeping what this call has not yet written.
void BringInRecord(Game& g);

// True for a Location that names a place; a damaged record may hold anything.
bool KnownPlace(double location);

}  // namespace street
