// A headless host for tests that call its suites through their C tables, as a module
// does: acquiring suites, a fresh document, and paths built through the art and path
// suites.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "HostLog.h"
#include "host/ArtSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace qxtest {

class HostSuiteTest : public ::testing::Test {
 protected:
  void TearDown() override { qxhost::doc::Model::current().clear(); }

  // A new document of one layer, made the current one; earlier documents are closed.
  void openDocument(const char* name = "test", double width = 100, double height = 100) {
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument(name, {0, height, width, 0});
  }
  const void* acquireNamed(const char* name, int32_t version) {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    return p;
  }
  template <class T>
  const T* acquire(const char* name = T::kName, int32_t version = T::kVersion) {
    return static_cast<const T*>(acquireNamed(name, version));
  }
  template <class T>
  void acquire(const T*& pointer, const char* name = T::kName, int32_t version = T::kVersion) {
    pointer = acquire<T>(name, version);
  }

  // Art of a type on top of the current layer, or inside `inside` (at the bottom unless
  // another paint order is given).
  HostArtHandle newArt(int16_t type, HostArtHandle inside = nullptr, int16_t order = 0) {
    if (order == 0) order = inside ? hostart::kPlaceInsideOnBottom : hostart::kPlaceAboveAll;
    HostArtHandle a = nullptr;
    EXPECT_EQ(artSuite()->NewArt(type, order, inside, &a), 0);
    return a;
  }
  // A path through corner anchors with retracted handles.
  HostArtHandle newPath(const std::vector<HostRealPoint>& points, bool closed,
                        HostArtHandle inside = nullptr, int16_t order = 0) {
    std::vector<HostPathSegment> s;
    for (HostRealPoint p : points) s.push_back({p, p, p, 1});
    return newPathOfSegments(s, closed, inside, order);
  }
  HostArtHandle newPathOfSegments(std::vector<HostPathSegment> segments, bool closed,
                                  HostArtHandle inside = nullptr, int16_t order = 0) {
    HostArtHandle a = newArt(hostart::kPath, inside, order);
    auto n = static_cast<int16_t>(segments.size());
    EXPECT_EQ(pathSuite()->SetPathSegmentCount(a, n), 0);
    if (n) {
      EXPECT_EQ(pathSuite()->SetPathSegments(a, 0, n, segments.data()), 0);
    }
    EXPECT_EQ(pathSuite()->SetPathClosed(a, closed), 0);
    return a;
  }
  // A closed square with its lower left corner at (x, y).
  HostArtHandle newSquare(double x, double y, double side, HostArtHandle inside = nullptr) {
    return newPath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, true, inside);
  }

  qxhost::Host host;
  CallLog callLog{host};  // the tests count suite calls in the log

 private:
  const HostArtSuite* artSuite() {
    if (!art_) art_ = acquire<HostArtSuite>();
    return art_;
  }
  const HostPathSuite* pathSuite() {
    if (!path_) path_ = acquire<HostPathSuite>();
    return path_;
  }
  const HostArtSuite* art_ = nullptr;
  const HostPathSuite* path_ = nullptr;
};

}  // namespace qxtest
