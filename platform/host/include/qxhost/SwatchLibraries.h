// Swatch libraries: the swatches and custom colours of drawings opened as libraries, read
// once and kept for the run in opening order, read-only. A library swatch keeps its name and
// its colour as process values (a custom colour's swatch its definition at the swatch's
// tint; a gradient's or pattern's swatch reads as none, since those live in the drawing);
// the drawing's custom colours are the library's named colours, found by name with their
// definitions. Modules reach them through "AI Swatch Libraries Suite" (positions 7-9) and
// read a library's list through "AI Swatch List Suite" like a document's.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/PaintRecords.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"

namespace qxhost::color {

struct LibrarySwatch {
  std::string name;
  HostColor color{colorkind::kNone, {}};
};
struct LibraryColor {
  std::string name;
  CustomColor definition;
};
struct SwatchLibrary {
  std::string name;  // the drawing's file name
  std::vector<LibrarySwatch> swatches;
  std::vector<LibraryColor> colors;
};

// Reads the drawing and adds its swatches and custom colours as a library after the open
// ones; the model's documents and its current document stay as they were. False with the
// reason when the drawing cannot be read.
bool openSwatchLibrary(doc::Model& m, const std::filesystem::path& file, std::string& error);
const std::vector<SwatchLibrary>& swatchLibraries();
void closeSwatchLibraries();
// The first of the open libraries' custom colours of that name; null when none has it.
const LibraryColor* findLibraryColor(const std::string& name);

}  // namespace qxhost::color
