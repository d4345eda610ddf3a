// The Load and Save file dialogs of the adjusters' settings files, and the names they
// propose.
//
// A filter text is the adjuster's: pairs of a description and a pattern, each ended by a
// colon ("Curves (*.ACV):*.ACV:").
#pragma once

#include <string>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"

namespace qxadjust {

// The Load dialog (the file must exist); true with the chosen file in `path`, false when
// the user cancelled. A host error while taking the path is thrown.
bool showOpenFileDialog(ADMDialogRef owner, const char* filter, HostFilePath path);
// The Save dialog, proposing `suggestedName`; the default extension is the filter's.
bool showSaveFileDialog(ADMDialogRef owner, const char* filter, const char* suggestedName,
                        HostFilePath path);

// "Untitled", with the filter's extension in lower case when its first pattern "(*." is
// closed at most five characters after the dot ("Untitled.acv").
std::string defaultSettingsFileName(const std::string& filter);
// The three characters after the filter's first "*." (the Save dialog's default extension).
std::string settingsFileExtension(const std::string& filter);

}  // namespace qxadjust
