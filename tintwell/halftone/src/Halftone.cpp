/*
 * Draws the dots of a halftone one channel at a time and carries the effect's parameters between
 * the dialog, actions, dictionaries and settings files. beginGo fixes the cell size and the dot
 * gain table, and prepareCharacters or prepareSymbols makes the prototype art, so both have to
 * come before the layout of the dots that use them. layOut then walks the pixels, grid cells or
 * rings of a channel, takes a tone for each and hands it to placeDot, which builds a path or
 * copies a prototype. The dots share one cached path style, one stream of random numbers and the
 * cancelled flag, which ends the work once it is set.
 */
#include "tintwell/halftone/Halftone.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "tintwell/adjusters/CurveMap.h"
#include "tintwell/adjusters/SymbolVariants.h"
#include "tintwell/adjusters/ToneChannels.h"
#include "tintwell/halftone/SetColorAdjuster.h"
#include "HalftoneRun.h"

namespace tintwell {

namespace {

using namespace halftone;

// One key serves registerActionParams, readActionParams and writeActionParams; if they differed, a
// recorded action would not find its settings again.
constexpr uint32_t kTextKey = qxadjust::fourCharCode("HlfT");
// The host's blending modes the Transparency blend gives the dots group.
constexpr int32_t kBlendModeMultiply = 1, kBlendModeScreen = 2;
// Copies of art moved with everything inside them.
constexpr int32_t kTransformObjectsAndChildren = 0x41;

const qxadjust::AdjusterName& names() {
  return qxadjust::adjusterName(qxadjust::EffectIndex::Halftone);
}

// Cuts the name to the buffer size less one byte and ends it with a zero. The caller's buffer must
// therefore hold kNameBufferBytes.
void copyName(char* out, std::string_view name) {
  const size_t n = (std::min)(name.size(), qxadjust::kNameBufferBytes - 1);
  std::memcpy(out, name.data(), n);
  out[n] = '\0';
}

}  // namespace

namespace halftoneart {

// Normal blending at full opacity, unless the art is hidden; false for hidden art.
bool opaqueUnlessHidden(HostArtHandle art) {
  int32_t hidden = 0;
  // A failed query counts as not hidden, so the art is still treated.
  if (sAIArt->GetArtUserAttr(art, hostart::kHidden, &hidden) == 0 && hidden != 0) return false;
  if (sAdjustBlendStyle != nullptr) {
    sAdjustBlendStyle->SetBlendingMode(art, hostblend::kNormal);
    sAdjustBlendStyle->SetOpacity(art, 1);
  }
  return true;
}

// Every art below the art.
void collectMembers(HostArtHandle art, std::vector<HostArtHandle>& out) {
  // Goes depth first, each art before its own children. The starting art is not added, so a caller
  // that wants it puts it in the list first, as placeCopy does.
  HostArtHandle child = nullptr;
  if (sAIArt->GetArtFirstChild(art, &child) != 0) return;
  while (child != nullptr) {
    out.push_back(child);
    collectMembers(child, out);
    if (sAIArt->GetArtSibling(child, &child) != 0) break;
  }
}

}  // namespace halftoneart

using halftoneart::collectMembers;
using halftoneart::opaqueUnlessHidden;

SHalftone::SHalftone(qxadjust::AdjustContext& context) : SAdjustmentCore(context) {
  // The factory reset keeps exceptEdges as it finds it, so the value has to be in place before the
  // first reset.
  params.exceptEdges = 1;
}

void SHalftone::getMenuNames(char* category, char* title) {
  copyName(category, qxadjust::kMenuCategory);
  copyName(title, names().menuTitle);
}
void SHalftone::getEffectName(char* name) { copyName(name, names().effectName); }
void SHalftone::getEffectTitle(char* title) { copyName(title, names().effectTitle); }
int32_t SHalftone::dialogLayoutId() { return names().dialogLayout; }

void SHalftone::getSettingsFileFilter(std::string& filter, bool) {
  qxadjust::appendSettingsFileKind(context().self, filter, 7, "Halftone Settings", "TNH");
}

void SHalftone::parametersChanged(bool reloadDefaults) {
  // The flag decides whether the list of separations is rebuilt too; without it the existing
  // separations stay and only get their factory names and angles back.
  resetHalftoneParameters(params, model(), reloadDefaults, legacyHalftonesPreference());
}

int32_t SHalftone::validateParameters() { return validateHalftoneParameters(params, model()); }


int32_t SHalftone::readActionParams(HostActionParamValue value) {
  qxartkit::PMemory stream;
  // An action without this parameter is no error: the current values simply stay.
  if (!readBinaryActionParam(context(), value, kTextKey, stream)) return 0;
  return readHalftoneSettings(params, stream, model());
}

int32_t SHalftone::writeActionParams(HostActionParamValue value) {
  qxartkit::PMemory count;
  // A stream with no memory behind it and no practical limit only counts, so its position after
  // the write is the length of the text. The second pass writes into a buffer of that length,
  // which works because the same parameters give the same text both times.
  count.attach(nullptr, UINT64_MAX);
  static_cast<void>(writeHalftoneSettings(params, count));
  const auto length = static_cast<size_t>(count.position());
  // At least one byte is asked for, so that a null answer means a failed allocation and not an
  // empty text.
  void* buffer = context().scratchBuffer((std::max)(length, size_t{1}), 0);
  if (buffer == nullptr) return 0;
  qxartkit::PMemory text;
  text.attach(buffer, length);
  if (writeHalftoneSettings(params, text) != 0) return 0;
  return sAIActionManager->SetRawData(value, kTextKey, static_cast<uint32_t>(length), buffer);
}

void SHalftone::registerActionParams(HostActionParamType type) {
  sAIActionManager->SetTypeKey(type, kTextKey, "", kHostActionRawData, 0);
}

int32_t SHalftone::readStream(qxartkit::QXTintwellFile& stream) {
  return readHalftoneSettings(params, stream, model());
}
int32_t SHalftone::writeStream(qxartkit::QXTintwellFile& stream) {
  return writeHalftoneSettings(params, stream);
}
int32_t SHalftone::readSettingsFile(qxartkit::QXTintwellFile& stream, const char*) {
  // Goes through the stricter file reader, unlike readStream: a file with no known key is refused
  // before it can change the parameters.
  return readHalftoneSettingsFile(params, stream, model());
}
int32_t SHalftone::writeSettingsFile(qxartkit::QXTintwellFile& stream, const char*) {
  return writeHalftoneSettings(params, stream);
}
int32_t SHalftone::readDictionary(HostDictionaryRef dictionary) {
  return readHalftoneDictionary(context(), params, dictionary, model());
}
int32_t SHalftone::writeDictionary(HostDictionaryRef dictionary) {
  return writeHalftoneDictionary(context(), params, dictionary);
}
int32_t SHalftone::interpolateParameters(HostLiveEffectInterpParamMessage* m) {
  return interpolateHalftoneDictionaries(context(), m->startParameters, m->endParameters,
                                         m->outputParameters, m->percent, model());
}

// Prepares what all channels of a run share. The document scale keeps its earlier value when the
// host cannot give a positive one, so the division for the cell size does not meet a zero scale
// from the host.
void SHalftone::beginGo() {
  CurveMap map{};
  buildCurveMap(params.dotGainCurve, map, params.dotGainCurveLinear != 0);
  dotGainActive = !isIdentityMap(map);
  // The curve is applied to the inverted tone and the result inverted back. If the curve sends 155
  // to 175, tone 100 looks up entry 155 and becomes 255 - 175 = 80. An identity curve is copied
  // straight, which gives each tone itself.
  for (size_t i = 0; i < 256; ++i) dotGainTable[i] = dotGainActive ? 255 - map[255 - i] : map[i];
  hideSourceArt = false;
  double scale = 0;
  if (sAIDocument != nullptr && sAIDocument->GetDocumentScale(&scale) == 0 && scale > 0)
    documentScale = scale;
  // The cell's side in document units, 72 to the inch: 12 dpi at scale 1 gives 6, and at document
  // scale 2 gives 3.
  cellSize = 72.0 / (documentScale * params.dpi);
}

bool SHalftone::supportsArtType(HostArtHandle, int16_t type, bool countsAsLayer) {
  return !countsAsLayer && type != hostart::kPlaced && type != 14 && type != 15;
}

// Gathers the whole set into one new group, so that the art is halftoned together and not piece by
// piece. An empty set, or a group that cannot be made, answers false with the art untouched.
bool SHalftone::adjustArtSet(HostArtSet set) {
  hideSourceArt = context().run.adjusterDialogRunning != 0;
  size_t count = 0;
  HostArtHandle first = nullptr;
  if (sAIArtSet->CountArtSet(set, &count) != 0 || count == 0 ||
      sAIArtSet->IndexArtSet(set, 0, &first) != 0 || first == nullptr)
    return false;
  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, first, &group) != 0) return false;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    // Placing each art at the bottom in the order of the set keeps the first one on top inside the
    // group.
    if (sAIArtSet->IndexArtSet(set, i, &a) == 0 && a != nullptr)
      sAIArt->ReorderArt(a, hostart::kPlaceInsideOnBottom, group);
  }
  // A separate variable is passed because the art to be selected afterwards is the result, which
  // need not be the group that went in.
  HostArtHandle result = group;
  if (generate(result)) sAIArt->SetArtUserAttr(result, hostart::kSelected, hostart::kSelected);
  return true;
}

