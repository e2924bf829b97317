/*
 * Holds the text and values of the park's people and items, and packs them into the bytes of the
 * two data files. Groups gives the people by tip, and a person's place in the group is the level,
 * which picks the shared items and the row of values. BuildFiles writes the shared items first and
 * then one own item for each person, while the people's records refer to items by their number in
 * that order. Reordering any of these lists therefore changes the numbers or levels stored in the
 * files, and both files must be made again together.
 */
#include "tools/park/park_table.h"

#include <bit>
#include <cstdint>

namespace parkdata {

// One row for each shared category, one column for each level. The position decides the item's
// number, category x 6 + level + 1, so the rows cover 1 to 6, 7 to 12, 13 to 18 and 19 to 24.
// "Gold Wristwatch", row 2 and column 3, is number 16. Its value is kValues[3][2], 4020: that
// table takes the level first, the other way round from this one. A name can be at most 30
// characters, or it is cut. The jewels must also keep the order of the sergeant's jewel tip, which
// park_files_test.cc checks.
const char* const kSharedItems[kSharedCategories][kLevels] = {
    {"Velcro Wallet", "Vinyl Wallet", "Leather Wallet", "Fat Leather Wallet", "Gold Money Clip",
     "Alligator Billfold"},
    {"Green Emerald", "Purple Amethyst", "Blue Sapphire", "Orange Fire Opal", "Clear Diamond",
     "Pair of Cat's Eyes"},
    {"Plastic Watch", "Digital Watch", "Steel Wristwatch", "Gold Wristwatch", "Diamond Wristwatch",
     "Platinum Pocket Watch"},
    {"Ratty Jacket", "Denim Jacket", "Leather Jacket", "Suede Overcoat", "Fur Coat", "Mink Stole"},
};

// Each level's five items add up to 15500 x 1.2 to the level, shared out
// 10, 25, 15, 20 and 30 percent (docs/PARK_VALUES.md); a badge is worth
// two and a half own items.
const int kValues[kLevels][6] = {
    {1550, 3880, 2320, 3100, 4650, 11620}, {1860, 4650, 2790, 3720, 5580, 13950},
    {2230, 5580, 3350, 4460, 6700, 16740}, {2680, 6700, 4020, 5360, 8040, 20090},
    {3210, 8040, 4820, 6430, 9640, 24110}, {3860, 9640, 5790, 7710, 11570, 28930},
};

// The groups, each with its tip, a flag that gives its people badge values, and its people in the
// order the tip names them. That order is the level, from 0 up, so a group can hold at most six.
// Each person has the tip's word exactly as the tip spells it, the name shown, a description and
// the item only that person carries. Names should begin with "a " and a consonant, and fit in 30
// characters; descriptions have 75. New people or groups must follow a tip the sergeant sells, or
// the tests fail.
const std::vector<Group>& Groups() {
  static const std::vector<Group> groups = {
      {"Girl scout, old man, rapper, biker, rock star and rich socialite.",
       false,
       {
           {"Girl scout", "a cookie-selling girl scout",
            "A freckled girl in a green sash, waving an order form at every passer-by", "Tin of Cookie Money"},
           {"old man", "a grumpy old man", "Shakes his cane at the pigeons and mutters about the good old days",
            "Silver-Headed Cane"},
           {"rapper", "a swaggering rapper", "Rhymes out loud to nobody, bass thumping from his headphones",
            "Gold Rope Chain"},
           {"biker", "a burly biker", "Leather vest, arms as thick as tree trunks and a scowl to match",
            "Leather Saddlebags"},
           {"rock star", "a famous rock star", "Hides behind dark glasses and big hair, signing napkins for fans",
            "Electric Guitar"},
           {"rich socialite", "a rich socialite",
            "Walks a tiny poodle in a diamond collar and looks down her nose at you", "Pearl Necklace"},
       }},
      {"Hood, pickpocket, thief, mugger, con artist and prowler.",
       false,
       {
           {"Hood", "a small-time hood", "Leans on a lamp post, running a comb through his greasy hair",
            "Pearl-Handled Switchblade"},
           {"pickpocket", "a sly pickpocket", "Brushes past people a little too close, smiling a little too sweetly",
            "Bag of Lifted Wallets"},
           {"thief", "a shifty thief", "Eyes darting everywhere, a bulging sack slung over one shoulder",
            "Sack of Loot"},
           {"mugger", "a hulking mugger", "Cracks his knuckles and sizes up your pockets from under a knit cap",
            "Bundle of Stolen Purses"},
           {"con artist", "a smooth con artist",
            "A sharp suit, a wide grin and a deck of cards that always goes his way", "Stack of Swindled Cash"},
           {"prowler", "a silent prowler", "Dressed all in black, he slips through the shadows without a sound",
            "Bag of Heisted Jewels"},
       }},
      {"Stroller, jogger, couple making out, moving man and vigilante.",
       false,
       {
           {"Stroller", "a lazy stroller", "Ambles along the path with nowhere to go and all day to get there",
            "Carved Ivory Walking Stick"},
           {"jogger", "a sweaty jogger", "Puffs past in a headband and short shorts, a radio clipped to his belt",
            "Portable Cassette Player"},
           {"couple making out", "a couple making out",
            "Two lovebirds on a bench, so wrapped up in each other they see nothing", "Engagement Ring"},
           {"moving man", "a brawny moving man", "Staggers under a crate of dishes, looking for the truck he lost",
            "Crate of Fine China"},
           {"vigilante", "a masked vigilante", "A cape, a mask and a flashlight, watching the park for crooks like you",
            "Night Vision Goggles"},
       }},
      {"Little kid, teenage tuff, woman, criminal, pimp and drug dealer.",
       false,
       {
           {"Little kid", "a sticky little kid", "Chocolate on his face, dragging a balloon along and staring at you",
            "Piggy Bank"},
           {"teenage tuff", "a teenage tuff", "Wears a leather jacket two sizes too big and practices his sneer",
            "Boom Box"},
           {"woman", "a woman in a hurry", "Clicks along in high heels, her purse tucked tight under one arm",
            "Designer Purse"},
           {"criminal", "a hardened criminal", "A scar across one cheek and prison tattoos on both hands",
            "Stolen Car Stereo"},
           {"pimp", "a flashy pimp", "Feathered hat, fur collar and more gold on his fingers than in his teeth",
            "Diamond Pinky Ring"},
           {"drug dealer", "a nervous drug dealer", "Keeps glancing over his shoulder and whispering to passers-by",
            "Briefcase of Cash"},
       }},
      {"Rookie, flatfoot, patrol, homocide detective, sergeant and chief.",
       true,
       {
           {"Rookie", "a rookie cop", "Fresh out of the academy, his uniform still creased from the box",
            "Rookie's Tin Badge"},
           {"flatfoot", "a flatfoot on his beat", "Swings his nightstick and whistles, counting the minutes to lunch",
            "Flatfoot's Badge"},
           {"patrol", "a police patrolman", "Walks the park on patrol, writing tickets for anyone who looks at him",
            "Patrolman's Badge"},
           {"homocide detective", "a homicide detective", "Rumpled raincoat, cold cigar and a squint that misses nothing",
            "Detective's Gold Badge"},
           {"sergeant", "a police sergeant", "Barrel-chested and loud, barking orders at anyone within earshot",
            "Sergeant's Badge"},
           {"chief", "a police chief", "Brass buttons, gold braid and a string of nervous officers behind him",
            "Chief's Gold Badge"},
       }},
      {"Red ninja, yellow, white, green, violet and blue.",
       false,
       {
           {"Red ninja", "a red ninja", "Flips from tree to tree in red silk, a blur you can barely follow",
            "Set of Throwing Stars"},
           {"yellow", "a yellow ninja", "Crouches in a bush in bright yellow, sure that nobody can see him",
            "Pair of Nunchucks"},
           {"white", "a white ninja", "Glides across the grass in white robes, silent as falling snow",
            "Lacquered Ninja Mask"},
           {"green", "a green ninja", "Nearly invisible against the hedges; only his eyes give him away",
            "Silver Sai Daggers"},
           {"violet", "a violet ninja", "Bows politely in violet silk, one hand resting on a long sword",
            "Ancient Katana"},
           {"blue", "a blue ninja", "The grand master in robes of blue, balancing on one finger on a bench",
            "Golden Ninja Idol"},
       }},
      {"Lab tech, supervisor, VP, president, chairman and owner.",
       false,
       {
           {"Lab tech", "a lab tech", "Smells of chemicals and carries test tubes in his shirt pocket",
            "Lab Microscope"},
           {"supervisor", "a shift supervisor", "Clipboard in hand, timing everyone's lunch break with a stopwatch",
            "Electronic Organizer"},
           {"VP", "a company VP", "Practices his golf swing with an umbrella while he waits for a cab",
            "Leather Briefcase"},
           {"president", "a company president", "Silk tie, silver hair and a smile that has fired a thousand people",
            "Gold Pen Set"},
           {"chairman", "a board chairman", "Chews a fat cigar and counts his stock options on his fingers",
            "Stack of Stock Certificates"},
           {"owner", "a company owner", "Owns the company, the building and, he says, half of this park",
            "Deed to the Company"},
       }},
      {"Roller skater, skateboarder, runner, surfer, bicyclist and hovering.",
       false,
       {
           {"Roller skater", "a roller skater", "Wobbles past on pink wheels, arms windmilling, headed for a tree",
            "Pair of Roller Skates"},
           {"skateboarder", "a skateboarder", "Grinds along the park benches, scattering pigeons and old folks",
            "Custom Skateboard"},
           {"runner", "a marathon runner", "Lean and tireless, a number pinned to his shirt, lap after lap",
            "Marathon Trophy"},
           {"surfer", "a surfer dude", "Barefoot and sunburnt, looking for a wave in the park pond",
            "Fiberglass Surfboard"},
           {"bicyclist", "a bicyclist", "Zips by in tight shorts on a bike that cost more than your car",
            "Racing Bicycle"},
           {"hovering", "a hovering jetpack pilot", "Hums a foot off the ground on a roaring jet pack, waving like a king",
            "Jet Pack"},
       }},
      {"Boy scout, farmer, cowboy, yuppie, press reporter and street mime.",
       false,
       {
           {"Boy scout", "a boy scout", "Knots on his belt, badges on his sleeve, looking for an old lady to help",
            "Scout Pocket Knife"},
           {"farmer", "a sunburnt farmer", "Overalls, a straw hat and a roll of bills from selling his hogs",
            "Roll of Hog Money"},
           {"cowboy", "a bow-legged cowboy", "Spurs jingling, he tips his hat and calls you partner",
            "Silver Spurs"},
           {"yuppie", "a yuppie with a cell phone", "Power tie, suspenders and a phone the size of a brick at his ear",
            "Cellular Phone"},
           {"press reporter", "a press reporter", "Notepad out, flashbulbs popping, hunting for tomorrow's headline",
            "Press Camera"},
           {"street mime", "a street mime", "Trapped in an invisible box, and rather enjoying it by the look of him",
            "Hat Full of Tips"},
       }},
      {"Neighbor, cousin, uncle, brother, grandfather and father.",
       false,
       {
           {"Neighbor", "a nosy neighbor", "Peers over every hedge in the park, just as she does over yours",
            "Spare Key to Your House"},
           {"cousin", "a cousin of yours", "Waves as if he has not seen you in years, then asks to borrow money",
            "Your Old Baseball Cards"},
           {"uncle", "a long-lost uncle", "Says he made a fortune overseas and has the suntan to prove it",
            "Roll of Silver Dollars"},
           {"brother", "a big brother", "Still bigger than you, and still ready to put you in a headlock",
            "Your Old Stereo"},
           {"grandfather", "a doting grandfather", "Feeds the ducks and tells anyone who will listen about the war",
            "Gold War Medals"},
           {"father", "a stern father", "Folds his arms and asks what you think you are doing with your life",
            "Family Heirloom Ring"},
       }},
      {"Teeny Bopper, hippie, cheerleader, businessman, clown, bodybuilder.",
       false,
       {
           {"Teeny Bopper", "a teeny bopper", "Pops her gum, hums a pop song and shrieks when the radio plays it",
            "Stack of Pop Records"},
           {"hippie", "a barefoot hippie", "Flowers in his hair, a peace sign round his neck and a guitar on his back",
            "Bag of Love Beads"},
           {"cheerleader", "a peppy cheerleader", "Cartwheels across the lawn, shouting a cheer for nobody in particular",
            "Pair of Pom-Poms"},
           {"businessman", "a busy businessman", "Checks his watch, his pager and his watch again, late for everything",
            "Executive Briefcase"},
           {"clown", "a circus clown", "Honks his nose at the children and trips over his giant shoes",
            "Box of Circus Tickets"},
           {"bodybuilder", "a huge bodybuilder", "Flexes at his own reflection in the pond, oiled and enormous",
            "Bodybuilding Trophy"},
       }},
      {"Basketball, lacrosse, football, baseball, tennis and golf.",
       false,
       {
           {"Basketball", "a basketball player", "Seven feet tall, spinning a ball on one finger as he lopes along",
            "Autographed Basketball"},
           {"lacrosse", "a lacrosse player", "Swings a netted stick and talks about his prep school far too much",
            "Lacrosse Stick"},
           {"football", "a football player", "Shoulder pads, a thick neck and a helmet tucked under one arm",
            "Autographed Football"},
           {"baseball", "a baseball player", "Chews tobacco, spits, and swings a bat at imaginary fastballs",
            "Signed Baseball Bat"},
           {"tennis", "a tennis pro", "Crisp whites, a sweatband and a racket that cost a small fortune",
            "Graphite Tennis Racket"},
           {"golf", "a golf pro", "Plaid pants, a visor and a caddy hauling clubs worth more than a house",
            "Set of Golf Clubs"},
       }},
      {"Drunkard, mailman, high school, college, turtle and robotic cop.",
       false,
       {
           {"Drunkard", "a staggering drunkard", "Sings to the lamp posts and hugs a bottle wrapped in a paper bag",
            "Bottle of Cheap Wine"},
           {"mailman", "a mailman", "Sorts his letters on a bench, keeping one eye out for dogs",
            "Sack of Registered Mail"},
           {"high school", "a high school kid", "Skipping class, his letter jacket slung over one shoulder",
            "Class Ring"},
           {"college", "a college student", "Lugs a pile of books, a backpack and a very large student loan",
            "Stack of Textbooks"},
           {"turtle", "a giant snapping turtle", "Crawls out of the pond as big as a car, with a shell like a tank",
            "Sunken Treasure Chest"},
           {"robotic cop", "a robotic cop", "Clanks along on steel legs, one red eye scanning the park for crooks",
            "Cyborg Power Cell"},
       }},
  };
  // The list is built on the first call and kept until the program ends, so callers may hold on to
  // the reference.
  return groups;
}

namespace {

// Makes a text field of exactly `width` characters. Longer text loses its end without any error,
// and shorter text is filled with spaces, so "Jet Pack" in a field of 30 gets 22 spaces after it.
// The records have no separators, so one field of the wrong width would shift everything after it.
std::string Padded(const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

// Gives the four bytes of a single-precision number, lowest byte first. 1550 has the bits
// 0x44C1C000 and becomes 00 C0 C1 44.
std::string Single(float value) {
  auto bits = std::bit_cast<std::uint32_t>(value);
  std::string bytes;
  // Shifting the value instead of copying its memory gives the same order of bytes on any machine.
  // Some of these bytes are zero, which is harmless because std::string keeps its own length.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xff);
  return bytes;
}

// One item record of 34 bytes: 30 for the name and 4 for the value. Whole numbers of this size fit
// a float exactly, so the value comes back without rounding.
std::string Item(const char* name, int value) { return Padded(name, 30) + Single(static_cast<float>(value)); }

}  // namespace

// Builds both files in memory in a single pass over the groups. Each person adds one record to
// each file, so the own item's number and its place in the items file move on together. With 24
// shared items and 77 people, the items file holds 101 records, 3434 bytes, and the people file 77
// records of 111 bytes, 8547 in all. Nothing is written to disk here, which lets the tests compare
// the result with the supplied files.
Files BuildFiles() {
  Files files;
  // The shared items must come first, category by category and by level within each, because the
  // formula for a person's item numbers below counts on this order.
  for (int c = 0; c < kSharedCategories; ++c)
    for (int level = 0; level < kLevels; ++level) files.items += Item(kSharedItems[c][level], kValues[level][c]);
  // Item numbers start at 1 and the shared items use 1 to 24, so the first own item, the girl
  // scout's "Tin of Cookie Money", is number 25. The count runs on across groups.
  int next_own = kSharedCategories * kLevels + 1;
  for (const Group& group : Groups()) {
    for (std::size_t level = 0; level < group.people.size(); ++level) {
      const Person& person = group.people[level];
      // Column 4 is the value of an ordinary own item and column 5 that of a badge. The rookie's
      // badge, at level 0, is worth 11620, where another own item of that level is worth 4650. The
      // item is appended in the same turn of the loop as the record that names it; skipping one of
      // the two would make later people point at someone else's item.
      files.items += Item(person.own_item, kValues[level][group.police ? 5 : 4]);
      // The record starts with 105 bytes of text, followed by six single bytes: four shared item
      // numbers, the own item number and the level.
      std::string record = Padded(person.name, 30) + Padded(person.description, 75);
      // A person carries the shared item of the same level from each category. For the detective,
      // at level 3, this gives 4, 10, 16 and 22: a fat leather wallet, an orange fire opal, a gold
      // wristwatch and a suede overcoat.
      for (int c = 0; c < kSharedCategories; ++c)
        record += static_cast<char>(c * kLevels + static_cast<int>(level) + 1);
      // 23 people come before the police, so the rookie's badge is item 48 and the detective's 51.
      // The number has one byte in the record; the present last item, 101, fits, but more than 255
      // items would not.
      record += static_cast<char>(next_own++);
      // The level is stored as a plain byte from 0 to 5, not as a digit character. The detective's
      // record thus ends with the bytes 51 and 3.
      record += static_cast<char>(level);
      files.people += record;
    }
  }
  return files;
}

}  // namespace parkdata
