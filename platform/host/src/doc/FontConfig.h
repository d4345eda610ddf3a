// The host's fontconfig configuration: the process's one, which the Windows stand-in makes
// and shares (qxwin/font_config.h), so the host and the stand-in match the same files.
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
