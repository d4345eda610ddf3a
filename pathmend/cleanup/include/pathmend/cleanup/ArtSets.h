// The art sets clean-ups work on. Each collector makes a new set in `set` (whatever the
// handle held is not read; the caller disposes of the set) and writes its size to `count`.
// The document collectors drop hidden art and, unless `includeLocked`, locked art (the
// object's own attribute or any ancestor's up to its layer); the selection collectors drop
// locked art only.
#pragma once

#include <cstdint>

#include "host/ArtSuites.h"

namespace pathmend {

void collectDocumentArt(HostArtSet& set, uint64_t& count, bool includeLocked);
void collectDocumentGroups(HostArtSet& set, uint64_t& count, bool includeLocked);
void collectDocumentPaths(HostArtSet& set, uint64_t& count, bool includeLocked);
// Paths and compound paths, without the member paths of compound paths.
void collectDocumentPathObjects(HostArtSet& set, uint64_t& count, bool includeLocked);

void collectSelectedArt(HostArtSet& set, uint64_t& count);
void collectSelectedGroups(HostArtSet& set, uint64_t& count);
void collectSelectedTextFrames(HostArtSet& set, uint64_t& count);
void collectSelectedPaths(HostArtSet& set, uint64_t& count);
void collectSelectedPathObjects(HostArtSet& set, uint64_t& count);

// Fills the set the caller already made with every art object of the document.
void fillWithAllArt(HostArtSet set, uint64_t& count);

}  // namespace pathmend
