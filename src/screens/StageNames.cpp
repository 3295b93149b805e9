// The English stage names the world map shows under the cursor, by world and stage. World 9
// holds the names of the test stages; stage 9 of each world is its hub, never labelled by name.
#include "screens/StageSelect.h"

namespace {

constexpr int kNamedWorlds = 9;
constexpr int kNamedStages = 9;

// clang-format off
constexpr const char* kStageNamesEN[kNamedWorlds][kNamedStages] = {
    {"Taking a First Step", "Twilight Hill", "The Joy of Platforms", "Crackly Crossing", "Fire! Extinguish!",
     "See You on the Outskirts!", "", "", "World Select"},
    {"Rolling with the Stars", "Stroll Under an Elegant Sky", "A Leisurely Hike Down", "Crystals of Time",
     "Naturally Huge Cavern", "Platforms Under the Stars☆", "", "", "Select"},
    {"Smash the Sand Blocks!", "Over the Sand", "Shady Ruins! Investigate!", "Over the Dune We Go!",
     "Complete the Dungeon!", "It's a Monster House!", "Reunited Under Desert Skies", "", "3-9"},
    {"Snowkid Village", "Stylish Mountain Climbing", "Stop and Go.", "Quest of the Snow Lifts", "Icy Labyrinth",
     "Rolling on the Mountain", "Silvery Oath", "", "4-9"},
    {"The Castle's Always Clean", "Vanishing Lamps", "The Dark Stairs", "Protectors of the Castle",
     "Headed for the Roof", "Soaring Down the Halls", "Prayer Under the Moon", "", "5-9"},
    {"Messengers from the Moon!", "Magical Moon Rabbits", "I Can Feel the Moonlight",
     "Clash with the Bunny Brigade!", "Floating in the Stars", "Dodeza and the Roriza Divurar", "Lunarian Tower",
     "", "6-9"},
    {"Gate to the Holy Castle", "Bringer of Life", "The Hill of Joy", "Surpassing the Greats", "Angel Skip",
     "Stained in Darkness", "Spread Your Wings", "For Those Dear.", "World Select"},
    {"A Hollow World", "Dodeza and the Jeeve-Sheep", "Sword Master Dodeza", "Falling World",
     "Money is Priceless", "Thanksgiving!", "VS Zerudivu☆", "", "8-9"},
    {"stafftest", "falilinates", "", "tubaki2", "", "tubaki", "asuka2", "", ""},
};
// clang-format on

}  // namespace

const char* StageNameEN(int world, int stage) {
  if (world < 1 || world > kNamedWorlds || stage < 1 || stage > kNamedStages) return "";
  return kStageNamesEN[world - 1][stage - 1];
}
