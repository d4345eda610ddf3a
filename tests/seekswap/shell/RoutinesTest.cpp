// The plug-in's random sources and the units of its numeric fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "seekswap/SeekswapRandom.h"
#include "seekswap/SeekswapUnits.h"

namespace seekswap {
namespace {

TEST(SeekswapRandomTest, JkissFromASetStateAndItsSeeding) {
  // Worked out apart from the code (Python integers, reduced modulo 2^32 by hand).
  qxshared::JkissState s;
  EXPECT_EQ(qxshared::nextJkiss(s), 3552765049u);
  EXPECT_EQ(qxshared::nextJkiss(s), 575896115u);
  EXPECT_EQ(qxshared::nextJkiss(s), 1250025440u);

  // Draws of 0 leave every word 0 but y, which is never 0.
  const qxshared::JkissState zero = qxshared::jkissFromDraws([] { return 0u; });
  EXPECT_EQ(zero, (qxshared::JkissState{0, qxshared::kJkissNonZeroY, 0, 0}));
  // Three draws a word, in the order x, y, z, c, wrapping.
  uint32_t n = 0;
  const qxshared::JkissState counted = qxshared::jkissFromDraws([&] { return ++n; });
  EXPECT_EQ(counted, (qxshared::JkissState{1 * 2 + 3, 4 * 5 + 6, 7 * 8 + 9, 10 * 11 + 12}));
  const qxshared::JkissState wrapped = qxshared::jkissFromDraws([] { return 0x80000000u; });
  EXPECT_EQ(wrapped.x, 0x80000000u);  // 2^62 + 2^31 modulo 2^32

  // The constructor seeds the C library's generator and draws from it.
  SeekswapRandom a(77), b(77);
  EXPECT_EQ(a.jkiss, b.jkiss);
  std::srand(77);
  const uint32_t r1 = static_cast<uint32_t>(std::rand()), r2 = static_cast<uint32_t>(std::rand()),
                 r3 = static_cast<uint32_t>(std::rand());
  EXPECT_EQ(a.jkiss.x, r1 * r2 + r3);
  EXPECT_EQ(a.nextJkiss(), b.nextJkiss());
}

TEST(SeekswapRandomTest, TwisterStartsAt5489AndDrawsBelowTheTop) {
  SeekswapRandom r(1);
  // The first outputs of MT19937 seeded 5489 (the reference implementation's).
  EXPECT_EQ(r.uniformDraw(), 3499211612.0 * 0x1p-32);
  EXPECT_EQ(r.uniformDraw(), 581869302.0 * 0x1p-32);
  r.uniformLow = 10.0;
  r.uniformHigh = 12.0;
  for (int i = 0; i < 1000; ++i) {
    const double v = r.uniformDraw();
    EXPECT_GE(v, 10.0);
    EXPECT_LT(v, 12.0);
  }
  // A range so narrow that the top is reached is drawn again, never answered.
  r.uniformLow = 1.0;
  r.uniformHigh = std::nextafter(1.0, 2.0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.uniformDraw(), 1.0);
}

TEST(SeekswapUnitsTest, LengthAndStrokeFields) {
  // Millimetres by the preference without a document; the section's keys win over the
  // defaults.
  const FieldUnits& mm = lengthUnitsOfRulerType(1);
  EXPECT_EQ(mm.unit, fieldunit::kMillimeters);
  EXPECT_EQ(mm.decimals, 3);
  const auto none = [](const char*) { return std::optional<double>(); };
  Increments inc = incrementsOf(mm, none);
  EXPECT_EQ(inc.small, static_cast<float>(2.834645669291339));
  EXPECT_EQ(inc.large, static_cast<float>(28.346456692913385));
  std::map<std::string, double> prefs{{"LIMillimeters", 5.0}};
  inc = incrementsOf(mm, [&](const char* key) -> std::optional<double> {
    const auto it = prefs.find(key);
    return it == prefs.end() ? std::nullopt : std::optional<double>(it->second);
  });
  EXPECT_EQ(inc.small, static_cast<float>(2.834645669291339));
  EXPECT_EQ(inc.large, 5.0f);

  struct Row {
    int32_t document, rulerType, unit, decimals;
    double small;
  };
  const Row rows[] = {
      {1, 0, fieldunit::kInches, 4, 4.5},
      {2, 4, fieldunit::kCentimeters, 4, 2.834645669291339},
      {4, 3, fieldunit::kPicas, 3, 1},
      {6, 6, fieldunit::kPixels, 3, 1},
      {7, 5, fieldunit::kQ, 3, 1},
      {8, 7, fieldunit::kFeetInches, 4, 4.5},
      {9, 8, fieldunit::kMeters, 4, 283.46456692913387},
      {10, 9, fieldunit::kYards, 4, 216},
      {11, 10, fieldunit::kFeet, 4, 86.4},
      {3, 2, fieldunit::kPoints, 3, 1},
      {42, 42, fieldunit::kPoints, 3, 1},
  };
  for (const Row& r : rows) {
    for (const FieldUnits* u :
         {&lengthUnitsOfDocument(r.document), &lengthUnitsOfRulerType(r.rulerType)}) {
      EXPECT_EQ(u->unit, r.unit) << r.document;
      EXPECT_EQ(u->decimals, r.decimals) << r.document;
      EXPECT_EQ(incrementsOf(*u, none).small, static_cast<float>(r.small)) << r.document;
    }
  }
  // Metres, yards and feet have no keys: a preference cannot change them.
  EXPECT_EQ(
      incrementsOf(lengthUnitsOfDocument(9), [](const char*) { return std::optional<double>(1.0); })
          .large,
      static_cast<float>(2834.6456692913384));

  struct Stroke {
    int32_t code, unit, decimals;
    double large;
  };
  const Stroke strokes[] = {
      {0, fieldunit::kInches, 4, 36}, {1, fieldunit::kMillimeters, 3, 28.346457},
      {3, fieldunit::kPicas, 3, 12},  {4, fieldunit::kCentimeters, 4, 28.346457},
      {5, fieldunit::kQ, 3, 10},      {6, fieldunit::kPixels, 3, 10},
      {2, fieldunit::kPoints, 3, 10}, {9, fieldunit::kPoints, 3, 10}};
  for (const Stroke& s : strokes) {
    EXPECT_EQ(strokeUnitsOf(s.code).unit, s.unit) << s.code;
    EXPECT_EQ(strokeUnitsOf(s.code).decimals, s.decimals) << s.code;
    EXPECT_EQ(incrementsOf(strokeUnitsOf(s.code), none).large, static_cast<float>(s.large))
        << s.code;
  }
}

}  // namespace
}  // namespace seekswap
