// A story's character features with their gap: random edits applied to them and to a plain
// vector of features (the oracle) leave the same features, read by index, through
// iterators, after copies and moves.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "qxhost/Text.h"

namespace {

using qxhost::text::CharFeatureList;
using qxhost::text::CharFeatures;

// Features told apart by their size; some hold a tab stop list, so that what moves across
// the gap owns memory of its own.
CharFeatures look(int id) {
  CharFeatures f;
  f.size = id;
  if (id % 3 == 0) f.tabStops.push_back({id * 0.5, id % 4, U"."});
  if (id % 5 == 0) f.lineDashes = {1.0 * id, 2.0};
  return f;
}

void expectSame(const CharFeatureList& list, const std::vector<CharFeatures>& plain, int step) {
  ASSERT_EQ(list.size(), plain.size()) << "step " << step;
  ASSERT_EQ(list.empty(), plain.empty()) << "step " << step;
  for (size_t i = 0; i < plain.size(); ++i)
    ASSERT_EQ(list[i], plain[i]) << "step " << step << " at " << i;
  size_t i = 0;
  for (const CharFeatures& f : list) ASSERT_EQ(f, plain[i++]) << "step " << step;
  if (!plain.empty()) {
    ASSERT_EQ(list.front(), plain.front());
    ASSERT_EQ(list.back(), plain.back());
  }
}

TEST(StoryFeatures, RandomEditsMatchAPlainVector) {
  std::mt19937 rng(20261230);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n)(rng); };
  for (int round = 0; round < 20; ++round) {
    CharFeatureList list;
    std::vector<CharFeatures> plain;
    int id = 1;
    for (int step = 0; step < 300; ++step) {
      const size_t n = plain.size();
      switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
        case 0:
        case 1: {  // insert a few copies of one look
          const size_t at = pick(n), count = pick(6);
          const CharFeatures f = look(id++);
          list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), count, f);
          plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at), count, f);
          break;
        }
        case 2: {  // insert a range of distinct looks
          const size_t at = pick(n);
          std::vector<CharFeatures> add;
          for (size_t k = pick(5); k > 0; --k) add.push_back(look(id++));
          list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), add.begin(), add.end());
          plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at), add.begin(), add.end());
          break;
        }
        case 3:
        case 4: {  // erase a range
          const size_t a = pick(n), b = std::min(n, a + pick(8));
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(a),
                     list.begin() + static_cast<std::ptrdiff_t>(b));
          plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(a),
                      plain.begin() + static_cast<std::ptrdiff_t>(b));
          break;
        }
        case 5:  // a write through the index, and one through an iterator
          if (n > 0) {
            const size_t i = pick(n - 1), j = pick(n - 1);
            list[i].kerning = plain[i].kerning = id;
            (list.begin() + static_cast<std::ptrdiff_t>(j))->tracking = id;
            plain[j].tracking = id++;
          }
          break;
        case 6:  // the last one's look again, as padding adds it
          if (n > 0) {
            list.push_back(list.back());
            plain.push_back(plain.back());
          }
          break;
        case 7: {  // shorter or longer
          const size_t to = pick(n + 4);
          list.resize(to, look(id));
          plain.resize(to, look(id++));
          break;
        }
        case 8: {  // a copy and a move keep the features, the moved-from list is empty
          CharFeatureList copy = list;
          ASSERT_TRUE(copy == list);
          CharFeatureList moved = std::move(copy);
          ASSERT_TRUE(copy.empty());
          list = moved;
          break;
        }
        default: {  // a run of features inserted one by one at one place, then read back
          const size_t at = pick(n);
          for (int k = 0; k < 4; ++k) {
            const CharFeatures f = look(id++);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at + k), f);
            plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at + k), f);
          }
          break;
        }
      }
      expectSame(list, plain, step);
      if (::testing::Test::HasFatalFailure()) return;
    }
    // A copy into a plain vector through the iterators, and a part of it.
    const std::vector<CharFeatures> back(list.begin(), list.end());
    EXPECT_EQ(back, plain);
    if (plain.size() > 2) {
      std::vector<CharFeatures> part;
      part.assign(list.begin() + 1, list.end() - 1);
      EXPECT_EQ(part, std::vector<CharFeatures>(plain.begin() + 1, plain.end() - 1));
    }
  }
}

