// What the colour tests share: a filled rectangle path and a host suite acquired as a
// module acquires it.
#pragma once

#include <gtest/gtest.h>

#include "host/PaintRecords.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace qxtest {

// A closed rectangle path on top of the document, filled with `fill`, no stroke.
inline qxhost::doc::ArtRef rectArt(qxhost::doc::Model& m, qxhost::doc::DocRef d,
                                   qxhost::doc::Rect r, qxhost::doc::Paint fill) {
  using namespace qxhost::doc;
  ArtRef a;
  EXPECT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, a), 0);
  Segment s[4] = {{{r.left, r.bottom}, {r.left, r.bottom}, {r.left, r.bottom}},
                  {{r.right, r.bottom}, {r.right, r.bottom}, {r.right, r.bottom}},
                  {{r.right, r.top}, {r.right, r.top}, {r.right, r.top}},
                  {{r.left, r.top}, {r.left, r.top}, {r.left, r.top}}};
  EXPECT_EQ(m.setSegmentCount(a, 4), 0);
  EXPECT_EQ(m.setSegments(a, 0, 4, s), 0);
  EXPECT_EQ(m.setClosed(a, true), 0);
  Style st;
  st.fill = fill;
  EXPECT_EQ(m.setStyle(a, st), 0);
  return a;
}

// A three-colour (RGB) host colour.
inline HostColor rgb(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {r, g, b};
  return c;
}

template <class T>
const T* acquire(qxhost::Host& host) {
  const void* p = nullptr;
  EXPECT_EQ(host.basicSuite()->AcquireSuite(T::kName, T::kVersion, &p), 0) << T::kName;
  return static_cast<const T*>(p);
}

}  // namespace qxtest
