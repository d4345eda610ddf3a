// The art queries the row tests and the pick-up share; host errors read as empty values.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/RasterSuites.h"

namespace seekswap::matchquery {

// The art's name and whether it is the host's default one.
bool artName(HostArtHandle art, std::u16string& name, bool& isDefault);
// 1 for a group without groups among its children, one more for each further level of
// groups below; 0 for other art.
int32_t groupDepth(HostArtHandle art);
// The paths a row judges: the subpaths of a compound path, else the art itself.
std::vector<HostArtHandle> judgedPaths(HostArtHandle art);
// Some anchor's handle lies off it.
bool hasHandles(HostArtHandle path);
HostArtHandle pluginEditArt(HostArtHandle art);
HostArtHandle pluginResultArt(HostArtHandle art);
int32_t countChildrenOfTypes(HostArtHandle parent, std::initializer_list<int16_t> types);
double matrixRotation(const HostRealMatrix& m);
// The envelope's "AIDeformStyle" of its edit art's dictionary clamped to 1..3; 0 without
// edit art, dictionary or entry.
int32_t envelopeStyle(HostArtHandle art);
// The plug-in art's data block; empty for other art.
std::vector<uint8_t> pluginData(HostArtHandle art);
// The name of an instance's symbol; empty for other art.
std::u16string symbolNameOf(HostArtHandle art);
// The raster record of raster art; false for other art, a host error or no raster suite.
bool rasterInfoOf(HostArtHandle art, HostRasterRecord& info);

}  // namespace seekswap::matchquery
