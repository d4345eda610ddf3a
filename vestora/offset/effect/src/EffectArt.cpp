/*
 * Wraps host art calls for the effects' renderings: notes, names, the progress bar, and geometry
 * reading. Text bound for the host passes through HostString first, whose temporary lives until
 * the call that uses it returns.
 */
#include "EffectArt_p.h"

#include "plugin_base/ProductSuites.h"
#include "vestora/shell/ShellSuites.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/helpers/ArtCreation.h"
#include "vestora/helpers/ArtNotes.h"
#include "vestora/helpers/PathConversion.h"
#include "vestora/offset/effect/OffsetEffectState.h"

namespace vestora::effectart {

using pluginbase::HostString;

void setNote(HostArtHandle art, const char* note) { setArtNote(art, note); }

bool hasNote(HostArtHandle art, const char* note) { return artNoteIs(art, note); }

void setName(HostArtHandle art, const char* name) {
  HostString text = HostString::fromPlatform(name);
  sAIArt->SetArtName(art, text.get());
}

Progress::Progress(const std::string& text) { setText(text); }
Progress::~Progress() { sAIUser->CloseProgress(); }
void Progress::setText(const std::string& text) {
  HostString s = HostString::fromPlatform(text.c_str());
  sAIUser->SetProgressText(s.get());
}
// The bar is updated before the cancel query, so a caller's loop should stop at the first false.
bool Progress::step(int32_t current, int32_t max) {
  sAIUser->UpdateProgress(current, max);
  return !sAIUser->Cancel();
}

// Geometry is read first, then the enclosing clip paths are collected. With none, the unclipped
// geometry is returned as read.
qxgeom::CompoundPath readClippedGeometry(HostArtHandle art, bool closeOpenPaths) {
  qxgeom::CompoundPath geometry;
  readArtIntoCompoundPath(art, geometry, closeOpenPaths);
  ArtList clips;
  collectAncestorClipPaths(art, clips);
  if (clips.empty()) return geometry;
  qxgeom::CompoundPath clipped;
  clipByArt(geometry, clips, clipped);
  return clipped;
}

}  // namespace vestora::effectart
