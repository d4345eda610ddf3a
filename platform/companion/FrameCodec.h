// The companion's own codec for the frames of the companion link, written from the frame
// format and not shared with the core plug-in, so that a
// fault of the plug-in's codec shows at this end:
//
//   bytes 0-3  payload length, unsigned 32-bit little-endian
//   bytes 4-7  check word = (length * 0x9E3779B1) ^ 0x51584842 (mod 2^32), little-endian
//   bytes 8... the payload (the UTF-8 JSON text), unchanged
//
// Frames follow one another on the byte stream with nothing in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qxcompanion::frame {

inline constexpr std::size_t kHeaderBytes = 8;
// The longest payload this end accepts; a longer frame damages the stream.
inline constexpr uint32_t kMaxPayload = 16u * 1024u * 1024u;

constexpr uint32_t checkWord(uint32_t length) { return (length * 0x9E3779B1u) ^ 0x51584842u; }

// One frame: header and payload.
std::string encode(std::string_view payload);
// The same, appended to `out`.
void encodeAppend(std::string& out, std::string_view payload);

struct Decoded {
  enum class Status { Incomplete, Frame, Damaged };
  Status status = Status::Incomplete;
  std::string payload;  // with Frame
  std::size_t consumed = 0;  // bytes of the frame (header and payload), with Frame
};

// The first frame at the start of `bytes`: Incomplete while header or payload are
// still missing, Damaged when the check word does not fit the length or the length
// exceeds kMaxPayload.
Decoded decode(std::string_view bytes);

// The same without copying: the payload is a view into `bytes`.
struct DecodedView {
  Decoded::Status status = Decoded::Status::Incomplete;
  std::string_view payload;
  std::size_t consumed = 0;
};
DecodedView decodeView(std::string_view bytes);

}  // namespace qxcompanion::frame