int32_t SHalftone::adjustArtTree(HostLiveEffectGoMessage* message) {
  return generate(message->art) ? 1 : 0;
}

// Reads the style from the first dot of a channel and keeps it for the rest, so the host is asked
// once per channel. What differs between dots, the sampled or tinted colour and a line's width, is
// written into the cached style just before each use. Line dots carry the ink on the stroke, all
// others on the fill.
void SHalftone::cacheStyle(const Channel& ch, HostArtHandle dot) {
  if (styleCached_) return;
  HostBool advanced = 0;
  style_ = HostPathStyle{};
  sAIPathStyle->GetPathStyle(dot, &style_, &advanced);
  const bool overprint = params.dotBlend == kBlendOverprint;
  if (params.dotType == kLine) {
    style_.fillPaint = 0;
    style_.strokePaint = 1;
    style_.stroke.color = ch.paint;
    style_.stroke.overprint = overprint;
    style_.stroke.dash.length = 0;
    style_.stroke.cap = 1;
    style_.stroke.join = 1;
  } else {
    style_.fillPaint = 1;
    style_.strokePaint = 0;
    style_.fill.color = ch.paint;
    style_.fill.overprint = overprint;
  }
  styleCached_ = true;
}

// Changes the cached style for the dot about to be drawn. The tint is worked out from the
// channel's own paint and not from the cached colour, which still holds the previous dot's value;
// otherwise the colour would fade further with every dot.
void SHalftone::paintForSample(const Channel& ch, const CellTone& sample) {
  HostColor& paint = params.dotType == kLine ? style_.stroke.color : style_.fill.color;
  if (ch.sampled.count > 0) {
    // A sampled dot takes the colour under it.
    const auto c = [&](size_t i) { return sample.colors[i] / 255.0; };
    if (paint.kind == colorkind::kFour) paint.c.four = {c(0), c(1), c(2), c(3)};
    else if (paint.kind == colorkind::kThree) paint.c.three = {c(0), c(1), c(2)};
  } else if (params.sampleTint != 0 && params.type == kSeparations) {
    // The ink's tint follows the tone as well as the dot's size.
    const double f = sample.tone / 255.0;
    const HostColor& base = ch.paint;
    // A custom colour's tint runs the other way, 0 being full ink, so the ink share 1 - tint is
    // what gets scaled. With a base tint of 0.2 and tone 51, f is 0.2 and the result is 1 - 0.8 *
    // 0.2 = 0.84.
    if (paint.kind == colorkind::kCustom) paint.c.custom.tint = 1 - (1 - base.c.custom.tint) * f;
    else if (paint.kind == colorkind::kFour)
      paint.c.four = {base.c.four.cyan * f, base.c.four.magenta * f, base.c.four.yellow * f,
                      base.c.four.black * f};
    else if (paint.kind == colorkind::kThree)
      paint.c.three = {base.c.three.red * f, base.c.three.green * f, base.c.three.blue * f};
  }
}

