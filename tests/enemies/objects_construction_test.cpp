// Construction values of every list-object class, as the game's class tables give them, checked
// on objects made by the factory.
#include <sstream>
#include <string>

#include "ObjectTestWorld.h"

namespace {
namespace objects_construction_test {

namespace {

// Each row gives one factory kind and the values its constructor must leave on the object.
struct Row {
  // This is the kind passed to CreateEnemyObject.
  int kind;        // factory kind that makes the class
  // This is the kind the object holds afterwards. It can differ from the factory kind: 3 is stored
  // as 5, 37 as 35, and 112 and 123 as 110.
  int stored;      // stored kind
  // Both are floats. coins is separate from hp: kind 117 has hp 100 but coins 3, and kind 228 has
  // hp 10 but coins 20.
  float hp, coins;
  // These are compared as ints. A row can give 0 for a half size, as kinds 414 and 416 do.
  int hitRadius, halfWidth, halfHeight;
  // Words are matched whole and in any order, each against one boolean field. Every word not
  // listed must be 0 on the object, except keepSpeed, which works the other way round and clears
  // reverseAtWall.
  const char* flags;  // words: hurts top stomp shoot dies fixed awake far magic ladder noFloor keepSpeed
  // This must match the object's magicKind. It is 0 in the rows without the magic word, except
  // kinds 228 and 136. Kind 228 carries magic with kind 0. Kind 136 carries kind 12.
  int magicKind;
  // Most rows give 8. Some give 0, 2, 4 or 5. Kind 20 takes its value from the spawn speed, which
  // the test passes as 8.
  float maxFall;
  // Most rows give 0. Examples of other values: 1 for most rabbits, 50 for kind 33.
  int graphic;
  // This must match immuneBulletKind. It is 0 in most rows, 3 for kind 34, and 9, 1 and 4 for
  // kinds 117, 124 and 132.
  int immune;
  // Most rows give 1400. Kind 133 gives 1000, and the camera markers 223 and 224 give 0.
  int wakeRange;
};

// This holds the four flags shared by most plain enemies. Rows use it, or spell out a longer list
// when they add words such as magic or awake.
constexpr const char* HSBD = "hurts stomp shoot dies";

// clang-format off
const Row kRows[] = {
    // rabbits
    {1, 1, 1, 1, 10, 20, 20, HSBD, 0, 8, 0, 0, 1400},
    {2, 2, 1, 1, 10, 20, 20, HSBD, 0, 8, 1, 0, 1400},
    {3, 5, 1, 1, 10, 20, 20, "hurts stomp shoot dies keepSpeed", 0, 8, 1, 0, 1400},
    {4, 3, 1, 1, 10, 20, 20, HSBD, 0, 8, 1, 0, 1400},
    {5, 6, 1, 1, 10, 20, 20, HSBD, 0, 8, 1, 0, 1400},
    {6, 7, 1, 1, 10, 20, 20, HSBD, 0, 8, 1, 0, 1400},
    {7, 8, 1, 1, 10, 20, 20, HSBD, 0, 8, 1, 0, 1400},
    {8, 9, 5, 5, 10, 20, 20, HSBD, 0, 8, 1, 0, 1400},
    {9, 4, 1, 1, 10, 20, 20, HSBD, 0, 8, 1, 0, 1400},
    {10, 10, 10, 10, 25, 46, 47, "hurts stomp shoot magic", 8, 8, 1, 0, 1400},
    {11, 11, 100, 1, 40, 40, 40, "hurts", 0, 8, 0, 0, 1400},
    // mages
    {40, 40, 1, 1, 17, 15, 30, "hurts stomp shoot dies magic", 1, 8, 1, 0, 1400},
    {41, 41, 1, 1, 17, 15, 30, "hurts stomp shoot dies magic", 3, 8, 1, 0, 1400},
    {42, 42, 1, 1, 17, 15, 30, "hurts stomp shoot dies magic", 16, 8, 1, 0, 1400},
    {43, 43, 1, 1, 17, 15, 30, "hurts stomp shoot dies magic", 10, 8, 1, 0, 1400},
    {44, 44, 1, 1, 17, 15, 30, "hurts stomp shoot dies magic", 7, 8, 1, 0, 1400},
    {45, 45, 1, 1, 17, 15, 30, "hurts stomp shoot dies magic", 2, 8, 1, 0, 1400},
    {46, 46, 1, 1, 17, 15, 30, "hurts stomp shoot dies magic", 21, 8, 1, 0, 1400},
    {47, 47, 1, 1, 17, 15, 30, "hurts stomp shoot dies magic", 1, 8, 1, 0, 1400},
    {48, 48, 1, 1, 17, 15, 30, "hurts stomp shoot dies magic", 23, 8, 1, 0, 1400},
    // flying rabbits
    {140, 140, 1, 1, 20, 25, 14, "hurts stomp shoot dies magic", 1, 8, 0, 0, 1400},
    {141, 141, 1, 1, 20, 25, 14, "hurts stomp shoot dies magic", 16, 8, 0, 0, 1400},
    {142, 142, 1, 1, 20, 25, 14, "hurts stomp shoot dies magic", 3, 8, 0, 0, 1400},
    {143, 143, 1, 1, 20, 25, 14, "hurts stomp shoot dies magic", 2, 8, 0, 0, 1400},
    {144, 144, 1, 1, 20, 25, 14, "hurts stomp shoot dies magic", 14, 8, 0, 0, 1400},
    {145, 145, 1, 1, 20, 25, 14, "hurts stomp shoot dies magic", 1, 8, 0, 0, 1400},
    {146, 146, 1, 1, 20, 25, 14, "hurts stomp shoot dies magic", 23, 8, 0, 0, 1400},
    // field, desert, snow and castle
    {33, 33, 1, 1, 20, 20, 20, "hurts stomp shoot dies magic", 13, 8, 50, 0, 1400},
    {34, 34, 1, 1, 20, 20, 20, "top", 0, 8, 0, 3, 1400},
    {35, 35, 1, 1, 10, 20, 20, "hurts stomp shoot dies magic", 6, 8, 0, 0, 1400},
    {36, 36, 1, 1, 18, 20, 20, HSBD, 0, 8, 0, 0, 1400},
    {37, 35, 1, 1, 20, 20, 20, HSBD, 0, 8, 0, 0, 1400},
    {38, 38, 1, 1, 10, 20, 20, "hurts awake", 0, 8, 0, 0, 1400},
    {74, 74, 1, 1, 20, 30, 16, "hurts shoot magic", 4, 8, 0, 0, 1400},
    {75, 75, 1, 1, 20, 30, 16, "hurts stomp shoot dies awake", 0, 0, 0, 0, 1400},
    {76, 76, 1, 1, 20, 30, 16, HSBD, 0, 0, 0, 0, 1400},
    {78, 78, 1, 1, 20, 14, 18, "hurts stomp shoot dies magic", 5, 0, 0, 0, 1400},
    {79, 79, 3, 3, 26, 60, 53, "hurts stomp shoot dies magic", 18, 5, 0, 0, 1400},
    {81, 81, 1, 1, 20, 20, 8, HSBD, 0, 4, 0, 0, 1400},
    {82, 81, 1, 1, 20, 20, 8, HSBD, 0, 0, 0, 0, 1400},
    {83, 83, 1, 1, 20, 20, 20, HSBD, 0, 5, 0, 0, 1400},
    {86, 86, 1, 1, 20, 20, 20, "hurts shoot fixed", 0, 0, 0, 0, 1400},
    {87, 87, 200, 1, 20, 20, 20, "hurts top stomp shoot dies fixed", 0, 0, 0, 0, 1400},
    {98, 98, 1, 1, 20, 18, 31, HSBD, 0, 4, 0, 0, 1400},
    {105, 105, 1, 1, 20, 20, 20, HSBD, 0, 0, 0, 0, 1400},
    {107, 83, 1, 1, 20, 20, 20, "hurts stomp shoot dies magic", 3, 0, 0, 0, 1400},
    {110, 110, 1, 1, 5, 13, 29, "hurts fixed", 0, 0, 0, 0, 1400},
    {112, 110, 1, 1, 20, 36, 36, "", 0, 8, 0, 0, 1400},
    {115, 115, 8, 8, 20, 20, 47, "stomp shoot magic noFloor", 24, 0, 0, 0, 1400},
    {117, 117, 100, 3, 20, 20, 20, "hurts shoot", 0, 0, 0, 9, 1400},
    {118, 118, 3, 3, 20, 33, 30, HSBD, 0, 4, 0, 0, 1400},
    {119, 119, 2, 1, 20, 32, 32, "", 0, 0, 0, 0, 1400},
    {120, 120, 1, 1, 20, 7, 20, "ladder", 0, 0, 0, 0, 1400},
    {122, 120, 1, 1, 20, 20, 20, "ladder", 0, 0, 0, 0, 1400},
    {123, 110, 1, 1, 20, 89, 38, "top fixed", 0, 0, 0, 0, 1400},
    {125, 125, 1, 1, 20, 20, 20, HSBD, 0, 8, 0, 0, 1400},
    {126, 126, 100, 1, 20, 20, 20, "top", 0, 8, 0, 0, 1400},
    {129, 129, 3, 3, 20, 25, 14, "hurts stomp shoot dies magic", 14, 8, 0, 0, 1400},
    {136, 136, 3, 1, 40, 35, 35, "magic", 12, 0, 0, 0, 1400},
    {137, 137, 1, 1, 20, 20, 20, "hurts stomp shoot dies magic", 22, 0, 0, 0, 1400},
    // angels
    {150, 150, 1, 1, 33, 38, 41, HSBD, 0, 8, 0, 0, 1400},
    {151, 151, 6, 6, 33, 38, 41, HSBD, 0, 8, 0, 0, 1400},
    {152, 152, 1, 1, 33, 38, 41, HSBD, 0, 8, 0, 0, 1400},
    {153, 153, 1, 1, 33, 38, 41, HSBD, 0, 8, 0, 0, 1400},
    {154, 154, 10, 1, 33, 38, 41, HSBD, 0, 8, 0, 0, 1400},
    {155, 155, 1, 1, 33, 38, 41, HSBD, 0, 8, 0, 0, 1400},
    {156, 156, 1, 1, 33, 38, 41, HSBD, 0, 8, 0, 0, 1400},
    {157, 157, 1, 1, 33, 38, 41, HSBD, 0, 8, 0, 0, 1400},
    {158, 158, 4, 4, 33, 38, 41, HSBD, 0, 8, 0, 0, 1400},
    // sheep
    {160, 160, 1, 2, 10, 17, 16, "hurts stomp shoot dies awake", 0, 2, 0, 0, 1400},
    {161, 161, 1, 1, 20, 40, 80, "awake", 0, 8, 0, 0, 1400},
    // mid-bosses
    {250, 250, 40, 1, 40, 60, 50, "hurts stomp shoot magic", 1, 8, 1, 0, 1400},
    {251, 251, 30, 1, 85, 40, 80, "hurts stomp shoot fixed magic", 8, 8, 1, 0, 1400},
    {252, 252, 60, 1, 85, 60, 80, "shoot fixed magic", 4, 0, 1, 0, 1400},
    {253, 253, 35, 1, 40, 60, 50, "hurts stomp shoot magic", 8, 8, 1, 0, 1400},
    {254, 254, 60, 1, 40, 60, 50, "hurts stomp shoot magic", 8, 8, 1, 0, 1400},
    {255, 255, 40, 1, 40, 60, 50, "hurts stomp shoot magic", 8, 8, 1, 0, 1400},
    {256, 256, 45, 1, 70, 90, 90, "hurts stomp shoot magic", 6, 8, 1, 0, 1400},
    {257, 257, 200, 1, 50, 60, 120, "hurts stomp shoot fixed magic", 23, 8, 1, 0, 1400},
    {258, 258, 65, 1, 120, 150, 150, "hurts stomp shoot magic", 8, 8, 1, 0, 1400},
    {259, 259, 105, 1, 140, 158, 166, "hurts stomp shoot magic", 1, 8, 1, 0, 1400},
    // talk trigger
    {270, 270, 1, 1, 20, 200, 40, "", 0, 8, 0, 0, 1400},
    // enemy bullets
    {400, 400, 1, 1, 20, 20, 20, "hurts awake far", 0, 8, 0, 0, 1400},
    {401, 401, 1, 1, 20, 20, 20, "awake far", 0, 8, 0, 0, 1400},
    {402, 402, 1, 1, 60, 20, 20, "awake far", 0, 8, 0, 0, 1400},
    {403, 403, 1, 1, 70, 20, 20, "awake far", 0, 8, 0, 0, 1400},
    {404, 404, 1, 1, 22, 24, 24, "hurts shoot awake far noFloor", 0, 8, 0, 0, 1400},
    {405, 405, 1, 1, 22, 26, 26, "hurts shoot awake far noFloor", 0, 8, 0, 0, 1400},
    {407, 407, 9, 1, 20, 11, 30, "hurts fixed far", 0, 0, 0, 0, 1400},
    {408, 408, 1, 1, 20, 20, 14, "hurts stomp shoot dies awake", 0, 0, 0, 0, 1400},
    {409, 409, 1, 1, 22, 26, 26, "hurts awake far noFloor", 0, 8, 0, 0, 1400},
    {410, 410, 12, 1, 44, 52, 52, "hurts shoot awake far noFloor", 0, 8, 0, 0, 1400},
    {411, 411, 12, 1, 20, 20, 40, "hurts shoot awake far", 0, 8, 0, 0, 1400},
    {412, 412, 1, 1, 70, 20, 20, "awake far", 0, 8, 0, 0, 1400},
    {413, 413, 1, 1, 20, 20, 40, "hurts fixed awake far", 0, 8, 0, 0, 1400},
    {414, 414, 1, 1, 20, 80, 0, "hurts fixed awake far", 0, 8, 0, 0, 1400},
    {415, 415, 1, 1, 20, 20, 20, "awake far", 0, 8, 0, 0, 1400},
    {416, 416, 1, 1, 20, 0, 0, "hurts fixed awake far", 0, 8, 0, 0, 1400},
    {417, 417, 999, 1, 40, 40, 80, "shoot awake far", 0, 8, 0, 0, 1400},
    {418, 418, 10, 1, 30, 40, 40, "awake far", 0, 8, 0, 0, 1400},
    {419, 419, 1, 1, 20, 90, 25, "hurts fixed", 0, 8, 0, 0, 1400},
    {420, 420, 1, 1, 20, 90, 20, "awake far", 0, 8, 0, 0, 1400},
    // dark doubles
    {421, 421, 10, 10, 15, 20, 30, "hurts stomp shoot dies awake", 0, 5, 0, 0, 1400},
    {422, 422, 10, 10, 15, 20, 30, "hurts stomp shoot dies awake", 0, 0, 0, 0, 1400},
    {423, 423, 10, 10, 15, 20, 30, "hurts stomp shoot dies awake", 0, 0, 0, 0, 1400},
    {424, 424, 10, 10, 15, 20, 30, "hurts stomp shoot dies awake", 0, 0, 0, 0, 1400},
    // lifts and rails (kind 20 takes its fall limit from the speed, 8 here)
    {20, 20, 1, 1, 20, 60, 20, "top", 0, 8, 0, 0, 1400},
    {21, 21, 1, 1, 20, 60, 20, "top", 0, 8, 0, 0, 1400},
    {22, 22, 1, 1, 20, 60, 20, "top awake", 0, 8, 0, 0, 1400},
    {23, 21, 1, 1, 20, 60, 20, "top awake", 0, 8, 0, 0, 1400},
    {131, 130, 1, 1, 20, 60, 20, "top", 0, 8, 0, 0, 1400},
    {24, 23, 1, 1, 20, 60, 20, "top awake", 0, 8, 0, 0, 1400},
    {25, 50, 1, 1, 20, 20, 20, "", 0, 8, 0, 0, 1400},
    {56, 51, 1, 1, 20, 20, 20, "", 0, 8, 0, 0, 1400},
    // switch and breakable blocks
    {26, 26, 1, 1, 20, 20, 20, "awake", 0, 8, 0, 0, 1400},
    {27, 27, 1, 1, 20, 20, 20, "awake", 0, 8, 0, 0, 1400},
    {28, 28, 1, 1, 20, 20, 20, "awake", 0, 8, 0, 0, 1400},
    {29, 29, 1, 1, 20, 20, 20, "top awake", 0, 8, 0, 0, 1400},
    {30, 28, 1, 1, 20, 20, 20, "awake", 0, 8, 0, 0, 1400},
    {32, 25, 1, 1, 20, 20, 20, "top", 0, 8, 0, 0, 1400},
    {121, 121, 1, 1, 20, 20, 20, "top", 0, 8, 0, 0, 1400},
    {138, 138, 1, 1, 20, 20, 20, "top", 0, 8, 0, 0, 1400},
    {124, 124, 100, 1, 20, 20, 20, "top", 0, 0, 0, 1, 1400},
    {132, 132, 100, 1, 20, 20, 20, "top", 0, 0, 0, 4, 1400},
    {134, 134, 1, 1, 20, 20, 20, "", 0, 8, 0, 0, 1400},
    // hazards
    {61, 61, 1, 1, 20, 20, 20, "top", 0, 8, 0, 0, 1400},
    {64, 64, 1, 1, 20, 20, 16, "hurts top fixed", 0, 8, 0, 0, 1400},
    {68, 64, 1, 1, 20, 20, 16, "top", 0, 8, 0, 0, 1400},
    {91, 91, 10, 1, 20, 20, 20, "fixed awake", 0, 0, 0, 0, 1400},
    {72, 72, 1, 1, 10, 10, 40, "", 0, 8, 0, 0, 1400},
    {95, 95, 10, 1, 20, 20, 20, "", 0, 0, 0, 0, 1400},
    {149, 149, 3, 1, 18, 19, 19, "keepSpeed", 0, 0, 0, 0, 1400},
    // other gimmicks
    {130, 60, 1, 1, 20, 20, 20, "top", 0, 8, 1, 0, 1400},
    {133, 133, 20, 10, 100, 80, 60, "shoot", 0, 8, 0, 0, 1000},
    {135, 135, 1, 1, 20, 20, 20, "awake", 0, 8, 0, 0, 1400},
    {113, 113, 1, 1, 20, 32, 32, "awake", 0, 8, 0, 0, 1400},
    {406, 115, 5, 1, 20, 20, 47, "hurts stomp shoot dies magic", 4, 0, 0, 0, 1400},
    // pickups
    {100, 100, 1, 1, 20, 10, 20, "", 0, 8, 0, 0, 1400},
    {101, 101, 1, 1, 20, 10, 20, "", 0, 8, 0, 0, 1400},
    {102, 102, 1, 1, 20, 10, 20, "", 0, 8, 0, 0, 1400},
    {148, 148, 1, 1, 20, 30, 14, "", 0, 8, 0, 0, 1400},
    {200, 200, 1, 1, 30, 12, 30, "", 0, 8, 0, 0, 1400},
    // stage markers
    {206, 206, 1, 1, 20, 20, 20, "", 0, 8, 0, 0, 1400},
    {207, 207, 1, 1, 20, 20, 20, "top awake", 0, 8, 0, 0, 1400},
    {209, 209, 1, 1, 20, 25, 26, "", 0, 8, 0, 0, 1400},
    {210, 210, 1, 1, 20, 80, 320, "awake", 0, 8, 0, 0, 1400},
    {211, 211, 1, 1, 20, 80, 320, "awake", 0, 8, 0, 0, 1400},
    {212, 212, 1, 1, 20, 30, 30, "", 0, 8, 0, 0, 1400},
    {213, 213, 1, 1, 20, 20, 40, "", 0, 8, 0, 0, 1400},
    {220, 220, 1, 1, 20, 20, 40, "", 0, 8, 0, 0, 1400},
    {221, 221, 1, 1, 20, 20, 40, "", 0, 8, 0, 0, 1400},
    {201, 201, 1, 1, 20, 20, 40, "", 0, 8, 0, 0, 1400},
    {202, 202, 1, 1, 20, 40, 40, "", 0, 8, 0, 0, 1400},
    // camera markers and the staff roll
    {222, 222, 1, 1, 20, 40, 40, "", 0, 8, 0, 0, 1400},
    {223, 223, 1, 1, 20, 20, 20, "", 0, 8, 0, 0, 0},
    {224, 224, 1, 1, 20, 20, 20, "", 0, 8, 0, 0, 0},
    {225, 225, 1, 1, 20, 20, 20, "awake", 0, 8, 0, 0, 1400},
    {226, 226, 1, 1, 20, 20, 20, "", 0, 8, 0, 0, 1400},
    {227, 227, 1, 1, 20, 20, 20, "", 0, 8, 0, 0, 1400},
    {228, 228, 10, 20, 20, 20, 20, "top shoot magic", 0, 8, 0, 0, 1400},
    {229, 229, 999, 1, 20, 20, 20, "shoot", 0, 8, 0, 0, 1400},
    {230, 230, 1, 1, 20, 20, 20, "awake", 0, 8, 0, 0, 1400},
    // signs
    {203, 203, 1, 1, 20, 20, 20, "", 0, 8, 0, 0, 1400},
    {215, 215, 1, 1, 20, 20, 20, "", 0, 8, 0, 0, 1400},
};
// clang-format on

bool Has(const std::string& words, const char* word) {
  // The whole flag string is split on whitespace. An empty string finds nothing, so every flag is
  // expected to be 0.
  std::istringstream in(words);
  std::string w;
  while (in >> w) {
    // Only a whole word matches. For example, looking for top in a string such as "stomp" gives
    // false.
    if (w == word) return true;
  }
  return false;
}

using ConstructionTest = ObjectWorldTest;

// Each row is built in a fresh world, so values left by earlier objects cannot leak into the next
// check.
TEST_F(ConstructionTest, EveryClassStartsWithItsTableValues) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.kind);
    ResetObjectWorld();
    // Speed 8 keeps the default fall limit for the kinds that take it from the speed.
    cEnemyObjectBase* o = CreateEnemyObject(400.0f, 300.0f, r.kind, 0, 8.0f, 0, 0);
    ASSERT_NE(o, nullptr);
    const std::string f = r.flags;
    // The stored kind is compared, not the factory kind passed in, so rows such as 37 expect 35.
    EXPECT_EQ(o->kind, r.stored);
    EXPECT_FLOAT_EQ(o->hp, r.hp);
    EXPECT_FLOAT_EQ(o->coins, r.coins);
    EXPECT_EQ(o->hitRadius, r.hitRadius);
    EXPECT_EQ(o->halfWidth, r.halfWidth);
    EXPECT_EQ(o->halfHeight, r.halfHeight);
    // Each flag field is compared with a bool, so the field must hold exactly 0 or 1.
    EXPECT_EQ(o->hurtsPlayer, Has(f, "hurts"));
    EXPECT_EQ(o->solidTop, Has(f, "top"));
    EXPECT_EQ(o->stompable, Has(f, "stomp"));
    EXPECT_EQ(o->shootable, Has(f, "shoot"));
    EXPECT_EQ(o->diesByStomp, Has(f, "dies"));
    EXPECT_EQ(o->fixedBox, Has(f, "fixed"));
    EXPECT_EQ(o->alwaysAwake, Has(f, "awake"));
    EXPECT_EQ(o->removeWhenFar, Has(f, "far"));
    EXPECT_EQ(o->carriesMagic, Has(f, "magic"));
    EXPECT_EQ(o->isLadder, Has(f, "ladder"));
    EXPECT_EQ(o->noFloorAhead, Has(f, "noFloor"));
    // reverseAtWall is 1 for every row except those with keepSpeed, which are kinds 3 and 149.
    EXPECT_EQ(o->reverseAtWall, Has(f, "keepSpeed") ? 0 : 1);
    EXPECT_EQ(o->magicKind, r.magicKind);
    EXPECT_FLOAT_EQ(o->maxFall, r.maxFall);
    EXPECT_EQ(o->graphic, r.graphic);
    EXPECT_EQ(o->immuneBulletKind, r.immune);
    EXPECT_EQ(o->wakeRange, r.wakeRange);
  }
}

}  // namespace

}  // namespace objects_construction_test
}  // namespace
