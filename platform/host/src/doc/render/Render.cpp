// Drawing a document with cairo: fills and strokes (dashes, caps, joins, miter limit),
// even-odd and non-zero fills, opacity, groups, clip groups (the union of their clip
// paths), compound paths, opacity masks (luminance, inverted, clipping or not), blending
// modes, knockout groups, linear and radial gradients, and the colours of path styles
// (custom colours as they are defined now; patterns repeat their tile art).
// Placed and raster art show their pixels (ImageArt.cpp), symbols their definition.
#include <cairo.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <array>
#include <bit>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "doc/render/DrawArt.h"
#include "doc/io/GroupPaint.h"
#include "doc/io/ImageArt.h"
#include "doc/model/GlyphShapes.h"
#include "qxhost/Text.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Mesh.h"
#include "qxhost/ColorResources.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/Color.h"
#include "host/ColorSuites.h"
#include "host/RasterSuites.h"
#include "qxhost/RasterRecord.h"

namespace qxhost::doc {
namespace {

// Isolated art painted through groups of the whole view (setWholeViewGroups).
bool wholeViewGroups = false;
// What the overprint preview of a plain page records of its fills before laying them on
// the picture (setPreviewRecordLimit).
size_t previewRecordLimit = size_t{64} << 20;

// A custom colour's CMYK at full ink, its spot flag and registration flag; false when it
// is gone.
bool customOf(const HostColor& c, color::CustomColor& out) {
  return color::Resources::current().customColor(
             color::refOf<color::CustomColorRef>(c.c.custom.color), out) == hosterr::kNoError;
}

// An RGB colour through the CMYK profile; no ink when the conversion fails.
// While a picture's plates are painted (`RgbMemo`), each colour is converted once: every
// plate of every painting asks for the same colours under the same profile.
using RgbKey = std::array<uint32_t, 3>;  // the samples' bits
std::map<RgbKey, std::array<double, 4>>* rgbMemo = nullptr;
struct RgbMemo {
  std::map<RgbKey, std::array<double, 4>> kept;
  RgbMemo() { rgbMemo = &kept; }
  ~RgbMemo() { rgbMemo = nullptr; }
  RgbMemo(const RgbMemo&) = delete;
  RgbMemo& operator=(const RgbMemo&) = delete;
};

void rgbToCmyk(double r, double g, double b, double cmyk[4]) {
  const float rgb[3] = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)};
  RgbKey key{};
  std::memcpy(key.data(), rgb, sizeof rgb);
  if (rgbMemo) {
    const auto it = rgbMemo->find(key);
    if (it != rgbMemo->end()) {
      std::copy(it->second.begin(), it->second.end(), cmyk);
      return;
    }
  }
  float out[4] = {0, 0, 0, 0};
  if (color::convertSample(hostcolor::kRGB, rgb, hostcolor::kCMYK, out))
    out[0] = out[1] = out[2] = out[3] = 0;
  for (int i = 0; i < 4; ++i) cmyk[i] = std::clamp(static_cast<double>(out[i]), 0.0, 1.0);
  if (rgbMemo) rgbMemo->emplace(key, std::array<double, 4>{cmyk[0], cmyk[1], cmyk[2], cmyk[3]});
}

// The process values of a colour that is no spot colour; false for spot colours, patterns,
// gradients and none.
bool processValues(const HostColor& c, double cmyk[4]) {
  switch (c.kind) {
    case colorkind::kGray:
      cmyk[0] = cmyk[1] = cmyk[2] = 0;
      cmyk[3] = std::clamp(c.c.gray, 0.0, 1.0);
      return true;
    case colorkind::kFour:
      cmyk[0] = std::clamp(c.c.four.cyan, 0.0, 1.0);
      cmyk[1] = std::clamp(c.c.four.magenta, 0.0, 1.0);
      cmyk[2] = std::clamp(c.c.four.yellow, 0.0, 1.0);
      cmyk[3] = std::clamp(c.c.four.black, 0.0, 1.0);
      return true;
    case colorkind::kThree:
      rgbToCmyk(c.c.three.red, c.c.three.green, c.c.three.blue, cmyk);
      return true;
    case colorkind::kCustom: {
      color::CustomColor cc;
      if (!customOf(c, cc) ||
          (cc.flags & (color::CustomColor::kSpot | color::CustomColor::kRegistration)))
        return false;
      const double ink = 1 - std::clamp(c.c.custom.tint, 0.0, 1.0);
      double full[4] = {cc.c[0], cc.c[1], cc.c[2], cc.c[3]};
      if (cc.kind != color::CustomColor::Kind::CMYK) {
        double rgb[3];
        if (color::Resources::current().customColorRGB(
                color::refOf<color::CustomColorRef>(c.c.custom.color), 0, rgb))
          return false;
        rgbToCmyk(rgb[0], rgb[1], rgb[2], full);
      }
      for (int i = 0; i < 4; ++i) cmyk[i] = std::clamp(full[i], 0.0, 1.0) * ink;
      return true;
    }
    default: return false;
  }
}

// The host colour a plain paint holds (paints from a drawing are RGB).
HostColor paintColor(const Paint& p) {
  HostColor c{};
  if (p.hostKind >= 0 && p.hostKind != colorkind::kGradient) {
    c.kind = p.hostKind;
    std::memcpy(&c.c, p.hostValues.data(), sizeof c.c);
  } else {
    c.kind = colorkind::kThree;
    c.c.three = {p.color.r, p.color.g, p.color.b};
  }
  return c;
}

// A gradient stop's ink: its own CMYK or grey when it has them, else its RGB.
double stopInk(const GradientStop& s, const Plate& plate) {
  HostColor c{};
  if (s.inkKind == colorkind::kFour) {
    c.kind = colorkind::kFour;
    c.c.four = {s.ink[0], s.ink[1], s.ink[2], s.ink[3]};
  } else if (s.inkKind == colorkind::kGray) {
    c.kind = colorkind::kGray;
    c.c.gray = s.ink[0];
  } else if (s.inkKind == colorkind::kCustom) {
    c.kind = colorkind::kCustom;
    c.c.custom = {color::handleOf<HostCustomColorHandle>(color::CustomColorRef::fromBits(s.custom)),
                  s.ink[0]};
  } else {
    c.kind = colorkind::kThree;
    c.c.three = {s.color.r, s.color.g, s.color.b};
  }
  return plateInk(c, plate);
}

// A paint of a spot colour (the registration colour is not one).
bool isSpot(const Paint& p) {
  if (p.kind != Paint::Kind::Color || p.hostKind != colorkind::kCustom) return false;
  const HostColor c = paintColor(p);
  color::CustomColor cc;
  return customOf(c, cc) && (cc.flags & color::CustomColor::kSpot) &&
         !(cc.flags & color::CustomColor::kRegistration);
}

// Plates drawn at once, one in each of red, green and blue (one plate fills all three).
using PlateSet = std::array<const Plate*, 3>;
// What a drawing of several plates at once finds out about them.
struct PlateMix {
  bool mixed = false;  // the plates could not share the drawing
  // Looking the page over for these plates (on a surface of one pixel, nothing kept): each
  // split is a set of them that some paint treats apart from the rest.
  const std::vector<Plate>* probed = nullptr;
  std::vector<uint32_t> splits;
  cairo_surface_t* paper = nullptr;  // the plates' own surface (opaque)
  template <class F>
  void split(const F& apart) {
    uint32_t set = 0;
    for (size_t i = 0; i < probed->size(); ++i)
      if (apart((*probed)[i])) set |= 1u << i;
    if (set != 0 && set != (1u << probed->size()) - 1) splits.push_back(set);
  }
};

// All the plates of a plain page (flat opaque paints, nothing isolated; `plainArt`) painted
// in one walk: each pixel of the picture holds the index of its plates' values, a byte a
// plate (at most eight) in one uint64, index 0 paper. A fill or stroke is drawn once as a
// cover (its coverage on an A8 surface, read and cleared again) and laid on the plates as
// cairo lays an opaque colour on a plate's own surface: full coverage takes the ink, partial
// coverage m mixes ink and plate as (ink * m + 127) / 255 + (plate * (255 - m) + 127) / 255
// in cairo's rounding, and a plate the paint overprints without ink is left as it is. A fill
// of a rectangle whose corners fall on whole pixels covers its pixels fully and needs no
// cover.
// A cover's bytes, cleared a row at a time where first drawn on (drawing leaves the rows it
// reads clear again), so that a cover that is never drawn on costs nothing.
struct CoverRows {
  std::unique_ptr<uint8_t[]> bytes;
  std::vector<uint8_t> clear;
};
const cairo_user_data_key_t coverKey{};
cairo_surface_t* newCover(int w, int h) {
  auto rows = std::make_unique<CoverRows>();
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
  rows->bytes.reset(new uint8_t[static_cast<size_t>(stride) * static_cast<size_t>(h)]);
  rows->clear.assign(static_cast<size_t>(h), 0);
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(rows->bytes.get(), CAIRO_FORMAT_A8, w, h, stride);
  if (cairo_surface_set_user_data(s, &coverKey, rows.get(), [](void* p) {
        delete static_cast<CoverRows*>(p);
      }) == CAIRO_STATUS_SUCCESS)
    rows.release();
  else cairo_surface_finish(s);  // a surface in error: it draws nothing
  return s;
}