// Draws one dot into the channel's group and answers whether it was made. The tone sets the size,
// or the shape itself for pseudo-Euclidean dots. A tone of 0 draws nothing and is not counted
// against the limit.
bool SHalftone::placeDot(const Channel& ch, const CellTone& sample, HalftonePoint at,
                         double rotation, bool edgeRun) {
  const uint8_t tone = sample.tone;
  if (tone == 0 || cancelled) return false;
  if (++dotsMade > kMostDots) {
    // Setting cancelled along with tooManyDots lets the limit stop the loops through the same test
    // as a user's cancel, while the second flag keeps the two cases apart.
    tooManyDots = cancelled = true;
    return false;
  }
  const int type = params.dotType;
  DotScale s = dotScaleForTone(tone, params.dotScaleWidth, params.dotScaleHeight,
                               params.dotTintAdjustment, edgeRun, params.exceptEdges != 0);
  if (type == kCharacter || type == kSymbol) {
    HostArtHandle copy = copyDotArt(ch.group, tone);
    return copy != nullptr && placeCopy(ch, sample, copy, at, rotation, s);
  }
  DotShape shape;
  if (type == kPseudoEuclidean) shape = pseudoEuclideanShape(tone, cellSize);
  else if (type == kCircle)
    shape = circleDotShape(cellSize, params.dotRoundness, params.dotRoundnessDetail, random);
  else if (type == kSquare) shape = squareDotShape(cellSize);
  else if (type == kLine) shape = lineDotShape(cellSize);
  else return false;
  double strokeWidth = 0;
  if (type == kLine) {
    // A line's width scale becomes its stroke width, so it is taken out of the path's scale to
    // avoid applying it twice. A scale of 0.5 in a cell of 6 gives a stroke of 3.
    strokeWidth = s.x * cellSize;
    s.x = 1;
  }
  // The outline was already chosen by tone, so scaling it by tone again would shrink it twice.
  if (type == kPseudoEuclidean) s = {1, 1};
  HostArtHandle path = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, ch.group, &path) != 0)
    return false;
  const double cs = std::cos(rotation), sn = std::sin(rotation);
  // Scales first, then turns, then moves, so the scale follows the dot's own axes. Handles take
  // the same route as their anchors, which keeps the curves in shape.
  const auto map = [&](HalftonePoint q) {
    const double x = q.x * s.x, y = q.y * s.y;
    return HostRealPoint{at.x + cs * x - sn * y, at.y + sn * x + cs * y};
  };
  std::vector<HostPathSegment> segments;
  for (const DotPoint& p : shape.points)
    segments.push_back({map(p.anchor), map(p.in), map(p.out), static_cast<uint8_t>(p.corner)});
  const auto n = static_cast<int16_t>(segments.size());
  if (sAIPath->SetPathSegmentCount(path, n) != 0 ||
      sAIPath->SetPathSegments(path, 0, n, segments.data()) != 0) {
    // A path that could not get its segments is removed, so no empty path stays in the group.
    sAIArt->DisposeArt(path);
    return false;
  }
  sAIPath->SetPathClosed(path, shape.closed);
  cacheStyle(ch, path);
  // Has to follow cacheStyle, which on a channel's first dot overwrites the whole style, stroke
  // width included.
  if (type == kLine) style_.stroke.width = strokeWidth;
  paintForSample(ch, sample);
  sAIPathStyle->SetPathStyle(path, &style_);
  return true;
}

