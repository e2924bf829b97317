/*
 * Clears the screen on every entry, then uses the call's Greeted flags to send the welcome and the
 * place's file once per place.
 */
#include "street/place_greeting.h"

#include <string>

#include "door/output.h"
#include "door/program.h"
#include "door/text_file.h"
#include "records/name_tables.h"

namespace street {

void PlaceGreeting(Game& g, bool end_pause) {
  door::Session& s = g.session;
  door::NewScreen(s);
  double location = g.Player.Location;
  // KnownPlace has to be asked first, since a damaged record's location could index outside
  // Greeted.
  if (!KnownPlace(location) || g.Greeted[static_cast<size_t>(location)]) return;
  std::string word = records::PlaceWord(location);
  door::SendCentered(
      s, door::Color::kWhite,
      "Welcome to " + std::string(door::MakerName) + " Software's " + word + ", " + s.CallerFirstName + "!");
  door::ShowFile(s, records::PlaceFile(location), end_pause);
  g.Greeted[static_cast<size_t>(location)] = true;
}

}  // namespace street
