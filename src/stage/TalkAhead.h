#pragma once
// A talk's pictures decoded before the frame that starts it: the pictures the next talk of each
// object of the map (a talk event, the boss) loads on its first frames are asked of the texture
// cache when the map is loaded (decoded at once, under the transition that hides the load) and
// again when a talk ends (for a boss's next scene, decoded on helper threads while play goes on).
// Leaving the stage drops them (CTexture::DropAhead). Nothing here touches the game's state.
#include <string>
#include <vector>

// The pictures of the next talk of each object of the map that can start one, the boss's first,
// in the order their talks load them; defined where the object classes live (enemies/).
void NextTalkPictures(std::vector<std::string>& paths);
// NextTalkPictures asked of the texture cache; `now` when the map is being loaded.
void DecodeTalkPicturesAhead(bool now);
