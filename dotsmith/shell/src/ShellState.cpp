#include "dotsmith/shell/ShellState.h"

#include <cstdlib>
#include <ctime>

#include "plugin_base/ProductSuites.h"
#include "products/shared/Jkiss.h"

namespace dotsmith {

namespace {

// Room for the seeds the Symbol Stipple dialog offers before the vector grows.
constexpr size_t kSeedHistoryRoom = 512;
// New path styles of the host have this resolution.
constexpr double kStyleResolution = 800;

struct PreferenceRow {
  const char* key;
  int32_t DotsmithPreferences::*member;
};
constexpr PreferenceRow kPreferenceRows[] = {
    {"StippleShowWarnings", &DotsmithPreferences::stippleShowWarnings},
    {"StippleStickyPreview", &DotsmithPreferences::stippleStickyPreview},
    {"SStippleShowWarnings", &DotsmithPreferences::symbolStippleShowWarnings},
    {"SStippleStickyPreview", &DotsmithPreferences::symbolStippleStickyPreview},
    {"CSVDeleteArtAfterCreate", &DotsmithPreferences::deleteArtAfterCreate},
};

HostPathStyle makeDotPathStyle() {
  HostPathStyle s{};
  s.fillPaint = 1;
  s.fill.color.kind = colorkind::kGray;
  s.fill.color.c.gray = 1.0;
  s.strokePaint = 0;
  s.stroke.color.kind = colorkind::kNone;
  s.resolution = kStyleResolution;
  return s;
}

}  // namespace

void readPreferences(DotsmithPreferences& prefs) {
  if (!sAIPreference) return;
  for (const PreferenceRow& row : kPreferenceRows) {
    HostBool value = prefs.*row.member;
    if (sAIPreference->GetBooleanPreference(kPluginName, row.key, &value) == 0)
      prefs.*row.member = value ? 1 : 0;
  }
}

void writePreferences(const DotsmithPreferences& prefs) {
  if (!sAIPreference) return;
  for (const PreferenceRow& row : kPreferenceRows)
    sAIPreference->PutBooleanPreference(kPluginName, row.key, prefs.*row.member ? 1 : 0);
}

HostFillStyle defaultStippleFill() {
  HostFillStyle fill{};
  fill.color.kind = colorkind::kFour;
  fill.color.c.four = {0, 0, 0, 1};
  fill.overprint = 1;
  return fill;
}

int32_t getRulerUnitCode() {
  // The shared reading agrees on every unit the numeric fields know; the units beyond
  // those (codes above pixels) are shown in points here.
  constexpr int32_t kPixels = 10, kPoints = 1;
  const int32_t code = qxshared::getRulerUnits();
  return code > kPixels || code < kPoints ? kPoints : code;
}

ShellState::ShellState() {
  defaultFill = defaultStippleFill();
  dotPathStyle = makeDotPathStyle();
  seedHistory.reserve(kSeedHistoryRoom);
  // Fresh seeds differ from run to run: the C generator seeded from the clocks gives the
  // JKISS state, three calls a word.
  std::srand(static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(std::clock()));
  const qxshared::JkissState s =
      qxshared::jkissFromDraws([] { return static_cast<uint32_t>(std::rand()); });
  uint32_t* w = helperState_.randomState;
  w[0] = s.x, w[1] = s.y, w[2] = s.z, w[3] = s.c;
}

void* ShellState::acquireScratchBuffer(uint32_t size) {
  if (!sAIBlock) return nullptr;
  return qxshared::getScratchBlock(helperState_, size);
}

uint32_t ShellState::nextJkissRandom() { return qxshared::nextRandom32(helperState_); }

void ShellState::readDocumentScale() {
  double scale = 1;
  if (!qxshared::documentOpen() || !sAIDocument || sAIDocument->GetDocumentScale(&scale) != 0 ||
      !(scale > 0))
    scale = 1;
  documentScale = scale;
}

void ShellState::reloaded() {
  random = StippleRandom();
  seedHistory.clear();
  seedIndex = 0;
}

}  // namespace dotsmith
