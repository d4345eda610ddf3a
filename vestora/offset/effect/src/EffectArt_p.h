// Small host steps that both effects' renderings repeat: notes and names of art, the
// host's progress bar, and the reading of an art into geometry clipped by its clip paths.
#pragma once

#include <string>
#include <vector>

#include "host/DocumentTypes.h"
#include "qxgeom/Types.h"

namespace vestora::effectart {

void setNote(HostArtHandle art, const char* note);
bool hasNote(HostArtHandle art, const char* note);
void setName(HostArtHandle art, const char* name);

// The progress bar of one render: its text is shown on construction, it is closed on
// destruction.
class Progress {
 public:
  explicit Progress(const std::string& text);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  void setText(const std::string& text);
  // Moves the bar; answers false when the user asked to cancel.
  bool step(int32_t current, int32_t max);
};

// The art's geometry (open paths closed when asked), clipped by the clip paths of the
// groups that enclose it.
qxgeom::CompoundPath readClippedGeometry(HostArtHandle art, bool closeOpenPaths);

}  // namespace vestora::effectart