// Places a duplicate made by copyDotArt and owns it from here on: when the transform fails, the
// copy is disposed of.
bool SHalftone::placeCopy(const Channel& ch, const CellTone& sample, HostArtHandle copy,
                          HalftonePoint at, double rotation, DotScale s) {
  // A character's outline first centred on the M's middle and scaled to the cell; then the
  // dot's size, its rotation and its place.
  double a = s.x, d = s.y, tx = 0, ty = 0;
  if (params.dotType == kCharacter) {
    HostRealRect r{};
    sAIArt->GetArtBounds(copy, &r);
    const double k = characterScale;
    // Across, each glyph is centred on its own bounds; in height, all use the offset of the M, so
    // the characters keep a common baseline and a descender still hangs below it.
    tx = -(r.left + r.right) / 2 * k * s.x;
    ty = characterCentreOffset * k * s.y;
    a *= k;
    d *= k;
  }
  const double cs = std::cos(rotation), sn = std::sin(rotation);
  // Combines size, rotation and place in one matrix. The centring offset is already scaled, so it
  // only needs turning before the cell's position is added.
  const HostRealMatrix m{
      cs * a, sn * a, -sn * d, cs * d, at.x + cs * tx - sn * ty, at.y + sn * tx + cs * ty};
  if (sAdjustTransformArt == nullptr ||
      sAdjustTransformArt->TransformArt(copy, &m, 1.0, kTransformObjectsAndChildren) != 0) {
    sAIArt->DisposeArt(copy);
    return false;
  }
  cacheStyle(ch, copy);
  paintForSample(ch, sample);
  if (params.dotType == kCharacter) {
    // A glyph can be a compound path, so the style goes to the copy and to everything inside it.
    std::vector<HostArtHandle> members{copy};
    collectMembers(copy, members);
    for (HostArtHandle member : members) sAIPathStyle->SetPathStyle(member, &style_);
  } else if (params.symbolColorize != 0 && opaqueUnlessHidden(copy)) {
    const HostColor& paint = style_.fill.color;
    static_cast<void>(
        SSetColorAdjuster(context(), paint, params.dotBlend == kBlendOverprint).adjustArt(copy));
  }
  return true;
}

// Picks the prototype for a dot and duplicates it into the group. Null means no dot here: no
// prototypes, no variant for this tone, or a blank character. Random choices draw from the run's
// generator, so adding or dropping a draw would change all later random choices of the run.
HostArtHandle SHalftone::copyDotArt(HostArtHandle group, uint8_t tone) {
  HostArtHandle source = nullptr;
  if (params.dotType == kSymbol) {
    if (hasVariantRanges) {
      const std::vector<HostArtHandle>& bucket = variantBuckets[tone];
      if (bucket.empty()) return nullptr;
      // A single candidate uses up no random number.
      source = bucket.size() == 1 ? bucket[0] : bucket[random.word() % bucket.size()];
    } else {
      if (dotArtPrototypes.empty()) return nullptr;
      // Variant mode 0 chooses at random; in the other modes the index stays where advanceDotArt
      // or the FM layout put it.
      if (params.variantMode == 0 && dotArtPrototypes.size() >= 2)
        nextDotArtIndex = static_cast<int32_t>(random.word() % dotArtPrototypes.size());
      source = dotArtPrototypes[static_cast<size_t>(nextDotArtIndex) % dotArtPrototypes.size()];
    }
  } else {
    const auto count = static_cast<uint32_t>(characterGlyphs.size());
    if (count == 0) return nullptr;
    if (params.characterSelection == 0)
      nextCharacterIndex = static_cast<int32_t>(random.word() % count);
    source = characterGlyphs[static_cast<size_t>(nextCharacterIndex) % count];
  }
  HostArtHandle copy = nullptr;
  if (source == nullptr ||
      sAIArt->DuplicateArt(source, hostart::kPlaceInsideOnTop, group, &copy) != 0)
    return nullptr;
  return copy;
}

