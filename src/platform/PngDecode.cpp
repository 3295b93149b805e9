// Stand-in until the libpng decoder lands.
#include "platform/CTexture.h"

bool DecodePng(const uint8_t*, size_t, int&, int&, std::vector<uint32_t>&) { return false; }
