// A Pathmend checkup profile file read from any bytes: a file that reads holds 1 to 22
// entries of known operations whose parameters are numbers; written and read again it gives
// the same entries, bit for bit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pathmend/profiles/ProfileFiles.h"
#include "MemoryStream.h"
#include "plugin_base/QXFile.h"

namespace {

using qxtest::MemoryStream;

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const pathmend::PathmendPreferences defaults;
  MemoryStream in(std::string(reinterpret_cast<const char*>(data), size));
  pathmend::CheckupProfile profile;
  if (!pathmend::readProfileFile(in, profile, defaults)) return 0;
  if (profile.entries.empty() ||
      profile.entries.size() > static_cast<size_t>(pathmend::kMaxProfileEntries))
    std::abort();
  for (const pathmend::CheckupEntry& e : profile.entries) {
    if (e.operation < 0 || e.operation >= pathmend::kCheckupKindCount) std::abort();
    for (double p : e.parameters)
      if (!std::isfinite(p)) std::abort();
  }
  MemoryStream out;
  if (!pathmend::writeProfileFile(out, profile)) std::abort();
  MemoryStream again(out.bytes());
  pathmend::CheckupProfile back;
  if (!pathmend::readProfileFile(again, back, defaults) ||
      back.entries.size() != profile.entries.size())
    std::abort();
  for (size_t i = 0; i < back.entries.size(); ++i) {
    const pathmend::CheckupEntry &a = profile.entries[i], &b = back.entries[i];
    if (a.operation != b.operation) std::abort();
    for (size_t k = 0; k < a.parameters.size(); ++k)
      if (!sameBits(a.parameters[k], b.parameters[k])) std::abort();
  }
  return 0;
}
