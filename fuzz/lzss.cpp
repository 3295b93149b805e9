// Fuzz target: the LZSS decoder, on the raw input and on the input behind a valid header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/LunaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  if (LunaFile::DecodeLzss(data, size, out)) {
    const uint32_t announced = data[4] | data[5] << 8 | data[6] << 16 | static_cast<uint32_t>(data[7]) << 24;
    if (out.size() != announced) abort();
  }
  if (size >= 2) {
    // A decoded size of at most 64 KiB from the first two bytes, the rest as the coded stream.
    std::vector<uint8_t> block = {'L', 'Z', 'S', 'S', data[0], data[1], 0, 0};
    block.insert(block.end(), data + 2, data + size);
    if (LunaFile::DecodeLzss(block.data(), block.size(), out) && out.size() != static_cast<size_t>(data[0] | data[1] << 8)) abort();
  }
  return 0;
}
