// The key hints each editor announces to the other products on the first step of a drag
// (the shadow's handle 1, a slider 2, a transform's move 3, scaling 4, rotation 6, a free
// distort's corner 7), once a press: a later step of the same drag sends nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vestora/editors/DropShadowEditor.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/editors/FreeDistortEditor.h"
#include "vestora/editors/GaussianBlurEditor.h"
#include "vestora/editors/GlowEditors.h"
#include "vestora/editors/OffsetPathEditor.h"
#include "vestora/editors/TransformEditor.h"

namespace vestora {
namespace {

struct Case {
  const char* what;
  // The editor, set up on the edit state, and the point its part is pressed at.
  std::function<EditorRef(const std::shared_ptr<EffectEditState>&, HostRealPoint&)> make;
  int32_t hint;
};

EditorRef shadow(const std::shared_ptr<EffectEditState>& e, HostRealPoint& at) {
  auto s = ELEDropShadow::makeDefault();
  s->edit = e;
  at = s->handlePoint();
  return s;
}
EditorRef blurSlider(const std::shared_ptr<EffectEditState>& e, HostRealPoint& at) {
  auto b = ELEGaussianBlur::makeDefault();
  b->edit = e;
  b->slider.place({0, 0}, 0, b->shownPixelRadius, true);
  at = b->slider.knobPosition(*e);
  return b;
}
EditorRef featherSlider(const std::shared_ptr<EffectEditState>& e, HostRealPoint& at) {
  auto f = ELEFeather::makeDefault();
  f->edit = e;
  f->slider.place({0, 0}, 0, f->radius, true);
  at = f->slider.knobPosition(*e);
  return f;
}
EditorRef offsetEnd(const std::shared_ptr<EffectEditState>& e, HostRealPoint& at) {
  auto o = ELEOffsetPath::makeDefault();
  o->edit = e;
  at = o->end();
  return o;
}
EditorRef distortCorner(const std::shared_ptr<EffectEditState>& e, HostRealPoint& at) {
  auto d = ELEFreeDistort::makeDefault();
  d->edit = e;
  d->mapOntoBounds({0, 100, 100, 0});
  at = {0, 100};
  return d;
}
// A transform over the box (0, 100)-(100, 0), pressed at `where`.
std::function<EditorRef(const std::shared_ptr<EffectEditState>&, HostRealPoint&)> transformAt(
    HostRealPoint where) {
  return [where](const std::shared_ptr<EffectEditState>& e, HostRealPoint& at) {
    auto t = ELETransform::makeDefault();
    t->edit = e;
    t->setArtBox({0, 100, 100, 0});
    at = where;
    return EditorRef(t);
  };
}

TEST(EditorKeyHints, TheFirstDragStepOfEachPart) {
  std::vector<int> sent;
  editorEnvironment().keyHints = [&sent](uint8_t state) { sent.push_back(state); };
  const Case cases[] = {
      {"shadow handle", shadow, 1},
      {"blur slider", blurSlider, 2},
      {"feather slider", featherSlider, 2},
      {"offset end", offsetEnd, 2},
      {"transform body", transformAt({25, 75}), 3},
      {"transform corner", transformAt({0, 100}), 4},
      {"transform rotation zone", transformAt({-10, 110}), 6},
      {"distort corner", distortCorner, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    auto e = std::make_shared<EffectEditState>();
    e->viewZoom = 1;
    HostRealPoint at{};
    EditorRef editor = c.make(e, at);
    int32_t cursor = 0;
    ASSERT_TRUE(editor->hitTest(at, cursor));
    e->mousePhase = mousephase::kPressed;
    e->pointOfAction = at;
    editor->drag(at);
    e->mousePhase = mousephase::kDragging;
    e->dragged = e->firstDragStep = true;
    const HostRealPoint step1{at.h + 3, at.v - 2}, step2{at.h + 6, at.v - 4};
    e->pointOfAction = step1;
    editor->drag(step1);
    e->firstDragStep = false;
    e->pointOfAction = step2;
    editor->drag(step2);
    EXPECT_EQ(sent, std::vector<int>{c.hint});
  }
  editorEnvironment().keyHints = nullptr;
}

}  // namespace
}  // namespace vestora