// layOut calls this for every cell, whether it got a dot or not, so the sequence follows the
// cell's position and not the number of dots. With three characters, cells 0 to 3 take entries 0,
// 1, 2 and 0.
void SHalftone::advanceDotArt() {
  const auto characters = static_cast<int32_t>(characterGlyphs.size());
  if (characters > 0 && ++nextCharacterIndex >= characters) nextCharacterIndex = 0;
  const auto prototypes = static_cast<int32_t>(dotArtPrototypes.size());
  if (prototypes > 0 && ++nextDotArtIndex >= prototypes) nextDotArtIndex = 0;
}

// Answers true even when the font or the outlines cannot be had; the glyph list then stays empty
// and copyDotArt makes no dots.
bool SHalftone::prepareCharacters(HostArtHandle output) {
  nextCharacterIndex = 0;
  characterGlyphs.clear();
  glyphGroup_ = nullptr;
  const std::u16string& text = params.characters;
  if (text.empty() || sAdjustFont == nullptr) return true;  // no character, no dot
  HostFontKey font = nullptr;
  // Falls back to the host's default font when the named one is not installed.
  if (sAdjustFont->FindFont(params.characterFont.c_str(), &font) != 0 &&
      sAdjustFont->FindFont("", &font) != 0)
    return true;
  // The characters and a capital M after them as outlines: one compound path for each
  // glyph with ink, the last (the M) on top.
  const std::u16string withM = text + u"M";
  const pluginbase::HostString string = pluginbase::HostString::fromUTF16(withM.c_str());
  const HostRealPoint zero{0, 0};
  if (sAdjustFont->CreateOutlines(font, string.get(), 100, &zero, &glyphGroup_) != 0 ||
      glyphGroup_ == nullptr) {
    glyphGroup_ = nullptr;
    return true;
  }
  sAIArt->ReorderArt(glyphGroup_, hostart::kPlaceInsideOnTop, output);
  HostArtHandle outline = nullptr;
  if (sAIArt->GetArtFirstChild(glyphGroup_, &outline) != 0 || outline == nullptr) return true;
  HostRealRect m{};
  sAIArt->GetArtBounds(outline, &m);
  // The height of the M is the divisor of the scale below, so it must be positive.
  if (m.top <= m.bottom) return true;
  // An M from 0 to 70 gives the offset -35, and in a cell of 7 the scale 0.1. placeCopy multiplies
  // the two, moving the middle of the M from 3.5 down to 0.
  characterCentreOffset = -(m.top + m.bottom) / 2;
  characterScale = cellSize / (m.top - m.bottom);
  characterGlyphs.assign(text.size(), nullptr);
  // Outlines are listed from the top, the M first, so the text is walked from its end. Blank
  // characters have no outline and must not use one up: for "A B" the outline after the M goes to
  // index 2, index 1 stays null, and the next goes to index 0. Shifting by one would give wrong
  // letters.
  for (size_t i = text.size(); i-- > 0;) {
    const char16_t unit = text[i];
    const bool space = unit == u' ' || (sAICharacterEncoding != nullptr &&
                                        sAICharacterEncoding->IsWhiteSpace(unit) != 0);
    if (space) continue;
    if (outline != nullptr && sAIArt->GetArtSibling(outline, &outline) != 0) outline = nullptr;
    characterGlyphs[i] = outline;
  }
  return true;
}

