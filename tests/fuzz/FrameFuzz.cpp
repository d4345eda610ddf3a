// Pipe frames: the core module's reader (blocks as they arrive, then frames taken out)
// against the companion's own decoder over the same bytes. Both must find the same
// frames and agree on where the stream is damaged. The first byte sets the sizes of
// the reads the bytes arrive in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "FrameCodec.h"
#include "uvcomms/Collector.h"

namespace {

using Collector = uvcomms::CollectorT<uvcomms::dt::ReadBuffer>;

void append(Collector& c, std::string_view bytes) {
  char* block = static_cast<char*>(std::malloc(bytes.size() == 0 ? 1 : bytes.size()));
  if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
  c.append(block, bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t chunk = 1 + data[0] % 23;
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

  Collector collector;
  size_t fed = 0;
  size_t offset = 0;  // where the companion's decoder stands in the stream
  bool damaged = false;
  while (!damaged) {
    const size_t take = std::min(chunk, stream.size() - fed);
    append(collector, stream.substr(fed, take));
    fed += take;
    for (;;) {
      const auto [payload, state] = collector.extract();
      const auto decoded = qxcompanion::frame::decode(stream.substr(offset, fed - offset));
      using Status = qxcompanion::frame::Decoded::Status;
      if (state == 1) {
        if (decoded.status != Status::Frame || decoded.payload != payload) std::abort();
        offset += decoded.consumed;
        continue;
      }
      if (state == 2) {
        if (decoded.status != Status::Damaged) std::abort();
        damaged = true;
      } else if (decoded.status != Status::Incomplete) {
        std::abort();
      }
      break;
    }
    if (fed == stream.size()) break;
  }

  // Encoding agrees too: a payload of the input makes the same frame at both ends and
  // reads back whole.
  const std::string_view payload = stream.substr(0, std::min<size_t>(stream.size(), 4096));
  const std::string frame = qxcompanion::frame::encode(payload);
  if (frame != uvcomms::encodeFrame(payload)) std::abort();
  const auto back = qxcompanion::frame::decode(frame);
  if (back.status != qxcompanion::frame::Decoded::Status::Frame || back.payload != payload ||
      back.consumed != frame.size())
    std::abort();
  return 0;
}
