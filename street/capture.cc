#include "street/capture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "door/output.h"
#include "door/text_file.h"
#include "records/event_log.h"
#include "records/house_record.h"
#include "records/houses.h"
#include "records/name_tables.h"
#include "records/number_text.h"

namespace street {
namespace {

using door::Color;

constexpr float kFineStep = 200;
constexpr float kFinePerTurn = 3200;
constexpr double kStripCaptures = 350;
constexpr float kStripKeeps = 250;

}  // namespace

Penalty ArrestPenalty(records::PlayerRecord& p) {
  Penalty penalty;
  p.Location = records::kPoliceHq;
  p.TimesCaught += 1;
  penalty.Fine = static_cast<float>(p.TimesCaught) * kFineStep;
  p.Cash -= penalty.Fine;
  if (p.Cash < 0) {
    penalty.TurnsTaken = std::max(1, static_cast<int>(std::floor(-p.Cash / kFinePerTurn)));
    p.TurnsLeft -= penalty.TurnsTaken;
    p.Cash = 0;
  }
  if (p.TurnsLeft < 0) p.TurnsLeft = 0;
  return penalty;
}

void StripPossessions(Game& g) {
  records::PlayerRecord& p = g.Player;
  if (p.HouseType > 0) {
    records::RecordFile houses = records::OpenHousesFile(g.io, g.NetworkMode);
    records::FreeHouse(houses, g.PlayerNo);
    houses.Close();
    p.HouseType = 0;
  }
  p.CarType = p.BusinessType = p.FurnitureType = 0;
  p.LoanOwed = 0;
  p.LoanDaysLeft = 0;
  p.TimesCaught = 0;
  p.HasAlarm = "N";
  p.Bullets = p.Grenades = 0;
  p.TurnsLeft = 0;
  p.Cash = kStripKeeps;
  // The house is gone from the houses file already; the record that says
  // so goes with it, not at some later save a hang-up may never reach.
  street::SavePlayer(g);
  records::AppendLogEntry(g.io, *g.session.clock,
                          g.session.CallerName + " was stripped of all possessions except for $250 by police.");
}

Next CapturePlayer(Game& g, std::string_view catcher) {
  door::Session& s = g.session;
  door::SendLine(s, Color::kRed, "Caught! The " + std::string(catcher) + " taking you to Police Headquarters ...");
  // A robbery at another node may have left him less than he came in with:
  // the fine goes by what his record holds now, and is written at once.
  Penalty penalty;
  WithCurrentRecord(g, [&penalty](records::PlayerRecord& p) {
    penalty = ArrestPenalty(p);
    return true;
  });
  door::SendLine(s, Color::kWhite,
                 "You have been caught by the police" + records::NumberText(g.Player.TimesCaught) + " times now.");
  door::SendText(s, Color::kBlue, "They fined you $" + records::NoSpaces(records::NumberText(penalty.Fine)) + ". ");
  if (penalty.TurnsTaken > 0) {
    door::SendLine(s, Color::kBlue,
                   "Ya didn't have enough money so they took" + records::NumberText(penalty.TurnsTaken) + " turns.");
  } else {
    door::SendEmptyLine(s);
  }
  if (g.Player.TimesCaught >= kStripCaptures) {
    StripPossessions(g);
    door::ShowFile(s, "BUSTED!", false);
  }
  return street::Next::kStreetPrompt;
}

}  // namespace street
