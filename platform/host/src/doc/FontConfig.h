// The host's one fontconfig configuration: the machine's font folders without the
// system's configuration files (reading those leaves memory behind), so matching stays
// with the installed files as they are. Made on first use, kept for the process.
#pragma once

#include <fontconfig/fontconfig.h>

namespace qxhost::text {
FcConfig* fontConfig();
}

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "qxhost/Document.h"

namespace qxhost::text {
// The FreeType face of a font of fonts(), open for the process; null when it cannot be read.
FT_Face fontFace(int font);
// A compound path of a glyph's contours (in page space) on top of `group`; no art when
// the glyph has no ink (`compound` null).
HostErr outlineGlyph(doc::Model& m, doc::DocRef d, doc::ArtRef group,
                     const std::vector<std::vector<doc::Segment>>& contours, doc::ArtRef& compound);
}  // namespace qxhost::text
