/*
 * Keeps numbered slots, each pairing a texture with the sprite batch that draws it, and routes
 * loading, releasing, drawing and rendering through the slot number; a number outside the table is
 * ignored. A slot is filled by loadSprite, drawn into through DrawSprite and its variants, and
 * shown by RenderSlot. Font text is drawn through FontSprites in the same guarded way.
 * PicturesAhead holds textures decoded early for as long as the object lives.
 */
#include "core/SpriteSlots.h"

#include "platform/Luna3D.h"
#include "platform/LunaLog.h"

std::vector<SpriteSlot> SpriteSlots(kSpriteSlotCount);
std::vector<CFontSprite2D*> FontSprites(3, nullptr);

PicturesAhead::PicturesAhead(const std::vector<std::string>& paths) {
  // An empty list creates nothing, so textures_ stays empty and the destructor has nothing to
  // release.
  if (!paths.empty()) textures_ = CTexture::CreateFromFiles(paths);
}

PicturesAhead::~PicturesAhead() {
  for (CTexture* t : textures_)
    if (t) t->Release();
}

void loadSprite(SpriteSlot& slot, const std::string& path, int vertices) {
  LogPrintf("【loadSprite】 filename: %s\n\n", path.c_str());
  // Some callers load a slot again without releasing it; free what it held so nothing leaks.
  if (slot.texture || slot.sprite) {
    if (slot.texture) slot.texture->Release();
    if (slot.sprite) slot.sprite->Release();
    // The slot is emptied before the load, so if the new texture or sprite fails it holds null
    // rather than the pointers just released.
    slot = SpriteSlot{};
  }
  slot.texture = CTexture::CreateFromFile(path.c_str(), 14, 0);
  slot.sprite = CSprite2D::Create(vertices, 1, 0);
  if (!slot.texture) LogPrintf("【 ! loadSprite Failed】");
  if (slot.sprite) slot.sprite->SetTexture(0, slot.texture);
}

void LoadSpriteFile(const char* path, int slotNumber, int vertices) {
  // A null path or a number outside the table does nothing and leaves the slot as it was.
  if (slotNumber < 0 || slotNumber >= static_cast<int>(SpriteSlots.size()) || !path) return;
  loadSprite(SpriteSlots[static_cast<size_t>(slotNumber)], std::string(path), vertices);
}

void releaseSprite(SpriteSlot& slot) {
  if (slot.texture) {
    slot.texture->Release();
    // Clearing each pointer after Release lets releaseSprite run again on the same slot and makes
    // SlotSprite return null for it.
    slot.texture = nullptr;
  }
  if (slot.sprite) {
    slot.sprite->Release();
    slot.sprite = nullptr;
  }
  LogPrintf("【releaseSprite】\n");
}

void ReleaseSpriteSlot(int slotNumber) {
  if (slotNumber >= 0 && slotNumber < static_cast<int>(SpriteSlots.size()))
    releaseSprite(SpriteSlots[static_cast<size_t>(slotNumber)]);
}

CSprite2D* SlotSprite(int slotNumber) {
  if (slotNumber < 0 || slotNumber >= static_cast<int>(SpriteSlots.size())) return nullptr;
  return SpriteSlots[static_cast<size_t>(slotNumber)].sprite;
}

void DrawSprite(int slotNumber, const rect* src, const rect* dst, float z, uint32_t argb) {
  if (CSprite2D* s = SlotSprite(slotNumber)) s->DrawSquare(dst, z, src, argb, 1);
}

void DrawSlotQuad(int slotNumber, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
                  uint32_t argb) {
  // For example, DrawSlotQuad(5, 0, 0, 32, 32, 100, 50, 64, 64) draws the image's top-left 32 by
  // 32 pixels at screen point 100, 50, stretched to 64 by 64.
  const rect src{sx, sy, sw, sh};
  const rect dst{dx, dy, dw, dh};
  DrawSprite(slotNumber, &src, &dst, 32767.0f, argb);
}

void DrawSpriteRotate(int slotNumber, const rect* src, const rect* dst, float z, int angle, float cx, float cy,
                      uint32_t argb) {
  if (CSprite2D* s = SlotSprite(slotNumber)) s->DrawSquareRotate(dst, z, src, argb, angle, 1, cx, cy);
}

static CFontSprite2D* Font(int font) {
  if (font < 0 || font >= static_cast<int>(FontSprites.size())) return nullptr;
  return FontSprites[static_cast<size_t>(font)];
}

void DrawFontText(int font, const char* text, int x, int y, float z, uint32_t argb) {
  // A font number outside the three entries, a null font and null text all draw nothing.
  if (CFontSprite2D* f = Font(font); f && text) f->DrawString(text, x, y, z, argb);
}

void DrawFontTextP(int font, const char* text, int x, int y, float z, uint32_t argb) {
  if (CFontSprite2D* f = Font(font); f && text) f->DrawStringP(text, x, y, z, argb);
}

void ResetSlotBuffers(const int* slots, int count) {
  // Slots in the list that are empty or outside the table are skipped, and a count of 0 touches
  // nothing.
  for (int i = 0; i < count; ++i)
    if (CSprite2D* s = SlotSprite(slots[i])) s->ResetBuffer();
}

void UpdateSlotBuffers(const int* slots, int count) {
  for (int i = 0; i < count; ++i)
    if (CSprite2D* s = SlotSprite(slots[i])) s->UpdateBuffer();
}

void RenderSlot(int slotNumber, int blend) {
  if (CSprite2D* s = SlotSprite(slotNumber)) {
    // The blending type is set only when the slot has a batch, so an empty slot leaves the current
    // blending as it was.
    Luna3D::SetBlendingType(blend);
    s->Rendering();
  }
}
