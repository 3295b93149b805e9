// Stand-in until the TGA decoder lands.
#include "platform/CTexture.h"

bool DecodeTga(const uint8_t*, size_t, int&, int&, std::vector<uint32_t>&) { return false; }
