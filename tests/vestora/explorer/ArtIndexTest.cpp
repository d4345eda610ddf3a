// The Parameter Editor's table from art to position, against the standard library's hash
// map fed the same additions: same answers to every add and every look-up, through the
// table's growth, for repeated art and for a null art.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "vestora/explorer/editor/ArtIndex.h"

namespace vestora {
namespace {

HostArtHandle handle(uintptr_t bits) { return reinterpret_cast<HostArtHandle>(bits); }

TEST(ParameterEditorArtIndex, AgreesWithAHashMap) {
  // Handles as a document hands them out (close together, aligned) and scattered ones;
  // each list repeats art so that adds of art already there are tried.
  std::mt19937_64 random(56);
  std::vector<HostArtHandle> close, scattered;
  for (uintptr_t i = 0; i < 5000; ++i) close.push_back(handle(0x10000 + 64 * (i % 3001)));
  for (int i = 0; i < 5000; ++i) scattered.push_back(handle((random() % 4000 + 1) * 4096));
  for (const auto& arts : {close, scattered}) {
    ArtIndex index;
    std::unordered_map<HostArtHandle, size_t> oracle;
    for (size_t i = 0; i < arts.size(); ++i) {
      const auto [position, added] = index.emplace(arts[i], i);
      const auto [it, oracleAdded] = oracle.emplace(arts[i], i);
      ASSERT_EQ(added, oracleAdded) << i;
      ASSERT_EQ(position, it->second) << i;
    }
    EXPECT_EQ(index.size(), oracle.size());
    for (HostArtHandle a : arts) EXPECT_EQ(index.find(a), static_cast<int64_t>(oracle.at(a)));
    // Art never added, between and beyond the added ones.
    for (uintptr_t bits : {uintptr_t{0x10000 + 32}, uintptr_t{0x10000 + 64 * 3001}, uintptr_t{1}})
      if (!oracle.count(handle(bits))) EXPECT_EQ(index.find(handle(bits)), -1);
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find(arts.front()), -1);
  }
}

TEST(ParameterEditorArtIndex, KeepsANullArtAside) {
  ArtIndex index;
  EXPECT_EQ(index.find(nullptr), -1);
  EXPECT_EQ(index.emplace(handle(64), 0), std::make_pair(size_t{0}, true));
  EXPECT_EQ(index.emplace(nullptr, 1), std::make_pair(size_t{1}, true));
  EXPECT_EQ(index.emplace(nullptr, 2), std::make_pair(size_t{1}, false));
  EXPECT_EQ(index.find(nullptr), 1);
  EXPECT_EQ(index.find(handle(64)), 0);
  EXPECT_EQ(index.size(), 2u);
  index.clear();
  EXPECT_EQ(index.find(nullptr), -1);
}

}  // namespace
}  // namespace vestora
