// The seeds of the fuzz target over Guidlet's companion messages and tool announcements
// (tests/fuzz/GuidletMessagesFuzz.cpp), replayed in every test run: the target keeps
// building with the ordinary build, and each seed passes its checks.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(GuidletMessagesFuzz, EverySeedPasses) {
  size_t seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GUIDLET_FUZZ_SEEDS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              0)
        << entry.path();
    ++seeds;
  }
  EXPECT_GE(seeds, 5u);
}

}  // namespace
