// The readout of every editor over each of its parts, at the prototypes' values, as the
// user reads it beside the pointer: the exact texts (lengths in points at document scale
// 1), and the "Pick Color" entry where a colour button shows no text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "vestora/editors/DropShadowEditor.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/editors/GaussianBlurEditor.h"
#include "vestora/editors/GlowEditors.h"
#include "vestora/editors/OffsetPathEditor.h"
#include "vestora/editors/TransformEditor.h"

namespace vestora {
namespace {

// Checks editor readouts from a table: each row names an editor, a part and the text or list entry
// expected for it. Rows carry a factory instead of an editor, so every row starts from a fresh
// prototype and sees nothing another row left behind. The loop attaches a new edit state to the
// editor, makes the part active, calls updateReadout and reads visibility, kind and text back from
// that state. The rows share only the global editor environment, which is set before the table
// runs and cleared after it.
struct Case {
  const char* editor;
  std::function<EditorRef()> make;
  int32_t part;
  const char* text;  // null: the readout shows entry `kind` of the tool's list
  int32_t kind = readoutkind::kText;
};

// Colour source 1 makes part 6 show the darkness as a percentage, where the plain prototype shows
// the colour entry for the same part.
EditorRef shadowInDarkness() {
  auto s = ELEDropShadow::makeDefault();
  s->colorSource = 1;
  return s;
}

TEST(EditorReadouts, EveryPartOfEveryEditor) {
  // The environment keeps a pointer to this local, so the flag has to live until the pointer is
  // cleared at the end of the test. With it true, offsets are expected as two lengths, as in "7.00
  // pt, 7.00 pt".
  bool byXY = true;
  editorEnvironment().offsetByXY = &byXY;
  const auto shadow = [] { return EditorRef(ELEDropShadow::makeDefault()); };
  const auto inner = [] { return EditorRef(ELEInnerGlow::makeDefault()); };
  const auto outer = [] { return EditorRef(ELEOuterGlow::makeDefault()); };
  const auto feather = [] { return EditorRef(ELEFeather::makeDefault()); };
  const auto blur = [] { return EditorRef(ELEGaussianBlur::makeDefault()); };
  const auto offset = [] { return EditorRef(ELEOffsetPath::makeDefault()); };
  const auto transform = [] { return EditorRef(ELETransform::makeDefault()); };
  const Case cases[] = {
      {"shadow", shadow, 1, "Offset: 7.00 pt, 7.00 pt"},
      {"shadow", shadow, 2, "Blur: 5.00 pt"},
      {"shadow", shadow, 3, "Blur: 5.00 pt"},
      {"shadow", shadow, 4, "Opacity 75.0%"},
      {"shadow", shadow, 5, "Opacity 75.0%"},
      {"shadow", shadow, 6, nullptr, readoutkind::kPickColor},
      {"shadow in darkness", shadowInDarkness, 6, "Darkness 100.0%"},
      {"inner glow", inner, 1, "Blur: 5.00 pt"},
      {"inner glow", inner, 2, "Blur: 5.00 pt"},
      {"inner glow", inner, 3, "Opacity 75.0%"},
      {"inner glow", inner, 4, "Opacity 75.0%"},
      {"inner glow", inner, 5, nullptr, readoutkind::kPickColor},
      {"outer glow", outer, 1, "Blur: 5.00 pt"},
      {"outer glow", outer, 3, "Opacity 75.0%"},
      {"outer glow", outer, 5, nullptr, readoutkind::kPickColor},
      {"feather", feather, 1, "Radius: 12.00 pt"},
      {"feather", feather, 2, "Radius: 12.00 pt"},
      {"gaussian blur", blur, 1, "Radius: 6.0 pixels"},
      {"gaussian blur", blur, 2, "Radius: 6.0 pixels"},
      {"offset path", offset, 1, "Offset: 10.00 pt"},
      {"offset path", offset, 2, "Offset: 10.00 pt"},
      {"offset path", offset, 3, "Move Offset Annotation"},
      {"transform", transform, 1, "Reference Point: C"},
      {"transform", transform, 2, "Reference Point: C"},
      {"transform", transform, 3, "Offset: 0.00 pt, 0.00 pt"},
      {"transform", transform, 4, "HScale: 100.00% VScale: 100.00%"},
      {"transform", transform, 7, "HScale: 100.00% VScale: 100.00%"},
      {"transform", transform, 8, "Rotation: 0.00\u00b0"},
      {"transform", transform, 11, "Rotation: 0.00\u00b0"},
      {"transform", transform, 12, "HScale: 100.00% VScale: 100.00%"},
      {"transform", transform, 15, "HScale: 100.00% VScale: 100.00%"},
      {"transform", transform, 16, "Copies: 0"},
      {"transform", transform, 17, "Nonrandom"},
      {"transform", transform, 19, "Copies: 0"},
      {"transform", transform, 21, "Don't Scale Strokes & Effects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.editor) + " part " + std::to_string(c.part));
    auto e = std::make_shared<EffectEditState>();
    e->viewZoom = 1;
    EditorRef editor = c.make();
    editor->edit = e;
    e->activePart = c.part;
    // Hidden beforehand, so that finding it visible afterwards proves updateReadout showed it.
    e->readoutVisible = false;
    editor->updateReadout();
    EXPECT_TRUE(e->readoutVisible);
    EXPECT_EQ(e->readoutKind, c.kind);
    // A row without text is judged by its kind alone; whatever the text then holds is not
    // compared.
    if (c.text) EXPECT_EQ(e->readout, c.text);
  }
  // Cleared before byXY goes out of scope, or later tests would read through a dangling pointer.
  editorEnvironment().offsetByXY = nullptr;
}

}  // namespace
}  // namespace vestora
