#pragma once

#include <iosfwd>
#include <string>

#include "platform/data_io.h"

namespace admin {

// Each works on the data files of the current directory and returns the
// program's exit status: 0 done, 1 a file could not be used or damage was
// found, 2 an answer the sysop must change.

// Every player: number, name, level and rank, cash, last date on. These
// three refuse (1) where there is no player file.
int ListPlayers(platform::DataIo& io, std::ostream& out, std::ostream& err);
// Every field of one player, named by record number or by name.
int ShowPlayer(platform::DataIo& io, const std::string& who, std::ostream& out, std::ostream& err);
// Sets one field of one player under the record's lock, merged with what a
// door or the daily run wrote meanwhile, as the door's own saves are.
int ChangeField(platform::DataIo& io, const std::string& who, const std::string& field, const std::string& value,
                std::ostream& out, std::ostream& err);
// Checks every data file; with `repair`, writes a mended copy NAME.NEW of
// each damaged file and leaves the file itself alone.
int CheckFiles(platform::DataIo& io, bool repair, std::ostream& out);
// Removes the files of the game in play (players, houses, contracts, the
// hall of fame, the log), keeping SKULPERM, SKULKTON.CFG and the supplied
// files; the daily run then writes the new game's lists and news.
int RemoveGameFiles(platform::DataIo& io, std::ostream& out);

}  // namespace admin
