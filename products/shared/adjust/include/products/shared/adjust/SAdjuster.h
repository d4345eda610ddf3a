// A colour functor: applied to one art object, it finds every colour the art carries (fill
// and stroke paints, gradient stops, pattern art, custom colours, text runs, plug-in groups,
// mesh vertices, symbols, images and the paint fields of the art's style) and hands each
// one to the subclass's colour rule, writing the changed colours back through the host.
// The walk is the same for every rule; the adjusters that recolour art by a rule of their
// own (outside the engine of SAdjustment) build one on the stack for one walk.
#pragma once

#include <cstdint>

#include "host/PaintRecords.h"
#include "host/RasterSuites.h"
#include "host/TextEngineSuites.h"
#include "products/shared/adjust/AdjustContext.h"

namespace qxadjust {

// Which kinds of paint and art a functor's walk visits.
namespace adjusterflag {
inline constexpr uint32_t kFill = 0x0001;
inline constexpr uint32_t kStroke = 0x0002;
inline constexpr uint32_t kGradient = 0x0004;
inline constexpr uint32_t kPattern = 0x0008;
inline constexpr uint32_t kText = 0x0010;
inline constexpr uint32_t kTextPath = 0x0020;
inline constexpr uint32_t kPluginArt = 0x0040;
inline constexpr uint32_t kMesh = 0x0080;
inline constexpr uint32_t kSymbol = 0x0100;
inline constexpr uint32_t kRaster = 0x0200;
// Cleared while a text frame's path object is walked; nothing here reads it.
inline constexpr uint32_t kReserved = 0x0400;
inline constexpr uint32_t kCustom = 0x0800;
inline constexpr uint32_t kArtStyle = 0x2000;
inline constexpr uint32_t kAll = 0xFFFFFFFF;
}  // namespace adjusterflag

// Marks of where in the walk a colour is met.
namespace adjusterstate {
// A colour of a plug-in group's own colour walk: gradients and patterns stay.
inline constexpr uint32_t kPluginColor = 0x0040;
inline constexpr uint32_t kGradient = 0x1004;
inline constexpr uint32_t kPattern = 0x0008;
inline constexpr uint32_t kTextRun = 0x0010;
}  // namespace adjusterstate

class SAdjuster {
 public:
  explicit SAdjuster(AdjustContext& context) : context_(&context) {}
  virtual ~SAdjuster() = default;
  SAdjuster(const SAdjuster&) = delete;
  SAdjuster& operator=(const SAdjuster&) = delete;

  // The operations in their order. Results are true when the document changed; failed
  // host calls leave the element as it was. Handles passed by reference may be replaced.
  virtual bool adjustPaint(HostColor* color, bool& overprint, void* extra);
  // The rule; gradient, pattern and custom kinds go through adjustPatternOrGradient.
  virtual bool adjustColor(HostColor& color, void* first, void* second) = 0;
  virtual bool adjustCustomColor(HostColor& color, void* first, void* second);
  // Spot colours are left alone unless a subclass says otherwise.
  virtual bool adjustSpotColor(HostColor& /*color*/, const HostCustomColor& /*definition*/) {
    return false;
  }
  // Every subclass does its own first step and ends with adjustArtPaint.
  virtual bool adjustArt(HostArtHandle& art) = 0;
  virtual bool adjustGradient(HostGradientHandle& gradient);
  virtual bool adjustPattern(HostPatternHandle& pattern);
  virtual bool adjustTextFrame(HostArtHandle frame);
  virtual bool adjustTextRuns(HostATETextRunsIteratorRef runs);
  virtual bool adjustPluginArt(HostArtHandle art);
  virtual bool adjustMesh(HostArtHandle art);
  virtual bool adjustSymbol(HostArtHandle& /*art*/) { return false; }
  virtual bool adjustRaster(HostArtHandle& raster, HostRasterRecord& record) = 0;

  // The base body of adjustArt: the art style's paint fields (never for raster art), then
  // the art by its type.
  bool adjustArtPaint(HostArtHandle& art);
  // The gradient, pattern and custom kinds of a colour; false for the others.
  bool adjustPatternOrGradient(HostColor& color, void* first, void* second);
  // The accurate gradient refinement with this functor's rule and pass count.
  void refineGradientStops(HostGradientHandle source, HostGradientHandle rebuilt);

  uint32_t flags = adjusterflag::kAll;
  uint32_t state = 0;
  int32_t refinementPasses = 0;

  AdjustContext& context() const { return *context_; }

 private:
  bool adjustArtStyle(HostArtHandle art);
  AdjustContext* context_;
};

// The callback of the host's colour walk over a plug-in group (data: the functor).
void adjustPluginGroupColorOf(HostColor* color, void* adjuster, HostErr* result, HostBool* altered);

}  // namespace qxadjust