TEST(StoryFeatures, ComparesByFeaturesNotByWhereTheGapIs) {
  CharFeatureList a(5, look(1)), b;
  for (int i = 0; i < 5; ++i) b.insert(b.begin(), look(1));  // the gap stays at the front
  b.erase(b.begin() + 2, b.begin() + 3);
  b.insert(b.begin() + 2, look(1));
  EXPECT_TRUE(a == b);
  b[4].size = 30;
  EXPECT_FALSE(a == b);
  EXPECT_THROW(a.at(5), std::out_of_range);
  a = {look(2), look(3)};
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a.at(1).size, 3);
}

// UTF-16 positions kept up by the edits that tell them, against the plain count over the
// characters (each past U+FFFF two units), with stretches of many pairs and of none, and
// untold edits forgetting.
int plainUnitsBefore(const std::u32string& c, int at) {
  int u = 0;
  for (int i = 0; i < at; ++i) u += c[static_cast<size_t>(i)] > 0xffff ? 2 : 1;
  return u;
}
int plainPointAt(const std::u32string& c, int units, bool after) {
  if (units <= 0) return 0;
  int u = 0;
  for (int i = 0; i < static_cast<int>(c.size()); ++i) {
    const int w = c[static_cast<size_t>(i)] > 0xffff ? 2 : 1;
    if (u + w == units) return i + 1;
    if (u + w > units) return after ? i + 1 : i;  // inside the pair
    u += w;
  }
  return -1;
}

TEST(StoryFeatures, Utf16PositionsFollowToldEdits) {
  std::mt19937 rng(7);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n)(rng); };
  qxhost::text::Story s;
  auto check = [&](int step) {
    const int n = static_cast<int>(s.chars.size());
    const int total = plainUnitsBefore(s.chars, n);
    for (int k = 0; k < 12; ++k) {
      const int at = static_cast<int>(pick(static_cast<size_t>(n)));
      ASSERT_EQ(s.units.unitsBefore(s.chars, at), plainUnitsBefore(s.chars, at)) << step;
      const int units = static_cast<int>(pick(static_cast<size_t>(total + 1)));
      for (bool after : {false, true})
        ASSERT_EQ(s.units.pointAt(s.chars, units, after), plainPointAt(s.chars, units, after))
            << step << " units " << units;
    }
    ASSERT_EQ(s.units.unitsBefore(s.chars, n + 5), total);
    ASSERT_EQ(s.units.pointAt(s.chars, total + 1, false), -1);
  };
  for (int step = 0; step < 1500; ++step) {
    const size_t n = s.chars.size();
    const int op = std::uniform_int_distribution<int>(0, 5)(rng);
    if (op <= 2) {  // text put in: plain, all pairs, or mixed; sometimes long
      std::u32string add;
      const size_t len = pick(step % 50 == 0 ? 1500 : 12);
      for (size_t k = 0; k < len; ++k)
        add += op == 0 ? U'a' : op == 1 ? U'\U0001F600' : (pick(3) == 0 ? U'\U00010400' : U'b');
      const size_t at = pick(n);
      s.chars.insert(at, add);
      s.units.inserted(s.chars, at, add.size());
    } else if (op <= 4) {
      const size_t a = pick(n), b = std::min(n, a + pick(op == 4 ? 900 : 10));
      s.units.erasing(s.chars, a, b);
      s.chars.erase(a, b - a);
    } else if (n > 0) {  // a character changed without telling: forgotten, then rebuilt
      s.chars[pick(n - 1)] = pick(1) ? U'\U0001F601' : U'c';
      s.units.forget();
    }
    check(step);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // A copy forgets and builds its own.
  const qxhost::text::Story copy = s;
  EXPECT_EQ(copy.units.unitsBefore(copy.chars, static_cast<int>(copy.chars.size())),
            plainUnitsBefore(s.chars, static_cast<int>(s.chars.size())));
}

}  // namespace
