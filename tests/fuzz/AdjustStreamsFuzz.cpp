// The adjustment framework's stream readers over any bytes: the colour record (148 bytes),
// the common options (280 bytes) and Brightness/Contrast's parameter block. The first
// byte picks the reader; what it read is written again at its fixed size and read back
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/adjust/CommonAdjustmentOptions.h"
#include "products/shared/artkit/BinaryStream.h"
#include "tintwell/adjusters/BrightnessContrast.h"

namespace {

using qxartkit::PMemory;

// Writes with `write`, checks the length a counting pass gives, and that reading the
// bytes and writing them again gives the same bytes.
template <class Write, class Read>
void roundTrip(Write write, Read read) {
  PMemory counter;
  write(counter);
  const size_t size = static_cast<size_t>(counter.position());
  std::vector<uint8_t> first(size), second(size);
  PMemory out;
  out.attach(first.data(), first.size());
  write(out);
  if (!out.isOk() || out.position() != size) std::abort();
  PMemory in;
  in.attach(first.data(), first.size());
  read(in);
  PMemory again;
  again.attach(second.data(), second.size());
  write(again);
  if (first != second) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> input(data + 1, data + size);
  PMemory stream;
  stream.attach(input.data(), input.size());
  switch (data[0] % 3) {
    case 0: {
      qxadjust::AdjustmentColorRecord record;
      qxadjust::readAdjustmentColorRecord(record, stream);
      roundTrip([&](PMemory& s) { qxadjust::writeAdjustmentColorRecord(record, s); },
                [&](PMemory& s) { qxadjust::readAdjustmentColorRecord(record, s); });
      break;
    }
    case 1: {
      qxadjust::CommonAdjustmentOptions options;
      qxadjust::readCommonOptionsStream(options, stream);
      qxadjust::validateCommonOptions(options);
      roundTrip([&](PMemory& s) { qxadjust::writeCommonOptionsStream(options, s); },
                [&](PMemory& s) { qxadjust::readCommonOptionsStream(options, s); });
      break;
    }
    default: {
      qxadjust::AdjustContext context;
      tintwell::SBrightnessContrast bc(context);
      bc.parametersChanged(false);
      bc.readStream(stream);
      bc.validateParameters();
      roundTrip([&](PMemory& s) { bc.writeStream(s); }, [&](PMemory& s) { bc.readStream(s); });
      break;
    }
  }
  if (stream.position() > input.size()) std::abort();
  return 0;
}
