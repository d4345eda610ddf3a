// Generate Separations: a new CMYK document built from the current one, holding the
// visible printing artwork copied once and laid out as one plate per ink (the process
// inks, then every spot colour the artwork uses) inside the locked top layer "DO NOT
// MODIFY", with the printer's marks around the plates.
#pragma once

#include <cstdint>

#include "host/ArtSuites.h"
#include "host/HostTypes.h"
#include "huefinder/common/HuefinderRoutines.h"

namespace huefinder {

inline constexpr const char* kSeparationsPreferences = "Huefinder Separations";
inline constexpr const char* kTopLayerTitle = "DO NOT MODIFY";
inline constexpr const char* kMarksLayerTitle = "Printer's Marks";
inline constexpr int32_t kGenerateFailedAlert = 19;  // "Could not generate separations."
inline constexpr int32_t kBlendingValue = 8;

// The plate colours of the process inks, red's lowest bit cleared.
inline constexpr HostLayerColor kProcessPlateColors[4] = {
    {0, 43434, 60910}, {58596, 0, 36398}, {65534, 63994, 0}, {0, 0, 0}};

// Builds the separations document from the current one and makes it current; failures
// end in the alert and close the half-built document.
void generateSeparations();

// Copies the art into `target` (inside, at the bottom) leaving out what is hidden; the
// handle becomes the copy. Without a target the art, already a copy, is cleaned in place
// (hidden members disposed). Hidden art answers 0 with the handle none.
HostErr copyArtForSeparations(HostArtHandle& art, HostArtHandle target);

// The offset preference as read: non-finite values read 0, others are clamped to 0..72.
double sanitisedOffset(double offset);

}  // namespace huefinder
