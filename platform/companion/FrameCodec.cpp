#include "FrameCodec.h"

namespace qxcompanion::frame {

namespace {

uint32_t get32(std::string_view in) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(in[static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace

void encodeAppend(std::string& out, std::string_view payload) {
  const auto length = static_cast<uint32_t>(payload.size());
  char header[kHeaderBytes];
  const uint32_t words[2] = {length, checkWord(length)};
  for (std::size_t i = 0; i < kHeaderBytes; ++i)
    header[i] = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xFFu);
  out.append(header, kHeaderBytes);
  out.append(payload);
}

std::string encode(std::string_view payload) {
  std::string out;
  out.reserve(kHeaderBytes + payload.size());
  encodeAppend(out, payload);
  return out;
}

DecodedView decodeView(std::string_view bytes) {
  DecodedView d;
  if (bytes.size() < kHeaderBytes) return d;
  const uint32_t length = get32(bytes);
  if (get32(bytes.substr(4)) != checkWord(length) || length > kMaxPayload) {
    d.status = Decoded::Status::Damaged;
    return d;
  }
  if (bytes.size() - kHeaderBytes < length) return d;
  d.status = Decoded::Status::Frame;
  d.payload = bytes.substr(kHeaderBytes, length);
  d.consumed = kHeaderBytes + length;
  return d;
}

Decoded decode(std::string_view bytes) {
  DecodedView v = decodeView(bytes);
  Decoded d;
  d.status = v.status;
  d.payload.assign(v.payload);
  d.consumed = v.consumed;
  return d;
}

}  // namespace qxcompanion::frame