// An opaque picture pixel from one A, R, G, B pixel of `nChannelArgb`.
uint32_t opaquePixel(const uint8_t* p) {
  return 0xff000000u | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The device bounds (lo, hi: x then y) of the user box (x1, y1)-(x2, y2) under cr's matrix.
void deviceBounds(cairo_t* cr, double x1, double y1, double x2, double y2, double lo[2],
                  double hi[2]) {
  lo[0] = lo[1] = HUGE_VAL, hi[0] = hi[1] = -HUGE_VAL;
  for (int k = 0; k < 4; ++k) {
    double x = k & 1 ? x2 : x1, y = k & 2 ? y2 : y1;
    cairo_user_to_device(cr, &x, &y);
    lo[0] = std::min(lo[0], x), hi[0] = std::max(hi[0], x);
    lo[1] = std::min(lo[1], y), hi[1] = std::max(hi[1], y);
  }
}

// The device pixels [x0, xe) x [y0, ye) within w x h that the user box (x1, y1)-(x2, y2)
// under cr's matrix can touch: its device bounds with two pixels of margin for the
// antialiasing. Empty (x0 >= xe or y0 >= ye) when it misses the picture.
void devicePixelBox(cairo_t* cr, double x1, double y1, double x2, double y2, double w, double h,
                    int& x0, int& y0, int& xe, int& ye) {
  double lo[2], hi[2];
  deviceBounds(cr, x1, y1, x2, y2, lo, hi);
  x0 = static_cast<int>(std::clamp(std::floor(lo[0]) - 2, 0.0, w));
  y0 = static_cast<int>(std::clamp(std::floor(lo[1]) - 2, 0.0, h));
  xe = static_cast<int>(std::clamp(std::ceil(hi[0]) + 2, 0.0, w));
  ye = static_cast<int>(std::clamp(std::ceil(hi[1]) + 2, 0.0, h));
}

struct PlaneBuffer {
  const std::vector<Plate>* plates = nullptr;
  int w = 0, h = 0;
  cairo_surface_t* cover = nullptr;  // A8 (newCover), clear between draws
  // The paint being drawn: its ink a plate and the plates it leaves as they are (0xff a
  // byte).
  uint64_t ink = 0, keep = 0;

  // The walk records what each fill and stroke covers, in paint order; the picture is then
  // made a band of rows at a time (the band's pixels stay in the cache from paper to
  // colour).
  struct Span {
    int y, x, len;
    uint32_t part;  // offset of its coverage bytes in `parts`; kFull: covered fully
  };
  static constexpr uint32_t kFull = UINT32_MAX;
  struct Op {
    uint64_t ink, keep;
    int x0, y0, x1, y1;  // a box covered fully, or the rows of the spans
    size_t from = 0, to = 0;  // its spans (none: the box)
  };
  std::vector<Op> ops;
  std::vector<Span> spans;
  std::vector<uint8_t> parts;

  // Paints met before, found by their colour's bits: their ink and what they leave.
  struct Taken {
    Paint paint;
    uint64_t ink, keep;
  };
  std::unordered_multimap<uint64_t, Taken> taken;
  static uint64_t bitsOf(const Paint& p) {
    uint64_t h = 1469598103934665603u;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211u; };
    mix(static_cast<uint64_t>(p.hostKind)), mix(p.overprint);
    for (uint64_t v : p.hostValues) mix(v);
    for (double c : {p.color.r, p.color.g, p.color.b}) mix(std::bit_cast<uint64_t>(c));
    return h;
  }
  // The paint as ink of the plates; false when it leaves every plate.
  bool take(const Paint& p) {
    ink = keep = 0;
    if (p.kind != Paint::Kind::Color) return false;  // none (plain pages have no other)
    const uint64_t bits = bitsOf(p);
    for (auto [it, end] = taken.equal_range(bits); it != end; ++it)
      if (it->second.paint == p) {
        ink = it->second.ink, keep = it->second.keep;
        return keep != ~uint64_t{0};
      }
    inksOf(p);
    taken.emplace(bits, Taken{p, ink, keep});
    return keep != ~uint64_t{0};
  }
  void inksOf(const Paint& p) {
    const size_t n = plates->size();
    for (size_t k = 0; k < 8; ++k) {
      if (k >= n || (p.overprint && leavesPlate(p, (*plates)[k]))) {
        keep |= uint64_t{0xff} << (8 * k);
        continue;
      }
      // As cairo takes a colour: clamped, to 16 bits, the high byte on an 8-bit surface.
      const double v = std::clamp(plateInk(p, (*plates)[k]), 0.0, 1.0);
      ink |= static_cast<uint64_t>(static_cast<uint16_t>(v * 65535.0 + 0.5) >> 8u) << (8 * k);
    }
    // Unused bytes stay paper whatever is kept (all kept: the paint leaves every plate).
    if (n < 8 && keep != ~uint64_t{0}) keep &= ~(~uint64_t{0} << (8 * n));
  }

  // The device box [x0, x1) x [y0, y1) covered fully.
  void box(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
    if (x0 < x1 && y0 < y1) ops.push_back({ink, keep, x0, y0, x1, y1});
    bound();
  }
  // The fill or stroke of cr's path (cr draws on the cover in opaque black).
  void draw(cairo_t* cr, bool stroke) {
    double x1, y1, x2, y2;
    if (stroke) cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    else cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    int x0, top, xe, ye;
    devicePixelBox(cr, x1, y1, x2, y2, w, h, x0, top, xe, ye);
    if (x0 >= xe || top >= ye) return;  // nothing on the picture
    cairo_surface_flush(cover);
    unsigned char* data = cairo_image_surface_get_data(cover);
    const int cs = cairo_image_surface_get_stride(cover);
    auto* rows = static_cast<CoverRows*>(cairo_surface_get_user_data(cover, &coverKey));
    if (!data || !rows) return;
    for (int y = top; y < ye; ++y)
      if (!rows->clear[static_cast<size_t>(y)]) {
        std::memset(data + static_cast<size_t>(y) * cs, 0, static_cast<size_t>(cs));
        rows->clear[static_cast<size_t>(y)] = 1;
      }
    cairo_surface_mark_dirty_rectangle(cover, 0, top, w, ye - top);
    if (stroke) cairo_stroke_preserve(cr);
    else cairo_fill_preserve(cr);
    cairo_surface_flush(cover);
    Op op{ink, keep, x0, top, xe, ye, spans.size(), 0};
    for (int y = top; y < ye; ++y) {
      uint8_t* c = data + static_cast<size_t>(y) * cs;
      for (int x = x0; x < xe;) {
        if (x + 8 <= xe) {
          uint64_t eight;
          std::memcpy(&eight, c + x, 8);
          if (eight == 0) {
            x += 8;
            continue;
          }
        }
        if (!c[x]) {
          ++x;
          continue;
        }
        // A run of full coverage, or of partial coverage (its bytes kept).
        const bool full = c[x] == 255;
        int e = x + 1;
        while (e < xe && c[e] != 0 && (c[e] == 255) == full) ++e;
        uint32_t part = kFull;
        if (!full) {
          part = static_cast<uint32_t>(parts.size());
          parts.insert(parts.end(), c + x, c + e);
        }
        spans.push_back({y, x, e - x, part});
        std::memset(c + x, 0, static_cast<size_t>(e - x));
        x = e;
      }
    }
    cairo_surface_mark_dirty_rectangle(cover, x0, top, xe - x0, ye - top);
    op.to = spans.size();
    if (op.to > op.from) ops.push_back(op);
    bound();
  }

  // Making the picture: each pixel the index of its plates' value (a byte a plate in one
  // uint64, index 0 paper) while the band is painted, then its colour.
  std::vector<uint64_t> values{0};
  // The indices by value: open addressing over a power of two of slots, each the index of
  // its value or kNoSlot, at most half of them taken (an antialiased page makes a new value
  // at nearly every edge pixel, too many for a node a value).
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  std::vector<uint32_t> slots = std::vector<uint32_t>(1024, kNoSlot);
  int slotShift = 64 - 10;
  uint32_t solid = 0;  // the index of the op's ink alone (when it leaves none)

  size_t slotOf(uint64_t v) const {
    return static_cast<size_t>((v * 0x9E3779B97F4A7C15u) >> slotShift);
  }
  uint32_t indexOf(uint64_t v) {
    const size_t mask = slots.size() - 1;
    for (size_t i = slotOf(v);; i = (i + 1) & mask) {
      const uint32_t at = slots[i];
      if (at == kNoSlot) break;
      if (values[at] == v) return at;
    }
    values.push_back(v);
    if (2 * values.size() > slots.size()) {
      slots.assign(2 * slots.size(), kNoSlot);
      --slotShift;
      for (size_t k = 0; k < values.size(); ++k) place(static_cast<uint32_t>(k));
    } else {
      place(static_cast<uint32_t>(values.size() - 1));
    }
    return static_cast<uint32_t>(values.size() - 1);
  }
  void place(uint32_t at) {
    const size_t mask = slots.size() - 1;
    size_t i = slotOf(values[at]);
    while (slots[i] != kNoSlot) i = (i + 1) & mask;
    slots[i] = at;
  }
  // Pixels the paint covers fully.
  void full(uint32_t* p, int len) {
    if (!keep) {
      std::fill_n(p, len, solid);
      return;
    }
    // A run of equal pixels at a time: one plates' value below, one above.
    for (int i = 0; i < len;) {
      const uint32_t from = p[i], to = indexOf((values[from] & keep) | ink);
      do p[i++] = to;
      while (i < len && p[i] == from);
    }
  }
  // A pixel the paint covers by m of 255.
  uint32_t part(uint32_t at, unsigned m) {
    const uint64_t was = values[at];
    auto mul = [](unsigned x, unsigned a) {
      const unsigned t = x * a + 127;
      return (t + (t >> 8)) >> 8;
    };
    uint64_t v = 0;
    for (int k = 0; k < 64; k += 8) {
      const unsigned o = static_cast<unsigned>(was >> k) & 0xff;
      const unsigned i = static_cast<unsigned>(ink >> k) & 0xff;
      const unsigned r = (keep >> k) & 0xff ? o : mul(i, m) + mul(o, 255 - m);
      v |= uint64_t{r} << k;
    }
    return indexOf(v);
  }
  // A row of indices turned into their colours, a run of equal ones at a time (colours are
  // opaque, no index is as large).
  static void colorRow(uint32_t* row, const int w, const uint32_t* argb) {
    for (int x = 0; x < w;) {
      const uint32_t at = row[x], c = argb[at];
      row[x] = c;
      int e = x + 1;
#if defined(__SSE2__)
      const __m128i want = _mm_set1_epi32(static_cast<int>(at)),
                    put = _mm_set1_epi32(static_cast<int>(c));
      for (; e + 4 <= w; e += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + e));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, want)) != 0xffff) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + e), put);
      }
