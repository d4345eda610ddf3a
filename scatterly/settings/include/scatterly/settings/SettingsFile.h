// The randomisation settings files: one kind's section of a KindSettings record as text
// lines ("key: value"), written for the record's kind and read back into any record,
// with the section that was read put in order (ranges, centres, clamped lists).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scatterly/Scatterly.h"

class QXFile;

namespace scatterly {

// The most values or colours a list of a settings file holds (and so a list may grow to).
inline constexpr int32_t kListValuesMax = 32767;

// Writes the section of the record's kind. Write errors are the stream's to report.
void writeSettingsFile(const KindSettings& record, QXFile& stream);
// Reads the stream to its end into the record (fields the file does not name keep their
// values) and normalises the section of the kind read: 0, or -1 without a known "kind"
// line (then nothing is normalised and `kind` is 0), and -1 as well when a colour list did
// not read whole (that list keeps what the record held; the rest is read and normalised).
// A colour list read is linked to the document's custom colours by name, converted to the
// document's colour model and sorted into the panel's order.
int32_t readSettingsFile(KindSettings& record, QXFile& stream);
// Puts the section of `kind` in order, as reading a file of that kind does; `method` and
// the two distributions are the ones the file named.
void normaliseSection(KindSettings& record, int32_t method, int32_t distribution1,
                      int32_t distribution2);

// Blocks of the format (sub-records), also used by the panel's own files.
void writeNumberList(QXFile& stream, const std::vector<double>& values);
bool readNumberList(QXFile& stream, std::vector<double>& values);
void writeReferencePoint(QXFile& stream, const RelativePoint& point);
// Starts from the default point; at the first key out of place the block ends, keeping
// what was read, and that key is handed back for the caller to go on with.
bool readReferencePoint(QXFile& stream, RelativePoint& point, std::string* strayKey = nullptr);
// The rest of the line: one leading blank skipped, at most 1023 characters kept.
std::string readLineString(QXFile& stream);
// A colour list: the count, then one colour record each. Colours of kinds the format has
// no words for (patterns, gradients, none) are left out, so the list still reads back.
void writeColorList(QXFile& stream, const std::vector<ColorEntry>& colours);
// Read whole or not at all: the count must lie in 0..32767 and every record read whole;
// otherwise false, and `colours` keeps what it held.
bool readColorList(QXFile& stream, std::vector<ColorEntry>& colours);
// One colour record (grey, four-colour or three-colour, linked to a custom colour or not);
// a colour of another kind writes nothing.
void writeColorChoice(QXFile& stream, const ColorEntry& colour);
// Reset to process black first; a linked colour comes back known by its label only. False
// when the record does not read whole (a tint or component that is not a finite number, a
// line of the colour's own missing).
bool readColorChoice(QXFile& stream, ColorEntry& colour);
// A label's 128 bytes as 256 upper-case hexadecimal digits and a line feed.
void writeHexBytes(QXFile& stream, const void* bytes);
// One line of hexadecimal digits into at most 127 bytes of `bytes`; answers the number of
// bytes begun. readHexBytesOk: more than one byte was begun.
size_t readHexBytes(QXFile& stream, uint8_t* bytes);
bool readHexBytesOk(QXFile& stream, uint8_t* bytes);

// Equality of colour-list entries: linked entries by link and tint, others by kind and
// components.
bool colorEntriesEqual(const ColorEntry& a, const ColorEntry& b);

// Values kept with the art and the effects that must stay usable whatever a file held:
// an accumulated rotation as a finite angle in (-360, 360), the Perturb distance mode
// as 0 or 1.
double sanitizeAccumulatedRotation(double degrees);
int32_t clampDistanceMode(int32_t mode);

}  // namespace scatterly
