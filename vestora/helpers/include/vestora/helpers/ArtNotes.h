// The notes Vestora's effects leave on the art they make (the host art's note text): they
// mark generated art, and the detach commands find that art by them.
#pragma once

#include "host/DocumentTypes.h"

namespace vestora {

void setArtNote(HostArtHandle art, const char* note);
// The art has a note and it is exactly `note`.
bool artNoteIs(HostArtHandle art, const char* note);

}  // namespace vestora