#endif
      for (; e < w && row[e] == at; ++e) row[e] = c;
      x = e;
    }
  }
  // The picture's pixels (stride in pixels), set before the walk: a record grown past
  // `recordLimit` bytes is laid on them as indices and dropped, so that a page of many
  // large fills holds no more than that while it is walked.
  uint32_t* px = nullptr;
  size_t stride = 0;
  size_t recordLimit = 0;
  bool laid = false;  // some of the page is on the pixels already (paper is under it)
  void bound() {
    if (px && ops.size() * sizeof(Op) + spans.size() * sizeof(Span) + parts.size() > recordLimit)
      lay(false, [](std::vector<uint32_t>&, size_t) { return true; });
  }
  // What is recorded laid on the pixels a band of rows at a time, on paper unless some of
  // the page is there already, and turned into colours when `last` (the picture: `colors`
  // turns new plates' values into pixels, ARGB, a run of them from the first not yet
  // coloured); false when they fail.
  template <class Colors>
  bool lay(bool last, const Colors& colors) {
    // Bands of about 256 KB of pixels.
    const int band =
        std::max(1, static_cast<int>((size_t{1} << 18) / (4 * static_cast<size_t>(w))));
    std::vector<size_t> next(ops.size());
    for (size_t i = 0; i < ops.size(); ++i) next[i] = ops[i].from;
    std::vector<uint32_t> argb;
    for (int b0 = 0; b0 < h; b0 += band) {
      const int b1 = std::min(h, b0 + band);
      if (!laid)
        for (int y = b0; y < b1; ++y) std::fill_n(px + static_cast<size_t>(y) * stride, w, 0u);
      for (size_t i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        if (op.y1 <= b0 || op.y0 >= b1) continue;
        ink = op.ink, keep = op.keep;
        solid = keep ? 0 : indexOf(ink);
        if (op.from == op.to) {
          for (int y = std::max(op.y0, b0); y < std::min(op.y1, b1); ++y)
            full(px + static_cast<size_t>(y) * stride + op.x0, op.x1 - op.x0);
          continue;
        }
        size_t& at = next[i];
        for (; at < op.to && spans[at].y < b1; ++at) {
          const Span& s = spans[at];
          uint32_t* row = px + static_cast<size_t>(s.y) * stride + s.x;
          if (s.part == kFull) {
            full(row, s.len);
            continue;
          }
          const uint8_t* m = &parts[s.part];
          for (int x = 0; x < s.len; ++x) row[x] = part(row[x], m[x]);
        }
      }
      if (!last) continue;
      if (argb.size() < values.size() && !colors(argb, values.size())) return false;
      for (int y = b0; y < b1; ++y) colorRow(px + static_cast<size_t>(y) * stride, w, argb.data());
    }
    ops.clear(), spans.clear(), parts.clear();
    laid = true;
    return true;
  }
};

// Art painted in a group of its own and then composited: opacity below 1, a mask, a
// clipping group, a blending mode or knockout.
bool isolatedArt(const ArtWalk& walk, ArtRef a) {
  const Style& s = walk.style(a);
  return s.opacity < 1 || walk.mask(a) || (walk.type(a) == ArtType::Group && walk.clipped(a)) ||
         s.blendMode || s.knockout;
}

// Art the plates of one walk can show: paths, compound paths and plain groups of them in
// flat opaque paints, with no opacity, mask, clip, blending, knockout, group paint, live
// effect or smooth shading.
bool plainArt(Model& m, const ArtWalk& walk, ArtRef a) {
  if (walk.attrs(a) & attr::kHidden) return true;
  if (fx::shownAppearance(a)) return false;
  const Style& s = walk.style(a);
  if (isolatedArt(walk, a) || s.opacity != 1) return false;
  auto flat = [](const Paint& p, double opacity) {
    return p.kind == Paint::Kind::None ||
           (p.kind == Paint::Kind::Color && p.hostKind != colorkind::kPattern && opacity == 1);
  };
  switch (walk.type(a)) {
    case ArtType::Path:
    case ArtType::CompoundPath: {
      if (!flat(s.fill, s.fillOpacity) || (s.strokeWidth > 0 && !flat(s.stroke, s.strokeOpacity)))
        return false;
      std::vector<mesh::ShadingPoint> points;
      return mesh::shading(m, a, points) != hosterr::kNoError || points.empty();
    }
    case ArtType::Group:
      if (!svg::readGroupPaint(walk.extras(a)).empty()) return false;
      for (ArtRef c = walk.first(a); c; c = walk.next(c))
        if (!plainArt(m, walk, c)) return false;
      return true;
    default: return false;
  }
}

bool plainPage(Model& m, DocRef d) {
  const ArtWalk walk(m);
  for (LayerRef l : m.layers(d)) {
    const ArtRef g = m.layerGroup(l);
    if (walk.attrs(g) & attr::kHidden) continue;
    for (ArtRef c = walk.first(g); c; c = walk.next(c))
      if (!plainArt(m, walk, c)) return false;
  }
  return true;
}

class Painter {
 public:
  Painter(Model& m, DocRef d, cairo_t* cr, int w, int h, const Plate* plate = nullptr)
      : Painter(m, d, cr, w, h, PlateSet{plate, plate, plate}, nullptr) {}
  // `mix` learns when the plates cannot share one drawing (an overprint that leaves some of
  // them, a blending mode that mixes the channels).
  Painter(Model& m, DocRef d, cairo_t* cr, int w, int h, const PlateSet& plates, PlateMix* mix)
      : m_(m),
        walk_(m),
        d_(d),
        cr_(cr),
        plate_(plates[0]),
        plates_(plates),
        mix_(mix ? mix : &ownMix_),
        w_(w),
        h_(h) {}
  // The page's colours with every spot colour left to plates of its own: a spot paint
  // shows paper (an overprinting one nothing at all).
  void keepSpotsApart() { spotsApart_ = true; }
  // Every fill and stroke laid on the plates' buffer instead (a plain page; cr draws on its
  // cover).
  void onPlanes(PlaneBuffer* planes) { planes_ = planes; }

  void layers() {
    auto ls = m_.layers(d_);
    for (auto it = ls.rbegin(); it != ls.rend(); ++it) {
      ArtRef g = m_.layerGroup(*it);
      if (walk_.attrs(g) & attr::kHidden) continue;
      children(g);
    }
  }
  void one(ArtRef a) { art(a); }

 private:
  void children(ArtRef g) {
    for (ArtRef c = walk_.last(g); c; c = walk_.prev(c)) art(c);
  }

  void addSegments(const std::vector<Segment>& s, bool closed) {
    if (s.empty()) return;
    cairo_move_to(cr_, s[0].p.x, s[0].p.y);
    size_t n = s.size();
    size_t pieces = closed ? n : n - 1;
    for (size_t i = 0; i < pieces; ++i) {
      const Segment& a = s[i];
      const Segment& b = s[(i + 1) % n];
      cairo_curve_to(cr_, a.out.x, a.out.y, b.in.x, b.in.y, b.p.x, b.p.y);
    }
    if (closed) cairo_close_path(cr_);
  }

  void outline(ArtRef a) {
    if (walk_.type(a) == ArtType::Path) addSegments(walk_.segments(a), walk_.closed(a));
    else
      for (ArtRef c = walk_.first(a); c; c = walk_.next(c))
        if (walk_.type(c) == ArtType::Path) addSegments(walk_.segments(c), walk_.closed(c));
  }