// Makes one prototype for the symbol and, if wanted, one for each variant, all centred on the
// origin and fitted to the cell. False means there is no valid symbol or an instance could not be
// made.
bool SHalftone::prepareSymbols(HostArtHandle output) {
  nextDotArtIndex = 0;
  hasVariantRanges = false;
  for (auto& bucket : variantBuckets) bucket.clear();
  if (params.dotSymbol == nullptr || sAdjustSymbol == nullptr ||
      sAdjustSymbol->ValidateSymbol(params.dotSymbol) == 0)
    return false;
  std::vector<HostPatternHandle> symbols{params.dotSymbol};
  if (params.includeVariants != 0) {
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    if (sAdjustSymbol->GetSymbolName(params.dotSymbol, name.get()) == 0)
      collectSymbolVariants(symbols, name.get());
  }
  for (size_t i = 0; i < symbols.size(); ++i) {
    HostArtHandle instance = nullptr;
    if (sAdjustSymbol->NewInstanceCenteredAtPoint(symbols[i], {0, 0}, hostart::kPlaceInsideOnTop,
                                                  output, &instance) != 0 ||
        instance == nullptr)
      return false;
    HostRealRect r{};
    sAIArt->GetArtBounds(instance, &r);
    const double side = (std::max)(r.right - r.left, r.top - r.bottom);
    if (side > 0 && sAdjustTransformArt != nullptr) {
      // Fits the longer side to the cell and keeps the proportions: a 20 by 10 symbol in a cell of
      // 6 is scaled by 0.3 to 6 by 3. The instance is centred on the origin, so the scaling leaves
      // it centred.
      const double k = cellSize / side;
      const HostRealMatrix scale{k, 0, 0, k, 0, 0};
      sAdjustTransformArt->TransformArt(instance, &scale, 1.0, kTransformObjectsAndChildren);
    }
    // Colouring has to reach the art itself, so the instance is replaced by plain artwork before
    // placeCopy recolours its duplicates.
    if (params.symbolColorize != 0) {
      HostArtHandle plain = nullptr;
      if (sAdjustSymbol->BreakLinkToSymbol(instance, &plain) == 0 && plain != nullptr)
        instance = plain;
    }
    dotArtPrototypes.push_back(instance);
    int16_t low = 0, high = 0;
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    // The chosen symbol at index 0 is not read for a range. Once a variant has one, copyDotArt
    // uses only the buckets, so a tone outside all ranges gets no dot.
    if (i > 0 && sAdjustSymbol->GetSymbolName(symbols[i], name.get()) == 0 &&
        parseVariantLevelRange(name.get(), low, high)) {
      hasVariantRanges = true;
      // Ranges may overlap: a tone covered by two variants holds both, and copyDotArt picks one at
      // random. The limits keep the index within 0 to 255.
      for (int t = low; t <= high && t < 256; ++t)
        if (t >= 0) variantBuckets[static_cast<size_t>(t)].push_back(instance);
    }
  }
  // Mode 2 runs through the variants backwards simply by turning the list round.
  if (params.variantMode == 2) std::reverse(dotArtPrototypes.begin(), dotArtPrototypes.end());
  return true;
}

// Counts one cell and answers false when the work should stop. The host is asked about a cancel
// only when the caller wants it, once per row for a grid and at each dot for rings.
bool SHalftone::stepProgress(bool askCancel) {
  if (cancelled) return false;
  if (askCancel && sAIUser != nullptr && sAIUser->Cancel() != 0) {
    cancelled = true;
    return false;
  }
  if (progressShown && sAIUser != nullptr) sAIUser->UpdateProgress(++progressDone, progressMax);
  return true;
}

// Estimates the number of cells for the progress bar; it has no effect on the dots. FM shows no
// bar.
void SHalftone::startProgress(const HalftoneBounds& rb) {
  progressDone = 0;
  progressShown = false;
  if (params.pattern == kFM || sAIUser == nullptr) return;
  const double k = params.dpi * documentScale / 72;
  const bool cmyk = model() == DocumentColorModel::Cmyk;
  // Area divided by the area of a cell: 72 by 72 units at 12 dpi and scale 1 is 12 by 12, or 144
  // cells. CMYK separations make it 576, and a radial screen then 432.
  double n = std::trunc((rb.top - rb.bottom) * (rb.right - rb.left) * k * k);
  if (params.type == kSeparations) n *= cmyk ? 4 : 3;
  if (params.pattern == kRadial) {
    n *= 0.75;
  } else if (params.type == kMonochrome) {
    const double theta = params.globalAngle * std::numbers::pi / 180;
    // A turned grid must cover the corners, so its range of cells grows. For a square at 45
    // degrees the factor is 2.
    n *= (std::cos(theta) + std::sin(theta)) * (std::cos(theta) + std::sin(theta));
  } else {
    n *= cmyk ? 1.58 : 1.768;
  }
  // Limited before the cast, since converting a larger value to a 32-bit integer is undefined.
  progressMax = static_cast<int32_t>((std::min)(n, 2147483647.0));
  const char* text = params.type == kMonochrome ? "Tintwell Halftone (Monochrome)"
                     : params.type == kSampled  ? "Tintwell Halftone (Sampled)"
                     : cmyk                     ? "Tintwell Halftone (CMYK)"
                                                : "Tintwell Halftone (RGB)";
  const pluginbase::HostString label = pluginbase::HostString::fromPlatform(text);
  sAIUser->SetProgressText(label.get());
  sAIUser->UpdateProgress(0, progressMax);
  progressShown = true;
}

