// Theme colours.
#include "QXDM/ThemeColors.h"

#include "QXDM/Startup.h"

namespace QXDM {

namespace {
// Holds the two sets of host theme colours and converts colours to the packed forms used for
// drawing. Start-up and each brightness notice refill both sets through readUIThemeColors;
// themeColor then resolves a code against a given set, or set 0 when none is given. The sets are
// shared without a lock.
UIContext gSets[2];
}  // namespace

// Any number other than 1 selects set 0, so the index stays in range.
UIContext& uiContext(int set) { return gSets[set == 1 ? 1 : 0]; }

void readUIThemeColors(int32_t context, UIContext& set) {
  const HostThemeSuite* theme = hostSuites().theme;
  if (!theme) return;  // a refused theme suite leaves the set as it is
  for (int32_t i = 0; i < 5; ++i) {
    // Starts from the present colour, so a component the host does not write keeps its value.
    HostThemeColor c{set.colors[i].alpha, set.colors[i].red, set.colors[i].green,
                     set.colors[i].blue};
    theme->GetUIComponentColor(context, i, &c);
    // The host writes the four doubles straight into the colour: kept as written.
    set.colors[i].alpha = c.alpha;
    set.colors[i].red = c.red;
    set.colors[i].green = c.green;
    set.colors[i].blue = c.blue;
  }
  set.isDarkUI = theme->IsDarkUI() != 0;
}

void themeColor(DrawColor& out, int32_t code, const UIContext* set) {
  const UIContext& ctx = set ? *set : gSets[0];
  const auto u = static_cast<uint32_t>(code);
  // A low byte of 0xFF marks a literal colour with red in the top byte: 0xFF8000FF is red 1, green
  // 0.502, blue 0, opaque.
  if ((u & 0xFF) == 0xFF) {
    auto channel = [](uint32_t byte) {
      float v = static_cast<float>(byte) * (1.0f / 255.0f);
      return static_cast<double>(v > 1.0f ? 1.0f : v);
    };
    out = DrawColor(1, channel((u >> 24) & 0xFF), channel((u >> 16) & 0xFF),
                    channel((u >> 8) & 0xFF));
    return;
  }
  switch (code) {
    case 1: out = DrawColor(1, 1, 1, 1); return;
    case 2:
      if (ctx.isDarkUI)
        out = DrawColor(1, static_cast<double>(108.0f / 255.0f),
                        static_cast<double>(128.0f / 255.0f), static_cast<double>(159.0f / 255.0f));
      else
        out = DrawColor(1, static_cast<double>(179.0f / 255.0f),
                        static_cast<double>(208.0f / 255.0f), 1);
      return;
    case 8: {
      const DrawColor& c = ctx.colors[0];
      out = DrawColor(c.alpha, c.red, c.green, c.blue);
      return;
    }
    case 10: {
      const DrawColor& c = ctx.colors[0];
      const double f = static_cast<double>(0.53f);
      out = DrawColor(c.alpha, c.red * f, c.green * f, c.blue * f);
      return;
    }
    case 15: {
      const DrawColor& c = ctx.colors[1];
      out = DrawColor(c.alpha, c.red, c.green, c.blue);
      return;
    }
    case 16: out = DrawColor(1, 0.5, 0, 0); return;
    default: out = DrawColor(1, 0, 0, 0);
  }
}

double clampUnit(double x) { return DrawColor::clamp(x); }

uint32_t colorChannelByte(double x) {
  // Truncates; the 0.01 saves products that land just below a whole number.
  return static_cast<uint32_t>(clampUnit(x) * 255 + 0.01) & 0xFF;
}

// Alpha is the top byte, then red, green and blue, as GDI+ expects: opaque red is 0xFFFF0000.
uint32_t packRGBA(const DrawColor& c) {
  return colorChannelByte(c.alpha) << 24 | colorChannelByte(c.red) << 16 |
         colorChannelByte(c.green) << 8 | colorChannelByte(c.blue);
}

// A COLORREF has red lowest and no alpha.
uint32_t toColorRef(const DrawColor& c) {
  return colorChannelByte(c.red) | colorChannelByte(c.green) << 8 | colorChannelByte(c.blue) << 16;
}

}  // namespace QXDM