  // Sets the paint as the source; false when it paints nothing. Drawing shapes, every
  // paint is opaque black.
  bool source(ArtRef a, const Paint& p, double alpha, const Matrix& gm) {
    keep_ = 0;
    if (planes_) return planes_->take(p);
    uint32_t keep = 0;
    // An overprinting paint leaves the plates it puts no ink on as they are. Drawn straight
    // on the plates' surface, their channels are kept through the drawing; on a surface of
    // its own (a group's, a tile's) the plates cannot share it.
    if (plate_ && p.overprint && p.kind == Paint::Kind::Color) {
      const bool onPaper = cairo_get_group_target(cr_) == mix_->paper;
      if (mix_->probed && !onPaper) mix_->split([&](const Plate& k) { return leavesPlate(p, k); });
      for (int c = 0; c < 3; ++c)
        if (leavesPlate(p, *plates_[c])) keep |= 0xffu << (16 - 8 * c);
      if (keep == 0xffffffu) return false;
      if (!onPaper) {
        if (keep) mix_->mixed = true;
        keep = 0;
      }
    }
    if (!paintSource(a, p, alpha, gm)) return false;
    if (shapes_) cairo_set_source_rgba(cr_, 0, 0, 0, 1);
    keep_ = keep;
    return true;
  }
  // Fills or strokes the path with the source, keeping the channels `source` asked to keep.
  void draw(bool stroke) {
    if (planes_) {
      if (!stroke && box_[0] < box_[2]) return planes_->box(box_[0], box_[1], box_[2], box_[3]);
      return planes_->draw(cr_, stroke);
    }
    const uint32_t keep = keep_;
    keep_ = 0;
    auto paint = [&] {
      if (stroke) cairo_stroke_preserve(cr_);
      else cairo_fill_preserve(cr_);
    };
    if (!keep) return paint();
    double x1, y1, x2, y2;
    if (stroke) cairo_stroke_extents(cr_, &x1, &y1, &x2, &y2);
    else cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
    cairo_surface_t* paper = mix_->paper;
    int x0, y0, xe, ye;
    devicePixelBox(cr_, x1, y1, x2, y2, cairo_image_surface_get_width(paper),
                   cairo_image_surface_get_height(paper), x0, y0, xe, ye);
    if (x0 >= xe || y0 >= ye) return paint();
    cairo_surface_flush(paper);
    unsigned char* data = cairo_image_surface_get_data(paper);
    const int stride = cairo_image_surface_get_stride(paper), bw = xe - x0;
    std::vector<uint32_t> before(static_cast<size_t>(bw) * (ye - y0));
    for (int y = y0; y < ye; ++y)
      std::memcpy(&before[static_cast<size_t>(y - y0) * bw],
                  data + static_cast<size_t>(y) * stride + static_cast<size_t>(x0) * 4,
                  static_cast<size_t>(bw) * 4);
    paint();
    cairo_surface_flush(paper);
    for (int y = y0; y < ye; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride) + x0;
      const uint32_t* was = &before[static_cast<size_t>(y - y0) * bw];
      for (int x = 0; x < bw; ++x) row[x] = (row[x] & ~keep) | (was[x] & keep);
    }
    cairo_surface_mark_dirty_rectangle(paper, x0, y0, bw, ye - y0);
  }
  bool paintSource(ArtRef a, const Paint& p, double alpha, const Matrix& gm) {
    switch (p.kind) {
      case Paint::Kind::None: return false;
      case Paint::Kind::Color: {
        if (p.hostKind == colorkind::kPattern) return pattern(p, alpha);
        if (plate_) {
          const Rgb v = inks([&](const Plate& k) { return plateInk(p, k); });
          cairo_set_source_rgba(cr_, v.r, v.g, v.b, alpha);
          return true;
        }
        if (spotsApart_ && isSpot(p)) {
          if (p.overprint) return false;
          cairo_set_source_rgba(cr_, 1, 1, 1, alpha);
          return true;
        }
        Rgb c;
        if (!paint::paintRgb(p, c)) return false;
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
        return true;
      }
      case Paint::Kind::Gradient:
        return p.hostKind == colorkind::kGradient ? hostGradient(p, alpha)
                                                  : gradient(a, p.gradient, alpha, gm);
    }
    return false;
  }

  bool gradient(ArtRef a, int index, double alpha, const Matrix& gm) {
    const auto& list = *m_.gradients(d_);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
    const Gradient& g = list[index];
    if (g.stops.empty()) return false;
    Matrix space;
    if (!paint::gradientSpace(m_, a, g, gm, space)) return false;
    cairo_pattern_t* pat = g.radial ? cairo_pattern_create_radial(g.fx, g.fy, 0, g.cx, g.cy, g.r)
                                    : cairo_pattern_create_linear(g.x1, g.y1, g.x2, g.y2);
    return setGradient(pat, g, alpha, space);
  }

  // A gradient as a path style gives it: from the origin along the angle for the length
  // (radial: that radius, the highlight at its angle and fraction of the radius), in the
  // space of the style's matrix.
  bool hostGradient(const Paint& p, double alpha) {
    const auto& list = *m_.gradients(d_);
    if (p.gradient < 0 || static_cast<size_t>(p.gradient) >= list.size()) return false;
    const Gradient& g = list[p.gradient];
    if (g.stops.empty()) return false;
    HostGradientStyle gs;
    std::memcpy(&gs, p.hostValues.data(), sizeof gs);
    double rad = gs.angle * std::numbers::pi / 180,
           hi = (gs.angle + gs.hiliteAngle) * std::numbers::pi / 180;
    double x = gs.origin.h, y = gs.origin.v, len = gs.length;
    cairo_pattern_t* pat =
        g.radial
            ? cairo_pattern_create_radial(x + std::cos(hi) * gs.hiliteLength * len,
                                          y + std::sin(hi) * gs.hiliteLength * len, 0, x, y,
                                          std::fabs(len))
            : cairo_pattern_create_linear(x, y, x + std::cos(rad) * len, y + std::sin(rad) * len);
    const HostRealMatrix& mm = gs.matrix;
    return setGradient(pat, g, alpha, Matrix{mm.a, mm.b, mm.c, mm.d, mm.tx, mm.ty});
  }

  // A pattern paint: its tile art drawn once at the device's resolution and repeated, the
  // tile (the art's bounds) mapped by the record's transform (all zeros: none). A tile of
  // no area, a singular transform or a pattern that is gone paint nothing.
  bool pattern(const Paint& p, double alpha) {
    if (&m_ != &Model::current()) return false;  // patterns are the process model's
    HostColor c{};
    std::memcpy(&c.c, p.hostValues.data(), sizeof c.c);
    ArtRef tile = color::Resources::current().patternArt(
        color::refOf<color::PatternRef>(c.c.pattern.pattern));
    Rect b;
    if (!tile || m_.artBounds(tile, 0, b) || !(b.right > b.left && b.top > b.bottom)) return false;
    const HostRealMatrix& t = c.c.pattern.transform;
    Matrix place{t.a, t.b, t.c, t.d, t.tx, t.ty};
    if (place == Matrix{0, 0, 0, 0, 0, 0}) place = Matrix{};
    // Device pixels a point along each side of the tile under the current matrix.
    cairo_matrix_t ctm;
    cairo_get_matrix(cr_, &ctm);
    const double sx = std::hypot(ctm.xx * place.a + ctm.xy * place.b,
                                 ctm.yx * place.a + ctm.yy * place.b),
                 sy = std::hypot(ctm.xx * place.c + ctm.xy * place.d,
                                 ctm.yx * place.c + ctm.yy * place.d);
    const double wd = std::ceil((b.right - b.left) * sx), hd = std::ceil((b.top - b.bottom) * sy);
    if (!(wd >= 1 && hd >= 1)) return false;  // singular, or no pixel on the device
    const int w = static_cast<int>(std::min(wd, 4096.0)),
              h = static_cast<int>(std::min(hd, 4096.0));
    const double kx = w / (b.right - b.left), ky = h / (b.top - b.bottom);
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* tc = cairo_create(img);
    cairo_matrix_t tm{kx, 0, 0, -ky, -b.left * kx, b.top * ky};
    cairo_set_matrix(tc, &tm);
    cairo_push_group(tc);
    Painter(m_, m_.documentOf(tile), tc, w, h, plates_, mix_).one(tile);
    cairo_pop_group_to_source(tc);
    cairo_paint_with_alpha(tc, alpha);
    cairo_destroy(tc);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(img);
    cairo_surface_destroy(img);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    // Pattern pixels to user space: the tile's pixel grid, then the record's transform.
    return setSource(pat, Matrix{1 / kx, 0, 0, -1 / ky, b.left, b.top}.then(place));
  }

  // A smooth shading as the source: over the path's extent at the device's resolution (at
  // most 2048 pixels a side), each pixel the points' colours weighted by the inverse square
  // of their distance (a pixel on a point takes its colour). False for art without one.
  bool smoothShading(ArtRef a, double alpha) {
    std::vector<mesh::ShadingPoint> points;
    if (shapes_ || mesh::shading(m_, a, points) || points.empty()) return false;
    double x1, y1, x2, y2;
    cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr_, &ctm);
    const double s = std::sqrt(std::fabs(ctm.xx * ctm.yy - ctm.xy * ctm.yx));
    const double wd = std::ceil((x2 - x1) * s), hd = std::ceil((y2 - y1) * s);
    if (!(wd >= 1 && hd >= 1)) return false;
    const int w = static_cast<int>(std::min(wd, 2048.0)),
              h = static_cast<int>(std::min(hd, 2048.0));
    const double kx = w / (x2 - x1), ky = h / (y2 - y1);
    std::vector<Rgb> colors;
    for (const mesh::ShadingPoint& p : points) {
      if (plate_) {
        colors.push_back(
            inks([&](const Plate& k) { return plateInk(paint::hostColor(p.color), k); }));
      } else {
        colors.push_back(paint::colorRgb(paint::hostColor(p.color)));
      }
    }
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        const double x = x1 + (px + 0.5) / kx, y = y1 + (py + 0.5) / ky;
        double r = 0, g = 0, b = 0, sum = 0;
        for (size_t i = 0; i < points.size(); ++i) {
          const double dx = points[i].at.x - x, dy = points[i].at.y - y, d2 = dx * dx + dy * dy;
          const double wt = d2 > 0 ? 1 / d2 : 1e300;
          r += wt * colors[i].r;
          g += wt * colors[i].g;
          b += wt * colors[i].b;
          sum += wt;
        }
        auto byte = [&](double c) {
          return static_cast<uint32_t>(std::lround(std::clamp(c / sum, 0.0, 1.0) * alpha * 255));
        };
        const uint32_t pixel = static_cast<uint32_t>(std::lround(alpha * 255)) << 24 |
                               byte(r) << 16 | byte(g) << 8 | byte(b);
        std::memcpy(data + static_cast<size_t>(py) * stride + px * 4, &pixel, 4);
      }
    cairo_surface_mark_dirty(img);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(img);
    cairo_surface_destroy(img);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    return setSource(pat, Matrix{1 / kx, 0, 0, 1 / ky, x1, y1});
  }

  // Makes the pattern, whose space `space` maps to user space, the source; false (and the
  // pattern gone) when that space is singular.
  bool setSource(cairo_pattern_t* pat, const Matrix& space) {
    cairo_matrix_t cm{space.a, space.b, space.c, space.d, space.tx, space.ty};
    if (cairo_matrix_invert(&cm) != CAIRO_STATUS_SUCCESS) {
      cairo_pattern_destroy(pat);
      return false;
    }
    cairo_pattern_set_matrix(pat, &cm);
    cairo_set_source(cr_, pat);
    cairo_pattern_destroy(pat);
    return true;
  }

  // Stops, spread and the space of a gradient pattern, which becomes the source.
  bool setGradient(cairo_pattern_t* pat, const Gradient& g, double alpha, const Matrix& space) {
    if (plate_) evenStops(g);
    double last = 0;
    for (const GradientStop& s : g.stops) {
      last = std::max(last, s.offset);
      if (plate_) {
        const Rgb v = inks([&](const Plate& k) { return stopInk(s, k); });
        cairo_pattern_add_color_stop_rgba(pat, last, v.r, v.g, v.b, s.opacity * alpha);
        continue;
      }
      cairo_pattern_add_color_stop_rgba(pat, last, s.color.r, s.color.g, s.color.b,
                                        s.opacity * alpha);
    }
    static const cairo_extend_t ext[] = {CAIRO_EXTEND_PAD, CAIRO_EXTEND_REFLECT,
                                         CAIRO_EXTEND_REPEAT};
    cairo_pattern_set_extend(pat, ext[std::clamp(g.spread, 0, 2)]);
    return setSource(pat, space);
  }

  // Each plate's value of `f` in red, green and blue.
  template <class F>
  Rgb inks(const F& f) const {
    return {f(*plates_[0]), f(*plates_[1]), f(*plates_[2])};
  }
  // A gradient whose stops are all one ink may be drawn as a plain colour: the plates share
  // a drawing only when that holds for all of them or for none (to the 16 bits a channel
  // has on the way).
  void evenStops(const Gradient& g) {
    auto even = [&](const Plate& k, bool bits) {
      const double v0 = stopInk(g.stops[0], k);
      for (const GradientStop& s : g.stops) {
        const double v = stopInk(s, k);
        if (bits ? std::lround(v * 65535) != std::lround(v0 * 65535) : v != v0) return false;
      }
      return true;
    };
    if (mix_->probed) {
      mix_->split([&](const Plate& k) { return even(k, false); });
      mix_->split([&](const Plate& k) { return even(k, true); });
      return;
    }
    int evens = 0, evenBits = 0;
    for (const Plate* k : plates_) {
      evens += even(*k, false);
      evenBits += even(*k, true);
    }
    if (evens != evenBits || (evens != 0 && evens != 3)) mix_->mixed = true;
  }

  void shape(ArtRef a) { shape(a, walk_.style(a), a); }
  // The device box of a closed path of four straight sides along the pixel grid, its
  // corners on whole pixels (box_ empty otherwise).
  void alignedBox(ArtRef a) {
    box_ = {0, 0, 0, 0};
    if (walk_.type(a) != ArtType::Path || !walk_.closed(a)) return;
    const std::vector<Segment>& s = walk_.segments(a);
    if (s.size() != 4) return;
    double x[4], y[4];
    for (int i = 0; i < 4; ++i) {
      const Segment& g = s[static_cast<size_t>(i)];
      if (!(g.in == g.p && g.out == g.p)) return;
      x[i] = g.p.x, y[i] = g.p.y;
      cairo_user_to_device(cr_, &x[i], &y[i]);
      if (!(std::fabs(x[i]) < 1e6 && std::fabs(y[i]) < 1e6) || x[i] != std::floor(x[i]) ||
          y[i] != std::floor(y[i]))
        return;
    }
    // Sides along x and y in turn, either way round.
    const bool xFirst = y[0] == y[1] && x[1] == x[2] && y[2] == y[3] && x[3] == x[0];
    const bool yFirst = x[0] == x[1] && y[1] == y[2] && x[2] == x[3] && y[3] == y[0];
    if (!xFirst && !yFirst) return;
    const double l = std::min(x[0], x[2]), r = std::max(x[0], x[2]), t = std::min(y[0], y[2]),
                 b = std::max(y[0], y[2]);
    if (l == r || t == b) return;  // no area, though box_ would say so as well
    box_ = {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
  }
  // The outline of `a` in the style `s`, its paints placed by the art `by` (a group paints
  // its members' outlines in its own paint, a gradient across the whole group).
  void shape(ArtRef a, const Style& s, ArtRef by) {
    cairo_new_path(cr_);
    outline(a);
    if (planes_) alignedBox(a);
    // A plain page has no smooth shading (plainArt asked every path).
    if ((by == a && !planes_ && smoothShading(a, s.fillOpacity)) ||
        source(by, s.fill, s.fillOpacity, s.fillGradientMatrix)) {
      cairo_set_fill_rule(cr_, s.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
      draw(false);
    }
    if (s.strokeWidth > 0 && source(by, s.stroke, s.strokeOpacity, s.strokeGradientMatrix)) {
      cairo_set_line_width(cr_, s.strokeWidth);
      static const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                              CAIRO_LINE_CAP_SQUARE};
      static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                                CAIRO_LINE_JOIN_BEVEL};
      cairo_set_line_cap(cr_, caps[std::clamp(s.cap, 0, 2)]);
      cairo_set_line_join(cr_, joins[std::clamp(s.join, 0, 2)]);
      cairo_set_miter_limit(cr_, s.miterLimit);
      double sum = 0;
      for (double v : s.dash) sum += v;
      bool dashed = sum > 0;
      for (double v : s.dash) dashed = dashed && v >= 0;
      if (dashed) {
        // An odd count repeats once, as SVG says.
        std::vector<double> d = s.dash;
        if (d.size() % 2) d.insert(d.end(), s.dash.begin(), s.dash.end());
        cairo_set_dash(cr_, d.data(), static_cast<int>(d.size()), s.dashOffset);
      } else {
        cairo_set_dash(cr_, nullptr, 0, 0);
      }
      draw(true);
    }
    cairo_new_path(cr_);
  }

  // A group's own fields under (or over) its members, the lowest first: each paints the
  // outline of every shown path among the members.
  void groupPaint(ArtRef g, const std::vector<svg::GroupPaintField>& fields, bool over) {
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
      if (it->over != over || !it->visible) continue;
      const Style s = svg::groupFieldStyle(*it);
      memberPaths(g, [&](ArtRef p) { shape(p, s, g); });
    }
  }
  template <class F>
  void memberPaths(ArtRef g, const F& f) {
    const bool clipped = walk_.type(g) == ArtType::Group && walk_.clipped(g);
    for (ArtRef c = walk_.last(g); c; c = walk_.prev(c)) {
      if ((walk_.attrs(c) & attr::kHidden) || (clipped && (walk_.attrs(c) & attr::kClipMask)))
        continue;
      const ArtType t = walk_.type(c);
      if (t == ArtType::Path || t == ArtType::CompoundPath) f(c);
      else if (t == ArtType::Group) memberPaths(c, f);
    }
  }

  // Text: each glyph's outline with its character's fill, then its stroke.
  void textFrame(ArtRef a) {
    const Model::Record& rec = walk_.record(a);
    if (!rec.story) return;
    for (const text::GlyphShape& g : text::frameOutlines(m_, a)) {
      const text::CharFeatures& f = rec.story->features[g.charIndex];
      cairo_new_path(cr_);
      for (const std::vector<Segment>& c : g.contours) addSegments(c, true);
      if (f.fillOn && source(a, f.fill, f.opacity, {})) {
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        draw(false);
      }
      if (g.stroke > 0 && source(a, f.stroke, f.opacity, {})) {
        cairo_set_line_width(cr_, g.stroke);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        double sum = 0;
        bool dashed = !f.lineDashes.empty();
        for (double v : f.lineDashes) {
          sum += v;
          dashed = dashed && v >= 0;
        }
        if (dashed && sum > 0) {
          std::vector<double> d = f.lineDashes;
          if (d.size() % 2) d.insert(d.end(), f.lineDashes.begin(), f.lineDashes.end());
          cairo_set_dash(cr_, d.data(), static_cast<int>(d.size()), 0);
        } else {
          cairo_set_dash(cr_, nullptr, 0, 0);
        }
        draw(true);
      }
      cairo_new_path(cr_);
    }
  }

  // A luminance mask of a detached group, as an alpha-only pattern: where the mask's art
  // covers (alpha a) its luminance L, or 1 - L inverted; outside the mask's art nothing
  // shows with clipping and everything without, inverted or not. So a pixel's value is
  // a (L or 1 - L) + (1 - a) (0 with clipping, 1 without).
  // The body painted through the mask (its alpha), as a new group; both are used up.
  cairo_pattern_t* masked(cairo_pattern_t* body, cairo_pattern_t* mask) {
    cairo_push_group(cr_);
    cairo_set_source(cr_, body);
    cairo_mask(cr_, mask);
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(body);
    return cairo_pop_group(cr_);
  }

  cairo_pattern_t* luminance(ArtRef group, bool clip, bool inverted) {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_);
    cairo_t* mc = cairo_create(img);
    if (!clip && !inverted) {  // the mask art on white: L a + (1 - a) at once
      cairo_set_source_rgb(mc, 1, 1, 1);
      cairo_paint(mc);
    }
    cairo_matrix_t cm;
    cairo_get_matrix(cr_, &cm);
    cairo_set_matrix(mc, &cm);
    Painter sub(m_, d_, mc, w_, h_);
    sub.children(group);
    cairo_destroy(mc);
    cairo_surface_flush(img);
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, w_, h_);
    unsigned char* src = cairo_image_surface_get_data(img);
    unsigned char* dst = cairo_image_surface_get_data(a8);
    int ss = cairo_image_surface_get_stride(img), ds = cairo_image_surface_get_stride(a8);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        uint32_t p = reinterpret_cast<uint32_t*>(src + y * ss)[x];
        // Premultiplied channels: the luminance already carries the alpha.
        double l = 0.2125 * ((p >> 16) & 0xff) + 0.7154 * ((p >> 8) & 0xff) + 0.0721 * (p & 0xff);
        long v = std::lround(std::min(255.0, l));
        if (inverted) {
          const long a = static_cast<long>(p >> 24);
          v = std::clamp(a - v, 0L, 255L) + (clip ? 0 : 255 - a);
        }
        dst[y * ds + x] = static_cast<unsigned char>(v);
      }
    cairo_surface_mark_dirty(a8);
    cairo_surface_destroy(img);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(a8);
    cairo_surface_destroy(a8);
    return pat;
  }

  // The art's content as a group of the whole view.
  cairo_pattern_t* wholeViewBody(ArtRef a) {
    cairo_push_group(cr_);
    content(a);
    return cairo_pop_group(cr_);
  }

  // The art's content as a group that spans only its ink: recorded first, then played into
  // a group clipped (whole pixels, a margin round them) to the ink the recording holds.
  // Outside it the whole view's group would be clear, which leaves the picture as it was
  // under every mode. Null when the art paints nothing. Leaves the clip set on cr_.
  cairo_pattern_t* inkBody(ArtRef a) {
    cairo_matrix_t cm;
    cairo_get_matrix(cr_, &cm);
    cairo_surface_t* recorded = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(recorded);
    // Groups pushed while recording (knockout, art within) are the view's size, as they
    // would be on the view itself.
    cairo_rectangle(rc, 0, 0, w_, h_);
    cairo_clip(rc);
    cairo_set_matrix(rc, &cm);
    cairo_set_antialias(rc, cairo_get_antialias(cr_));
    cairo_set_tolerance(rc, cairo_get_tolerance(cr_));
    std::swap(cr_, rc);
    content(a);
    std::swap(cr_, rc);
    cairo_destroy(rc);
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(recorded, &x, &y, &w, &h);
    if (cairo_surface_status(recorded) != CAIRO_STATUS_SUCCESS || !(w > 0) || !(h > 0)) {
      cairo_surface_destroy(recorded);
      return nullptr;
    }
    cairo_identity_matrix(cr_);
    const double left = std::floor(x) - 2, top = std::floor(y) - 2;
    cairo_rectangle(cr_, left, top, std::ceil(x + w) + 2 - left, std::ceil(y + h) + 2 - top);
    cairo_clip(cr_);
    cairo_set_matrix(cr_, &cm);
    cairo_push_group(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, recorded, 0, 0);
    cairo_paint(cr_);
    cairo_pattern_t* body = cairo_pop_group(cr_);  // in the user space it was pushed in
    cairo_surface_destroy(recorded);
    return body;
  }

  void art(ArtRef a) {
    if (walk_.attrs(a) & attr::kHidden) return;
    // Art with live effects shows its rendered appearance instead.
    if (ArtRef shown = fx::shownAppearance(a)) return art(shown);
    const Style& style = walk_.style(a);
    const ArtRef maskArt = walk_.mask(a);
    bool clip = walk_.type(a) == ArtType::Group && walk_.clipped(a);
    if (!isolatedArt(walk_, a)) {
      content(a);
      return;
    }
    cairo_save(cr_);
    cairo_pattern_t* body = wholeViewGroups ? wholeViewBody(a) : inkBody(a);
    if (!body) {
      cairo_restore(cr_);
      return;  // nothing painted: a clear group changes no pixel under any mode
    }
    if (clip) {
      // The union of the clip paths, each with its own fill rule.
      cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
      for (ArtRef c = walk_.first(a); c; c = walk_.next(c)) {
        if (!(walk_.attrs(c) & attr::kClipMask)) continue;
        cairo_new_path(cr_);
        outline(c);
        cairo_set_fill_rule(cr_, walk_.style(c).evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                        : CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgba(cr_, 0, 0, 0, 1);
        cairo_fill(cr_);
      }
      cairo_pattern_t* mask = cairo_pop_group(cr_);
      body = masked(body, mask);
    }
    if (maskArt) {
      // The mask is drawn in device space: its pattern maps user space there.
      cairo_pattern_t* mask = luminance(maskArt, style.maskClip, style.maskInverted);
      cairo_matrix_t cm;
      cairo_get_matrix(cr_, &cm);
      cairo_pattern_set_matrix(mask, &cm);
      body = masked(body, mask);
    }
    // The blending modes in their order, from normal to luminosity.
    static const cairo_operator_t modes[] = {
        CAIRO_OPERATOR_OVER,          CAIRO_OPERATOR_MULTIPLY,       CAIRO_OPERATOR_SCREEN,
        CAIRO_OPERATOR_OVERLAY,       CAIRO_OPERATOR_SOFT_LIGHT,     CAIRO_OPERATOR_HARD_LIGHT,
        CAIRO_OPERATOR_COLOR_DODGE,   CAIRO_OPERATOR_COLOR_BURN,     CAIRO_OPERATOR_DARKEN,
        CAIRO_OPERATOR_LIGHTEN,       CAIRO_OPERATOR_DIFFERENCE,     CAIRO_OPERATOR_EXCLUSION,
        CAIRO_OPERATOR_HSL_HUE,       CAIRO_OPERATOR_HSL_SATURATION, CAIRO_OPERATOR_HSL_COLOR,
        CAIRO_OPERATOR_HSL_LUMINOSITY};
    cairo_set_source(cr_, body);
    int mode = std::clamp(style.blendMode, 0, 15);
    // On a plate the values are ink, not light: a mode that darkens light adds ink, so
    // multiply and screen, colour dodge and burn, darken and lighten trade places.
    if (plate_) {
      static const int inkModes[] = {0, 2, 1, 3, 4, 5, 7, 6, 9, 8, 10, 11, 12, 13, 14, 15};
      mode = inkModes[mode];
      if (mode >= 12) mix_->mixed = true;  // these mix the channels
    }
    cairo_set_operator(cr_, modes[mode]);
    cairo_paint_with_alpha(cr_, shapes_ ? 1 : style.opacity);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(body);
    cairo_restore(cr_);
  }

  void content(ArtRef a) {
    switch (walk_.type(a)) {
      case ArtType::Path:
      case ArtType::CompoundPath: shape(a); break;
      case ArtType::Group:
      case ArtType::PluginGroup: {
        const bool clipped = walk_.clipped(a), knockout = walk_.style(a).knockout;
        const std::vector<svg::GroupPaintField> own = walk_.type(a) == ArtType::Group
                                                          ? svg::readGroupPaint(walk_.extras(a))
                                                          : std::vector<svg::GroupPaintField>{};
        groupPaint(a, own, false);
        for (ArtRef c = walk_.last(a); c; c = walk_.prev(c)) {
          if (clipped && (walk_.attrs(c) & attr::kClipMask)) continue;
          if (knockout) knockedOut(c);
          else art(c);
        }
        groupPaint(a, own, true);
        break;
      }
      case ArtType::Symbol: symbol(a); break;
      case ArtType::TextFrame: textFrame(a); break;
      case ArtType::Placed:
      case ArtType::Raster:
        if (plate_) imageOnPlate(a);
        else drawImageArt(cr_, m_, a);
        break;
      case ArtType::Mesh:
        if (plate_) throughProfile(a);
        else drawMesh(cr_, m_, a);
        break;
      default: break;
    }
  }

  // Art whose colours are pixels (images, meshes) on a plate: drawn as the page shows it
  // on a surface of its own, each pixel's RGB through the CMYK profile; on a spot plate it
  // puts no ink but covers what lies below.
  void throughProfile(ArtRef a) {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_);
    cairo_t* ic = cairo_create(img);
    cairo_matrix_t cm;
    cairo_get_matrix(cr_, &cm);
    cairo_set_matrix(ic, &cm);
    Painter sub(m_, d_, ic, w_, h_);
    sub.content(a);
    cairo_destroy(ic);
    platePixels(img, [this](const uint8_t* argb, uint8_t* ink) {
      uint8_t cmyk[5];
      if (color::convertPixels(hostcolor::kAlphaRGB, argb, hostcolor::kAlphaCMYK, cmyk, 1))
        return false;
      for (int c = 0; c < 3; ++c)
        ink[c] = plates_[c]->process >= 0 ? cmyk[1 + plates_[c]->process] : 0;
      return true;
    });
    paintDevice(img);
  }

  // Raster art with process or ink channels puts them on the plates as they are; other
  // images go through the profile.
  void imageOnPlate(ArtRef a) {
    if (mix_->probed) return;  // no paint of its own
    const raster::Bitmap* b = raster::rasterBitmap(m_, a);
    const bool cmyk = b && (b->space == hostcolor::kCMYK || b->space == hostcolor::kAlphaCMYK);
    if (!b || !(cmyk || b->nChannel())) return throughProfile(a);
    const bool alpha = b->space == hostcolor::kAlphaCMYK || b->inkAlpha();
    int channels[3];  // of each plate, counted from the first colour channel
    for (int c = 0; c < 3; ++c) {
      const Plate& plate = *plates_[c];
      int& channel = channels[c];
      channel = -1;
      if (cmyk) {
        channel = plate.process;
      } else {
        for (size_t i = 0; i < b->inks.size() && channel < 0; ++i) {
          const raster::Ink& k = b->inks[i];
          if (plate.process >= 0 ? k.family == hostraster::kCMYK && k.process == plate.process
                                 : k.process < 0 && k.name == plate.name)
            channel = static_cast<int>(i);
        }
      }
    }
    Model::Record rec;
    if (m_.record(a, rec)) return;
    const Matrix& x = rec.matrix;
    if (x.a * x.d - x.b * x.c == 0) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b->width, b->height);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // A plate the image has no channel of gets no ink from it, but the image covers it.
    for (int y = 0; y < b->height; ++y)
      for (int col = 0; col < b->width; ++col) {
        const uint8_t* px = b->pixel(col, y);
        const uint32_t al = alpha ? px[0] : 255;
        uint32_t v[3];
        for (int c = 0; c < 3; ++c)
          v[c] = channels[c] >= 0 ? (px[(alpha ? 1 : 0) + channels[c]] * al + 127) / 255 : 0;
        reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[col] =
            al << 24 | v[0] << 16 | v[1] << 8 | v[2];
      }
    cairo_surface_mark_dirty(s);
    Rect e = rec.extent;
    if (e.empty() || e.right == e.left || e.top == e.bottom)
      e = {0, static_cast<double>(b->height), static_cast<double>(b->width), 0};
    cairo_save(cr_);
    cairo_matrix_t cm{x.a, x.b, x.c, x.d, x.tx, x.ty};
    cairo_transform(cr_, &cm);
    cairo_translate(cr_, e.left, e.top);
    cairo_scale(cr_, (e.right - e.left) / b->width, -(e.top - e.bottom) / b->height);
    cairo_set_source_surface(cr_, s, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr_, 0, 0, b->width, b->height);
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(s);
  }

  // Rewrites a device-sized surface's colour as ink of the plates (`toInk` from one
  // unpremultiplied alpha-RGB pixel, a value a plate); pixels it cannot convert put no ink.
  template <class F>
  static void platePixels(cairo_surface_t* img, F toInk) {
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img), w = cairo_image_surface_get_width(img),
              h = cairo_image_surface_get_height(img);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t& p = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
        const uint32_t pa = p >> 24;
        if (pa == 0) continue;
        auto un = [pa](uint32_t c) { return static_cast<uint8_t>((c * 255 + pa / 2) / pa); };
        const uint8_t argb[4] = {static_cast<uint8_t>(pa), un((p >> 16) & 0xff),
                                 un((p >> 8) & 0xff), un(p & 0xff)};
        uint8_t ink[3] = {0, 0, 0};
        if (!toInk(argb, ink)) ink[0] = ink[1] = ink[2] = 0;
        uint32_t v[3];
        for (int c = 0; c < 3; ++c) v[c] = (ink[c] * pa + 127) / 255;
        p = pa << 24 | v[0] << 16 | v[1] << 8 | v[2];
      }
    cairo_surface_mark_dirty(img);
  }

  // A surface of device pixels painted over what the plate holds.
  void paintDevice(cairo_surface_t* img) {
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, img, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(img);
  }

  // A member of a knockout group hides what the members behind it drew where its shape
  // covers, whatever its opacity.
  void knockedOut(ArtRef a) {
    bool was = shapes_;
    shapes_ = true;
    cairo_push_group(cr_);
    art(a);
    cairo_pattern_t* shape = cairo_pop_group(cr_);
    shapes_ = was;
    cairo_push_group(cr_);
    art(a);
    cairo_pattern_t* member = cairo_pop_group(cr_);
    cairo_set_source(cr_, shape);
    cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_OUT);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_set_source(cr_, member);
    cairo_paint(cr_);
    cairo_pattern_destroy(shape);
    cairo_pattern_destroy(member);
  }

  // A symbol instance draws its definition under the instance matrix (symbols are kept
  // for the process's model only).
  void symbol(ArtRef a) {
    if (&m_ != &Model::current()) return;
    color::Resources& res = color::Resources::current();
    ArtRef def = res.symbolDefinition(res.symbolOf(a));
    Model::Record rec;
    if (!def || m_.record(a, rec)) return;
    const Matrix& x = rec.matrix;
    if (x.a * x.d - x.b * x.c == 0) return;  // a flat instance shows nothing
    cairo_save(cr_);
    cairo_matrix_t cm{rec.matrix.a, rec.matrix.b,  rec.matrix.c,
                      rec.matrix.d, rec.matrix.tx, rec.matrix.ty};
    cairo_transform(cr_, &cm);
    art(def);
    cairo_restore(cr_);
  }

  Model& m_;
  ArtWalk walk_;
  DocRef d_;
  cairo_t* cr_;
  const Plate* plate_;  // drawing plates' ink instead of the page's colours
  PlateSet plates_;  // the plates in red, green and blue
  PlateMix ownMix_;
  PlateMix* mix_;
  uint32_t keep_ = 0;  // channels the next fill or stroke leaves as they are
  PlaneBuffer* planes_ = nullptr;  // the plates of a plain page, all at once
  std::array<int, 4> box_{};  // the path as a device box along the pixel grid (left < right)
  bool spotsApart_ = false;  // spot paints drawn as paper
  bool shapes_ = false;  // drawing the shapes of art only (opaque, no transparency)
  int w_, h_;
};

}  // namespace

