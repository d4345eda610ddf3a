// The Block Shadow as the user sees it, rendered by the headless host from the test module:
// the shadow of a concave shape against the region computed apart from the effect (the
// shape swept along the shadow's direction, as polygons measured by Clipper), the
// panel's opacity in the drawn picture, and a shadow that follows edits of its shape.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "OffsetFixture.h"
#include "Oracles.h"
#include "TempFolder.h"
#include "qxgeom/Subpath.h"
#include "vestora/helpers/PathConversion.h"
#include "vestora/offset/effect/BlockShadowEffect.h"

namespace vestora {
namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
using qxgeom::BezierSubpath;
using qxgeom::CompoundPath;
using qxgeom::GeomPoint;

// Clipper measures the flattened paths: areas of about 1e4 square points agree to about
// 1e-4 of themselves. A scale of 1 puts the vanishing point 1e6 away, so the far copy grows
// by length / 1e6 (a 0.01-point change of a 100-point side). 2e-3 of the area leaves room
// for both and still catches a sweep that misses a piece of the shape (a few per cent).
constexpr double kAreaShare = 2e-3;

// A closed polygon of corner anchors, counter-clockwise.
BezierSubpath polygon(const std::vector<GeomPoint>& points) {
  BezierSubpath s;
  s.closed = true;
  for (const GeomPoint& p : points) s.anchors.push_back({p, p, p, true});
  if (qxgeom::subpathSignedArea(s) < 0) std::reverse(s.anchors.begin(), s.anchors.end());
  return s;
}

// The Minkowski sum of a polygon with the segment from 0 to `d`: the polygon, its copy at
// `d` and every edge swept to its copy, each a counter-clockwise ring, read non-zero.
CompoundPath sweptPolygon(const std::vector<GeomPoint>& points, GeomPoint d) {
  CompoundPath out;
  out.fillRule = qxgeom::FillRule::nonZero;
  std::vector<GeomPoint> moved;
  for (const GeomPoint& p : points) moved.push_back(p + d);
  out.subpaths.push_back(polygon(points));
  out.subpaths.push_back(polygon(moved));
  for (size_t i = 0; i < points.size(); ++i) {
    const size_t j = (i + 1) % points.size();
    out.subpaths.push_back(polygon({points[i], points[j], moved[j], moved[i]}));
  }
  return out;
}

class BlockShadowRegion : public OffsetHost {
 protected:
  doc::Model& m = doc::Model::current();

