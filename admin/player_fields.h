#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "records/player_fields.h"
#include "records/player_record.h"

namespace admin {

// One field of a player record as the sysop sees and changes it: its row
// of the record's own table.
using PlayerField = records::PlayerFieldRow;

// Every field the game gives a value, in the record's order.
std::span<const PlayerField> PlayerFields();
// The field of that name, in any case; nullptr when there is none.
const PlayerField* FindPlayerField(std::string_view name);

// The field's value as the sysop reads it: texts without their padding,
// numbers whole, money with its cents when it has any.
std::string ShownValue(const PlayerField& field, const records::PlayerRecord& player);
// Sets the field from the sysop's text; false with the reason when the
// text is no value the field may hold.
bool SetValue(const PlayerField& field, records::PlayerRecord& player, const std::string& text, std::string& problem);
// True when the stored value lies within what the game gives the field.
bool InRange(const PlayerField& field, const records::PlayerRecord& player);
// Brings an out-of-range value to the nearest one in range.
void Mend(const PlayerField& field, records::PlayerRecord& player);

}  // namespace admin