double plateInk(const HostColor& c, const Plate& plate) {
  if (c.kind == colorkind::kCustom) {
    color::CustomColor cc;
    if (customOf(c, cc) &&
        (cc.flags & (color::CustomColor::kSpot | color::CustomColor::kRegistration))) {
      const bool own = (cc.flags & color::CustomColor::kRegistration) ||
                       (plate.process < 0 &&
                        color::refOf<color::CustomColorRef>(c.c.custom.color) == plate.spot);
      return own ? 1 - std::clamp(c.c.custom.tint, 0.0, 1.0) : 0;
    }
  }
  double cmyk[4];
  if (plate.process < 0 || plate.process > 3 || !processValues(c, cmyk)) return 0;
  return cmyk[plate.process];
}

double plateInk(const Paint& p, const Plate& plate) { return plateInk(paintColor(p), plate); }

bool leavesPlate(const Paint& p, const Plate& plate) {
  const HostColor c = paintColor(p);
  if (c.kind == colorkind::kCustom) {
    color::CustomColor cc;
    if (customOf(c, cc) && (cc.flags & color::CustomColor::kRegistration)) return false;
    if (customOf(c, cc) && (cc.flags & color::CustomColor::kSpot))
      return !(plate.process < 0 &&
               color::refOf<color::CustomColorRef>(c.c.custom.color) == plate.spot);
  }
  return plateInk(c, plate) == 0;
}

