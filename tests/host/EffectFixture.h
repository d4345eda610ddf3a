// A host running the effect probe module over a fresh document with one square, for the
// tests of live effects and art styles.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ProbeHost.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

class LiveEffects : public ProbeHost {
 protected:
  void SetUp() override {
    ProbeHost::SetUp();
    m.clear();
    probe("EffectProbe");
    ASSERT_EQ(host.startAll(), 0) << logText();
    d = m.newDocument("effects", {0, 200, 200, 0});
    square = path({{20, 80}, {60, 80}, {60, 40}, {20, 40}});
  }
  void TearDown() override {
    fx::reset();
    m.clear();
  }

  doc::ArtRef path(const std::vector<doc::Point>& points) {
    doc::ArtRef a;
    EXPECT_EQ(m.newArtIn(d, doc::ArtType::Path, doc::PaintOrder::AboveAll, {}, a), 0);
    std::vector<doc::Segment> segs;
    for (doc::Point p : points) segs.push_back({p, p, p, true});
    m.setSegmentCount(a, static_cast<int>(segs.size()));
    m.setSegments(a, 0, static_cast<int>(segs.size()), segs.data());
    m.setClosed(a, true);
    return a;
  }
  doc::DictRef offsetParams(double dx, double dy) {
    doc::DictRef p = m.newDictionary();
    m.set(p, "dx", dx);
    m.set(p, "dy", dy);
    made.push_back(p);
    return p;
  }
  doc::Rect bounds(doc::ArtRef a) {
    doc::Rect r;
    EXPECT_EQ(m.artBounds(a, doc::bounds::kNoStroke, r), 0);
    return r;
  }
  double real(doc::DictRef dict, const char* key) {
    const doc::Value* v = m.get(dict, key);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1;
  }
  // The effects named in the "go" lines of the log, in order.
  std::vector<std::string> goes() const {
    std::vector<std::string> out;
    for (const auto& line : host.log())
      if (auto at = line.find("EffectProbe go "); at != std::string::npos)
        out.push_back(line.substr(at + 15));
    return out;
  }

  doc::Model& m = doc::Model::current();
  doc::DocRef d;
  doc::ArtRef square;
  std::vector<doc::DictRef> made;
};

using Params = std::vector<std::pair<const char*, doc::Value>>;

// The same over the square filled red, with effect parameters made from a list.
class RedSquareEffects : public LiveEffects {
 protected:
  void SetUp() override {
    LiveEffects::SetUp();
    doc::Style s;
    m.style(square, s);
    s.fill = doc::Paint{doc::Paint::Kind::Color, {1, 0, 0}, -1};
    m.setStyle(square, s);
  }
  doc::DictRef params(const Params& list) {
    doc::DictRef p = m.newDictionary();
    made.push_back(p);
    for (const auto& [k, v] : list) m.set(p, k, v);
    return p;
  }
};