  std::string noteOf(doc::ArtRef a) {
    std::string note;
    m.note(a, note);
    return note;
  }
  void collect(doc::ArtRef root, std::vector<doc::ArtRef>& out) {
    if (noteOf(root) == kBlockShadowNote) out.push_back(root);
    for (doc::ArtRef c : m.children(root)) collect(c, out);
  }
  // The one shadow art the art's appearance holds.
  doc::ArtRef shadowArt(HostArtHandle art) {
    std::vector<doc::ArtRef> found;
    const doc::ArtRef shown = fx::appearance(ref(art));
    if (shown) collect(shown, found);
    EXPECT_EQ(found.size(), 1u) << doc::dumpTree(m, m.currentDocument());
    return found.empty() ? doc::ArtRef{} : found[0];
  }
  CompoundPath geometry(HostArtHandle a) {
    CompoundPath c;
    readArtIntoCompoundPath(a, c, false);
    return c;
  }
  HostArtHandle paintedPolygon(const std::vector<GeomPoint>& points, const HostColor& fill) {
    std::vector<HostRealPoint> corners;
    for (const GeomPoint& p : points) corners.push_back({p.x, p.y});
    HostArtHandle a = newPath(corners, true);
    HostPathStyle s{};
    HostBool advanced = 0;
    sAIPathStyle->GetPathStyle(a, &s, &advanced);
    s.fillPaint = 1;
    s.fill.color = fill;
    s.strokePaint = 0;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    return a;
  }
};

// An L, whose inner corner is hidden from some directions and open to others: at every
// direction round the circle the shadow and the shape together cover the L swept along
// the shadow, and the shadow stays inside that region.
TEST_F(BlockShadowRegion, TheShadowOfAnLIsTheLSweptAlongTheShadow) {
  const std::vector<GeomPoint> ell = {{80, 80},   {200, 80},  {200, 120},
                                      {120, 120}, {120, 220}, {80, 220}};
  const double length = 50;
  BlockShadowParams& p = state().shadowPanel();
  p.length = length;
  for (const double angle : {-45.0, 45.0, 135.0, -135.0, 10.0, 100.0, -80.0, 170.0}) {
    SCOPED_TRACE("angle " + std::to_string(angle));
    p.angle = angle;
    HostArtHandle art = paintedPolygon(ell, cmyk(0, 1, 1, 0));
    ASSERT_EQ(fx::applyEffect(ref(art), "BRVGQXLongShadow"), 0);
    const doc::ArtRef shadow = shadowArt(art);
    ASSERT_TRUE(shadow);
    const CompoundPath cast = geometry(handle(shadow)), source = geometry(art);
    // The shadow falls along the panel's angle, counter-clockwise from the x axis with y up.
    const double rad = angle * std::numbers::pi / 180;
    const CompoundPath oracle = sweptPolygon(ell, {length * std::cos(rad), length * std::sin(rad)});
    const double expected = qxoracle::regionArea(oracle);
    EXPECT_NEAR(qxoracle::booleanArea(cast, source, qxgeom::BooleanOperation::unite), expected,
                kAreaShare * expected);
    EXPECT_NEAR(qxoracle::booleanArea(cast, oracle, qxgeom::BooleanOperation::subtract), 0,
                kAreaShare * expected);
    ASSERT_EQ(sAIArt->DisposeArt(art), 0);
  }
}

// A premultiplied pixel of the picture as it shows on a white page: each channel plus the
// white that its alpha lets through.
uint32_t overWhite(uint32_t argb) {
  const uint32_t clear = 255 - (argb >> 24);
  uint32_t rgb = 0;
  for (const int shift : {0, 8, 16}) rgb |= (((argb >> shift) & 0xff) + clear) << shift;
  return rgb;
}

// The colours of a picture of the document on a white page, by how many pixels show each.
std::map<uint32_t, int> pictureColours(const std::filesystem::path& file) {
  std::map<uint32_t, int> count;
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << file;
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; data && y < cairo_image_surface_get_height(s); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
      ++count[overWhite(reinterpret_cast<const uint32_t*>(data + y * stride)[x])];
  cairo_surface_destroy(s);
  return count;
}

// The colour most pixels show other than `except`.
uint32_t commonestColour(const std::map<uint32_t, int>& colours, uint32_t except) {
  uint32_t best = except;
  int most = 0;
  for (const auto& [colour, n] : colours)
    if (colour != except && n > most) {
      most = n;
      best = colour;
    }
  return best;
}

// The panel's opacity shows in the picture: over the white page a shadow drawn at opacity
// a shows each channel c of its colour as 255 - a (255 - c) (the source-over rule).
TEST_F(BlockShadowRegion, ThePanelsOpacityShowsInThePicture) {
  qxtest::TempFolder folder("block-shadow-opacity");
  BlockShadowParams& p = state().shadowPanel();
  p.length = 80;
  p.angle = -45;
  // A white square: the page and the square are one colour, the shadow the only other
  // (the picture's empty pixels are transparent; both are seen on a white page).
  HostArtHandle art = paintedSquare(60, 140, 60, cmyk(0, 0, 0, 0));
  ASSERT_EQ(fx::applyEffect(ref(art), "BRVGQXLongShadow"), 0);
  auto picture = [&](const char* name) {
    const std::filesystem::path file = folder.path() / name;
    fx::renderDocument(m.currentDocument());
    std::string error;
    EXPECT_TRUE(doc::renderPng(m, m.currentDocument(), file, 1, error)) << error;
    return pictureColours(file);
  };
  const std::map<uint32_t, int> opaque = picture("opaque.png");
  const uint32_t page = 0xffffff;
  const uint32_t solid = commonestColour(opaque, page);
  ASSERT_NE(solid, page);
  ASSERT_GT(opaque.at(solid), 5000);  // the shadow's inside, not its antialiased edge

  const double opacity = 0.4;
  ASSERT_EQ(m.set(fx::instances(ref(art)).at(0).params, "opacity", opacity), 0);
  ASSERT_EQ(fx::render(ref(art)), 0);
  EXPECT_EQ(sAIBlendStyle->GetOpacity(handle(shadowArt(art))), opacity);
  const std::map<uint32_t, int> faint = picture("faint.png");
  const uint32_t seen = commonestColour(faint, page);
  EXPECT_EQ(faint.count(solid), 0u) << "no pixel keeps the opaque colour";
  for (const int shift : {0, 8, 16}) {
    const int c = static_cast<int>((solid >> shift) & 0xff);
    const int white = static_cast<int>((page >> shift) & 0xff);
    const double expected = white - opacity * (white - c);
    EXPECT_NEAR(static_cast<int>((seen >> shift) & 0xff), expected, 1.5) << "channel " << shift;
  }
  // As many pixels show the faint shadow as showed the solid one.
  EXPECT_NEAR(faint.at(seen), opaque.at(solid), 0.02 * opaque.at(solid));
}

// After the apply the user moves the shape's anchors, twice: each time the shadow the
// picture shows is cast from the shape as it is now.
TEST_F(BlockShadowRegion, TheShadowFollowsEditsOfItsShape) {
  BlockShadowParams& p = state().shadowPanel();
  p.length = 40;
  p.angle = 0;  // along +x: the shadow's right edge is the shape's plus the length
  HostArtHandle art = paintedSquare(50, 50, 40, cmyk(0, 0, 1, 0));
  ASSERT_EQ(fx::applyEffect(ref(art), "BRVGQXLongShadow"), 0);
  auto shownShadowBounds = [&] {
    fx::renderDocument(m.currentDocument());  // as before a picture or a save
    const doc::ArtRef shown = fx::shownAppearance(ref(art));
    std::vector<doc::ArtRef> found;
    if (shown) collect(shown, found);
    doc::Rect r{};
    EXPECT_EQ(found.size(), 1u) << doc::dumpTree(m, m.currentDocument());
    if (!found.empty()) EXPECT_EQ(m.artBounds(found[0], doc::bounds::kNoStroke, r), 0);
    return r;
  };
  const doc::Rect before = shownShadowBounds();
  EXPECT_NEAR(before.right, 130, 0.05);

  struct Edit {
    double dx, dy;
  };
  double left = 50, bottom = 50;
  for (const Edit e : {Edit{30, 10}, Edit{-60, 25}}) {
    left += e.dx;
    bottom += e.dy;
    std::vector<HostPathSegment> s(4);
    ASSERT_EQ(sAIPath->GetPathSegments(art, 0, 4, s.data()), 0);
    for (HostPathSegment& seg : s)
      for (HostRealPoint* q : {&seg.p, &seg.in, &seg.out}) {
        q->h += e.dx;
        q->v += e.dy;
      }
    ASSERT_EQ(sAIPath->SetPathSegments(art, 0, 4, s.data()), 0);
    const doc::Rect r = shownShadowBounds();
    EXPECT_NEAR(r.left, left, 0.05);
    EXPECT_NEAR(r.right, left + 40 + 40, 0.05);
    EXPECT_NEAR(r.bottom, bottom, 0.05);
    EXPECT_NEAR(r.top, bottom + 40, 0.05);
  }
}

}  // namespace
}  // namespace vestora
