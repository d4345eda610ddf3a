// Unoutline Text on outline art made from the input's bytes: DejaVu Sans letters outlined by
// the host at sizes from 4 to 260 points, turned and slanted by a few amounts, some joined
// into one compound path, beside rectangles, triangles, open and tiny paths and clipping
// paths; the warning answered from the input. The run may not crash, and every source that
// stays is unchanged or (a compound path taken apart) keeps some of its own members.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdlib.h>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "host/AIError.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/unoutline/FontDataBuild.h"
#include "pathmend/unoutline/UnoutlineText.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxwin_test.h"

namespace pathmend {
// Builds the suites and the DejaVu Sans font data once and keeps them for all later inputs, while
// the document and its art are made anew for each input. The input's bytes are read in a fixed
// order: the number of pieces, three bytes for each piece, then the options of the run. The
// contours of each piece are recorded before unoutlineArt runs and compared with whatever is still
// valid afterwards. A broken rule aborts, and an ai::Error ends that input without the comparison.
extern const HostTransformArtSuite* sAITransformArt;
}

namespace {

struct Fixture {
  qxhost::Host host;
  pathmend::FontDataStore store;
  std::vector<pathmend::UnoutlineSet> sets;
  HostFontKey sans = nullptr;
  Fixture() {
    acquire(sAIArt), acquire(sAIArtSet), acquire(sAIPath), acquire(sAIPathStyle);
    acquire(qxartkit::sAITextFrame), acquire(pathmend::sAITransformArt), acquire(pathmend::sAIFont);
    acquire(sAIDocument), acquire(sAIRealMath), acquire(sAIUndo), acquire(pathmend::sAILayer);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    acquire(sAIUser, kHostUserSuite, kHostUserSuiteVersion);
    acquire(sAICharacterEncoding);
    const void* p = nullptr;
#define QX_ACQUIRE_ENGINE(Suite)                                                             \
  if (host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0) std::abort(); \
  gTextEngineSuite<Suite> = p;
    QX_TEXT_ENGINE_SUITES(QX_ACQUIRE_ENGINE)
#undef QX_ACQUIRE_ENGINE
    // A folder of this run's own (two runs may fuzz at once): the font data built afresh.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qx-unoutline-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    // Static because std::atexit takes a plain function, so the lambda can't capture the path. The
    // handler is registered after the path is constructed and therefore runs before its
    // destruction.
    static std::filesystem::path folder;
    folder = pattern;
    std::atexit([] {
      // With an error code remove_all reports a failure instead of throwing; an exception leaving
      // an exit handler would terminate the process.
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
    qxwinSetAppDataFolder(folder.u16string().c_str());
    qxhost::doc::Model& m = qxhost::doc::Model::current();
    m.newDocument("data", {0, 800, 800, 0});
    pathmend::UnoutlineSet set;
    set.fonts = {{"DejaVuSans", 0}};
    sets = {set};
    bool complete = false;
    pathmend::buildFontData(pathmend::hostFontBuild(), store, sets, 0, complete);
    // The one set names one font, so exactly one glyph table must result. Every letter made later
    // needs the key found here.
    if (store.fontGlyphTables.size() != 1 || pathmend::sAIFont->FindFont("DejaVuSans", &sans) != 0)
      std::abort();
  }
  template <class Suite>
  void acquire(const Suite*& pointer, const char* name = Suite::kName,
               int32_t version = Suite::kVersion) {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(name, version, &p) != 0) std::abort();
    pointer = static_cast<const Suite*>(p);
  }
};

// Outlines a single character and returns the group's first child as art of its own, or nullptr if
// the host makes no outlines or an empty group.
HostArtHandle outlineOf(Fixture& f, char16_t ch, HostRealPoint at, double size) {
  const char16_t text[2] = {ch, 0};
  HostUnicodeString s = nullptr;
  if (sAIUnicodeString->NewFromUTF16(text, -1, &s) != 0) std::abort();
  HostArtHandle group = nullptr;
  const HostErr r = pathmend::sAIFont->CreateOutlines(f.sans, s, size, &at, &group);
  sAIUnicodeString->Dispose(s);
  if (r != 0 || group == nullptr) return nullptr;
  HostArtHandle glyph = nullptr;
  sAIArt->GetArtFirstChild(group, &glyph);
  // The glyph must leave the group before the group is disposed, or it would go with it.
  if (glyph != nullptr) sAIArt->ReorderArt(glyph, hostart::kPlaceAbove, group);
  sAIArt->DisposeArt(group);
  return glyph;
}

HostArtHandle polygon(const std::vector<HostRealPoint>& points, bool closed) {
  HostArtHandle path = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &path) != 0) std::abort();
  std::vector<HostPathSegment> s;
  // Anchor and both handles coincide, so every side is straight.
  for (const HostRealPoint& p : points) s.push_back({p, p, p, 1});
  sAIPath->SetPathSegmentCount(path, static_cast<int16_t>(s.size()));
  sAIPath->SetPathSegments(path, 0, static_cast<int16_t>(s.size()), s.data());
  sAIPath->SetPathClosed(path, closed ? 1 : 0);
  return path;
}

