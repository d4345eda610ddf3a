// The Gradient Foundry pockets: sixty gradients kept from one run to the next in the file
// "Pocket" of the folder "Brivel Graphics/GradientFoundry" under the user's roaming
// application-data folder. The file is read when the application has started and again,
// emptied first, at the companion application's request, and written at shut-down.
//
// A file that could not be read whole (unopenable, a first key other than "count", text
// ending before its last entry) leaves the pockets it did not reach as they were, and is
// not written over at shut-down unless a pocket was changed since.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "host/HostTypes.h"
#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

inline constexpr size_t kPocketCount = 60;
inline constexpr const char* kPocketsFileName = "Pocket";

struct GradientPocket {
  GradientModel model;
  bool filled = false;  // holds a gradient of two or more stops
};

using PocketArray = std::array<GradientPocket, kPocketCount>;

// The file's text: "count", then an entry a pocket ("gradient" and its block, or "empty").
// The reader fills the pockets its entries reach (at most the count, limited to 1..60) and
// answers whether it read them all.
void writePocketsText(QXFile& file, const PocketArray& pockets);
bool readPocketsText(QXFile& file, PocketArray& pockets);

// The pockets file's folder, made when missing; false when it cannot be had.
bool buildPocketsFolderPath(HostFilePath folder);

class GradientPockets {
 public:
  PocketArray pockets{};
  // Redraws the panel's pocket item (after every read).
  std::function<void()> redraw;

  // Reads the file into the pockets its entries reach.
  void read(const char* name = kPocketsFileName);
  // Writes all sixty pockets; true when the file was replaced.
  bool write(const char* name = kPocketsFileName) const;
  // Empties every pocket, then reads the file again.
  void reload();
  // What shut-down writes: nothing after a damaged read unless a pocket changed since.
  void writeAtShutdown();
  // A pocket was stored or emptied.
  void markChanged() { changed_ = true; }
  bool lastReadDamaged() const { return damaged_; }

 private:
  bool readEntries(const char* name);

  bool damaged_ = false, changed_ = false;
};

class TracewiseNeoPlugin;
// Links the pockets to the plug-in object: read at the late start-up, emptied and read again
// at the companion's request, written at shut-down.
void installPockets(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
