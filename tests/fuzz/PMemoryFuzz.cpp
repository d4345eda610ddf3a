// PMemory over a buffer of the input's bytes: reads of every width and writes into a
// buffer of a size the input picks, never past either end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "plugin_base/PMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::vector<uint8_t> input(data + 2, data + size);
  PMemory reader;
  reader.setBuffer(input.data(), input.size());
  unsigned plan = data[0];
  for (int step = 0; step < 64; ++step) {
    uint8_t out[64];
    int16_t v = 0;
    const size_t before = reader.position();
    if (plan % 2 == 0) reader.readInt16BE(v);
    else reader.readBytes(out, plan % sizeof out);
    if (reader.position() < before || reader.position() > input.size()) std::abort();
    plan = plan * 33 + 7;
  }

  // Writing: a counting pass (no buffer) and a pass into a buffer of the counted size or
  // smaller, which must stop at its end.
  std::vector<uint8_t> target(data[1] + 1u);
  for (int pass = 0; pass < 2; ++pass) {
    PMemory writer;
    writer.setBuffer(pass == 0 ? nullptr : target.data(), target.size());
    for (size_t i = 2; i + 1 < size; i += 2) {
      if (data[i] & 1) writer.writeInt16BE(static_cast<int16_t>(data[i + 1] << 8 | data[i]));
      else writer.writeBytes(data + i, std::min<size_t>(data[i + 1] % 16, size - i));
    }
    if (pass == 1 && writer.position() > target.size()) std::abort();
  }
  return 0;
}
