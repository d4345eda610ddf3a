// Small operations the panels' dialog callbacks and the notifier handling share: two fixed
// buttons switched on and off, a panel
// image painted in the host's theme colour, the entries of the Flat Color to Gradient
// named-settings list, and the Rampwright settings folder and its files.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "products/shared/SettingsFolders.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// Enable or disable item 8, respectively item 7, of a dialog (nothing when it has none).
void enableDialogItem8(ADMDialogRef dialog, bool enabled);
void enableDialogItem7(ADMDialogRef dialog, bool enabled);

// The names of the one-click operations: string list 17200, entries 1 to 13.
inline constexpr int32_t kOperationNames = 17200, kOperationCount = 13;
// Draw procedure of the one-click operations list: the entry's default look, then the name
// of the operation whose index the entry's id holds (entry id + 1 of the list), in the
// dialog text colour, from 3 to 237 pixels into the entry.
void drawOperationListEntry(ADMEntryRef entry, ADMDrawerRef drawer);

// Paints every pixel of the image in the host's face colour of the panels (context 1, colour 0),
// at alpha 170, as blue, green, red, alpha bytes (an image without alpha takes blue, green,
// red); each component is its 0-1 value times 255, truncated.
void fillImageWithThemeColor(ADMImageRef image);
// The alpha of the painted image: two thirds opaque.
inline constexpr uint8_t kThemeImageAlpha = 170;

// A transparency backdrop in an image: square cells of `cellSize` pixels alternating opaque
// grey (203) and white, grey first; a row's colour changes after every cell but its last,
// so the next row starts with the last colour. Rows and cells of 0 cover the whole image;
// pixels outside the area keep what they held.
struct CheckerboardArea {
  int32_t cellSize = 2;
  int32_t cellRows = 0, cellsPerRow = 0;
  int32_t startRow = 0, startColumn = 0;  // pixels
};
inline constexpr uint8_t kCheckerGrey = 203;
void fillCheckerboard(ADMImageRef image, const CheckerboardArea& area);

// The panels' images, in the order start-up makes them, each with its owner and backdrop
// (a cell size of 0: none).
enum class ImageOwner { Foundry, Rampwright, Dirodava };
struct PanelImageRow {
  ImageOwner owner;
  int32_t width, height;
  CheckerboardArea backdrop;
};
std::span<const PanelImageRow> panelImageRows();
// Makes every image of the rows and the pockets' thumbnails, with their backdrops.
void createPanelImages(TracewisePanelImages& images);
// Start-up makes the images after the registrations.
void installPanelImages(TracewiseNeoPlugin& plugin);

// One entry of the Flat Color to Gradient named-settings list (their meanings are the
// converter's).
struct FctgSettingsEntry {
  HostFilePath path = nullptr;
  uint8_t firstBlock[128] = {};
  uint16_t firstValue = 0;
  uint8_t secondBlock[128] = {};
  uint16_t secondValue = 0;
  uint8_t bytes[3] = {};

  // `destination` takes a copy of the source's path (the host's) and every other field
  // as it is; a failed path copy throws the host's code (ai::Error) and leaves the
  // destination without a path.
  static void copy(FctgSettingsEntry& destination, const FctgSettingsEntry& source);
};

// The Rampwright settings folder (made when missing): "Brivel Graphics/Rampwright" in the
// user's roaming application data. Earlier versions kept the files in
// "Brivel Graphics/Tracewise/Rampwright": when the folder is made, the files found there
// are copied into it (the earlier folder is left as it was).
inline constexpr qxshared::SettingsFolder kRampwrightFolder{"Rampwright", ""};
inline constexpr qxshared::SettingsFolder kEarlierRampwrightFolder{"Tracewise", "Rampwright"};
// The folder to read and write, the earlier files adopted first when it is new.
const qxshared::SettingsFolder& rampwrightFolder();
bool rampwrightSettingsFolder(HostFilePath folder);
// Appends one path per file of the Rampwright settings folder, in the order the file system
// lists them, of any extension; folders and hidden files are left out. An unreadable
// folder leaves the list as it was.
void listRampwrightSettingsFiles(std::vector<qxshared::OwnedFilePath>& list);

}  // namespace tracewise
