/*
 * Keeps the codes that say where process channels, spot colours and the image alpha go, carries
 * them through dictionaries, actions and parameter streams, and builds the colour functor from
 * them for a run. Colour records and spot rows are two lists with one shared capacity, and codes
 * name colours by list index, so taking a record out means renumbering. The transports share one
 * binary block; reading it checks version and sizes, while validateParameters brings the codes
 * into range and links colours by name. beginGo then creates the functor, and until that has
 * happened the adjust methods change nothing.
 */
#include "huefinder/swap/SwapChannels.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/ColorSuites.h"
#include "QXDM/ADMSuites.h"
#include "huefinder/common/HuefinderRoutines.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "products/shared/artkit/BinaryStream.h"

namespace huefinder {

using qxadjust::AdjustmentColorRecord;
using qxadjust::customColorToAdjustmentColorRecord;
using qxadjust::getCustomColorName;

namespace {

constexpr int32_t kMenuStrings = 16000;
constexpr int32_t kActionNameStrings = 11000;
constexpr int32_t kLinkedName = 75;
constexpr int32_t kLinkedWarning = 21;
constexpr const char* kEffectName = "Huefinder Swap Channels";
// Answered when a block cannot be read or written in full; a block of an earlier version gets
// kOldVersion, so callers can tell the two apart.
constexpr int32_t kInvalid = hostCode("INVD");
constexpr int32_t kOldVersion = hostCode("VERS");
// A stored row is two 16-bit values, colour and target. readSwapBlock tests a row count against
// the bytes left with this number, so it has to change together with writeSwapBlock.
constexpr size_t kRowBytes = 4;

void indexString(int32_t list, int32_t index, char* out, int32_t capacity) {
  const std::string text = resourceString(list, index, capacity);
  std::memcpy(out, text.c_str(), text.size() + 1);
}

int32_t clampFlag(int32_t v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Bytes left to read when the stream is over memory; none known for a file.
bool fitsInStream(const qxartkit::QXTintwellFile& stream, size_t bytes) {
  // Only a memory stream tells where it ends. For other streams the answer is true, and an
  // excessive count shows up later as a failed read. With capacity 100 and position 60, 40 bytes
  // fit and 41 do not.
  const auto* memory = dynamic_cast<const qxartkit::PMemory*>(&stream);
  if (memory == nullptr) return true;
  return bytes <= memory->capacity() - memory->position();
}

// The negative codes form two ranges that meet without a gap: -1 to -1024 name colours 0 to 1023,
// and from -1025 down they name copies of the rows of colours 0, 1 and so on. Code -3 is colour 2;
// code -1027 is a copy of the row of colour 2.
bool isColourCode(int16_t code) { return code < 0 && code > -swaptarget::kColorLimit - 1; }
bool isCopyOfColour(int16_t code) { return code <= -1025; }
int colourOf(int16_t code) { return -1 - code; }
int colourOfCopy(int16_t code) { return -code - 1025; }

// Steps 3 to 6 share the handling of colour and copy codes: answers true when `code` was
// one of them and has been settled.
bool settleColourAndCopyCodes(int16_t& code, int16_t own, uint32_t colours, bool rgb,
                              bool badColourIsOwn) {
  if (isColourCode(code) || isCopyOfColour(code)) {
    // With three colours listed, -3 (colour 2) is the last usable code and -4 is out of range. A
    // spot row then falls back to its own colour, a process row to removal.
    const int k = isColourCode(code) ? colourOf(code) : colourOfCopy(code);
    if (k >= static_cast<int>(colours)) code = badColourIsOwn ? own : swaptarget::kRemove;
    return true;
  }
  // 1034 lies above the process copies, so it must be accepted before the range test below, which
  // would turn it into a removal.
  if (code == swaptarget::kCopyAlpha) return true;
  // 1024 to 1027 copy channels 0 to 3. An RGB document has three channels, so there 1027 is
  // refused too.
  if (code > 1027 || (rgb && code > 1026)) {
    code = swaptarget::kRemove;
    return true;
  }
  // True leaves a valid process copy as it is. False hands codes 0 to 1023 back to the caller,
  // because spot and process rows treat them differently.
  return code >= swaptarget::kCopyProcess;
}

}  // namespace

SSwapChannels::SSwapChannels(qxadjust::AdjustContext& context) : SAdjustment(context) {}

// The list blocks are not released here but by freeLists, which is reached through freeSwapLists
// and needs the block suite.
SSwapChannels::~SSwapChannels() = default;

void SSwapChannels::getMenuNames(char* category, char* title) {
  indexString(kMenuStrings, 1, category, 64);
  indexString(kMenuStrings, 18, title, 64);
}

void SSwapChannels::getEffectName(char* name) {
  std::strncpy(name, kEffectName, qxadjust::kNameBufferBytes - 1);
}

void SSwapChannels::getEffectTitle(char* title) { indexString(kMenuStrings, 19, title, 64); }

bool SSwapChannels::rgbDocument() const {
  return context().documentColorModel == qxadjust::DocumentColorModel::Rgb;
}

// ---------------------------------------------------------------- lists

void SSwapChannels::initLists() {
  // Forgets the pointers without disposing of them. That suits storage holding no lists yet, or
  // blocks freeLists has just released; on filled lists it would leak both.
  rows_ = nullptr;
  colours_ = nullptr;
  rowCount_ = colourCount_ = capacity_ = 0;
}

void SSwapChannels::freeLists() {
  if (sAIBlock != nullptr) {
    if (rows_ != nullptr) sAIBlock->DisposeBlock(rows_);
    if (colours_ != nullptr) sAIBlock->DisposeBlock(colours_);
  }
  initLists();
}

// Grows both lists to exactly `entries` and never shrinks them. Growing may move the blocks, so
// spans, pointers and references into the lists must be fetched again after any call that can
// append.
int32_t SSwapChannels::reserveLists(uint32_t entries) {
  if (entries <= capacity_) return 0;
  if (sAIBlock == nullptr) return hosterr::kOutOfMemory;
  void* rows = nullptr;
  void* colours = nullptr;
  const size_t rowBytes = entries * sizeof(SpotRow);
  const size_t colourBytes = entries * sizeof(AdjustmentColorRecord);
  if ((rows_ != nullptr ? sAIBlock->ReallocateBlock(rows_, rowBytes, &rows)
                        : sAIBlock->AllocateBlock(rowBytes, &rows)) != 0 ||
      rows == nullptr)
    return hosterr::kOutOfMemory;
  // Stored before the colour block is tried, because the old address may no longer be valid once
  // the rows have been reallocated. capacity_ rises only when both blocks have grown, so after a
  // failure the longer row block is just spare room.
  rows_ = static_cast<SpotRow*>(rows);
  if ((colours_ != nullptr ? sAIBlock->ReallocateBlock(colours_, colourBytes, &colours)
                           : sAIBlock->AllocateBlock(colourBytes, &colours)) != 0 ||
      colours == nullptr)
    return hosterr::kOutOfMemory;
  colours_ = static_cast<AdjustmentColorRecord*>(colours);
  capacity_ = entries;
  return 0;
}

bool SSwapChannels::addColour(const AdjustmentColorRecord& record) {
  // Growing may move the list before the copy below is made, so `record` must not be an element of
  // colours() itself.
  if (reserveLists(colourCount_ + 1) != 0) return false;
  std::memcpy(&colours_[colourCount_++], &record, sizeof record);
  return true;
}

bool SSwapChannels::addSpotRow(SpotRow row) {
  if (reserveLists(rowCount_ + 1) != 0) return false;
  rows_[rowCount_++] = row;
  return true;
}

void initSwapLists(qxadjust::SAdjustmentCore& adjuster) {
  static_cast<SSwapChannels&>(adjuster).initLists();
}
void freeSwapLists(qxadjust::SAdjustmentCore& adjuster) {
  static_cast<SSwapChannels&>(adjuster).freeLists();
}

// ---------------------------------------------------------------- parameters

void SSwapChannels::parametersChanged(bool clearLists) {
  resetParameters();
  for (int i = 0; i < 4; ++i) processTarget[i] = static_cast<int16_t>(i);
  alphaTarget = swaptarget::kAlphaUnchanged;
  invertAlpha = 0;
  overprintOverlays = 0;
  if (clearLists) {
    // Only the counts drop to zero; the blocks and their capacity stay for the next fill.
    rowCount_ = 0;
    colourCount_ = 0;
    return;
  }
  // The row of colour 2, for example, gets target -3 again.
  for (SpotRow& row : spotRows()) row.target = swaptarget::colour(row.colour);
}

namespace {

// Marks a colour that occurs in the current selection.
constexpr uint16_t kInSelection = 0x4000;

// A linked record whose colour is gone from the document is not followed again: it falls
// back to its name.
bool linkIsLive(AdjustmentColorRecord& record) {
  // A non-zero answer means the handle still belongs to a colour of the document. Otherwise, or
  // without the suite, the link is cleared and a named record is flagged, which lets
  // validateParameters look it up by name.
  if (sAICustomColor != nullptr && sAICustomColor->ValidateCustomColor(record.customColor) != 0)
    return true;
  record.customColor = nullptr;
  if (record.name[0] != 0) record.flags |= qxadjust::colorflag::kNamedCustom;
  return false;
}

}  // namespace

void SSwapChannels::relinkColour(AdjustmentColorRecord& record) const {
  // When the document has no colour of that name, the link stays null and the record keeps the
  // values it was stored with.
  if (sAICustomColor == nullptr || record.name[0] == 0) return;
  HostCustomColorHandle found = nullptr;
  if (sAICustomColor->GetCustomColorByName(pluginbase::HostString::fromUTF16(record.name).get(),
                                           &found) == 0)
    record.customColor = found;
}

// Replaces unusable values instead of reporting them, so the result is 0 in every case. The order
// matters: colours are linked first, rows are then checked against them, and moves between process
// channels are judged last, because the earlier steps can turn a target into a removal.
int32_t SSwapChannels::validateParameters() {
  const bool rgb = rgbDocument();
  // 1.
  options.embedLinked = clampFlag(options.embedLinked);
  overprintOverlays = clampFlag(overprintOverlays);
  invertAlpha = clampFlag(invertAlpha);
  // 2. Colours that name a spot colour are linked by that name; handles read from a
  // document or an action are never followed.
  for (AdjustmentColorRecord& record : colours()) {
    // linkIsLive may clear the link, which is why the second branch tests customColor again: a
    // record whose colour was deleted can be linked by name in the same pass. A live link
    // refreshes both values and name, so a renamed colour is followed.
    if (record.customColor != nullptr && linkIsLive(record)) {
      customColorToAdjustmentColorRecord(record, record.customColor);
      getCustomColorName(record.customColor, record.name);
    } else if (record.customColor == nullptr &&
               (record.flags & qxadjust::colorflag::kNamedCustom)) {
      relinkColour(record);
    }
  }
  // 3. Spot rows.
  uint32_t kept = 0;
  for (uint32_t i = 0; i < rowCount_; ++i) {
    // Rows are compacted in place; `kept` never passes `i`, so no unread row is overwritten. A row
    // whose colour is not listed or is not a spot colour is dropped, since no target could give it
    // a meaning.
    SpotRow row = rows_[i];
    if (row.colour < 0 || static_cast<uint32_t>(row.colour) >= colourCount_ ||
        (colours_[row.colour].flags & qxadjust::colorflag::kSpot) == 0)
      continue;
    const int16_t own = swaptarget::colour(row.colour);
    int16_t& code = row.target;
    if (!settleColourAndCopyCodes(code, own, colourCount_, rgb, true)) {
      // These two codes stand as they are, and so do channels 0 to 2, and channel 3 outside RGB.
      // Unassigned codes send the row back to its own colour.
      if (code == swaptarget::kRemove || code == swaptarget::kProcessEquivalent) {
      } else if (code == 4 || (code >= 7 && code <= 1023)) {
        code = own;
      } else if (code == 3 && rgb) {
        code = swaptarget::kRemove;
      }
    }
    rows_[kept++] = row;
  }
  rowCount_ = kept;
  // 4, 5. Process rows.
  for (int i = 0; i < 4; ++i) {
    int16_t& code = processTarget[i];
    if (settleColourAndCopyCodes(code, static_cast<int16_t>(i), colourCount_, rgb, false)) continue;
    if (code == swaptarget::kRemove) continue;
    // The process equivalent (6) applies to spot rows, so on a process row it becomes a removal
    // like the unassigned codes.
    if (code == 4 || (code >= 6 && code <= 1023)) code = swaptarget::kRemove;
    else if (code == 3 && rgb && i != 3) code = swaptarget::kRemove;
  }
  // 6. Image alpha.
  if (isColourCode(alphaTarget) || isCopyOfColour(alphaTarget)) {
    const int k = isColourCode(alphaTarget) ? colourOf(alphaTarget) : colourOfCopy(alphaTarget);
    if (k >= static_cast<int>(colourCount_)) alphaTarget = swaptarget::kRemove;
  } else if (alphaTarget >= swaptarget::kCopyProcess) {
    // The alpha cannot be a copy of itself: 1034 is above either limit and becomes a removal.
    // Codes from 0 to 1023, among them 10 for unchanged, are left alone.
    const int16_t last = rgb ? 1026 : 1027;
    if (alphaTarget > last) alphaTarget = swaptarget::kRemove;
  }
  // 7.
  if (rgb && processTarget[3] != 3) processTarget[3] = swaptarget::kRemove;
  // 8. A channel moves into t only when t's own ink goes elsewhere.
  for (int i = 0; i < 4; ++i) {
    // With {1, 1, 2, 3}, row 0 wants channel 1 while row 1 stays there, so row 0 becomes a
    // removal. {1, 0, 2, 3} is an exchange and stands. In {1, 2, 2, 3} row 1 is removed because
    // channel 2 stays, yet row 0 keeps its target, since channel 1 is vacated either way. One pass
    // is therefore enough. A row t holding a copy code counts as not vacated.
    const int16_t t = processTarget[i];
    if (t < 0 || t > 3 || t == i) continue;
    const int16_t other = processTarget[t];
    if (other == t || other >= swaptarget::kCopyProcess || other < -1024)
      processTarget[i] = swaptarget::kRemove;
  }
  return 0;
}

// ---------------------------------------------------------------- the "Swap" block

int32_t SSwapChannels::writeSwapBlock(qxartkit::QXTintwellFile& stream) const {
  // The order is version, four process targets, colour count and records, row count and rows,
  // alpha target; readSwapBlock depends on it. With both lists empty that is eight 16-bit values,
  // 16 bytes. After a failed write the chained `ok` stops all later ones.
  bool ok = stream.writeInt16(static_cast<uint16_t>(kSwapBlockVersion));
  for (int16_t t : processTarget) ok = ok && stream.writeInt16(static_cast<uint16_t>(t));
  ok = ok && stream.writeInt16(static_cast<uint16_t>(colourCount_));
  for (uint32_t i = 0; ok && i < colourCount_; ++i) {
    qxadjust::writeAdjustmentColorRecord(colours_[i], stream);
    ok = stream.status() && stream.good();
  }
  ok = ok && stream.writeInt16(static_cast<uint16_t>(rowCount_));
  for (uint32_t i = 0; ok && i < rowCount_; ++i)
    ok = stream.writeInt16(static_cast<uint16_t>(rows_[i].colour)) &&
         stream.writeInt16(static_cast<uint16_t>(rows_[i].target));
  ok = ok && stream.writeInt16(static_cast<uint16_t>(alphaTarget));
  return ok && stream.status() && stream.good() ? 0 : kInvalid;
}

size_t SSwapChannels::swapBlockSize() const {
  qxartkit::PMemory measure;
  // A dry run: without storage and with no practical limit, writing only advances the position,
  // which is then the size. Using the real writer keeps the measure in step with the format. 0 can
  // only mean failure, as even an empty block has a version.
  measure.attach(nullptr, UINT64_MAX);
  if (writeSwapBlock(measure) != 0) return 0;
  return static_cast<size_t>(measure.position());
}

int32_t SSwapChannels::readSwapBlock(qxartkit::QXTintwellFile& stream) {
  int16_t version = 0;
  if (!stream.readInt16(version)) return kInvalid;
  // Only lower versions are refused; a higher one is read with the present layout.
  if (version < kSwapBlockVersion) return kOldVersion;
  int16_t targets[4] = {};
  for (int16_t& t : targets)
    if (!stream.readInt16(t)) return kInvalid;
  // Copied after all four have been read, so a block that ends among them leaves the current
  // targets whole.
  std::copy(std::begin(targets), std::end(targets), processTarget);
  int16_t colourCount = 0;
  if (!stream.readInt16(colourCount)) return kInvalid;
  if (colourCount > 0) {
    // A count the block cannot hold is refused before any list grows.
    if (!fitsInStream(stream, static_cast<size_t>(colourCount) * qxadjust::kColorRecordStreamBytes))
      return kInvalid;
    if (reserveLists(static_cast<uint32_t>(colourCount)) != 0) return hosterr::kOutOfMemory;
    for (int16_t i = 0; i < colourCount; ++i) {
      AdjustmentColorRecord record;
      if (!qxadjust::readAdjustmentColorRecord(record, stream)) return kInvalid;
      // A stored link is a handle of another run: never kept.
      record.customColor = nullptr;
      std::memcpy(&colours_[i], &record, sizeof record);
    }
    // Set after the last record, so a read that fails halfway does not raise the count over
    // entries that were never filled.
    colourCount_ = static_cast<uint32_t>(colourCount);
  }
  int16_t rowCount = 0;
  if (!stream.readInt16(rowCount)) return kInvalid;
  if (rowCount > 0) {
    if (!fitsInStream(stream, static_cast<size_t>(rowCount) * kRowBytes)) return kInvalid;
    // At most one row per colour is kept, but the surplus pairs are still read so that the stream
    // stands at the alpha target afterwards. With 3 colours and 5 rows, 20 bytes are consumed and
    // the first 3 rows stored.
    const uint32_t keep = (std::min)(static_cast<uint32_t>(rowCount), colourCount_);
    if (reserveLists(keep) != 0) return hosterr::kOutOfMemory;
    for (int16_t i = 0; i < rowCount; ++i) {
      SpotRow row{};
      if (!stream.readInt16(row.colour) || !stream.readInt16(row.target)) return kInvalid;
      if (static_cast<uint32_t>(i) < keep) rows_[i] = row;
    }
    rowCount_ = keep;
  }
  int16_t alpha = 0;
  // A block that ends before the alpha target is still accepted, and alphaTarget keeps its present
  // value.
  if (stream.readInt16(alpha)) alphaTarget = alpha;
  return 0;
}

// Measures first, then writes into a scratch buffer of exactly that size. The caller does not own
// `data` and should pass it on before anything asks for that scratch buffer again.
int32_t SSwapChannels::writeBlockInto(void*& data, size_t& size) {
  size = swapBlockSize();
  if (size == 0) return kInvalid;
  data = getScratchBuffer(size, 0);
  if (data == nullptr) return hosterr::kOutOfMemory;
  qxartkit::PMemory stream;
  stream.attach(data, size);
  return writeSwapBlock(stream);
}

// ---------------------------------------------------------------- transports

int32_t SSwapChannels::writeDictionary(HostDictionaryRef dictionary) {
  if (sAIDictionary == nullptr) return hosterr::kSuiteNotFound;
  const HostDictionarySuite& d = *sAIDictionary;
  if (const HostErr e = d.SetBooleanEntry(dictionary, d.Key("embedLinked"), options.embedLinked))
    return e;
  if (const HostErr e =
          d.SetBooleanEntry(dictionary, d.Key("OverprintOverlays"), overprintOverlays))
    return e;
  if (const HostErr e = d.SetBooleanEntry(dictionary, d.Key("InvertAlpha"), invertAlpha)) return e;
  void* data = nullptr;
  size_t size = 0;
  if (const int32_t e = writeBlockInto(data, size); e != 0) return e;
  return d.SetBinaryEntry(dictionary, d.Key("Swap"), data, size);
}

int32_t SSwapChannels::readDictionary(HostDictionaryRef dictionary) {
  if (sAIDictionary == nullptr) return hosterr::kSuiteNotFound;
  const HostDictionarySuite& d = *sAIDictionary;
  auto readFlag = [&](const char* key, int32_t& field) -> HostErr {
    // An absent key is no error: the field keeps the value it had before the call.
    if (!d.IsKnown(dictionary, d.Key(key))) return 0;
    HostBool value = 0;
    if (const HostErr e = d.GetBooleanEntry(dictionary, d.Key(key), &value)) return e;
    field = value != 0;
    return 0;
  };
  if (const HostErr e = readFlag("embedLinked", options.embedLinked)) return e;
  if (const HostErr e = readFlag("OverprintOverlays", overprintOverlays)) return e;
  if (const HostErr e = readFlag("InvertAlpha", invertAlpha)) return e;
  const HostDictKey swap = d.Key("Swap");
  if (!d.IsKnown(dictionary, swap)) return 0;
  size_t size = 0;
  // Called with a null buffer first to learn the size; the second call below fetches the bytes.
  if (const HostErr e = d.GetBinaryEntry(dictionary, swap, nullptr, &size)) return e;
  if (size == 0) return 0;
  void* data = getScratchBuffer(size, 0);
  if (data == nullptr) return hosterr::kOutOfMemory;
  if (const HostErr e = d.GetBinaryEntry(dictionary, swap, data, &size)) return e;
  qxartkit::PMemory stream;
  stream.attach(data, size);
  return readSwapBlock(stream);
}

void SSwapChannels::registerActionParams(HostActionParamType type) {
  if (sAIActionManager == nullptr || type == nullptr) return;
  char linked[64] = {};
  indexString(kActionNameStrings, kLinkedName, linked, sizeof linked);
  // The types registered here have to match the setters in writeActionParams: booleans for the
  // three flags, raw data for the block.
  sAIActionManager->SetTypeKey(type, kOverprintKey, "", kHostActionBoolean, 0);
  sAIActionManager->SetTypeKey(type, kInvertAlphaKey, "", kHostActionBoolean, 0);
  sAIActionManager->SetTypeKey(type, kEmbedLinkedKey, linked, kHostActionBoolean, 1);
  sAIActionManager->SetTypeKey(type, kSwapKey, "", kHostActionRawData, 0);
}

int32_t SSwapChannels::writeActionParams(HostActionParamValue value) {
  if (sAIActionManager == nullptr) return hosterr::kSuiteNotFound;
  const HostActionManagerSuite& a = *sAIActionManager;
  if (const HostErr e = a.SetBoolean(value, kOverprintKey, overprintOverlays)) return e;
  if (const HostErr e = a.SetBoolean(value, kInvertAlphaKey, invertAlpha)) return e;
  if (const HostErr e = a.SetBoolean(value, kEmbedLinkedKey, options.embedLinked)) return e;
  void* data = nullptr;
  size_t size = 0;
  // Without scratch memory the block is left out.
  if (writeBlockInto(data, size) != 0) return 0;
  return a.SetRawData(value, kSwapKey, static_cast<uint32_t>(size), data);
}

int32_t SSwapChannels::readActionParams(HostActionParamValue value) {
  if (sAIActionManager == nullptr) return hosterr::kSuiteNotFound;
  const HostActionManagerSuite& a = *sAIActionManager;
  HostBool flag = 0;
  if (const HostErr e = a.GetBoolean(value, kOverprintKey, &flag)) return e;
  overprintOverlays = flag != 0;
  if (const HostErr e = a.GetBoolean(value, kInvertAlphaKey, &flag)) return e;
  invertAlpha = flag != 0;
  if (const HostErr e = a.GetBoolean(value, kEmbedLinkedKey, &flag)) return e;
  options.embedLinked = flag != 0;
  uint32_t size = 0;
  if (const HostErr e = a.GetRawDataSize(value, kSwapKey, &size)) return e;
  // An empty block leaves targets and lists as they are; the three flags have been taken over by
  // then.
  if (size == 0) return 0;
  void* data = getScratchBuffer(size, 0);
  if (data == nullptr) return hosterr::kOutOfMemory;
  if (const HostErr e = a.GetRawData(value, kSwapKey, size, data)) return e;
  qxartkit::PMemory stream;
  stream.attach(data, size);
  return readSwapBlock(stream);
}

// The two flags follow the block in the machine's own byte order: a parameter stream lives
// only as long as one host run.
int32_t SSwapChannels::writeStream(qxartkit::QXTintwellFile& stream) {
  // embedLinked does not travel in this stream, only the block and two flags. readStream must read
  // them in the same order.
  if (writeSwapBlock(stream) != 0) return kInvalid;
  stream.write(&overprintOverlays, sizeof overprintOverlays);
  stream.write(&invertAlpha, sizeof invertAlpha);
  return stream.status() && stream.good() ? 0 : kInvalid;
}

int32_t SSwapChannels::readStream(qxartkit::QXTintwellFile& stream) {
  if (const int32_t e = readSwapBlock(stream); e != 0) return e;
  int32_t overprint = 0, invert = 0;
  // Both flags are read into locals first, so a stream that ends between them changes neither
  // member.
  if (!stream.readExact(&overprint, sizeof overprint) || !stream.readExact(&invert, sizeof invert))
    return kInvalid;
  overprintOverlays = overprint;
  invertAlpha = invert;
  return 0;
}

// ---------------------------------------------------------------- runs

void SSwapChannels::beginGo() {
  // Set again for each run, so values that a dictionary, an action or the dialog left in these
  // shared options have no effect on the result.
  options.adjustFill = 1;
  options.adjustStroke = 1;
  options.safeCMYK = 0;
  options.safeCMYKignorePureBlack = 0;
  options.convertColGrayImg = 1;
  options.adjustBitmap = 1;
  options.autoRasterize = 0;
  options.Overprint = 1;
  options.overprintSpots = 1;
  options.overprintColGrayImg = 1;
  options.ignoreWhite = 0;
  options.ignoreBlack = 0;
  options.ignorePureBlack = 0;
  options.ignorePureBlackValue = 0.0;
  options.convertRichBlack = 0;
  options.overprintPureBlack = 0;
  // The process values of the colours the rows use follow their custom colours, except
  // while the dialog edits them.
  if (!huefinder::context().dialogShown) {
    for (const SpotRow& row : spotRows()) {
      // Looks at the row's own colour and, if the target is a colour, at that one too: target -3
      // adds colour 2. Copy codes and process targets yield -1 and are skipped, as is an index
      // beyond the list.
      for (int k :
           {static_cast<int>(row.colour), isColourCode(row.target) ? colourOf(row.target) : -1}) {
        if (k < 0 || static_cast<uint32_t>(k) >= colourCount_) continue;
        AdjustmentColorRecord& record = colours_[k];
        if (record.customColor != nullptr && linkIsLive(record))
          customColorToAdjustmentColorRecord(record, record.customColor);
      }
    }
  }
  SAdjustment::beginGo();
  // The functor derives its source table and plan from the targets when constructed, so a target
  // changed afterwards needs another beginGo. The three flags are copied in by hand because the
  // constructor does not take them from here.
  functor_.emplace(*this);
  functor_->overprintOverlays = overprintOverlays;
  functor_->invertAlpha = invertAlpha;
  functor_->embedLinked = options.embedLinked;
}

bool SSwapChannels::adjustColor(HostColor& color) {
  return functor_ && functor_->adjustColor(color);
}

bool SSwapChannels::adjustArt(HostArtHandle art) {
  // applyChannelMask may replace the handle with an overlay group. This signature cannot pass that
  // back, so a local copy takes it; adjustArtTree does hand the new handle on.
  HostArtHandle handle = art;
  return functor_ && functor_->applyChannelMask(handle);
}

int32_t SSwapChannels::adjustArtTree(HostLiveEffectGoMessage* message) {
  if (message == nullptr || message->art == nullptr || !functor_) return 0;
  HostArtHandle art = message->art;
  const bool changed = functor_->applyChannelMask(art);
  if (art != nullptr) message->art = art;
  return changed ? 1 : 0;
}

// ---------------------------------------------------------------- the dialog

namespace swapitem {
constexpr int32_t kOverprintOverlays = 153, kInvertAlpha = 154, kEmbedLinked = 68;
}  // namespace swapitem

int32_t SSwapChannels::readDialog(qxadjust::AdjusterDialog dialog) {
  const qxadjust::SAdjustmentDlg* dlg = qxadjust::adjusterDialogOf(dialog);
  if (dlg == nullptr) return 0;
  const auto read = [&](int32_t number, int32_t& field) {
    if (dlg->item(number) == nullptr) return;
    // Starts from the present value, so the flag survives if the dialog item delivers nothing.
    bool on = field != 0;
    dlg->getItemBoolean(number, on);
    field = on ? 1 : 0;
  };
  read(swapitem::kEmbedLinked, options.embedLinked);
  read(swapitem::kOverprintOverlays, overprintOverlays);
  read(swapitem::kInvertAlpha, invertAlpha);
  return 0;
}

int32_t SSwapChannels::fillDialog(qxadjust::AdjusterDialog dialog, bool firstTime) {
  // The lists must be complete before the channel list is drawn from them. Later refills skip the
  // gathering and show the rows as they stand.
  if (firstTime) gatherColours();
  fillChannelList(dialog);
  if (const qxadjust::SAdjustmentDlg* dlg = qxadjust::adjusterDialogOf(dialog); dlg != nullptr) {
    // Linked images are always embedded here: the item keeps its unchecked state, hidden.
    if (ADMItemRef linked = dlg->item(swapitem::kEmbedLinked)) admItemSuite->Show(linked, 0);
    if (dlg->item(swapitem::kOverprintOverlays) != nullptr)
      dlg->setItemBoolean(swapitem::kOverprintOverlays, overprintOverlays != 0);
    if (dlg->item(swapitem::kInvertAlpha) != nullptr) {
      dlg->setItemBoolean(swapitem::kInvertAlpha, invertAlpha != 0);
      // With the alpha removed there is nothing left to invert, so the box is disabled, though its
      // state is kept.
      dlg->setItemEnabled(swapitem::kInvertAlpha, alphaTarget != swaptarget::kRemove);
    }
  }
  return restoreDialogPosition(dialog, firstTime);
}

void SSwapChannels::appendCustomColours(std::span<const HostCustomColorHandle> found) {
  if (found.empty()) return;
  // Reserving once up front means the blocks cannot move inside the loop. The capacity follows the
  // colour count, so the rows need their own test: 3 colours and 2 found reserve 5 entries, which
  // is enough only if no more than 3 rows exist.
  if (reserveLists(colourCount_ + static_cast<uint32_t>(found.size())) != 0 ||
      rowCount_ + found.size() > capacity_)
    return;
  for (HostCustomColorHandle color : found) {
    AdjustmentColorRecord record;
    qxadjust::resetAdjustmentColorRecord(record);
    customColorToAdjustmentColorRecord(record, color);
    getCustomColorName(color, record.name);
    record.customColor = color;
    // The index is taken before the count rises, so record and row agree: the fourth colour gets
    // index 3 and target -4.
    const auto index = static_cast<int16_t>(colourCount_);
    std::memcpy(&colours_[colourCount_++], &record, sizeof record);
    rows_[rowCount_++] = {index, swaptarget::colour(index)};
  }
}

bool SSwapChannels::colourReferenced(uint32_t k) const {
  const auto names = [k](int16_t code) {
    return (isColourCode(code) && colourOf(code) == static_cast<int>(k)) ||
           (isCopyOfColour(code) && colourOfCopy(code) == static_cast<int>(k));
  };
  for (int16_t t : processTarget)
    if (names(t)) return true;
  for (uint32_t i = 0; i < rowCount_; ++i) {
    const SpotRow& row = rows_[i];
    // A colour's own row counts as a reference only when its target was changed; otherwise each
    // listed colour would hold itself in the list.
    if (row.colour == static_cast<int16_t>(k)) {
      if (row.target != swaptarget::colour(row.colour)) return true;
    } else if (names(row.target)) {
      return true;
    }
  }
  return false;
}

void SSwapChannels::removeColour(uint32_t k) {
  // Indices above k move down by one, and for both kinds of negative code that means adding 1.
  // Without colour 1, target -4 (colour 3) becomes -3 and copy -1028 becomes -1027. A copy of
  // colour 0, -1025, is never above k, so a copy code cannot slip into the colour range. Codes
  // naming k itself are not touched, hence the colourReferenced test before the call.
  const auto renumber = [k](int16_t& code) {
    if (isColourCode(code) && colourOf(code) > static_cast<int>(k))
      code = static_cast<int16_t>(code + 1);
    else if (isCopyOfColour(code) && colourOfCopy(code) > static_cast<int>(k))
      code = static_cast<int16_t>(code + 1);
  };
  for (int16_t& t : processTarget) renumber(t);
  uint32_t kept = 0;
  for (uint32_t i = 0; i < rowCount_; ++i) {
    SpotRow row = rows_[i];
    if (row.colour == static_cast<int16_t>(k)) continue;
    renumber(row.target);
    if (row.colour > static_cast<int16_t>(k)) --row.colour;
    rows_[kept++] = row;
  }
  rowCount_ = kept;
  // The ranges overlap, so memmove is needed; for the last record the length is 0.
  std::memmove(&colours_[k], &colours_[k + 1],
               (colourCount_ - k - 1) * sizeof(AdjustmentColorRecord));
  --colourCount_;
}

void SSwapChannels::gatherColours() {
  // Compares handles, not names. Records read from a block have none until validateParameters
  // links them, so that must come first or their colours would be listed a second time.
  const auto listed = [this](HostCustomColorHandle color) {
    for (const AdjustmentColorRecord& r : colours())
      if (r.customColor == color) return true;
    return false;
  };
  // 4. The document's spot colours (registration colours have no row).
  std::vector<HostCustomColorHandle> found;
  int32_t count = 0;
  if (sAICustomColor != nullptr && sAICustomColor->CountCustomColors(&count) == 0) {
    for (int32_t i = 0; i < count; ++i) {
      HostCustomColorHandle color = nullptr;
      HostCustomColor definition{};
      if (sAICustomColor->GetNthCustomColor(i, &color) != 0 || color == nullptr ||
          sAICustomColor->GetCustomColor(color, &definition) != 0)
        continue;
      if ((definition.flags & hostpaint::kSpotColor) == 0 ||
          (definition.flags & hostpaint::kRegistrationColor) != 0 || listed(color))
        continue;
      found.push_back(color);
    }
  }
  appendCustomColours(found);
  // 5. The spot inks met in the selection.
  found.clear();
  // Runs after the document's colours were appended, so an ink already listed there gets no second
  // row.
  for (HostCustomColorHandle color : spotInks())
    if (!listed(color)) found.push_back(color);
  appendCustomColours(found);
  // 6. Clean-up.
  const std::span<const HostCustomColorHandle> inks = spotInks();
  for (uint32_t k = 0; k < colourCount_;) {
    AdjustmentColorRecord& record = colours_[k];
    // Tested by handle, so a record without a link never counts as selected.
    const bool inSelection = record.customColor != nullptr &&
                             std::find(inks.begin(), inks.end(), record.customColor) != inks.end();
    if (inSelection) {
      record.flags |= kInSelection;
      ++k;
      continue;
    }
    record.flags = static_cast<uint16_t>(record.flags & ~kInSelection);
    const bool inDocument = record.customColor != nullptr && sAICustomColor != nullptr &&
                            sAICustomColor->ValidateCustomColor(record.customColor) != 0;
    // A colour gone from the document stays while a process target or a changed row still needs
    // it, so that the setting is not lost.
    if (inDocument || colourReferenced(k)) {
      ++k;
      continue;
    }
    // k is not advanced: the next record has moved into this place and has to be examined as well.
    // `record` must not be used after this call.
    removeColour(k);
  }
}

int32_t SSwapChannels::appendOptionWarnings(qxadjust::AdjusterDialog, char* text, size_t capacity) {
  // The line is added only outside filter runs, with embedding switched on, and when the selection
  // holds linked art among at least two objects.
  if (options.embedLinked == 0 || context().run.runningAsFilter || !selectionHasLinkedArt ||
      selectionCount <= 1 || text == nullptr || capacity == 0)
    return 0;
  const std::string line = resourceString(18000, kLinkedWarning, 256);
  if (line.empty()) return 0;
  // The text so far is both input and output, so the new one is assembled in a string before the
  // buffer is overwritten. Anything beyond capacity - 1 bytes is cut off, and the terminator is
  // set explicitly because strncpy omits it in that case.
  std::string out = text;
  if (!out.empty()) out += "\n\n";
  out += line;
  std::strncpy(text, out.c_str(), capacity - 1);
  text[capacity - 1] = 0;
  return 1;
}

}  // namespace huefinder
