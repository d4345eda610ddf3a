/*
 * Resets a duotone to its defaults and moves it between memory and streams in two binary forms.
 * The block form keeps full colour records, the per-ink switches and the undercoat; the file form
 * is a fixed layout of colour slots, names and curves that holds neither the undercoat nor the
 * text switches. Reading settings also takes two curve-only formats, picked by extension, that
 * change just one ink's curve. No field carries a tag, so a reader and its writer must go through
 * the fields in the same order. Stream failures come back as kInvalid.
 */
#include "tintwell/adjusters/DuotoneFiles.h"

#include <algorithm>
#include <cstring>

#include "products/shared/adjust/AdjusterNames.h"
#include "tintwell/adjusters/CurveBlocks.h"
#include "tintwell/adjusters/Curves.h"
#include "tintwell/adjusters/ToneChannels.h"

namespace tintwell {

namespace {

constexpr int16_t kFileVersion = 1, kTransferVersion = 4;
constexpr uint16_t kOtherSpace = 0xFFFF, kRgbSpace = 0, kCmykSpace = 2, kGraySpace = 9;
constexpr size_t kNameSlotBytes = 64;
constexpr int kTrailingSlots = 11;
constexpr uint16_t kTrailingCount = 20;
// The thirteen positions as map indexes (percent x 255, rounded down).
constexpr std::array<size_t, 13> kMapIndexes{0,   12,  25,  51,  76,  102, 127,
                                             153, 178, 204, 229, 242, 255};
constexpr uint16_t kNamedSpot = colorflag::kSpot | colorflag::kNamedCustom;

void white(AdjustmentColorRecord& r, DocumentColorModel model) {
  if (model == DocumentColorModel::Rgb) {
    r.color.kind = colorkind::kThree;
    r.color.c.three = {1, 1, 1};
  } else {
    r.color.kind = colorkind::kFour;
    r.color.c.four = {0, 0, 0, 0};
  }
}

bool writeEmptySlot(qxartkit::QXTintwellFile& s) {
  // 0xFF twice, then eight zero bytes: the same ten bytes as a colour slot with its 16-bit space
  // and four 16-bit values, so every later field keeps its offset.
  const uint8_t slot[10] = {0xFF, 0xFF};
  return s.write(slot, sizeof slot) && s.status();
}

// Truncates: 0.5 gives 32767 and 1.0 gives 65535. Nothing is clamped, so the argument has to lie
// in 0 to 1.
uint16_t unit(double v) { return static_cast<uint16_t>(static_cast<int32_t>(v * 65535)); }

bool writeColorSlot(qxartkit::QXTintwellFile& s, const HostColor& c) {
  uint16_t space = kOtherSpace, v[4] = {0, 0, 0, 0};
  if (c.kind == colorkind::kThree) {
    space = kRgbSpace;
    v[0] = unit(c.c.three.red);
    v[1] = unit(c.c.three.green);
    v[2] = unit(c.c.three.blue);
  } else if (c.kind == colorkind::kFour) {
    space = kCmykSpace;
    const double inks[4] = {c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black};
    // Inks are stored inverted, full ink as 0 and no ink as 65535: 0.75 becomes 49151 and goes out
    // as 16384. readDuotoneSettings turns them back.
    for (size_t i = 0; i < 4; ++i) v[i] = static_cast<uint16_t>(65535 - unit(inks[i]));
  }
  bool ok = s.writeInt16(space);
  for (uint16_t x : v) ok = ok && s.writeInt16(x);
  return ok;
}

// The name as one byte a unit (units past Latin-1 as '?'), at most 63 bytes.
bool writeNameSlot(qxartkit::QXTintwellFile& s, const char16_t* name) {
  // A length byte, then the characters, then zeros up to 64 bytes: "Tone" is 4, four letters and
  // 59 zeros. Stopping at 63 keeps the last character inside the slot.
  uint8_t slot[kNameSlotBytes] = {};
  size_t n = 0;
  while (n < kNameSlotBytes - 1 && name[n] != 0) {
    slot[1 + n] = name[n] < 0x100 ? static_cast<uint8_t>(name[n]) : '?';
    ++n;
  }
  slot[0] = static_cast<uint8_t>(n);
  return s.write(slot, sizeof slot) && s.status();
}

bool writeCurve(qxartkit::QXTintwellFile& s, const DuotoneCurve& c) {
  bool ok = true;
  for (int16_t v : c) ok = ok && s.writeInt16(static_cast<uint16_t>(v));
  return ok;
}

bool readCurve(qxartkit::QXTintwellFile& s, DuotoneCurve& c) {
  for (int16_t& v : c)
    if (!s.readInt16(v)) return false;
  return true;
}

}  // namespace

void DuotoneParams::reset(DocumentColorModel model) {
  for (DuotoneInk& ink : inks) {
    ink = DuotoneInk{};
    // Has to follow the line above, which replaces the whole ink and its colour with it.
    white(ink.color, model);
  }
  DuotoneInk& first = inks[0];
  first.enabled = 1;
  const char16_t name[] = u"Default Tone";
  std::copy(std::begin(name), std::end(name), first.color.name);
  if (model == DocumentColorModel::Rgb) first.color.color.c.three = {0.95, 0.4, 0.192};
  else first.color.color.c.four = {0, 0.75, 0.9, 0};
  undercoat = 0;
  undercoatColor = AdjustmentColorRecord{};
  white(undercoatColor, model);
}

int32_t writeDuotoneBlock(const DuotoneParams& p, qxartkit::QXTintwellFile& stream) {
  bool ok = stream.status();
  for (const DuotoneInk& ink : p.inks) {
    if (!ok) break;
    // The switches travel as two bits of the record's flags, set on a copy so that p stays as it
    // is. Both bits are cleared first, so a stale one cannot contradict enabled or applyToText.
    AdjustmentColorRecord r = ink.color;
    r.flags = static_cast<uint16_t>(r.flags & ~(kInkEnabled | kInkAppliesToText));
    if (ink.enabled) r.flags |= kInkEnabled;
    if (ink.applyToText) r.flags |= kInkAppliesToText;
    writeAdjustmentColorRecord(r, stream);
    ok = stream.status() && writeCurve(stream, ink.curve);
  }
  ok = ok && stream.writeInt16(p.undercoat != 0 ? 1 : 0);
  if (ok) writeAdjustmentColorRecord(p.undercoatColor, stream);
  return ok && stream.status() ? 0 : code::kInvalid;
}

int32_t readDuotoneBlock(DuotoneParams& p, qxartkit::QXTintwellFile& stream) {
  for (DuotoneInk& ink : p.inks) {
    if (!readAdjustmentColorRecord(ink.color, stream)) return code::kInvalid;
    ink.enabled = (ink.color.flags & kInkEnabled) != 0 ? 1 : 0;
    ink.applyToText = (ink.color.flags & kInkAppliesToText) != 0 ? 1 : 0;
    // Once moved into their own fields the two bits leave the flags, so each switch has one source
    // in memory.
    ink.color.flags = static_cast<uint16_t>(ink.color.flags & ~(kInkEnabled | kInkAppliesToText));
    if (!readCurve(stream, ink.curve)) return code::kInvalid;
  }
  int16_t under = 0;
  if (!stream.readInt16(under)) return code::kInvalid;
  p.undercoat = under & 1;
  return readAdjustmentColorRecord(p.undercoatColor, stream) ? 0 : code::kInvalid;
}

int32_t writeDuotoneFile(const DuotoneParams& p, qxartkit::QXTintwellFile& stream) {
  std::array<const DuotoneInk*, kDuotoneInks> enabled{};
  size_t n = 0;
  // Enabled inks are packed to the front, since the file holds only a count: with inks 0 and 2 on,
  // they fill slots 0 and 1, and reading back switches on inks 0 and 1.
  for (const DuotoneInk& ink : p.inks)
    if (ink.enabled) enabled[n++] = &ink;
  bool ok = stream.status() && stream.writeInt16(static_cast<uint16_t>(kFileVersion)) &&
            stream.writeInt16(static_cast<uint16_t>(n));
  for (size_t k = 0; k < kDuotoneInks; ++k)
    ok = ok && (k < n ? writeColorSlot(stream, enabled[k]->color.color) : writeEmptySlot(stream));
  const char16_t none[1] = {0};
  for (size_t k = 0; k < kDuotoneInks; ++k)
    ok = ok && writeNameSlot(stream, k < n ? enabled[k]->color.name : none);
  // Unused places still get a neutral curve, and a zero follows each curve, which the reader
  // skips.
  for (size_t k = 0; k < kDuotoneInks; ++k)
    ok = ok && writeCurve(stream, k < n ? enabled[k]->curve : neutralDuotoneCurve()) &&
         stream.writeInt16(0);
  ok = ok && stream.writeInt16(kTrailingCount);
  for (int k = 0; k < kTrailingSlots; ++k) ok = ok && writeEmptySlot(stream);
  return ok && stream.status() ? 0 : code::kInvalid;
}

int32_t readDuotoneSettings(DuotoneParams& p, qxartkit::QXTintwellFile& stream,
                            const char* extension, int32_t selectedInk, DocumentColorModel model) {
  int16_t version = 0;
  if (!stream.status() || !stream.readInt16(version)) return code::kInvalid;
  // Only the two curve formats use this ink; an index outside 0 to 3 goes to the nearest end.
  DuotoneInk& selected = p.inks[static_cast<size_t>(std::clamp(selectedInk, 0, 3))];
  if (sameExtension(extension, "ACV")) {
    int16_t count = 0;
    if (!stream.readInt16(count)) return code::kInvalid;
    // A file without curves is a success that leaves the ink as it was.
    if (count <= 0) return 0;
    CurveRecord curve;
    int16_t points = 0;
    if (!stream.readInt16(points)) return code::kInvalid;
    // Only the first curve is read. The count is held to what the record can store; points past
    // that stay unread.
    curve.count = std::clamp<int16_t>(points, 0, CurveRecord::kMaxPoints);
    // Each point is stored with its second coordinate first, so index 1 is filled before index 0.
    for (int16_t i = 0; i < curve.count; ++i)
      if (!stream.readInt16(curve.points[static_cast<size_t>(i)][1]) ||
          !stream.readInt16(curve.points[static_cast<size_t>(i)][0]))
        return code::kInvalid;
    normalizeCurvePoints(curve);
    CurveMap map{};
    buildCurveMap(curve, map, false);
    // Samples the 0 to 255 map at the thirteen positions and scales to 0 to 1000, rounding down:
    // 255 gives 1000 and 127 gives 498.
    for (size_t k = 0; k < kMapIndexes.size(); ++k)
      selected.curve[k] = static_cast<int16_t>(map[kMapIndexes[k]] * 1000 / 255);
    return 0;
  }
  if (sameExtension(extension, "ATF")) {
    if (version != kTransferVersion) return code::kOtherVersion;
    return readCurve(stream, selected.curve) ? 0 : code::kInvalid;
  }
  // Any other extension is read as the full layout of writeDuotoneFile, up to the last curve; the
  // trailing slots are not read.
  if (version != kFileVersion) return code::kOtherVersion;
  int16_t n = 0;
  if (!stream.readInt16(n)) return code::kInvalid;
  for (DuotoneInk& ink : p.inks) {
    uint16_t space = 0, v[4] = {};
    if (!stream.readInt16(space)) return code::kInvalid;
    for (uint16_t& x : v)
      if (!stream.readInt16(x)) return code::kInvalid;
    AdjustmentColorRecord& r = ink.color;
    r.customColor = nullptr;
    // Drops what the previous colour left in the flags, named spot bits included, so that the last
    // loop judges this file's colour alone.
    r.flags &= colorflag::kOwnerBits;
    if (space == kRgbSpace) {
      r.color.kind = colorkind::kThree;
      r.color.c.three = {static_cast<float>(v[0]) / 65535.0f, static_cast<float>(v[1]) / 65535.0f,
                         static_cast<float>(v[2]) / 65535.0f};
    } else if (space == kCmykSpace) {
      r.color.kind = colorkind::kFour;
      r.color.c.four = {(65535 - v[0]) / 65535.0, (65535 - v[1]) / 65535.0,
                        (65535 - v[2]) / 65535.0, (65535 - v[3]) / 65535.0};
    } else if (space >= 3 && space <= 7) {
      // The four values are not used for these spaces; the record is marked as a named spot, which
      // also exempts it from the conversion at the end.
      r.color.kind = colorkind::kNone;
      r.flags |= kNamedSpot;
    } else if (space == kGraySpace) {
      r.color.kind = colorkind::kGray;
      r.color.c.gray = v[3] / 10000.0;
    } else {
      // Empty slots, with space 0xFFFF, end up here and become no ink, that is white.
      r.color.kind = colorkind::kFour;
      r.color.c.four = {0, 0, 0, 0};
    }
  }
  for (DuotoneInk& ink : p.inks) {
    uint8_t slot[kNameSlotBytes] = {};
    if (!stream.readExact(slot, sizeof slot)) return code::kInvalid;
    // The length byte comes from the file and may say up to 255; the slot has room for 63
    // characters.
    const size_t length = (std::min)(static_cast<size_t>(slot[0]), kNameSlotBytes - 1);
    std::fill(std::begin(ink.color.name), std::end(ink.color.name), u'\0');
    for (size_t i = 0; i < length; ++i) ink.color.name[i] = slot[1 + i];
  }
  for (DuotoneInk& ink : p.inks) {
    int16_t ignored = 0;
    if (!readCurve(stream, ink.curve) || !stream.readInt16(ignored)) return code::kInvalid;
  }
  for (size_t k = 0; k < kDuotoneInks; ++k) {
    DuotoneInk& ink = p.inks[k];
    // The count needs no clamping: 2 enables inks 0 and 1, 9 enables them all, and zero or less
    // none.
    ink.enabled = n > static_cast<int16_t>(k) ? 1 : 0;
    ink.applyToText = 1;
    if ((ink.color.flags & kNamedSpot) != kNamedSpot) {
      // Copied out first because the record it sits in is also the one passed to be filled.
      const HostColor read = ink.color.color;
      colorRecordFromPaint(ink.color, read, model);
    }
  }
  return 0;
}

}  // namespace tintwell
