#pragma once
// Sprite slots: numbered entries of a texture and its sprite batch, and the text helpers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CFontSprite2D.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"

struct SpriteSlot {
  CTexture* texture = nullptr;
  CSprite2D* sprite = nullptr;
};

constexpr int kSpriteSlotCount = 140;
extern std::vector<SpriteSlot> SpriteSlots;       // sized to 140 by GameInit
extern std::vector<CFontSprite2D*> FontSprites;  // sized to 3 by GameInit

// Pictures about to be loaded into slots, decoded side by side on the processor's cores first
// (a scene that loads several large ones at once); while this lives, the slot loads that follow
// find them loaded. Missing or broken files are left to those loads to report.
class PicturesAhead {
 public:
  explicit PicturesAhead(const std::vector<std::string>& paths);
  ~PicturesAhead();
  PicturesAhead(const PicturesAhead&) = delete;
  PicturesAhead& operator=(const PicturesAhead&) = delete;

 private:
  std::vector<CTexture*> textures_;
};

void loadSprite(SpriteSlot& slot, const std::string& path, int vertices);
void LoadSpriteFile(const char* path, int slotNumber, int vertices);
void releaseSprite(SpriteSlot& slot);
// releaseSprite of a slot by number; nothing for a number outside the table.
void ReleaseSpriteSlot(int slotNumber);
void DrawSprite(int slotNumber, const rect* src, const rect* dst, float z, uint32_t argb);
void DrawSpriteRotate(int slotNumber, const rect* src, const rect* dst, float z, int angle, float cx, float cy,
                      uint32_t argb);
// DrawSprite of a source rectangle (image pixels) to a destination rectangle (screen pixels) at
// the depth nearly every picture uses.
void DrawSlotQuad(int slotNumber, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
                  uint32_t argb = 0xFFFFFFFFu);
// Text in Shift-JIS bytes, drawn with FontSprites[font]; nothing when that font is null.
void DrawFontText(int font, const char* text, int x, int y, float z, uint32_t argb);
void DrawFontTextP(int font, const char* text, int x, int y, float z, uint32_t argb);

// Draw-pass helpers: the batch of a slot (null when empty or out of range).
CSprite2D* SlotSprite(int slotNumber);
void ResetSlotBuffers(const int* slots, int count);
void UpdateSlotBuffers(const int* slots, int count);
// Renders one slot's batch with a blending type (the draw pass's step 5).
void RenderSlot(int slotNumber, int blend);