// Lays out one channel. The cached style is dropped first, because the next channel brings its own
// paint.
void SHalftone::layOut(const Channel& ch) {
  styleCached_ = false;
  if (cancelled) return;
  // Transparency: the dots group darkens (lightens, in RGB) what lies under it.
  if (params.dotBlend == kBlendTransparency && sAdjustBlendStyle != nullptr)
    sAdjustBlendStyle->SetBlendingMode(
        ch.group, model() == DocumentColorModel::Rgb ? kBlendModeScreen : kBlendModeMultiply);
  const double dotRotation = -params.dotAngle * std::numbers::pi / 180;
  const HalftoneBounds& b = ch.bounds;
  // Pixels per document unit. The second is negative because rows count downwards while the
  // document's y grows upwards: with the top at 50, the bottom at 0 and 100 rows, v is -2 and y =
  // 30 falls on row 40.
  const double u = ch.plane.width / (b.right - b.left), v = -ch.plane.height / (b.top - b.bottom);
  // The pixel's own sample: its tone and the colour planes' bytes.
  const auto pixelSample = [&](int column, int row) {
    CellTone t;
    t.touched = ch.plane.inside(column, row);
    if (!t.touched) return t;
    t.tone = ch.plane.at(column, row);
    for (int c = 0; c < (std::min)(ch.sampled.count, 4); ++c)
      t.colors[static_cast<size_t>(c)] = ch.sampled.colors[c].at(column, row);
    return t;
  };
  const auto pixelTone = [&](HalftonePoint p) {
    const double x = (p.x - b.left) * u, y = (p.y - b.top) * v;
    // Negative positions are caught before the cast, which cuts towards zero: -0.4 would become 0
    // and read the edge pixel for a point outside. The far edges are tested in pixelSample.
    return x < 0 || y < 0 ? CellTone{} : pixelSample(static_cast<int>(x), static_cast<int>(y));
  };
  if (params.pattern == kFM) {
    // Every pixel moves the character and symbol indices on, dot or not: at pixel k (row by
    // row) they stand at k modulo their counts.
    const auto characters = static_cast<uint64_t>(characterGlyphs.size());
    const auto prototypes = static_cast<uint64_t>(dotArtPrototypes.size());
    for (const HalftonePoint px : fmDotPixels(ch.plane, params.method)) {
      // At width 10, pixel (3, 2) is k = 23; with 26 characters it takes index 23, the X of the
      // alphabet.
      const uint64_t k = static_cast<uint64_t>(px.y) * static_cast<uint64_t>(ch.plane.width) +
                         static_cast<uint64_t>(px.x);
      if (characters > 0) nextCharacterIndex = static_cast<int32_t>(k % characters);
      if (prototypes > 0) nextDotArtIndex = static_cast<int32_t>(k % prototypes);
      // The half moves the dot from the pixel's corner to its centre.
      const HalftonePoint at{b.left + (px.x + 0.5) / u, b.top + (px.y + 0.5) / v};
      placeDot(ch, pixelSample(static_cast<int>(px.x), static_cast<int>(px.y)), at, dotRotation,
               false);
    }
    return;
  }
  const double angle = ch.angle * std::numbers::pi / 180;
  // Only a grid is turned by the channel's angle; the rings of a radial screen are laid out
  // unturned.
  const CellMatrix m =
      CellMatrix::make(cellSize, params.pattern == kGrid ? ch.angle : 0, ch.origin);
  if (params.pattern == kGrid) {
    const double rotation = dotRotation + (params.dotAngleRelative != 0 ? angle : 0);
    const CellRange range = cellIndexRange(b, m);
    // Must match the row length gridCellCentres produces, as the index modulo this length marks
    // the start of a row.
    const size_t rowLength = static_cast<size_t>(range.maxX - range.minX + 1);
    size_t index = 0;
    for (const HalftonePoint p : gridCellCentres(range, params.method, m)) {
      // The user may cancel at the start of each row.
      if (!stepProgress(index++ % rowLength == 0)) return;
      CellTone tone;
      bool edge = false;
      // The current placement averages the tone over the turned cell, while the legacy one reads
      // the single pixel under its centre and does not treat the dot as an edge dot.
      if (params.newAlgorithm != 0) {
        tone = measureSquareCell(ch.plane, b, p, cellSize, angle, ch.sampled);
        edge = ch.edgeRun;
      } else {
        tone = pixelTone(p);
      }
      // The offset moves only the drawn dot; the tone was measured at the cell's unshifted centre.
      placeDot(ch, tone, {p.x + ch.offset.x / documentScale, p.y + ch.offset.y / documentScale},
               rotation, edge);
      advanceDotArt();
    }
    return;
  }
  // Radial: rings until one after a touching ring touches nothing (and never past the
  // raster's farthest corner).
  int state = 0;  // 0 none touched yet, 1 this ring touched, 2 this ring not yet
  int ring = -1;
  for (const RadialDot& d : radialDots(params.method, b, m, cellSize)) {
    if (!stepProgress(true)) return;
    // The state is judged when a new ring begins. If ring 4 touched, ring 5 starts in state 2, and
    // if none of its dots touches, the first dot of ring 6 ends the loop. While no ring has
    // touched, the state stays 0, so an origin far outside the raster does not stop the search
    // early.
    if (d.ring != ring) {
      if (state == 2) break;
      if (state == 1) state = 2;
      ring = d.ring;
    }
    const HalftonePoint p = m.apply(d.cell.x, d.cell.y);
    CellTone tone;
    if (params.newAlgorithm != 0) {
      tone = measureRoundCell(ch.plane, b, p, cellSize, ch.sampled);
    } else {
      tone = pixelTone(p);
    }
    // Goes by touching and not by tone, so a ring over blank art does not end the layout.
    if (tone.touched) state = 1;
    const double rotation = params.dotAngleRelative != 0 ? dotRotation - d.theta : dotRotation;
    placeDot(ch, tone, p, rotation, params.newAlgorithm != 0 && ch.edgeRun);
    advanceDotArt();
  }
}

