// The Gradient Foundry pockets: sixty gradients kept from one run to the next in the file
// "Pocket" of the folder "Brivel Graphics/GradientFoundry" under the user's roaming
// application-data folder. The file is read when the application has started and again,
// emptied first, at the companion application's request, and written at shut-down.
//
// A file that could not be read whole (unopenable, a first key other than "count", a count
// other than sixty, a value that does not parse, a gradient of more stops than a gradient
// may have, text ending before its last entry) leaves the pockets it did not reach as they
// were and is announced. It is never written over: shut-down leaves it alone unless a
// pocket was changed since, and the first save after a change keeps it, as it is, as
// "Pocket (damaged)" beside the new file.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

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

inline constexpr const char* kDamagedPocketsAlert =
    "The Gradient Foundry pockets file could not be read whole. It is kept as it is; the "
    "pockets that could not be read are left empty.";
inline constexpr const char* kDamagedPocketsKeptAlert =
    "The pockets were saved to a new file. The pockets file that could not be read whole is "
    "kept as";
inline constexpr const char* kPocketsNotSavedAlert =
    "The Gradient Foundry pockets could not be saved.";

class GradientPockets {
 public:
  PocketArray pockets{};
  // Redraws the panel's pocket item (after every read).
  std::function<void()> redraw;
  // Shows a message to the user (the host's alert).
  std::function<void(const char*)> alert;

  // Reads the file into the pockets its entries reach; a file that does not read whole is
  // announced.
  void read(const char* name = kPocketsFileName);
  // Writes all sixty pockets; true when the file was replaced. A damaged file read before
  // is first kept under a name of its own; false (nothing written) when it cannot be.
  bool write(const char* name = kPocketsFileName);
  // Writes after a pocket changed: a failure is announced, and the pockets stay as they are
  // to be saved again at the next change or at shut-down.
  bool save(const char* name = kPocketsFileName);
  // Empties every pocket, then reads the file again.
  void reload();
  // What shut-down writes: nothing after a damaged read unless a pocket changed since.
  void writeAtShutdown();
  // A pocket was stored or emptied.
  void markChanged() { changed_ = true; }
  bool lastReadDamaged() const { return damaged_; }

 private:
  bool readEntries(const char* name);
  bool keepDamagedFile(HostFilePath path);

  bool damaged_ = false, changed_ = false;
  std::string keptAs_;
};

class TracewiseNeoPlugin;
// Links the pockets to the plug-in object: read at the late start-up, emptied and read again
// at the companion's request, written at shut-down.
void installPockets(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
