// N-channel colour spaces: made from process channels and custom colours, read back by the
// Color Space suite, and set on N-channel raster art.
#include "NChannelSpaces.h"

#include <deque>
#include <mutex>
#include <string>

#include "HostState.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "host/ColorSuites.h"
#include "qxhost/Color.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"

namespace qxhost::detail {

using color::refOf;

namespace {

// Keeps one list of colour spaces for the session and uses an entry's address as its handle.
// newNChannelSpace turns colorants into inks through inkOf, and nChannelHandle returns the equal
// entry or appends one, so equal requests share a handle. nChannelSpace finds the entry again, and
// setRasterColorSpace copies its inks to a raster. spacesLock covers both searches of the list and
// the append.
std::mutex spacesLock;
// Never shrinks: a handle stays good for the session.
std::deque<NChannelSpace>& spaces() {
  // A deque leaves existing elements in place when one is added at the end; the handles are
  // element addresses and depend on that.
  static std::deque<NChannelSpace> all;
  return all;
}


constexpr const char16_t* kProcessNames[2][4] = {{u"Red", u"Green", u"Blue", nullptr},
                                                 {u"Cyan", u"Magenta", u"Yellow", u"Black"}};

// The ink of one colorant: a process channel by its family's name, a custom colour by its
// own, shown as its definition converted to RGB.
HostErr inkOf(const HostColorant& c, raster::Ink& ink) {
  if (c.process >= 0) {
    const int family = c.family == hostraster::kRGB ? 0 : c.family == hostraster::kCMYK ? 1 : -1;
    // RGB has no fourth channel, so its table entry is null and process 3 is refused there, while
    // for CMYK it is Black.
    if (family < 0 || c.process > 3 || !kProcessNames[family][c.process])
      return hosterr::kBadParameter;
    ink.name = kProcessNames[family][c.process];
    ink.family = c.family;
    ink.process = c.process;
    return hosterr::kNoError;
  }
  // A custom colour must be marked by exactly -1; other negative values are refused.
  if (c.process != -1 || !c.custom) return hosterr::kBadParameter;
  color::Resources& res = color::Resources::current();
  const auto ref = refOf<color::CustomColorRef>(c.custom);
  color::CustomColor def;
  std::string name;
  if (HostErr e = res.customColor(ref, def)) return e;
  if (HostErr e = res.customColorName(ref, name)) return e;
  // A kind other than RGB or Lab is read as CMYK.
  const int32_t from = def.kind == color::CustomColor::Kind::RGB   ? hostcolor::kRGB
                       : def.kind == color::CustomColor::Kind::Lab ? hostcolor::kLab
                                                                   : hostcolor::kCMYK;
  const float in[4] = {static_cast<float>(def.c[0]), static_cast<float>(def.c[1]),
                       static_cast<float>(def.c[2]), static_cast<float>(def.c[3])};
  if (HostErr e = color::convertSample(from, in, hostcolor::kRGB, ink.rgb)) return e;
  ink.name = utf16(name);
  return hosterr::kNoError;
}

}  // namespace

const NChannelSpace* nChannelSpace(HostColorSpaceRef h) {
  std::lock_guard<std::mutex> hold(spacesLock);
  // The handle is compared, never dereferenced, so other kinds of handle simply find no match.
  for (const NChannelSpace& s : spaces())
    if (reinterpret_cast<HostColorSpaceRef>(const_cast<NChannelSpace*>(&s)) == h) return &s;
  return nullptr;
}

HostColorSpaceRef nChannelHandle(bool alpha, const std::vector<raster::Ink>& inks,
                                 bool separation) {
  std::lock_guard<std::mutex> hold(spacesLock);
  for (NChannelSpace& s : spaces())
    if (s.alpha == alpha && s.inks == inks && s.separation == separation)
      return reinterpret_cast<HostColorSpaceRef>(&s);
  spaces().push_back({alpha, inks, separation});
  return reinterpret_cast<HostColorSpaceRef>(&spaces().back());
}

HostErr newNChannelSpace(const HostColorant* colorants, int32_t count, HostBool alpha,
                         HostColorSpaceRef* space) {
  HostErr r = hosterr::kBadParameter;
  std::vector<raster::Ink> inks;
  // Alpha takes one of the eight channels: 8 inks fit without it, 7 with it.
  if (colorants && space && count >= 1 && count + (alpha ? 1 : 0) <= 8) {
    r = hosterr::kNoError;
    // The first colorant that fails ends the loop, and then no space is made.
    for (int32_t i = 0; i < count && !r; ++i) {
      raster::Ink ink;
      r = inkOf(colorants[i], ink);
      inks.push_back(std::move(ink));
    }
  }
  if (!r) *space = nChannelHandle(alpha != 0, inks);
  return logged("color space suite", "new n-channel space", r);
}

HostErr setRasterColorSpace(HostArtHandle h, HostColorSpaceRef space) {
  doc::Model& m = doc::Model::current();
  const auto a = refOf<doc::ArtRef>(h);
  const NChannelSpace* s = nChannelSpace(space);
  const raster::Bitmap* b = raster::rasterBitmap(m, a);
  HostErr r = hosterr::kBadParameter;
  // The raster must already be N-channel and agree with the space on alpha, since only its inks
  // are replaced.
  if (s && b && b->nChannel() && b->inkAlpha() == s->alpha)
    r = raster::setRasterInks(m, a, s->inks);
  return logged("raster suite", "set raster color space", r);
}

}  // namespace qxhost::detail