// A plate's surface: paper (opaque, no ink) under the canvas's matrix, with what `paint`
// draws on it through a painter of that plate.
template <class Paint>
cairo_surface_t* paintPlate(Model& m, DocRef d, const Canvas& c, const Plate& plate, bool smooth,
                            Paint paint) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, c.height);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_paint(cr);
  if (!smooth) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_matrix_t cm{c.scale, 0, 0, -c.scale, -c.area.left * c.scale, c.area.top * c.scale};
  cairo_set_matrix(cr, &cm);
  Painter painter(m, d, cr, c.width, c.height, &plate);
  paint(painter);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

cairo_surface_t* drawPlate(Model& m, DocRef d, const Canvas& c, const Plate& plate, bool smooth) {
  return paintPlate(m, d, c, plate, smooth, [](Painter& painter) { painter.layers(); });
}

cairo_surface_t* drawPlateOfArts(Model& m, DocRef d, const Canvas& c, const Plate& plate,
                                 bool smooth, const std::vector<ArtRef>& arts) {
  return paintPlate(m, d, c, plate, smooth, [&](Painter& painter) {
    for (ArtRef a : arts) painter.one(a);
  });
}

cairo_surface_t* drawArt(Model& m, ArtRef a, double scale, const Rect& area, int w, int h,
                         bool smooth, bool spotsApart) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  if (!smooth) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_matrix_t cm{scale, 0, 0, -scale, -area.left * scale, area.top * scale};
  cairo_set_matrix(cr, &cm);
  Painter painter(m, m.documentOf(a), cr, w, h);
  if (spotsApart) painter.keepSpotsApart();
  painter.one(a);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

