// The host's editing modes: isolation of an art object, pattern editing and symbol
// editing, one at a time, served through "AI Isolation Mode" and the pattern and symbol
// suites' queries. Entering and leaving each broadcasts "AI Isolation Mode Changed
// Notifier" (HostIsolationModeChangedData); scenarios enter and leave them with the
// commands isolate, edit-pattern, edit-symbol and expect-isolation
// (qxhost/DocumentCommands.h).
#pragma once

#include "host/ServiceSuites.h"
#include "qxhost/Document.h"

namespace qxhost {
class Host;

namespace isolation {

enum class Mode : int32_t {
  None = kHostIsolationNone,
  Art = kHostIsolationArt,
  Pattern = kHostIsolationPattern,
  Symbol = kHostIsolationSymbol
};
Mode mode();
// The isolated art: the art of Mode::Art, the definition of the edited pattern or symbol.
doc::ArtRef isolatedArt();
// The edited pattern or symbol as its suites' handle; null in the other modes.
HostPatternHandle editedResource();

// Leaves the mode on (broadcasting) and enters the new one; kBadParameter for art that
// is not in the current document or a resource without art.
HostErr enterArt(doc::ArtRef art);
HostErr enterResource(Mode mode, HostPatternHandle resource, doc::ArtRef definition);
// Back to normal editing; answers whether a mode was on.
bool exit();
void reset();

void installIsolationSuite(Host& host);

}  // namespace isolation
}  // namespace qxhost
