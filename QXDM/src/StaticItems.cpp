// Frames, item groups and labels.
#include "QXDM/StaticItems.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "QXDM/Dialog.h"
#include "QXDM/Drawer.h"
#include "QXDM/Fonts.h"
#include "QXDM/Picture.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemePainter.h"

namespace QXDM {

namespace {

// Where the frame's and the group's own windows live: out of sight, whatever bounds the
// creator asked for.
constexpr RECT kOffView{-10, -10, -8, -8};

// Asks for the length first, then makes the buffer one unit longer for the terminator. The final
// resize cuts the text to the count that was really copied, so the terminator never stays inside
// the string. A zero or negative length, or a failed copy, gives an empty string.
std::u16string windowText(HWNDBased* object) {
  const LRESULT n = object->getTextLength();
  if (n <= 0) return {};
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  const LRESULT got = object->getTextW(text.data(), static_cast<int32_t>(text.size()));
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

Gdiplus::Color gdiColor(const DrawColor& c) { return Gdiplus::Color(packRGBA(c)); }

// Converts bitmap pixels to units of 96 per inch. The resolution is first rounded to a whole
// number, so 95.99 counts as 96. 32 pixels at 192 give (3072 + 95) / 192 = 16. A resolution that
// rounds to zero or less returns the pixel count, which also keeps the division from failing.
int32_t nominalSize(UINT pixels, Gdiplus::REAL resolution) {
  const int32_t r = static_cast<int32_t>(std::floor(resolution + 0.5f));
  if (r <= 0) return static_cast<int32_t>(pixels);
  return (static_cast<int32_t>(pixels) * 96 + 95) / r;
}

}  // namespace

// Falls back to the other theme's bitmap when the wanted one is absent, so the result is null only
// without a record or when both bitmaps are null.
Gdiplus::Bitmap* themedBitmap(const PictureRecord* picture, bool darkUI) {
  if (!picture) return nullptr;
  if (darkUI) return picture->dark ? picture->dark : picture->light;
  return picture->light ? picture->light : picture->dark;
}

int32_t nominalWidth(Gdiplus::Bitmap* bitmap) {
  return bitmap ? nominalSize(bitmap->GetWidth(), bitmap->GetHorizontalResolution()) : 0;
}

int32_t nominalHeight(Gdiplus::Bitmap* bitmap) {
  // The horizontal resolution serves both directions, as the image table sets them alike.
  return bitmap ? nominalSize(bitmap->GetHeight(), bitmap->GetHorizontalResolution()) : 0;
}

// ---------------------------------------------------------------- frame

QXDMFrame::QXDMFrame(CoADMDialog* dialog, const char* type, const RECT& bounds, int32_t id,
                     ADMItemInitProc init, intptr_t data, int32_t opts)
    : CoADMItem(dialog, nullptr, type, kOffView, id, init, data, opts), frameBounds(bounds) {}

// Goes to the parent because the parent paints the frame. The redraw is only queued, and nothing
// happens before the window exists.
void QXDMFrame::invalidateDialog() {
  HWND parent = hwnd ? GetParent(hwnd) : nullptr;
  if (parent) RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE);
}

void QXDMFrame::show(bool visible) {
  if (hwnd) ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE);
  invalidateDialog();
}

// Measured from the stored bounds, since the frame's own window keeps its tiny off-view rectangle.
RECT QXDMFrame::getLocalRect() {
  return RECT{0, 0, frameBounds.right - frameBounds.left, frameBounds.bottom - frameBounds.top};
}

// Takes only the size from the rectangle; the top-left corner stays. Bounds of {20, 30, 120, 80}
// given {0, 0, 60, 40} become {20, 30, 80, 70}.
void QXDMFrame::setLocalRect(const RECT& rect) {
  frameBounds.right = frameBounds.left + (rect.right - rect.left);
  frameBounds.bottom = frameBounds.top + (rect.bottom - rect.top);
  invalidateDialog();
}

RECT QXDMFrame::getBoundsRect() { return frameBounds; }

// Moves the stored rectangle and not the window. The whole dialog is invalidated, so the place the
// frame has left is repainted too.
void QXDMFrame::setBoundsRect(const RECT& rect) {
  frameBounds = rect;
  invalidateDialog();
}

// The argument is ignored: the full frame rectangle is invalidated, in the parent's client
// coordinates.
void QXDMFrame::invalidate(const RECT*) {
  HWND parent = hwnd ? GetParent(hwnd) : nullptr;
  if (!parent) return;
  RECT r = frameBounds;
  RedrawWindow(parent, &r, nullptr, RDW_INVALIDATE);
}