bool canvasOf(Model& m, DocRef d, double scale, const Rect* area, Canvas& out) {
  const auto* boards = m.artboards(d);
  if (!boards || (boards->empty() && !area)) return false;
  const Rect r = area ? *area : (*boards)[0].rect;
  // Sized in double before any conversion: a non-finite scale or area, or one of 1e308
  // points, fails the range check instead of converting out of range.
  const double wd = std::ceil((r.right - r.left) * scale);
  const double hd = std::ceil((r.top - r.bottom) * scale);
  // At most 16384 pixels a side and 64 million in all (256 MB of pixels).
  if (!std::isfinite(scale) || !(wd > 0 && hd > 0 && wd <= 16384 && hd <= 16384) ||
      wd * hd > static_cast<double>(int64_t{1} << 26))
    return false;
  out = {r, scale, static_cast<int>(wd), static_cast<int>(hd)};
  return true;
}

cairo_surface_t* drawCanvas(Model& m, DocRef d, const Canvas& c) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, c.height);
  cairo_t* cr = cairo_create(s);
  cairo_matrix_t cm{c.scale, 0, 0, -c.scale, -c.area.left * c.scale, c.area.top * c.scale};
  cairo_set_matrix(cr, &cm);
  Painter(m, d, cr, c.width, c.height).layers();
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