// The page's rectangle in artwork coordinates. Without a conversion of the origin it is left
// starting at zero and still counts as found.
bool SHalftone::referencePage(HostRealRect& rect) const {
  HostDocumentSetup setup{};
  if (sAIDocument == nullptr || sAIDocument->GetDocumentSetup(&setup) != 0) return false;
  rect = {0, setup.height, setup.width, 0};
  // The rulers' origin in artwork coordinates.
  const HostRealPoint zero{0, 0};
  HostRealPoint origin{};
  if (sAdjustHardSoft != nullptr && sAdjustHardSoft->HardenPoint(&zero, &origin) == 0) {
    // A page of 612 by 792 with its origin at (100, 50) becomes left -100, top 742, right 512 and
    // bottom -50.
    rect.left -= origin.h;
    rect.right -= origin.h;
    rect.top -= origin.v;
    rect.bottom -= origin.v;
  }
  return true;
}

// Turns everything below the art into native objects, in place. Each conversion may bring forth
// further art that needs converting, so its result is walked again; the art passed in is itself
// not converted.
void SHalftone::expandToNativeArt(HostArtHandle art) {
  HostArtHandle child = nullptr;
  if (art == nullptr || sAIArt->GetArtFirstChild(art, &child) != 0) return;
  while (child != nullptr) {
    // The next sibling before this child changes.
    HostArtHandle next = nullptr;
    if (sAIArt->GetArtSibling(child, &next) != 0) next = nullptr;
    HostArtHandle a = child;
    HostArtHandle expanded = nullptr;
    // Expanding the appearance can give a new handle, so the type is read afterwards, from the art
    // that now stands there.
    if (sAIArtStyle != nullptr && sAIArtStyle->ExpandAppearance(a, &expanded) == 0 &&
        expanded != nullptr)
      a = expanded;
    int16_t type = 0;
    if (sAIArt->GetArtType(a, &type) != 0) type = -1;
    HostArtHandle group = nullptr;
    // The new group sits directly below the art, so what is converted into it keeps its place in
    // the stacking order.
    const auto groupBelow = [&] {
      return sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, a, &group) == 0 &&
             group != nullptr;
    };
    if (type == hostart::kPlaced) {
      HostArtHandle raster = nullptr;
      if (sAIPlaced != nullptr && groupBelow() &&
          sAIArt->ReorderArt(a, hostart::kPlaceInsideOnTop, group) == 0 &&
          sAIPlaced->MakePlacedArtNative(a, &raster) == 0 && raster != nullptr)
        expandToNativeArt(group);
    } else if (type == 14 || type == hostart::kUnknown) {
      HostArtHandle native = nullptr;
      if (sAdjustFOConversion != nullptr && groupBelow()) {
        if (sAdjustFOConversion->ConvertToNative(a, 0, hostart::kPlaceInsideOnBottom, group,
                                                 &native) == 0) {
          // The original goes only after the conversion succeeded; on failure the empty group is
          // removed instead and the original stays.
          sAIArt->DisposeArt(a);
          expandToNativeArt(group);
        } else {
          sAIArt->DisposeArt(group);
        }
      }
    } else if (type == hostart::kSymbol) {
      // The host puts the instance's artwork in its place.
      HostArtHandle plain = nullptr;
      int16_t plainType = 0;
      if (sAdjustSymbol != nullptr && sAdjustSymbol->BreakLinkToSymbol(a, &plain) == 0 &&
          plain != nullptr && sAIArt->GetArtType(plain, &plainType) == 0 &&
          plainType == hostart::kGroup)
        expandToNativeArt(plain);
    } else if (type == hostart::kPluginGroup) {
      if (sAdjustExpand != nullptr && groupBelow() &&
          sAIArt->ReorderArt(a, hostart::kPlaceInsideOnBottom, group) == 0 &&
          sAdjustExpand->Expand(a, 1, 0) == 0)
        expandToNativeArt(group);
    } else if (type == hostart::kGroup) {
      expandToNativeArt(a);
    }
    child = next;
  }
}

}  // namespace tintwell