// The dialog draws the frame; its own window has nothing to show. The update region is
// still cleared so that no paint message keeps coming back for it.
LRESULT QXDMFrame::onPaint(WPARAM, LPARAM) {
  if (hwnd) ValidateRect(hwnd, nullptr);
  return 0;
}

bool QXDMFrame::calculateHorizontalExtents(ItemExtents* extents, void*) {
  if (!extents) return false;
  extents->width = 10;
  return true;
}

bool QXDMFrame::calculateVerticalExtents(ItemExtents* extents) {
  if (!extents) return false;
  // Two rows are just what defaultDraw needs for a flat frame: one dark line with a light one
  // below it.
  extents->height = 2;
  return true;
}

// Draws from (0, 0), so the drawer's graphics must already have its origin at the frame's top-left
// corner. The border comes first and the caption then clears its own gap in it.
void QXDMFrame::defaultDraw(CoADMDrawer* drawer) {
  if (!drawer || !drawer->graphics) return;
  Gdiplus::Graphics* g = drawer->graphics;
  const UIContext& ctx = drawer->context ? *drawer->context : *getUIContext();
  const RECT local = getLocalRect();
  const int32_t w = local.right - local.left;
  const int32_t h = local.bottom - local.top;
  const std::u16string text = windowText(this);

  // Caption geometry.
  const TEXTMETRICW tm = getFontMetrics(fontID);
  int32_t frameTop = 1, innerTop = 0, captionRight = 0;
  if (!text.empty() && w > 32) {
    // Places the border's top line at mid-height of the caption's letters. With an ascent of 13
    // and an internal leading of 3 this is (13 - 3 + 1) / 2 + 3 = 8, and the light line follows at
    // 9. A frame 32 wide or less, or one without text, keeps the top lines at 0 and 1.
    innerTop = (tm.tmAscent - tm.tmInternalLeading + 1) / 2 + tm.tmInternalLeading;
    frameTop = innerTop + 1;
    const int32_t t = measureTextWidthOn(g, text.c_str(), fontID);
    // The cap leaves at least 10 pixels of border to the right of the caption. A text 40 wide in a
    // frame of 200 ends at 52; a text 60 wide in a frame of 50 is held to 40 and trimmed.
    captionRight = std::min(t + 12, w - 10);
  }

  // Line colours from the face colour.
  const DrawColor& c0 = ctx.colors[0];
  // The two lines are derived from the face colour so that they follow the host's brightness. In
  // the light theme a channel of 0.8 gives 0.584 and 0.85; in the dark theme 0.3 gives about 0.19
  // and 0.37.
  DrawColor dark, light;
  if (!ctx.isDarkUI) {
    dark = DrawColor(c0.alpha, c0.red * 0.73, c0.green * 0.73, c0.blue * 0.73);
    light = DrawColor(c0.alpha, c0.red + 0.05, c0.green + 0.05, c0.blue + 0.05);
  } else {
    auto darker = [](double x) { return std::min(x * 0.7692308, 1.0) - 0.0392; };
    auto lighter = [](double x) { return std::min(x + 0.05, 1.0) * 1.066; };
    dark = DrawColor(c0.alpha, darker(c0.red), darker(c0.green), darker(c0.blue));
    light = DrawColor(c0.alpha, lighter(c0.red), lighter(c0.green), lighter(c0.blue));
  }

  Gdiplus::SolidBrush darkBrush(gdiColor(dark)), lightBrush(gdiColor(light));
  // A frame too flat or too narrow for a box becomes a two-pixel separator line. Height is tested
  // first, so a frame small in both directions gets the horizontal one.
  if (h < 16) {
    g->FillRectangle(&darkBrush, 0, 0, w, 1);
    g->FillRectangle(&lightBrush, 0, 1, w, 1);
  } else if (w < 16) {
    g->FillRectangle(&darkBrush, 0, 0, 1, h);
    g->FillRectangle(&lightBrush, 1, 0, 1, h);
  } else {
    Gdiplus::Pen lightPen(gdiColor(light), 1.0f), darkPen(gdiColor(dark), 1.0f);
    // The half-pixel offsets put the one-pixel pens on pixel centres. For w = 100 the light box
    // runs from 0.5 to 99.5 and the dark one from 1.5 to 98.5, so both stay inside the bounds. The
    // dark box is drawn second and lies over the light one where they meet.
    g->DrawRectangle(&lightPen, 0.5f, static_cast<Gdiplus::REAL>(frameTop) + 0.5f,
                     static_cast<Gdiplus::REAL>(w - 1),
                     static_cast<Gdiplus::REAL>(h - frameTop - 1));
    g->DrawRectangle(&darkPen, 1.5f, static_cast<Gdiplus::REAL>(innerTop) + 0.5f,
                     static_cast<Gdiplus::REAL>(w - 3),
                     static_cast<Gdiplus::REAL>(h - innerTop - 2));
  }

  // Must follow the border: the face colour wipes out the lines behind the caption, with two
  // pixels to spare on either side of the text. The text starts at 12, so a smaller captionRight
  // leaves no room for it.
  if (captionRight > 12) {
    Gdiplus::SolidBrush face(gdiColor(c0));
    g->FillRectangle(&face, 10, 0, captionRight + 2 - 10, static_cast<INT>(tm.tmHeight));
    drawTextOnBaseline(g, text.c_str(),
                       Gdiplus::Rect(12, 0, captionRight - 12, tm.tmHeight + tm.tmExternalLeading),
                       ctx, 0, tm.tmAscent, fontID, 0, !isEnabled(), true, 0);
  }
}

