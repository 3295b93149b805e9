// The texts of the 48 achievements, as the achievements screen shows them for the cell under its
// cursor: a label while the achievement is hidden, its hint once revealed, and its congratulation
// once achieved. Japanese is drawn at fixed pitch, English proportionally.
#include "talk/AchievementText.h"

#include "core/GameData.h"
#include "core/SpriteSlots.h"
#include "core/SaveData.h"
#include "texts/AchievementDone.h"
#include "texts/AchievementHint.h"
#include "texts/AchievementLabel.h"

namespace {

void DrawAchievementText(int index, int language) {
  const char* text = AchievementText(index, language);
  if (!text) return;
  const int x = AchievementData.textX, y = AchievementData.textY;
  if (language == 2) {
    DrawFontTextP(0, text, x, y, 32767.0f, 0xFFFFFFFFu);
  } else {
    DrawFontText(0, text, x, y, 32767.0f, 0xFFFFFFFFu);
  }
}

}  // namespace

const char* AchievementText(int index, int language) {
  if (index < 0 || index >= kAchievementCount) return nullptr;
  const texts::Text* text = nullptr;
  switch (AchievementData.state[index]) {
    case 0: text = &texts::AchievementLabel::locked; break;
    case 1: text = texts::AchievementHint::Find(index); break;
    case 2: text = texts::AchievementDone::Find(index); break;
    default: break;
  }
  return text ? texts::InLanguage(*text, language) : nullptr;
}

void DrawAchievementTextJP(int index) { DrawAchievementText(index, 0); }
void DrawAchievementTextEN(int index) { DrawAchievementText(index, 2); }
