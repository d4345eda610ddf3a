// Frame format of the companion link: an 8-byte header (payload length and check word,
// both unsigned 32-bit little-endian) followed by the payload. Both ends share it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace uvcomms {

inline constexpr std::size_t kHeaderSize = 8;

// Largest payload that a reader accepts; a longer frame marks the stream as damaged.
inline constexpr uint32_t kMaxReadLength = 16u * 1024u * 1024u;

// Largest payload that a writer may send: what the reader at the other end accepts, so
// that a larger message is refused when it is sent instead of damaging the stream.
inline constexpr uint64_t kMaxWriteLength = kMaxReadLength;

// The check word that goes with a payload length.
constexpr uint32_t checkWord(uint32_t length) { return (length * 0x9E3779B1u) ^ 0x51584842u; }

inline void putLE32(unsigned char* out, uint32_t v) {
  out[0] = static_cast<unsigned char>(v);
  out[1] = static_cast<unsigned char>(v >> 8);
  out[2] = static_cast<unsigned char>(v >> 16);
  out[3] = static_cast<unsigned char>(v >> 24);
}

inline uint32_t getLE32(const unsigned char* in) {
  return static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
         (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[3]) << 24);
}

// Whether 8 bytes can be a frame's header: the payload length at the front (`length`
// gets it) and the check word that goes with it, the length no more than a reader takes.
inline bool readHeader(const unsigned char* header, uint32_t& length) {
  length = getLE32(header);
  return getLE32(header + 4) == checkWord(length) && length <= kMaxReadLength;
}

inline void encodeHeader(uint32_t length, unsigned char out[kHeaderSize]) {
  putLE32(out, length);
  putLE32(out + 4, checkWord(length));
}

// A whole frame as bytes (header then payload).
inline std::string encodeFrame(std::string_view payload) {
  unsigned char header[kHeaderSize];
  encodeHeader(static_cast<uint32_t>(payload.size()), header);
  std::string out(reinterpret_cast<const char*>(header), kHeaderSize);
  out.append(payload);
  return out;
}

}  // namespace uvcomms