// ---------------------------------------------------------------- item group

namespace {
// Every item group that exists, so that a destroyed item can leave them all.
std::vector<QXDMItemGroup*>& liveItemGroups() {
  static std::vector<QXDMItemGroup*> groups;
  return groups;
}
}  // namespace

QXDMItemGroup::QXDMItemGroup(CoADMDialog* dialog, const char* type, int32_t id,
                             ADMItemInitProc init, intptr_t data, int32_t opts)
    : CoADMItem(dialog, nullptr, type, kOffView, id, init, data, opts) {
  // The list holds plain pointers and owns nothing; the destructor takes the group out again, so a
  // listed group is one that still exists.
  liveItemGroups().push_back(this);
}

QXDMItemGroup::~QXDMItemGroup() {
  auto& groups = liveItemGroups();
  groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

// Only compares pointers and never calls into the item, so it can be used while the item is being
// destroyed. A group passed as the item is not asked to remove itself.
void leaveItemGroups(CoADMItem* item) {
  for (QXDMItemGroup* g : liveItemGroups())
    if (g != item) g->removeChildItem(item);
}

bool QXDMItemGroup::isVisible() {
  // The test for an empty group is needed because all_of is true for an empty range; a group
  // without members counts as hidden.
  return !members.empty() &&
         std::all_of(members.begin(), members.end(), [](CoADMItem* m) { return m->isVisible(); });
}

void QXDMItemGroup::show(bool visible) {
  // Runs over a copy, because a member's show may add or remove members and would invalidate
  // iterators into the real list.
  for (CoADMItem* m : std::vector<CoADMItem*>(members)) m->show(visible);
}

bool QXDMItemGroup::isEnabled() {
  // As with visibility, one disabled member or an empty list makes the whole group disabled.
  return !members.empty() &&
         std::all_of(members.begin(), members.end(), [](CoADMItem* m) { return m->isEnabled(); });
}

void QXDMItemGroup::enable(bool on) {
  for (CoADMItem* m : std::vector<CoADMItem*>(members)) m->enable(on);
}

// Null and items already present are ignored, so one removal is enough to forget an item. The
// group does not own its members.
void QXDMItemGroup::addChildItem(CoADMItem* item) {
  if (!item || std::find(members.begin(), members.end(), item) != members.end()) return;
  members.push_back(item);
}

void QXDMItemGroup::removeChildItem(CoADMItem* item) {
  auto it = std::find(members.begin(), members.end(), item);
  if (it != members.end()) members.erase(it);
}

// ---------------------------------------------------------------- label

QXDMLabel::QXDMLabel(CoADMDialog* dialog, const char* type, const RECT& bounds, int32_t id,
                     ADMItemInitProc init, intptr_t data, int32_t opts)
    : CoADMItem(dialog, nullptr, type, bounds, id, init, data, opts),
      multiLine(type && std::string(type) == "ADM Text Static Multi Line Type") {}

// Reports a static control, so dialog navigation does not treat the label as a button or an input
// field.
LRESULT QXDMLabel::onGetDlgCode(WPARAM, LPARAM) { return DLGC_STATIC; }
// A plain static control lets mouse hits fall through to its parent. Claiming the client area
// brings them to the label, which defaultTrack relies on.
LRESULT QXDMLabel::onNcHitTest(WPARAM, LPARAM) { return HTCLIENT; }

LRESULT QXDMLabel::onUpdateUIState(WPARAM wParam, LPARAM lParam) {
  // The label's hotkey underline depends on the focus cue state that this message changes, so the
  // text has to be painted again.
  invalidate(nullptr);
  return callDefaultWindowProc(WM_UPDATEUISTATE, wParam, lParam);
}

// Passes focus to the window directly after the label in z-order, so a label must come just before
// the field it names. It looks at that one window only: if it is no item or refuses focus, nothing
// happens.
void QXDMLabel::focusNextItem() {
  if (!hwnd) return;
  HWND next = GetWindow(hwnd, GW_HWNDNEXT);
  if (!next) return;
  auto* item = dynamic_cast<CoADMItem*>(objectFromWindow(next));
  if (!item || !item->acceptsFocus2()) return;
  item->activate();
  item->selectAll();
}

bool QXDMLabel::defaultTrack(TrackerEvent& event) {
  // The action code is negated here, so an ordinary positive button-down does not move the focus.
  // The base class gets the event in either case.
  if (event.action == -kActionButtonDown) focusNextItem();
  return CoADMItem::defaultTrack(event);
}

LRESULT QXDMLabel::onCommand(WPARAM, LPARAM) {
  focusNextItem();
  return 0;
}

void QXDMLabel::valueChanged() {
  // RDW_UPDATENOW paints before the call returns, so a new text shows even if the caller stays
  // busy afterwards.
  if (hwnd) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool QXDMLabel::calculateHorizontalExtents(ItemExtents* extents, void*) {
  if (!extents) return false;
  if (picture) {
    Gdiplus::Bitmap* b = picture->light ? picture->light : picture->dark;
    extents->width = b ? static_cast<int32_t>(b->GetWidth()) : 0;
  } else {
    // The text is measured unwrapped, on one line.
    extents->width = measureTextWidth(windowText(this).c_str(), fontID);
  }
  extents->guide = 0;
  return true;
}

// For text, extents->width is an input and must be set before the call, since it decides where the
// text wraps. The baseline is written only when the text fits on one line; otherwise, and for
// pictures, it is left as it was.
bool QXDMLabel::calculateVerticalExtents(ItemExtents* extents) {
  if (!extents) return false;
  if (picture) {
    Gdiplus::Bitmap* b = picture->light ? picture->light : picture->dark;
    extents->height = b ? static_cast<int32_t>(b->GetHeight()) : 0;
    return true;
  }
  const std::u16string text = windowText(this);
  extents->height = measureWrappedText(text.c_str(), fontID, extents->width);
  const TEXTMETRICW font = getFontMetrics(fontID);
  if (extents->width >= measureTextWidth(text.c_str(), fontID)) {
    extents->baseline = font.tmAscent;
  } else {
    // A label wraps its text only with room for two whole lines of its font (drawLabelText),
    // which the font's own line spacing can leave the wrapped text short of.
    extents->height = std::max(extents->height,
                               static_cast<int32_t>(2 * (font.tmHeight + font.tmExternalLeading)));
  }
  return true;
}

void QXDMLabel::defaultDraw(CoADMDrawer* drawer) {
  if (!drawer || !drawer->graphics) return;
  Gdiplus::Graphics* g = drawer->graphics;
  const UIContext& ctx = drawer->context ? *drawer->context : *getUIContext();
  const RECT& r = drawer->bounds;
  // The background is cleared first, so an empty text or a picture without a bitmap still removes
  // what was shown before.
  Gdiplus::SolidBrush face(gdiColor(ctx.colors[0]));
  g->FillRectangle(&face, Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top));

  if (picture) {
    const PictureRecord* chosen =
        isEnabled() ? picture : (disabledPicture ? disabledPicture : picture);
    Gdiplus::Bitmap* bitmap = themedBitmap(chosen, ctx.isDarkUI);
    if (!bitmap) return;
    // The size goes from pixels to nominal units and then to the UI scale. A bitmap 32 wide at 192
    // per inch is nominally 16, and at 150% is drawn 24 wide; in a label 40 wide it starts 8 from
    // the left.
    const int32_t width = toDevice(nominalWidth(bitmap));
    const int32_t height = toDevice(nominalHeight(bitmap));
    g->DrawImage(bitmap, r.left + (r.right - r.left - width) / 2,
                 r.top + (r.bottom - r.top - height) / 2, width, height);
    return;
  }
  const std::u16string text = windowText(this);
  if (text.empty()) return;
  drawLabelText(g, text.c_str(), Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                ctx, fontID, justify, !isEnabled(), getFocusCueState(), multiLine);
}

}  // namespace QXDM
