// What the tests of Vestora's effects that run a go in their own process share: paths
// painted black through the path-style suite, and the note an effect leaves on its art,
// read through the art and Unicode-string suites (the test's acquired suite pointers).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "plugin_base/ProductSuites.h"

namespace qxtest {

// Sets the art's stroke (CMYK black, of that width) and fill (the same black) flags.
inline void paintBlack(HostArtHandle a, bool stroke, bool fill, double width = 1) {
  HostPathStyle s{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(a, &s, &advanced);
  s.strokePaint = stroke;
  s.fillPaint = fill;
  s.stroke.width = width;
  s.stroke.color.kind = colorkind::kFour;
  s.stroke.color.c.four = {0, 0, 0, 1};
  s.fill.color = s.stroke.color;
  EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
}

// Whether the art's note is `note`.
inline bool hasNote(HostArtHandle a, const char* note) {
  if (!sAIArt->HasNote(a)) return false;
  HostUnicodeString text = nullptr;
  sAIUnicodeString->NewFromUTF8("", 0, &text);
  sAIArt->GetNote(a, text);
  char buffer[64] = {};
  size_t n = 0;
  sAIUnicodeString->GetUTF8(text, buffer, sizeof buffer, &n);
  sAIUnicodeString->Dispose(text);
  return std::string(buffer, n) == note;
}

}  // namespace qxtest
