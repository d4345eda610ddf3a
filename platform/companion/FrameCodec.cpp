#include "FrameCodec.h"

namespace qxcompanion::frame {

namespace {

void put32(std::string& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFFu);
}

uint32_t get32(std::string_view in) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace

std::string encode(std::string_view payload) {
  const auto length = static_cast<uint32_t>(payload.size());
  std::string out;
  out.reserve(kHeaderBytes + payload.size());
  put32(out, length);
  put32(out, checkWord(length));
  out.append(payload);
  return out;
}

Decoded decode(std::string_view bytes) {
  Decoded d;
  if (bytes.size() < kHeaderBytes) return d;
  const uint32_t length = get32(bytes);
  if (get32(bytes.substr(4)) != checkWord(length) || length > kMaxPayload) {
    d.status = Decoded::Status::Damaged;
    return d;
  }
  if (bytes.size() - kHeaderBytes < length) return d;
  d.status = Decoded::Status::Frame;
  d.payload.assign(bytes.substr(kHeaderBytes, length));
  d.consumed = kHeaderBytes + length;
  return d;
}

}  // namespace qxcompanion::frame
