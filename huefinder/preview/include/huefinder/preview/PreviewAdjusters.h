// The colour rules of the output previews: one separation's ink kept and every other ink
// removed, and overprinting paint shown in a highlight colour with the rest dimmed towards
// paper.
#pragma once

#include <array>
#include <cstdint>

#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "host/RasterSuites.h"

namespace huefinder {

// Whether the colour puts no ink on paper: grey and CMYK at 0 or less, RGB at 1 or more, a
// custom colour at tint 1 or more, a gradient whose stops have none (fewer than two count
// as none), no paint; a pattern always inks.
bool isNoInk(const HostColor& color);

// Keeps one ink: 0 cyan, 1 magenta, 2 yellow, 3 black, or -(n + 1) for entry n of the
// spot-ink list.
class SIsolateChannelAdjuster {
 public:
  explicit SIsolateChannelAdjuster(int32_t ink) : ink_(ink) {}
  virtual ~SIsolateChannelAdjuster() = default;

  // The colour, then an overprinting paint left without ink becomes none (it neither prints
  // nor knocks out).
  virtual bool adjustPaintColor(HostColor& color, HostBool* overprint);
  virtual bool adjustColor(HostColor& color);
  // A spot colour stays only when it is the selected ink; else it becomes CMYK 0/0/0/0.
  virtual bool adjustSpotColor(HostColor& color);
  // CMYK images keep only the selected channel (an overprinting one without that ink is
  // deleted); a grey image in its fill colour takes the fill through adjustPaintColor (and
  // goes when no ink is left); other grey images, one-bit ones too, are emptied to paper on
  // plates other than black, or deleted when they overprint. A separation image stays on
  // the plate its ink prints on and is emptied (or deleted when it overprints) on the
  // others. N-channel images are split into one image per ink: those of the selected
  // ink stay, the others go (the last one emptied instead when none stayed and the image
  // does not overprint). Other images stay as they are.
  virtual bool adjustRaster(HostArtHandle raster);
  // Every vertex colour of a mesh through adjustColor.
  virtual bool adjustMesh(HostArtHandle mesh);

  int32_t ink() const { return ink_; }

 private:
  bool adjustCustomColor(HostColor& color);
  bool adjustGradient(HostColor& color);
  HostCustomColorHandle selectedSpot() const;
  bool inkImagePrints(HostArtHandle raster) const;
  bool emptyInkImage(HostArtHandle raster, const HostRasterRecord& info);
  bool adjustColorizedRaster(HostArtHandle raster, bool& handled);
  bool emptyGreyRaster(HostArtHandle raster, const HostRasterRecord& info, bool overprints);

  int32_t ink_;
};

// Repaints overprinting paint in a highlight colour (a second one for white paint) with
// its overprint off, and dims all other paint towards paper by a factor.
class SOverprintPreviewAdjuster {
 public:
  virtual ~SOverprintPreviewAdjuster() = default;
  // Highlights that are not CMYK are not taken (CMYK 0/0/0/0 then, the white highlight
  // following the highlight); values clamped to 0..1; the dim table and bytes built.
  void setup(const HostColor& highlight, const HostColor& whiteHighlight, double dimFactor);

  virtual bool adjustPaintColor(HostColor& color, HostBool* overprint);
  virtual bool adjustColor(HostColor& color);
  // A CMYK image that overprints becomes a flat patch of the highlight; any other CMYK image
  // has its channels dimmed through the table. Images of other spaces are left as they are.
  virtual bool adjustRaster(HostArtHandle raster);
  // Every vertex colour through adjustColor, highlighted when the mesh overprints.
  virtual bool adjustMesh(HostArtHandle mesh);

  const HostColor& highlight() const { return highlight_; }
  const HostColor& whiteHighlight() const { return whiteHighlight_; }
  // Entries 0..255 scale a byte by the factor ((i x D) >> 8, D = trunc(256 x factor));
  // entry 511 - i is 255 - entry i.
  const std::array<uint8_t, 512>& dimTable() const { return dimTable_; }
  const std::array<uint8_t, 4>& highlightBytes() const { return highlightBytes_; }
  const std::array<uint8_t, 4>& whiteHighlightBytes() const { return whiteBytes_; }
  // Set while the paint being adjusted overprints.
  bool overprintSeen = false;

 private:
  bool dimGradient(HostColor& color);

  HostColor highlight_{colorkind::kFour, {}};
  HostColor highlightCopy_{colorkind::kFour, {}};
  HostColor whiteHighlight_{colorkind::kFour, {}};
  double dim_ = 1;
  std::array<uint8_t, 512> dimTable_{};
  std::array<uint8_t, 4> highlightBytes_{};
  std::array<uint8_t, 4> whiteBytes_{};
};

// The adjuster over an art tree: groups and compound paths into their members, the fill
// and stroke of paths through adjustPaintColor (with their overprint), the style written
// back when it changed; hidden art is left as it is. Answers whether anything changed.
bool adjustArtPaint(SIsolateChannelAdjuster& adjuster, HostArtHandle art);
bool adjustArtPaint(SOverprintPreviewAdjuster& adjuster, HostArtHandle art);

// The overprint preview over every visible layer of the document.
bool applyOverprintPreview(const HostColor& highlight, const HostColor& whiteHighlight,
                           double dimFactor);

}  // namespace huefinder
