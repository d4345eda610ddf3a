// A colour a user picks as a setting (the rich-black target of the common options, the
// inks and targets of later adjusters): a host colour of kind grey, CMYK, RGB or none, the
// name of the custom colour it stands for, a flags word and an optional link to that
// custom colour in the open document (never stored).
//
// Its stream form is 148 big-endian bytes: the same bytes are the binary entries of
// live-effect dictionaries and actions and part of options files and parameter blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "products/shared/artkit/BinaryStream.h"

namespace qxadjust {

// The document's colour model (the host's numbering).
enum class DocumentColorModel : int32_t { Gray = 0, Rgb = 1, Cmyk = 2 };

namespace colorflag {
inline constexpr uint16_t kSpot = 0x0001;
inline constexpr uint16_t kRegistration = 0x0002;
inline constexpr uint16_t kNamedCustom = 0x0010;  // stands for the custom colour in `name`
inline constexpr uint16_t kOwnerBits = 0xF000;  // the owner's; no operation here touches them
inline constexpr uint16_t kStoredBits = 0x0FFF;
}  // namespace colorflag

inline constexpr size_t kColorNameUnits = 65;  // 64 stored, and the terminating zero
inline constexpr size_t kColorRecordStreamBytes = 148;

struct AdjustmentColorRecord {
  HostColor color{colorkind::kNone, {}};
  uint16_t flags = 0;
  char16_t name[kColorNameUnits] = {};
  HostCustomColorHandle customColor = nullptr;

  // Linked to a custom colour, or of a kind other than none and neither spot nor
  // registration.
  bool isPaintable() const;
  // A record that names a custom colour but is not linked: linked again to the document's
  // colour of that name and refilled from it, or given a library colour's values.
  void resolveSpotReference();
  // The same record: a new document custom colour of its values under its name, linked.
  // Does not look for an existing colour of that name.
  void createCustomColor();
};

// All name units zero, kind none, flags 0, no link. Answers 0.
int32_t resetAdjustmentColorRecord(AdjustmentColorRecord& record);
// Pure black in CMYK (0, 0, 0, 1), no name, no link: the rich-black target's factory value.
void setPureBlackCmyk(AdjustmentColorRecord& record);

// Writes the stream form; the stream's status holds the outcome of the last write.
void writeAdjustmentColorRecord(const AdjustmentColorRecord& record,
                                qxartkit::QXTintwellFile& stream);
// Reads the stream form; false at the first short read (fields read before it keep their
// new contents). The link is cleared, the owner's flag bits are kept, and a spot or
// registration colour is marked as a named custom colour.
bool readAdjustmentColorRecord(AdjustmentColorRecord& record, qxartkit::QXTintwellFile& stream);

// Linked: equal exactly when b is linked to the same colour. Otherwise the kinds and their
// values, exactly (a NaN never matches); two of kind none are equal.
bool colorRecordsEqual(const AdjustmentColorRecord& a, const AdjustmentColorRecord& b);

// ---- Custom colours (the custom-colour service missing: the reduced work stated)

// A paint: a custom colour by its definition, name and link (the tint ignored); none as
// none; anything else in the document's kind (RGB for an RGB document, else CMYK), kind
// none when it cannot be converted. Those two drop the link and keep the owner's flags.
void colorRecordFromPaint(AdjustmentColorRecord& record, const HostColor& paint,
                          DocumentColorModel model);
// A document custom colour's process values (Lab as RGB), flags and link; the name is
// not touched.
void customColorToAdjustmentColorRecord(AdjustmentColorRecord& record, HostCustomColorHandle color);
// The same, and the colour's name; answers whether the name could be read.
bool customColorRecordWithName(AdjustmentColorRecord& record, HostCustomColorHandle color);
// At most 63 units of the colour's name and a zero; false (the buffer untouched) when the
// name cannot be read.
bool getCustomColorName(HostCustomColorHandle color, char16_t* name);
// The document's custom colour of that name as a custom paint at tint 0; else the colour of
// the first open swatch library's swatch of that name (true when it could be read); else a
// named colour of the libraries (CMYK or RGB by its definition, none for another kind);
// otherwise kind none and false.
bool findCustomColorByName(const char16_t* name, HostColor& color);

// The host's conversion of components between conversion spaces (hostcolor::kGrey ...),
// through single precision; the target is untouched when it fails.
HostErr convertSampleColor(int32_t sourceSpace, const double* source, int32_t targetSpace,
                           double* target, int32_t purpose);
// The source's colour into the kind the target already holds: grey by its closed forms,
// anything else by the host's conversion ("S!Fd" without it).
HostErr convertAdjustmentColorRecord(const HostColor& source, HostColor& target);
// A custom colour's definition at a tint (0 the full colour) as a process colour, brought
// to the document's model; false for other definitions or a failed conversion (the
// colour then holds the unconverted tint).
bool tintColorToProcess(const HostCustomColor& definition, double tint, HostColor& color,
                        DocumentColorModel model);

}  // namespace qxadjust
