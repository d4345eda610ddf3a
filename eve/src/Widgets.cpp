// Layout widgets: one per view of a layout; they make the view's item, answer the solver's
// questions and move the item where the solver puts it.
#include <cmath>
#include <limits>

#include "EveInternal.h"
#include "QXDM/Item.h"
#include "QXDM/LayoutMeasure.h"

namespace Eve {

namespace {

constexpr const char* kFrameType = "ADM Frame Type";
constexpr const char* kPopupListType = "ADM Popup List Type";

// Integer attributes are numbers truncated toward zero; out-of-range values saturate.
int32_t toInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

ADMRect rectOf(const eve::Place& p) {
  return ADMRect{p.position[0], p.position[1], p.position[0] + p.length[0],
                 p.position[1] + p.length[1]};
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    std::size_t n = 1;
    auto cont = [&](std::size_t k) {
      return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0 && c >= 0xC2 && cont(1)) {
      cp = (char32_t(c & 0x1F) << 6) | (s[i + 1] & 0x3F);
      n = 2;
    } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      cp = (char32_t(c & 0x0F) << 12) | (char32_t(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      n = 3;
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      cp = (char32_t(c & 0x07) << 18) | (char32_t(s[i + 1] & 0x3F) << 12) |
           (char32_t(s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
      n = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += char16_t(0xD800 + (cp >> 10));
      out += char16_t(0xDC00 + (cp & 0x3FF));
    } else {
      out += char16_t(cp);
    }
  }
  return out;
}

// ---------------------------------------------------------------- base

Widget::Widget(Widget* p, EveEngineImpl* e, const eve::Dictionary& args)
    : parent(p), engine(e), arguments(args) {}

bool Widget::hasAttribute(std::string_view name) const {
  return arguments.find(name) != arguments.end();
}

int32_t Widget::readNumber(std::string_view name, int32_t fallback) const {
  auto it = arguments.find(name);
  return it == arguments.end() ? fallback : toInt32(it->second.number());
}

double Widget::readDouble(std::string_view name, double fallback) const {
  auto it = arguments.find(name);
  return it == arguments.end() ? fallback : it->second.number();
}

std::string Widget::readString(std::string_view name, const std::string& fallback) const {
  auto it = arguments.find(name);
  return it == arguments.end() ? fallback : it->second.string();
}

bool Widget::readBool(std::string_view name, bool fallback) const {
  auto it = arguments.find(name);
  return it == arguments.end() ? fallback : it->second.boolean();
}

int32_t Widget::readEnum(std::string_view name, int kind, int32_t fallback) const {
  auto it = arguments.find(name);
  return it == arguments.end() ? fallback : it->second.enumerated(kind);
}

void Widget::calculate(eve::Extents& e) {
  if (hasAttribute("width")) e.axis[eve::kHorizontal].length = readNumber("width", 0);
  if (hasAttribute("height")) e.axis[eve::kVertical].length = readNumber("height", 0);
}

void Widget::calculateVertical(int32_t, eve::AxisExtents&) {}
void Widget::place(const eve::Place&) {}

void Widget::framesAndOutsets(eve::Extents& e) {
  auto& h = e.axis[eve::kHorizontal];
  auto& v = e.axis[eve::kVertical];
  h.frame[0] = readNumber("frame_left", frame());
  h.frame[1] = readNumber("frame_right", frame());
  v.frame[0] = readNumber("frame_top", frame());
  v.frame[1] = readNumber("frame_bottom", frame());
  h.outset[0] = readNumber("outset_left", outset());
  h.outset[1] = readNumber("outset_right", outset());
  v.outset[0] = readNumber("outset_top", outset());
  v.outset[1] = readNumber("outset_bottom", outset());
  if (hsnap()) h.guides.push_back(0);
}

void Widget::measureThroughItem(eve::Extents& e) {
  auto& h = e.axis[eve::kHorizontal];
  auto& v = e.axis[eve::kVertical];
  QXDM::LayoutExtents record;
  if (item && QXDM::calculateItemExtentsForWidget(item, record, this)) {
    h.length = readNumber("width", record.width);
    v.length = readNumber("height", record.height);
    if (record.hasGuide && hsnap()) h.guides.push_back(record.guide);
  } else {
    h.length = readNumber("width", 1);
    v.length = readNumber("height", 1);
    if (hsnap()) h.guides.push_back(0);
  }
}

void Widget::measureVerticalThroughItem(ADMItemRef measured, int32_t width, eve::AxisExtents& v) {
  QXDM::LayoutExtents record;
  record.width = width;
  v.guides.clear();
  if (measured && QXDM::calculateItemExtents(measured, record)) {
    v.length = readNumber("height", record.height);
    if (record.hasBaseline && vsnap()) v.guides.push_back(record.baseline);
  } else {
    v.length = readNumber("height", 1);
  }
}

void Widget::moveItem(const eve::Place& p) {
  if (!item) return;
  const ADMRect r = rectOf(p);
  engine->itemSuite->SetBoundsRect(item, &r);
}

void Widget::placeFrame(const eve::Place& p, ADMItemRef& frame) {
  const ADMRect r = rectOf(p);
  if (frame) {
    engine->itemSuite->SetBoundsRect(frame, &r);
  } else {
    frame =
        engine->itemSuite->Create(engine->dialog, readNumber("item_id", 0) + engine->itemIdOffset,
                                  kFrameType, &r, nullptr, 0, 0);
    if (frame && engine->itemGroup) engine->itemSuite->AddItem(engine->itemGroup, frame);
  }
  if (frame) applyAttributes(frame);
}

void Widget::applyAttributes(ADMItemRef target) {
  if (!target) return;
  ADMItemSuite* s = engine->itemSuite;
  if (hasAttribute("name")) s->SetTextW(target, utf8ToUtf16(readString("name", "")).c_str());
  for (Widget* w = this; w; w = w->parent)
    if (w->hasAttribute("font")) {
      s->SetFont(target, w->readEnum("font", kFontKind, 0));
      break;
    }
  if (hasAttribute("style")) s->SetItemStyle(target, readEnum("style", kTextEditStyleKind, 0));
  if (hasAttribute("min_value")) s->SetMinFloatValue(target, float(readDouble("min_value", 0)));
  if (hasAttribute("max_value")) s->SetMaxFloatValue(target, float(readDouble("max_value", 0)));
  if (hasAttribute("value")) s->SetFloatValue(target, float(readDouble("value", 0)));
  if (hasAttribute("small_increment"))
    s->SetSmallIncrement(target, float(readDouble("small_increment", 0)));
  if (hasAttribute("large_increment"))
    s->SetLargeIncrement(target, float(readDouble("large_increment", 0)));
  if (hasAttribute("units")) {
    s->SetUnits(target, readEnum("units", kUnitsKind, 0));
    s->ShowUnits(target, 1);
  }
  if (hasAttribute("precision")) s->SetPrecision(target, readNumber("precision", 0));
  if (hasAttribute("enabled")) s->Enable(target, readBool("enabled", true) ? 1 : 0);
  if (hasAttribute("visible")) s->Show(target, readBool("visible", true) ? 1 : 0);
  if (hasAttribute("justify")) s->SetJustify(target, readEnum("justify", kJustifyKind, 0));
  if (hasAttribute("image_id")) s->SetPictureID(target, readNumber("image_id", 0), "");
  if (hasAttribute("disabled_image_id"))
    s->SetDisabledPictureID(target, readNumber("disabled_image_id", 0), "");
  if (hasAttribute("selected_image_id"))
    s->SetSelectedPictureID(target, readNumber("selected_image_id", 0), "");
  if (hasAttribute("rollover_image_id"))
    s->SetRolloverPictureID(target, readNumber("rollover_image_id", 0), "");
  if (hasAttribute("menu_id")) {
    ADMListRef list = s->GetList(target);
    HostPluginRef plugin = s->GetPluginRef(target);
    if (list) engine->listSuite->SetMenuID(list, plugin, readNumber("menu_id", 0), "");
  }
}

namespace {

// ---------------------------------------------------------------- containers

class Row : public Widget {
 public:
  using Widget::Widget;
  bool isContainer() override { return true; }
  int placement() override { return eve::kPlaceRow; }
  int horizontal() override { return readNumber("horizontal", eve::kAlignFill); }
};

class Column : public Widget {
 public:
  using Widget::Widget;
  bool isContainer() override { return true; }
  int placement() override { return readNumber("placement", eve::kPlaceColumn); }
};

class Group : public Widget {
 public:
  using Widget::Widget;
  bool isContainer() override { return true; }
  int placement() override { return readNumber("placement", eve::kPlaceRow); }
};

class Dialog : public Widget {
 public:
  Dialog(EveEngineImpl* e, const eve::Dictionary& args)
      : Widget(nullptr, e, args), dialog(e->dialog) {
    if (!engine->intoExisting)
      engine->dialogSuite->SetTextW(dialog, utf8ToUtf16(readString("name", "")).c_str());
  }
  bool isContainer() override { return true; }
  int placement() override { return readNumber("placement", eve::kPlaceColumn); }
  void calculate(eve::Extents& e) override {
    framesAndOutsets(e);
    if (hasAttribute("width")) e.axis[eve::kHorizontal].length = readNumber("width", 0);
  }
  void calculateVertical(int32_t, eve::AxisExtents& v) override {
    if (hasAttribute("height")) v.length = readNumber("height", 0);
  }
  void place(const eve::Place& p) override {
    if (!engine->intoExisting && dialog) {
      const ADMRect r = rectOf(p);
      engine->dialogSuite->SetLocalRect(dialog, &r);
    }
    dialog = nullptr;
  }
  ADMDialogRef dialog;
};

// What makes a cluster, whatever its own item: a container of a row inside a frame, with a
// margin of 10, that keeps its children's guides to itself.
template <class Base>
class ClusterOf : public Base {
 public:
  using Base::Base;
  bool isContainer() override { return true; }
  bool suppressGuidePropagation() override {
    return this->readBool("suppress_guide_propagation", true);
  }
  int32_t margin() override { return this->readNumber("margin", 10); }
  int placement() override { return this->readNumber("placement", eve::kPlaceRow); }

 protected:
  // Frames and outsets, and the frame's own lengths (`width`, `height`, else `fallback`).
  void frameLengths(eve::Extents& e, int32_t fallback) {
    this->framesAndOutsets(e);
    e.axis[eve::kHorizontal].length = this->readNumber("width", fallback);
    e.axis[eve::kVertical].length = this->readNumber("height", fallback);
  }
};

class Cluster : public ClusterOf<Widget> {
 public:
  using ClusterOf::ClusterOf;
  void calculate(eve::Extents& e) override {
    frameLengths(e, 2);
    if (hsnap()) e.axis[eve::kHorizontal].guides.push_back(0);
  }
  void place(const eve::Place& p) override { placeFrame(p, item); }
};

// ---------------------------------------------------------------- items

class Generic : public Widget {
 public:
  Generic(Widget* p, const char* type, EveEngineImpl* e, const eve::Dictionary& args)
      : Widget(p, e, args), itemType(type) {
    make(readNumber("item_id", 0) + engine->itemIdOffset, ADMRect{-100, 0, 24, 100}, true);
  }
  // With an id of its own, no offset and no group (the caption popup of a popup cluster).
  Generic(Widget* p, const char* type, EveEngineImpl* e, const eve::Dictionary& args, int32_t id)
      : Widget(p, e, args), itemType(type) {
    make(id, ADMRect{0, 0, 2, 2}, false);
  }
  void calculate(eve::Extents& e) override { measureThroughItem(e); }
  void calculateVertical(int32_t width, eve::AxisExtents& v) override {
    if (item) measureVerticalThroughItem(item, width, v);
  }
  void place(const eve::Place& p) override { moveItem(p); }

  std::string itemType;

 private:
  void make(int32_t id, const ADMRect& bounds, bool grouped) {
    item = engine->itemSuite->Create(engine->dialog, id, itemType.c_str(), &bounds, nullptr, 0, 0);
    if (!item) return;
    if (grouped && engine->itemGroup) engine->itemSuite->AddItem(engine->itemGroup, item);
    applyAttributesToOwnItem();
  }
};

class Composite : public Generic {
 public:
  Composite(Widget* p, const char* type, EveEngineImpl* e, const eve::Dictionary& args)
      : Generic(p, type, e, args) {
    if (item) engine->itemSuite->SetItemStyle(item, 2);  // numeric, whatever `style` said
  }
};

class Slider : public Generic {
 public:
  using Generic::Generic;
  void calculate(eve::Extents& e) override {
    e.axis[eve::kHorizontal].length = readNumber("width", 100);
    e.axis[eve::kVertical].length = readNumber("height", 12);
  }
  void calculateVertical(int32_t, eve::AxisExtents& v) override {
    v.length = readNumber("height", 12);
  }
};

class ImageLabel : public Generic {
 public:
  using Generic::Generic;
  void calculate(eve::Extents& e) override {
    ADMIconRef picture = item ? engine->itemSuite->GetPicture(item) : nullptr;
    e.axis[eve::kHorizontal].length =
        picture ? readNumber("width", engine->iconSuite->GetWidth(picture))
                : readNumber("width", 1);
    e.axis[eve::kVertical].length =
        picture ? readNumber("height", engine->iconSuite->GetHeight(picture))
                : readNumber("height", 1);
    e.axis[eve::kHorizontal].guides.push_back(0);
  }
  void calculateVertical(int32_t, eve::AxisExtents& v) override {
    ADMIconRef picture = item ? engine->itemSuite->GetPicture(item) : nullptr;
    v.length = picture ? readNumber("height", engine->iconSuite->GetHeight(picture))
                       : readNumber("height", 1);
  }
};

class PopupCluster : public ClusterOf<Generic> {
 public:
  PopupCluster(Widget* p, EveEngineImpl* e, const eve::Dictionary& args)
      : ClusterOf(p, kPopupListType, e, args, readPopupId(args)) {}
  void calculate(eve::Extents& e) override { frameLengths(e, 1); }
  void calculateVertical(int32_t, eve::AxisExtents&) override {}
  void place(const eve::Place& p) override {
    placeFrame(p, frameItem);
    if (!frameItem || !item) return;
    placePopup();
  }

  ADMItemRef frameItem = nullptr;

 private:
  static int32_t readPopupId(const eve::Dictionary& args) {
    auto it = args.find("popup_item_id");
    return it == args.end() ? 0 : toInt32(it->second.number());
  }

  // The popup sits in the frame's caption line, after the caption, on its baseline.
  void placePopup() {
    ADMItemSuite* s = engine->itemSuite;
    ADMRect frame{};
    s->GetBoundsRect(frameItem, &frame);
    const int32_t available = frame.right - frame.left - 10;
    const int32_t n = s->GetTextLengthW(frameItem);
    const int32_t font = s->GetFont(frameItem);
    int32_t x = 10, ascent = 0;
    if (n > 0) {
      std::u16string text(std::size_t(n) + 1, u'\0');
      s->GetTextW(frameItem, text.data(), n + 1);
      text.resize(std::char_traits<char16_t>::length(text.c_str()));
      x = QXDM::measureTextWidthLogical(text, font) + 15;
      ascent = QXDM::getFontAscentLogical(font);
    }
    const int32_t left = x < available ? x : available - 4;
    eve::Extents popup;
    measureThroughItem(popup);
    const int32_t right = std::min(left + popup.axis[eve::kHorizontal].length, available);
    eve::AxisExtents vertical;
    measureVerticalThroughItem(item, available - left, vertical);
    const int32_t dy = vertical.guides.empty() ? 0 : ascent - vertical.guides[0];
    const ADMRect r{frame.left + left, frame.top + dy, frame.left + right,
                    frame.top + dy + vertical.length};
    s->SetBoundsRect(item, &r);
  }
};

// Not placed: adds one entry to the parent item's list.
class Entry : public Widget {
 public:
  Entry(Widget* p, EveEngineImpl* e, const eve::Dictionary& args) : Widget(p, e, args) {
    if (!parent || !parent->item) return;
    ADMListRef list = engine->itemSuite->GetList(parent->item);
    if (!list) return;
    const int32_t n = engine->listSuite->NumberOfEntries(list);
    ADMEntryRef entry = engine->listSuite->InsertEntry(list, n);
    if (!entry) return;
    // Layout texts are UTF-8, like every other text of the layout.
    if (hasAttribute("name"))
      engine->entrySuite->SetTextW(entry, utf8ToUtf16(readString("name", "")).c_str());
    engine->entrySuite->SetID(entry, readNumber("entry_id", n));
    if (readBool("separator", false)) engine->entrySuite->MakeSeparator(entry, 1);
  }
  bool isPlaceable() override { return false; }
};

template <class W>
std::unique_ptr<Widget> make(Widget* p, const char* type, EveEngineImpl* e,
                             const eve::Dictionary& a) {
  return std::make_unique<W>(p, type, e, a);
}

}  // namespace

std::unique_ptr<Widget> makeWidget(Widget* parent, EveEngineImpl* engine,
                                   const std::string& keyword, const eve::Dictionary& args) {
  const bool picture = args.find("image_id") != args.end();
  struct Leaf {
    const char* keyword;
    const char* type;
    const char* pictureType;  // with image_id, when the keyword has one
    std::unique_ptr<Widget> (*make)(Widget*, const char*, EveEngineImpl*, const eve::Dictionary&);
  };
  static const Leaf kLeaves[] = {
      {"static_text", "ADM Text Static Type", nullptr, make<Generic>},
      {"static_image", "ADM Picture Static Type", nullptr, make<ImageLabel>},
      {"button", "ADM Text Push Button Type", "ADM Picture Push Button Type", make<Generic>},
      {"checkbox", "ADM Text Check Box Type", "ADM Picture Check Box Button Type", make<Generic>},
      {"radio_button", "ADM Text Radio Button Type", "ADM Picture Radio Button Type",
       make<Generic>},
      {"slider", "ADM Slider Type", nullptr, make<Slider>},
      {"edit_text", "ADM Text Edit Type", nullptr, make<Generic>},
      {"spin_edit", "ADM Spin Edit Type", nullptr, make<Composite>},
      {"edit_popup", "ADM Text Edit Popup Type", nullptr, make<Composite>},
      {"spin_edit_popup", "ADM Spin Edit Popup Type", nullptr, make<Composite>},
      {"edit_slider", "ADM Popup Control Type", nullptr, make<Composite>},
      {"spin_edit_slider", "ADM Popup Spin Edit Control Type", nullptr, make<Composite>},
      {"popup", "ADM Popup List Type", nullptr, make<Generic>},
      {"popup_menu", "ADM Popup Menu Type", nullptr, make<Generic>},
      {"listbox", "ADM List Box Type", nullptr, make<Generic>},
      {"user_type", "ADM User Type", nullptr, make<Generic>},
  };
  for (const Leaf& l : kLeaves)
    if (keyword == l.keyword)
      return l.make(parent, picture && l.pictureType ? l.pictureType : l.type, engine, args);
  if (keyword == "dialog") return std::make_unique<Dialog>(engine, args);
  if (keyword == "row") return std::make_unique<Row>(parent, engine, args);
  if (keyword == "column") return std::make_unique<Column>(parent, engine, args);
  if (keyword == "group") return std::make_unique<Group>(parent, engine, args);
  if (keyword == "cluster") return std::make_unique<Cluster>(parent, engine, args);
  if (keyword == "popup_cluster") return std::make_unique<PopupCluster>(parent, engine, args);
  if (keyword == "entry") return std::make_unique<Entry>(parent, engine, args);
  return nullptr;
}

}  // namespace Eve
