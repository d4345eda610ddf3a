// Combine Point Text on point texts laid out from the input's bytes: one to twelve short
// words (some blank, some of two lines, some with a tab and a tab stop with a leader) in one
// to three sizes, on a few baselines and columns, some turned by one of a few angles and
// some mirrored. The operation may not crash; afterwards every character that was inked
// before is in exactly one object (spaces, tabs and line ends aside), every object that
// stays is mirrored exactly when it was, and every tab stop still has its leader.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "host/AIError.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/text/CombinePointText.h"
#include "pathmend/text/TextOperations.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Fonts.h"
#include "qxhost/Host.h"
#include "qxhost/Text.h"

namespace {

struct Fixture {
  qxhost::Host host;
  Fixture() {
    acquire(sAIArt), acquire(sAIArtSet), acquire(qxartkit::sAITextFrame);
    acquire(pathmend::sAITransformArt), acquire(pathmend::sAIFont), acquire(sAIDocument);
    acquire(pathmend::sAIHardSoft);
    const void* p = nullptr;
#define QX_ACQUIRE_ENGINE(Suite)                                                             \
  if (host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0) std::abort(); \
  gTextEngineSuite<Suite> = p;
    QX_TEXT_ENGINE_SUITES(QX_ACQUIRE_ENGINE)
#undef QX_ACQUIRE_ENGINE
  }
  template <class Suite>
  void acquire(const Suite*& pointer) {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0) std::abort();
    pointer = static_cast<const Suite*>(p);
  }
};

bool mirrored(qxhost::doc::Model& m, qxhost::doc::ArtRef a) {
  qxhost::doc::Matrix x;
  if (qxhost::text::frameMatrix(m, a, x) != 0) std::abort();
  return pathmend::isMirroredMatrix({x.a, x.b, x.c, x.d, x.tx, x.ty});
}

std::map<char32_t, int> inked(const std::u32string& s) {
  std::map<char32_t, int> out;
  for (char32_t c : s)
    if (c != U' ' && c != U'\n' && c != U'\r' && c != U'\t') ++out[c];
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  using namespace qxhost;
  doc::Model& m = doc::Model::current();
  m.clear();
  color::Resources::current().clear();
  const doc::DocRef d = m.newDocument("combine", {0, 600, 600, 0});
  size_t at = 0;
  const auto byte = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  const int count = 1 + byte() % 12;
  const double sizes[] = {20, 12, 8};
  const double angles[] = {0, 30, 30.05, 90, 180};
  const char32_t letters[] = U"abcdefgh";
  std::vector<HostArtHandle> art;
  std::map<char32_t, int> before;
  std::map<HostArtHandle, bool> wasMirrored;
  for (int i = 0; i < count; ++i) {
    const uint8_t kind = byte(), place = byte(), look = byte();
    std::u32string text;
    const int length = 1 + kind % 4;
    for (int k = 0; k < length; ++k) text += (kind & 0x80) ? U' ' : letters[(kind + k * 3) % 8];
    if ((kind & 0x40) && length > 1) text.insert(1, 1, U'\r');  // two lines
    const bool tabbed = (kind & 0x20) != 0;
    if (tabbed) text.insert(text.size() / 2, 1, U'\t');
    const HostRealPoint at0{40.0 + (place % 8) * 17.5, 100.0 + (place / 8) * 11.0};
    HostArtHandle f = nullptr;
    if (qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, at0, &f) != 0)
      std::abort();
    text::Story s;
    s.chars = text;
    s.defaults.font = text::fontIndex("DejaVuSans");
    s.defaults.size = sizes[look % 3];
    if (tabbed) s.defaults.tabStops = {{10.0 + (place % 5) * 7, (kind >> 3) & 3, U"."}};
    if (text::setStory(m, color::refOf<doc::ArtRef>(f), s) != 0) std::abort();
    const double r = angles[(look / 3) % 5] * std::acos(-1.0) / 180;
    HostRealMatrix turn{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    if (look & 0x40) turn.a = -turn.a, turn.b = -turn.b;  // mirrored after the turn
    pathmend::sAITransformArt->TransformArt(f, &turn, 1, 0x41);
    for (const auto& [c, n] : inked(text)) before[c] += n;
    wasMirrored[f] = mirrored(m, color::refOf<doc::ArtRef>(f));
    art.push_back(f);
  }
  try {
    if (pathmend::combinePointFrames(art, (byte() & 1) != 0) < 0) std::abort();
  } catch (const ai::Error&) {
    return 0;  // an engine error ends the run where it happened; what changed stays
  }
  std::map<char32_t, int> after;
  for (doc::ArtRef a :
       m.matching(d, {doc::MatchSpec{static_cast<int16_t>(doc::ArtType::TextFrame), 0, 0}})) {
    text::Story s;
    if (text::story(m, a, s) != 0) std::abort();
    for (const auto& [c, n] : inked(s.chars)) after[c] += n;
    for (const text::CharFeatures& f : s.features)
      for (const text::TabStop& t : f.tabStops)
        if (t.leader != U".") std::abort();
    const auto was = wasMirrored.find(color::handleOf<HostArtHandle>(a));
    if (was == wasMirrored.end() || was->second != mirrored(m, a)) std::abort();
  }
  if (after != before) std::abort();
  return 0;
}
