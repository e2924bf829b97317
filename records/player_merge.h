#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "records/player_record.h"
#include "records/record_file.h"

namespace records {

// A player record is changed by several programs at once: the owner's door
// holds it for the whole call, other nodes take money from it or force a
// loan on it, and the daily run counts its loan down and carries out
// contracts against it. So no program writes a record whole: every write
// merges three versions of it, field by field. The base is the record as
// the writer last read or wrote it, mine is the writer's version, theirs is
// the record as stored at the moment of writing.
//
// Per field: theirs where mine equals the base, mine where theirs equals
// the base. Where both changed:
//
//   field                 changed by                            conflict
//   FirstName, LastName   owner's door (his names, each save);  mine
//                         daily run (spaces removed)
//   Cash                  owner's door; other doors (baccarat,  theirs + (mine - base),
//                         suburbs theft); daily run (contract,  even where both reached
//                         repossession)                         one value; may go below 0
//   StopCard, Trait,      owner's door (his settings)           mine
//   MaxLoan
//   HouseType             owner's door; other doors (grenade);  mine
//                         daily run (repossession)
//   CarType,              owner's door; daily run               mine
//   BusinessType          (repossession)
//   FurnitureType         owner's door; other doors (theft);    mine
//                         daily run (repossession)
//   LoanOwed              owner's door (loan sharks, capture);  as Cash, never below 0;
//                         other doors (forced loan); daily run  with LoanDaysLeft as a
//                         (repossession)                        pair, below
//   LoanDaysLeft          owner's door; other doors (forced     the pair
//                         loan); daily run (countdown,
//                         repossession)
//   HasAlarm              owner's door; daily run (repossession) mine
//   Location              owner's door; daily run (repossession) mine
//   LastDateOn,           owner's door                          mine
//   TimesCaught, Bullets,
//   Grenades, TurnsLeft
//   SpareFlag             nobody                                mine
//
// The pair: when both sides changed LoanOwed or LoanDaysLeft, a merged debt
// of 0 or less has 0 days; a debt above 0 keeps the days the writer set when
// it opened or renewed the loan (changed the days, its own debt above 0),
// else the stored days, and never 0 days, which no countdown would ever
// end: then the writer's days, or a fresh loan's 7.
//
// Bytes of a field that mine leaves as the base are kept exactly as stored,
// so a program alone on a record changes nothing but what it changed.

// The merge on the 70 bytes of each version.
std::string MergePlayerBytes(std::string_view base, std::string_view mine, std::string_view theirs);
// MergePlayerBytes(EncodePlayer(base), EncodePlayer(mine), theirs) for
// `theirs` the stored record `base` was decoded from, made in place: each
// field whose encoding `mine` changed gets mine's bytes, every other byte
// stays. For a pass that changes a few fields of many records.
void MergeIntoStored(std::string& theirs, const PlayerRecord& base, const PlayerRecord& mine);
// True when every field `mine` changed from `base` holds mine's bytes in
// `stored` already: the change has been made.
bool PlayerHolds(std::string_view stored, std::string_view base, std::string_view mine);
// The merge of three decoded records; the result is as it would be stored.
PlayerRecord MergePlayer(const PlayerRecord& base, const PlayerRecord& mine, const PlayerRecord& theirs);

// Record n as stored (no daily reset): the base for a later write.
PlayerRecord ReadPlayer(RecordFile& file, int n);
// Under record n's lock: re-reads it, merges `mine` into it against `base`
// and writes it; returns the record as stored now, the next write's base.
PlayerRecord WritePlayerMerged(RecordFile& file, int n, const PlayerRecord& base, const PlayerRecord& mine);
// Under record n's lock: `change` alters the record as stored at this
// moment, and only the fields it changed are written. Returns the record as
// stored now.
PlayerRecord UpdatePlayer(RecordFile& file, int n, const std::function<void(PlayerRecord&)>& change);

}  // namespace records
