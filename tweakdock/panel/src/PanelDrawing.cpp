// The panel's own drawing: the dial, the angle and increment displays, and the button
// texts in the host's number formatting.
#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Panel_p.h"
#include "QXDM/ADMSuites.h"
#include "QXDM/WideText.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "tweakdock/helpers/HostSettings.h"
#include "tweakdock/shell/ShellSuites.h"

namespace tweakdock::panel {

namespace {

constexpr char16_t kDegreeSign = u'\u00B0';
constexpr int16_t kAnglePrecision = 3, kLengthPrecision = 4;
constexpr double kDisplayEm = 14;  // layout units, times the UI scale
constexpr int32_t kBackgroundColor = 1, kThemeTextColor = 15;

// The dial: a faint cross and a red indicator along the constrain angle.
constexpr Gdiplus::ARGB kAxisColor = 0x21000000;
constexpr Gdiplus::ARGB kIndicatorColor = 0xFFFF0000;
constexpr float kIndicatorWidth = 3;  // times the UI scale
constexpr double kDialCentre = 19.5;  // layout units from the item's top left
constexpr double kDialRadius = 38;  // truncated after the UI scale

// Text rendering hints: ClearType on a grid, or plain anti-aliasing with the legacy
// smoothing switch.
constexpr Gdiplus::TextRenderingHint kClearTypeHint = Gdiplus::TextRenderingHintClearTypeGridFit;
constexpr Gdiplus::TextRenderingHint kLegacyHint = Gdiplus::TextRenderingHintAntiAlias;

// The layout box text is measured in.
constexpr float kMeasureWidth = 300, kMeasureHeight = 100;

// The host's text of a number: with `distance` in ruler units.
std::u16string hostNumberText(double value, int16_t precision, bool distance) {
  if (sAIUser == nullptr || sAIUnicodeString == nullptr) return {};
  try {
    pluginbase::HostString text = pluginbase::HostString::fromPlatform("");
    const HostErr err = distance ? sAIUser->RealToDistance(value, precision, text.get())
                                 : sAIUser->RealToString(value, precision, text.get());
    const char16_t* units = nullptr;
    int32_t length = 0;
    if (err != 0 || sAIUnicodeString->GetUTF16(text.get(), &units, &length) != 0 || !units)
      return {};
    return std::u16string(units, static_cast<size_t>(length));
  } catch (...) {
    return {};
  }
}

// "Verdana" bold when the family has it; "Tahoma" bold when Verdana is missing; else the
// generic sans serif, regular.
Gdiplus::Font* displayFont(float em) {
  Gdiplus::FontFamily verdana(QXDM::wide(u"Verdana"));
  if (verdana.GetLastStatus() == Gdiplus::Ok) {
    if (verdana.IsStyleAvailable(Gdiplus::FontStyleBold))
      return new Gdiplus::Font(&verdana, em, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
  } else {
    Gdiplus::FontFamily tahoma(QXDM::wide(u"Tahoma"));
    if (tahoma.GetLastStatus() == Gdiplus::Ok && tahoma.IsStyleAvailable(Gdiplus::FontStyleBold))
      return new Gdiplus::Font(&tahoma, em, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
  }
  return new Gdiplus::Font(Gdiplus::FontFamily::GenericSansSerif(), em, Gdiplus::FontStyleRegular,
                           Gdiplus::UnitPixel);
}

void drawCenteredText(ADMItemRef item, ADMDrawerRef drawer, const std::u16string& text, double em,
                      const ADMRGBColor& colour) {
  Gdiplus::Graphics* g = admDrawerSuite->GetGraphics(drawer);
  TweakdockPlugin* p = plugin();
  if (g == nullptr || p == nullptr || text.empty()) return;
  Gdiplus::SolidBrush brush(
      Gdiplus::Color(255, colour.red >> 8, colour.green >> 8, colour.blue >> 8));
  Gdiplus::Font* font = displayFont(static_cast<float>(em));
  if (font->GetLastStatus() != Gdiplus::Ok) {
    delete font;
    return;  // no font: no text
  }
  Gdiplus::RectF measured;
  g->MeasureString(QXDM::wide(text.c_str()), static_cast<INT>(text.size()), font,
                   Gdiplus::RectF(0, 0, kMeasureWidth, kMeasureHeight), nullptr, &measured);
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  const double s = p->uiScale;
  const double left = r.left * s, top = r.top * s, width = (r.right - r.left) * s,
               height = (r.bottom - r.top) * s;
  g->SetTextRenderingHint(p->prefs.legacyTextSmoothing != 0 ? kLegacyHint : kClearTypeHint);
  const Gdiplus::RectF at(static_cast<float>(left + (width - measured.Width) / 2),
                          static_cast<float>(top + (height - measured.Height) / 2),
                          measured.Width + 1, measured.Height + 1);
  g->DrawString(QXDM::wide(text.c_str()), static_cast<INT>(text.size()), font, at, nullptr, &brush);
  delete font;
}

// The channel of a theme colour in 16 bits, kept to 0 ... 1 first.
uint16_t channel(double value) {
  return static_cast<uint16_t>(std::lround(std::clamp(value, 0.0, 1.0) * 65535));
}

ADMRGBColor themeTextColour(bool locked) {
  ADMRGBColor c{0, 0, 0};
  if (locked && sAITheme != nullptr) {
    // Dimmed: halfway between the panels' face and text colours.
    HostThemeColor a{}, b{};
    sAITheme->GetUIComponentColor(1, 0, &a);
    sAITheme->GetUIComponentColor(1, 1, &b);
    return {channel((a.red + b.red) / 2), channel((a.green + b.green) / 2),
            channel((a.blue + b.blue) / 2)};
  }
  admBasicSuite->ADMColorToRGB(kThemeTextColor, &c);
  return c;
}

}  // namespace

std::u16string angleText(double angle) {
  std::u16string text = hostNumberText(angle, kAnglePrecision, false);
  if (text.size() > 127) text.resize(127);
  return text + kDegreeSign;
}

std::u16string lengthText(double points) { return hostNumberText(points, kLengthPrecision, true); }

void formatAngleText(ADMItemRef item, double angle) {
  admItemSuite->SetTextW(item, angleText(angle).c_str());
}

void formatLengthText(ADMItemRef item, double length) {
  TweakdockPlugin* p = plugin();
  const double scale = p != nullptr ? usableDocumentScale(p->documentScale) : 1.0;
  admItemSuite->SetTextW(item, lengthText(length / scale).c_str());
}

void drawAngleDial(ADMItemRef item, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  admItemSuite->DefaultDraw(item, drawer);
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  admDrawerSuite->SetADMColor(drawer, kBackgroundColor);
  admDrawerSuite->FillRect(drawer, &r);
  TweakdockPlugin* p = plugin();
  Gdiplus::Graphics* g = admDrawerSuite->GetGraphics(drawer);
  if (p != nullptr && g != nullptr) {
    const double s = p->uiScale;
    Gdiplus::Pen axis(Gdiplus::Color(kAxisColor), static_cast<float>(s));
    Gdiplus::Pen indicator(Gdiplus::Color(kIndicatorColor),
                           static_cast<float>(kIndicatorWidth * s));
    indicator.SetStartCap(Gdiplus::LineCapRound);
    const Gdiplus::GraphicsState saved = g->Save();
    g->TranslateTransform(static_cast<float>(kDialCentre * s), static_cast<float>(kDialCentre * s));
    g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // The view's y axis points down: turning by minus the angle turns counter-clockwise
    // on the screen.
    g->RotateTransform(static_cast<float>(-p->prefs.constrainAngle));
    const auto radius = static_cast<float>(std::trunc(kDialRadius * s));
    g->DrawLine(&axis, -radius, 0.0f, radius, 0.0f);
    g->DrawLine(&axis, 0.0f, -radius, 0.0f, radius);
    g->DrawLine(&indicator, 0.0f, 0.0f, radius, 0.0f);
    g->Restore(saved);
  }
  admDrawerSuite->DrawSunkenRect(drawer, &r);
}

void drawAngleDisplay(ADMItemRef item, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  admItemSuite->DefaultDraw(item, drawer);
  TweakdockPlugin* p = plugin();
  if (p == nullptr) return;
  drawCenteredText(item, drawer, angleText(p->prefs.constrainAngle), kDisplayEm * p->uiScale,
                   themeTextColour(p->angleLocked()));
}

void drawIncrementDisplay(ADMItemRef item, ADMDrawerRef drawer) {
  TweakdockPlugin* p = plugin();
  if (p == nullptr) return;
  ::AppContextScope context(p->pluginRef);
  admDrawerSuite->Clear(drawer);
  drawCenteredText(item, drawer, lengthText(cursorKeyLength()), kDisplayEm * p->uiScale,
                   themeTextColour(false));
}

}  // namespace tweakdock::panel
