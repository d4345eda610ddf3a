// What a layout gets when it leaves an attribute out: each default is checked by building the
// layout three times, with the attribute omitted, with the documented default written out and
// with another value. The first two must place every item alike; the third must not, or the
// case would not show that the attribute is read at all.
#include <qxwin_test.h>

#include <map>
#include <string>

#include "DialogFixture.h"
#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"

namespace {

using namespace qxdmtest;

struct Placed {
  std::map<int32_t, ADMRect> items;
  int32_t width = 0, height = 0;
  bool operator==(const Placed& o) const {
    if (width != o.width || height != o.height || items.size() != o.items.size()) return false;
    for (const auto& [id, r] : items) {
      auto it = o.items.find(id);
      if (it == o.items.end()) return false;
      const ADMRect& s = it->second;
      if (r.left != s.left || r.top != s.top || r.right != s.right || r.bottom != s.bottom)
        return false;
    }
    return true;
  }
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
  out << p.width << "x" << p.height;
  for (const auto& [id, r] : p.items)
    out << " " << id << ":(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
  return out;
}

// Item ids the layouts below use.
constexpr int32_t kLargestId = 9;

struct Case {
  const char* what;
  const char* layout;  // '@' stands where the attribute goes (with its leading comma)
  const char* byDefault;  // the attribute at its documented default
  const char* other;  // the attribute at a value that places something elsewhere
};

const Case kCases[] = {
    {"a container's spacing is 8",
     "layout t { view dialog(name: \"T\"@) { button(item_id: 1, name: \"A\"); "
     "button(item_id: 2, name: \"B\"); } }",
     "spacing: 8", "spacing: 3"},
    {"a dialog's margin is 0",
     "layout t { view dialog(name: \"T\"@) { button(item_id: 1, name: \"A\"); } }", "margin: 0",
     "margin: 5"},
    {"each side's margin is the margin",
     "layout t { view dialog(name: \"T\", margin: 6@) { button(item_id: 1, name: \"A\"); "
     "button(item_id: 2, name: \"B\"); } }",
     "margin_left: 6, margin_top: 6, margin_right: 6, margin_bottom: 6", "margin_right: 1"},
    {"a cluster's margin is 10",
     "layout t { view dialog(name: \"T\") { cluster(item_id: 3, name: \"Box\"@) { "
     "button(item_id: 1, name: \"A\"); } } }",
     "margin: 10", "margin: 4"},
    {"a row fills its parent's width",
     "layout t { view dialog(name: \"T\", child_horizontal: align_left) { "
     "button(item_id: 1, name: \"A much wider button than the other\"); "
     "row(spacing: 8@) { button(item_id: 2, name: \"B\", horizontal: align_right); } } }",
     "horizontal: align_fill", "horizontal: align_left"},
    {"children are aligned left",
     "layout t { view dialog(name: \"T\"@) { button(item_id: 1, name: \"A much wider button\"); "
     "button(item_id: 2, name: \"B\"); } }",
     "child_horizontal: align_left", "child_horizontal: align_right"},
    {"children are aligned at the top",
     "layout t { view dialog(name: \"T\") { row(spacing: 8@) { listbox(item_id: 1, width: 50, "
     "height: 90); button(item_id: 2, name: \"B\", vsnap: false); } } }",
     "child_vertical: align_top", "child_vertical: align_bottom"},
    {"a dialog stacks its children in a column",
     "layout t { view dialog(name: \"T\"@) { button(item_id: 1, name: \"A\"); "
     "button(item_id: 2, name: \"B\"); } }",
     "placement: place_column", "placement: place_row"},
    {"a column stacks its children in a column",
     "layout t { view dialog(name: \"T\", placement: place_row) { column(spacing: 8@) { "
     "button(item_id: 1, name: \"A\"); button(item_id: 2, name: \"B\"); } } }",
     "placement: place_column", "placement: place_row"},
    {"a group lines its children up in a row",
     "layout t { view dialog(name: \"T\") { group(spacing: 8@) { button(item_id: 1, name: \"A\"); "
     "button(item_id: 2, name: \"B\"); } } }",
     "placement: place_row", "placement: place_column"},
    {"a cluster lines its children up in a row",
     "layout t { view dialog(name: \"T\") { cluster(item_id: 3, name: \"Box\"@) { "
     "button(item_id: 1, name: \"A\"); button(item_id: 2, name: \"B\"); } } }",
     "placement: place_row", "placement: place_column"},
    {"an item's baseline lines up with its row's",
     "layout t { view dialog(name: \"T\") { row() { static_text(item_id: 1, name: \"Label\"@); "
     "spin_edit(item_id: 2, width: 60); } } }",
     "vsnap: true", "vsnap: false"},
    {"a group passes its children's baselines on",
     "layout t { view dialog(name: \"T\") { row() { static_text(item_id: 1, name: \"Outside\"); "
     "group(spacing: 8@) { spin_edit(item_id: 2, width: 60); } } } }",
     "suppress_guide_propagation: false", "suppress_guide_propagation: true"},
    {"a cluster keeps its children's baselines to itself",
     "layout t { view dialog(name: \"T\") { row() { static_text(item_id: 1, name: \"Outside\"); "
     "cluster(item_id: 3, name: \"Box\"@) { spin_edit(item_id: 2, width: 60); } } } }",
     "suppress_guide_propagation: true", "suppress_guide_propagation: false"},
    {"a cluster has no frame",
     "layout t { view dialog(name: \"T\") { cluster(item_id: 3, name: \"Box\"@) { "
     "button(item_id: 1, name: \"A\"); } button(item_id: 2, name: \"B\"); } }",
     "frame: 0", "frame: 3"},

};

std::string withAttribute(const char* layout, const std::string& attribute) {
  std::string text = layout;
  const std::size_t at = text.find('@');
  text.replace(at, 1, attribute.empty() ? "" : ", " + attribute);
  return text;
}

class LayoutDefaults : public DialogTest {
 protected:
  Placed placed(const std::string& text) {
    std::string error;
    ADMDialogRef d = Eve::floatingLayoutText(plugin, "t", text, 0, nullptr, 0, 0, &error);
    EXPECT_NE(d, nullptr) << error << "\n" << text;
    Placed p;
    if (!d) return p;
    for (int32_t id = 1; id <= kLargestId; ++id)
      if (ADMItemRef item = admDialogSuite->GetItem(d, id))
        admItemSuite->GetBoundsRect(item, &p.items[id]);
    ADMRect local{};
    admDialogSuite->GetLocalRect(d, &local);
    p.width = local.right - local.left;
    p.height = local.bottom - local.top;
    admDialogSuite->Destroy(d);
    return p;
  }
};

TEST_F(LayoutDefaults, AnOmittedAttributeTakesItsDocumentedDefault) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Placed omitted = placed(withAttribute(c.layout, ""));
    EXPECT_EQ(omitted, placed(withAttribute(c.layout, c.byDefault)));
    EXPECT_NE(omitted, placed(withAttribute(c.layout, c.other)))
        << "the attribute changes nothing here, so the case shows nothing";
  }
}

}  // namespace