void paintDocumentPlates(Model& m, DocRef d, cairo_t* cr, int w, int h,
                         std::vector<std::shared_ptr<cairo_surface_t>>* spare) {
  const RgbMemo memo;
  if (spare)
    std::erase_if(*spare, [&](const std::shared_ptr<cairo_surface_t>& s) {
      return cairo_image_surface_get_width(s.get()) != w ||
             cairo_image_surface_get_height(s.get()) != h;
    });
  size_t taken = 0;  // spare surfaces in use
  // A w x h surface to paint on, a spare one when there is.
  auto scratch = [&] {
    if (!spare) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (taken == spare->size())
      spare->emplace_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h),
                          cairo_surface_destroy);
    return cairo_surface_reference((*spare)[taken++].get());
  };
  cairo_matrix_t cm;
  cairo_get_matrix(cr, &cm);
  const std::vector<Plate> plates = raster::documentPlates(m, d);
  const int n = static_cast<int>(std::min<size_t>(plates.size(), 8));
  const std::vector<Plate> drawn(plates.begin(), plates.begin() + n);
  // Paints `set` on `on`, starting as paper (opaque, no ink).
  auto paint = [&](cairo_surface_t* on, int pw, int ph, const PlateSet& set, PlateMix& mix) {
    mix.paper = on;
    cairo_t* pc = cairo_create(on);
    cairo_set_operator(pc, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(pc, 0, 0, 0, 1);
    cairo_paint(pc);
    cairo_set_operator(pc, CAIRO_OPERATOR_OVER);
    cairo_set_matrix(pc, &cm);
    Painter(m, d, pc, pw, ph, set, &mix).layers();
    cairo_destroy(pc);
  };
  raster::InkPlanes planes;
  planes.plates = drawn;
  raster::Bitmap runs;
  runs.space = raster::kNChannel;
  runs.channels = n;
  runs.width = runs.height = 1;
  runs.inks = raster::planeInks(planes);
  runs.bytes.assign(static_cast<size_t>(n), 0);
  std::vector<uint8_t> argb;
  // Paper under the clip, where the inks cannot be shown.
  auto paper = [&] {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
  };
  if (!raster::nChannelArgb(runs, argb)) return paper();  // the inks have no look
  // The first set is drawn on the picture itself when the picture is all there is to paint
  // (an image of the view's size, no group, no clip), and takes the picture in the end.
  cairo_surface_t* target = cairo_get_target(cr);
  double ox = 1, oy = 1;
  if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE)
    cairo_surface_get_device_offset(target, &ox, &oy);
  bool direct = cairo_get_group_target(cr) == target && ox == 0 && oy == 0 &&
                cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32 &&
                cairo_image_surface_get_width(target) == w &&
                cairo_image_surface_get_height(target) == h;
  if (direct) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    direct = clip->status == CAIRO_STATUS_SUCCESS && clip->num_rectangles == 1 &&
             clip->rectangles[0].x == 0 && clip->rectangles[0].y == 0 &&
             clip->rectangles[0].width == w && clip->rectangles[0].height == h;
    cairo_rectangle_list_destroy(clip);
    cairo_restore(cr);
  }
  // The plates' picture `out` (the target itself when direct) painted under the clip, or
  // paper when the inks could not be shown (not ok).
  auto finish = [&](cairo_surface_t* out, bool ok) {
    cairo_surface_mark_dirty(out);
    if (!ok) paper();
    if (ok && !direct) {
      cairo_save(cr);
      cairo_identity_matrix(cr);
      cairo_set_source_surface(cr, out, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_surface_destroy(out);
  };
  if (n > 0 && plainPage(m, d)) {
    // One walk for all the plates, on the picture's own pixels (an image of the view's
    // size when it is not all there is to paint); the fills and strokes that are no box
    // along the pixel grid drawn on a cover, which the view keeps with the plates' surfaces.
    if (spare)
      std::erase_if(*spare, [](const std::shared_ptr<cairo_surface_t>& s) {
        return cairo_image_surface_get_format(s.get()) != CAIRO_FORMAT_A8;
      });
    cairo_surface_t* cover = nullptr;
    if (spare && !spare->empty()) {
      cover = cairo_surface_reference(spare->front().get());
    } else {
      cover = newCover(w, h);
      if (spare) spare->emplace_back(cairo_surface_reference(cover), cairo_surface_destroy);
    }
    cairo_surface_t* out = direct ? cairo_surface_reference(target)
                                  : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(out);
    PlaneBuffer planes;
    planes.plates = &drawn;
    planes.w = w, planes.h = h;
    planes.cover = cover;
    planes.px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(out));
    planes.stride = static_cast<size_t>(cairo_image_surface_get_stride(out)) / 4;
    planes.recordLimit = previewRecordLimit;
    cairo_t* cc = cairo_create(cover);
    cairo_set_matrix(cc, &cm);
    cairo_set_source_rgba(cc, 0, 0, 0, 1);
    Painter painter(m, d, cc, w, h, PlateSet{&drawn[0], &drawn[0], &drawn[0]}, nullptr);
    painter.onPlanes(&planes);
    painter.layers();
    cairo_destroy(cc);
    cairo_surface_destroy(cover);
    // New plates' values as pixels of the N-channel raster, each once.
    auto colors = [&](std::vector<uint32_t>& to, size_t count) {
      const size_t first = to.size();
      runs.width = static_cast<int>(count - first);
      runs.bytes.resize((count - first) * static_cast<size_t>(n));
      for (size_t i = first; i < count; ++i)
        for (int k = 0; k < n; ++k)
          runs.bytes[(i - first) * static_cast<size_t>(n) + static_cast<size_t>(k)] =
              static_cast<uint8_t>(planes.values[i] >> (8 * k));
      if (!raster::nChannelArgb(runs, argb)) return false;
      for (size_t i = 0; i < count - first; ++i) to.push_back(opaquePixel(&argb[i * 4]));
      return true;
    };
    const bool ok = planes.px && planes.lay(true, colors);
    finish(out, ok);
    return;
  }
  if (spare)
    std::erase_if(*spare, [](const std::shared_ptr<cairo_surface_t>& s) {
      return cairo_image_surface_get_format(s.get()) != CAIRO_FORMAT_ARGB32;
    });
  // The page looked over once on one pixel: plates no paint treats apart share a drawing.
  PlateMix probe;
  probe.probed = &drawn;
  if (n > 1) {
    cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    paint(one, 1, 1, PlateSet{&drawn[0], &drawn[0], &drawn[0]}, probe);
    cairo_surface_destroy(one);
  }
  auto together = [&](int i, int j) {
    if (probe.mixed) return false;
    for (uint32_t split : probe.splits)
      if (((split >> i) & 1) != ((split >> j) & 1)) return false;
    return true;
  };
  std::vector<std::vector<int>> sets;
  for (int k = 0; k < n; ++k) {
    auto it = std::find_if(sets.begin(), sets.end(), [&](const std::vector<int>& set) {
      return set.size() < 3 && together(set[0], k);
    });
    if (it == sets.end()) sets.push_back({k});
    else it->push_back(k);
  }
  // Each set of up to three plates on a surface of its own, in its red, green and blue (a
  // set of fewer repeats its last plate).
  std::vector<cairo_surface_t*> surfaces;
  cairo_surface_t* alone = nullptr;
  for (const std::vector<int>& set : sets) {
    const int count = static_cast<int>(set.size());
    auto plate = [&](int c) { return &drawn[static_cast<size_t>(set[std::min(c, count - 1)])]; };
    cairo_surface_t* s = direct && surfaces.empty() ? cairo_surface_reference(target) : scratch();
    surfaces.push_back(s);
    PlateMix mix;
    paint(s, w, h, PlateSet{plate(0), plate(1), plate(2)}, mix);
    if (!mix.mixed || count == 1) continue;
    // The plates could not share the drawing after all: each is drawn alone.
    if (!alone) alone = scratch();
    cairo_surface_flush(s);
    for (int c = 0; c < 3; ++c) {
      PlateMix own;
      paint(alone, w, h, PlateSet{plate(c), plate(c), plate(c)}, own);
      cairo_surface_flush(alone);
      const uint32_t mask = 0xffu << (16 - 8 * c);
      const unsigned char* from = cairo_image_surface_get_data(alone);
      unsigned char* to = cairo_image_surface_get_data(s);
      const int fs = cairo_image_surface_get_stride(alone), ts = cairo_image_surface_get_stride(s);
      for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(from + static_cast<size_t>(y) * fs);
        auto* dst = reinterpret_cast<uint32_t*>(to + static_cast<size_t>(y) * ts);
        for (int x = 0; x < w; ++x)
          dst[x] = (dst[x] & ~mask) | ((src[x] >> 16 & 0xffu) << (16 - 8 * c));
      }
    }
    cairo_surface_mark_dirty(s);
  }
  if (alone) cairo_surface_destroy(alone);
  cairo_surface_t* out = surfaces.empty()
                             ? direct ? cairo_surface_reference(target)
                                      : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)
                             : surfaces[0];
  if (surfaces.empty()) surfaces.push_back(out);
  for (cairo_surface_t* s : surfaces) cairo_surface_flush(s);
  // A row at a time, each run of equal pixels (on every plate) is worked out once as a
  // pixel of the plates' N-channel raster; the first surface then takes the picture.
  std::vector<const unsigned char*> rows(sets.size());
  std::vector<int> starts;
  struct Span {
    int y, from, to;
  };
  std::vector<Span> spans;
  std::vector<uint8_t> pixels(static_cast<size_t>(n));
  runs.bytes.clear();
  std::vector<uint8_t> edge(static_cast<size_t>(w) + 8, 0);  // a run starts at x
  size_t found = 0;  // spans with a pixel of `runs`
  int written = -1;  // the picture's rows so far
  bool ok = true;
  for (int y = 0; y < h && ok; ++y) {
    for (size_t j = 0; j < sets.size(); ++j)
      rows[j] = cairo_image_surface_get_data(surfaces[j]) +
                static_cast<size_t>(y) * cairo_image_surface_get_stride(surfaces[j]);
    auto word = [&](size_t j, int x) { return reinterpret_cast<const uint32_t*>(rows[j])[x]; };
    // A row the same on every surface as the one above (not yet the picture's) repeats it.
    bool again = y > written + 1;
    for (size_t j = 0; j < sets.size() && again; ++j)
      again = std::memcmp(rows[j], rows[j] - cairo_image_surface_get_stride(surfaces[j]),
                          static_cast<size_t>(w) * 4) == 0;
    if (again) {
      spans.push_back({y, -1, -1});
    } else {
      // Where any surface's pixel differs from its left neighbour, a surface at a time.
      edge[0] = 1;
      for (size_t j = 0; j < sets.size(); ++j) {
        const auto* r = reinterpret_cast<const uint32_t*>(rows[j]);
        if (j == 0)
          for (int x = 1; x < w; ++x) edge[static_cast<size_t>(x)] = r[x] != r[x - 1];
        else
          for (int x = 1; x < w; ++x) edge[static_cast<size_t>(x)] |= r[x] != r[x - 1];
      }
      starts.clear();
      for (int x = 0; x < w;) {
        uint64_t eight;
        std::memcpy(&eight, &edge[static_cast<size_t>(x)], 8);  // the padding reads as no edge
        if (eight == 0) {
          x += 8;
          continue;
        }
        for (const int end = std::min(w, x + 8); x < end; ++x)
          if (edge[static_cast<size_t>(x)]) starts.push_back(x);
      }
      for (size_t r = 0; r < starts.size(); ++r) {
        spans.push_back({y, starts[r], r + 1 < starts.size() ? starts[r + 1] : w});
        for (size_t j = 0; j < sets.size(); ++j)
          for (size_t c = 0; c < sets[j].size(); ++c)
            pixels[static_cast<size_t>(sets[j][c])] =
                static_cast<uint8_t>(word(j, starts[r]) >> (16 - 8 * c));
        runs.bytes.insert(runs.bytes.end(), pixels.begin(), pixels.end());
      }
      found += starts.size();
    }
    // The runs of some rows at once (a row's pixels are all read before it is written).
    if (spans.size() < 16384 && y + 1 < h) continue;
    runs.width = static_cast<int>(found);
    if (!raster::nChannelArgb(runs, argb)) {
      ok = false;
      break;
    }
    unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    size_t at = 0;
    for (const Span& span : spans) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(span.y) * stride);
      if (span.from < 0) {
        std::memcpy(row, data + static_cast<size_t>(span.y - 1) * stride,
                    static_cast<size_t>(w) * 4);
        continue;
      }
      const uint8_t* p = &argb[at++ * 4];
      const uint32_t pixel = opaquePixel(p);
      std::fill(row + span.from, row + span.to, pixel);
    }
    spans.clear();
    runs.bytes.clear();
    found = 0;
    written = y;
  }
  for (size_t j = 1; j < surfaces.size(); ++j) cairo_surface_destroy(surfaces[j]);
  finish(out, ok);
}

void paintDocument(Model& m, DocRef d, cairo_t* cr, int w, int h) {
  Painter(m, d, cr, w, h).layers();
}

Pixels surfacePixels(cairo_surface_t* s) {
  Pixels p;
  cairo_surface_flush(s);
  p.width = cairo_image_surface_get_width(s);
  p.height = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  p.argb.resize(static_cast<size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    std::memcpy(&p.argb[static_cast<size_t>(y) * p.width], data + static_cast<size_t>(y) * stride,
                static_cast<size_t>(p.width) * 4);
  return p;
}

bool writePng(cairo_surface_t* s, const std::filesystem::path& file, std::string& error) {
  cairo_status_t st = cairo_surface_write_to_png(s, file.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + file.string() + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

void setWholeViewGroups(bool on) { wholeViewGroups = on; }

void setPreviewRecordLimit(size_t bytes) { previewRecordLimit = bytes; }

}  // namespace qxhost::doc