// Each contour as its anchors, to compare what stays with what was.
std::multiset<std::vector<std::pair<double, double>>> contoursOf(HostArtHandle art) {
  // A multiset ignores the order of the contours but counts equal ones. Only anchors are kept, so
  // a change to handles alone goes unnoticed.
  std::multiset<std::vector<std::pair<double, double>>> out;
  for (const pathmend::Contour& c : pathmend::artContours(art)) {
    std::vector<std::pair<double, double>> anchors;
    for (const HostPathSegment& s : c) anchors.push_back({s.p.h, s.p.v});
    out.insert(anchors);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  using namespace qxhost;
  doc::Model& m = doc::Model::current();
  m.clear();
  color::Resources::current().clear();
  m.newDocument("unoutline", {0, 1000, 1000, 0});
  size_t at = 0;
  // Past the end each byte reads as 0, so a short input still gives a complete run: an empty one
  // makes one open rectangle-free choice of zeros, that is count 1 and kind 0.
  const auto byte = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  const char16_t letters[] = u"aeRgSilmo.W";
  const double turns[] = {0, 0.5235987755982988, 3.141592653589793, -0.7, 0.0009};
  const int count = 1 + byte() % 8;
  std::vector<HostArtHandle> arts;
  for (int i = 0; i < count; ++i) {
    const uint8_t kind = byte(), place = byte(), look = byte();
    // Places form a grid of 8 columns and 32 rows: place 19 gives column 3 and row 2, so the
    // origin is (380, 136).
    const HostRealPoint origin{50.0 + (place % 8) * 110, 80.0 + (place / 8) * 28};
    HostArtHandle art = nullptr;
    switch (kind % 6) {
      case 0:
        art = polygon({origin,
                       {origin.h + 30, origin.v},
                       {origin.h + 30, origin.v + 12},
                       {origin.h, origin.v + 12}},
                      true);
        if (look & 1) sAIArt->SetArtUserAttr(art, hostart::kClipMask, hostart::kClipMask);
        break;
      case 1:
        art = polygon({origin, {origin.h + 9, origin.v}, {origin.h + 4, origin.v + 7}}, true);
        break;
      case 2: art = polygon({origin, {origin.h + 1e-9, origin.v}}, (look & 1) != 0); break;
      default: {
        const double sizes[] = {4, 11.97, 36, 72, 260, 1296.5};
        // Remainders 3 to 5 all make letters. With kind 27 and look 200 this is 'S' (27 / 6 = 4)
        // at size 36 (200 % 6 = 2), turned by -0.7 (33 % 5 = 3) and slanted, as bit 0x80 is set.
        art = outlineOf(fixture, letters[(kind / 6) % 11], origin, sizes[look % 6]);
        if (art == nullptr) break;
        const double r = turns[(look / 6) % 5];
        const double slant = (look & 0x80) ? 0.2 : 0;
        const HostRealMatrix x{std::cos(r), std::sin(r), -std::sin(r) + slant, std::cos(r), 0, 0};
        HostRealMatrix t = x;
        // The translation cancels what the turn and slant do to the origin, so the letter stays at
        // its grid place instead of swinging around the page's zero point.
        t.tx = origin.h - (x.a * origin.h + x.c * origin.v);
        t.ty = origin.v - (x.b * origin.h + x.d * origin.v);
        pathmend::sAITransformArt->TransformArt(art, &t, 1, 0x41);
        // Some letters join the compound path made before them.
        if ((kind & 0x40) && !arts.empty()) {
          int16_t type = 0;
          sAIArt->GetArtType(arts.back(), &type);
          if (type == hostart::kCompoundPath) {
            // Moving a child out makes the next one first, so the loop asks for the first child
            // until none is left.
            for (HostArtHandle c = nullptr; sAIArt->GetArtFirstChild(art, &c) == 0 && c;)
              sAIArt->ReorderArt(c, hostart::kPlaceInsideOnTop, arts.back());
            sAIArt->DisposeArt(art);
            // Cleared so that the disposed handle is not added to the list below.
            art = nullptr;
          }
        }
      }
    }
    if (art != nullptr) arts.push_back(art);
  }
  std::map<HostArtHandle, std::multiset<std::vector<std::pair<double, double>>>> before;
  // Taken after all joining, so a compound path's record includes the members it received.
  for (HostArtHandle a : arts) before[a] = contoursOf(a);
  pathmend::UnoutlineState state;
  state.store = &fixture.store;
  state.sets = &fixture.sets;
  state.tryCyrillicGlyphs = (byte() & 1) != 0;
  // The fixture is static, so both lambdas reach it without a capture.
  state.boxOutlineFor = [](HostFontKey f, uint16_t glyph, uint16_t ch) {
    return pathmend::boxOutlineFor(
        fixture.store, f, glyph, ch,
        [](HostFontKey k, uint16_t g, uint16_t c, pathmend::GlyphOutline& o) {
          return pathmend::makeGlyphOutline(pathmend::hostFontBuild(), k, g, c, o);
        });
  };
  pathmend::UnoutlineHooks hooks;
  const int32_t answer = 1 + byte() % 3;
  hooks.warnSuspectedPaths = [answer] { return answer; };
  std::vector<HostArtHandle> run = arts;
  int32_t converted = 0;
  try {
    converted = pathmend::unoutlineArt(state, run, false, (byte() & 1) != 0, -1, hooks);
  } catch (const ai::Error&) {
    return 0;  // an engine error ends the run where it happened
  }
  if (converted < -1) std::abort();
  for (const auto& [a, contours] : before) {
    if (!sAIArt->ValidArt(a, 1)) continue;
    const auto now = contoursOf(a);
    if (converted == -1 && now != contours) std::abort();  // cancelled: nothing changed
    // Compares counts, not mere presence: if A was there twice, A twice or once passes, but three
    // times aborts.
    for (const auto& c : now)
      if (contours.count(c) < now.count(c)) std::abort();  // only its own members stay
  }
  for (const pathmend::PlacedGlyph& g : state.placed)
    if (!sAIArt->ValidArt(g.text, 1)) std::abort();
  return 0;
}
