// The layers a preview opens up: visible layers that are locked, non-printing, templates
// or in outline view are saved once, shown editable and in preview (or hidden when they
// would not print), and come back as they were.
#include <gtest/gtest.h>

#include <vector>

#include "HuefinderFixture.h"
#include "huefinder/preview/OutputPreview.h"

namespace {

using huefindertest::HuefinderTest;

struct Flags {
  HostBool editable, visible, printed, preview, isTemplate;
  bool operator==(const Flags&) const = default;
};

Flags flagsOf(HostLayerHandle l) {
  const HostLayerSuite* s = huefinder::sHuefinderLayer;
  Flags f{};
  s->GetLayerEditable(l, &f.editable);
  s->GetLayerVisible(l, &f.visible);
  s->GetLayerPrinted(l, &f.printed);
  s->GetLayerPreview(l, &f.preview);
  s->GetLayerIsTemplate(l, &f.isTemplate);
  return f;
}

void setFlags(HostLayerHandle l, const Flags& f) {
  const HostLayerSuite* s = huefinder::sHuefinderLayer;
  s->SetLayerIsTemplate(l, f.isTemplate);
  s->SetLayerEditable(l, f.editable);
  s->SetLayerVisible(l, f.visible);
  s->SetLayerPrinted(l, f.printed);
  s->SetLayerPreview(l, f.preview);
}

TEST_F(HuefinderTest, PreviewLayersOpenUpOnceAndComeBack) {
  // Editable, visible, printed, preview, template; and what the preview shows.
  const struct {
    Flags before, during;
  } kCases[] = {
      {{1, 1, 1, 1, 0}, {1, 1, 1, 1, 0}},  // plain: untouched
      {{0, 1, 1, 1, 0}, {1, 1, 1, 1, 0}},  // locked: editable
      {{1, 1, 0, 1, 0}, {1, 0, 0, 1, 0}},  // non-printing: hidden
      {{1, 1, 1, 0, 0}, {1, 1, 1, 1, 0}},  // outline: preview
      {{0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}},  // hidden and locked: untouched
      {{0, 1, 1, 0, 0}, {1, 1, 1, 1, 0}},  // locked and outline: both
  };
  std::vector<HostLayerHandle> layers;
  HostLayerHandle first = nullptr;
  ASSERT_EQ(huefinder::sHuefinderLayer->GetFirstLayer(&first), 0);
  layers.push_back(first);
  for (size_t i = 1; i < std::size(kCases); ++i) {
    HostLayerHandle l = nullptr;
    ASSERT_EQ(huefinder::sHuefinderLayer->AddLayer(layers.back(), hostart::kPlaceBelow, &l), 0);
    layers.push_back(l);
  }
  for (size_t i = 0; i < layers.size(); ++i) setFlags(layers[i], kCases[i].before);
  for (size_t i = 0; i < layers.size(); ++i) ASSERT_EQ(flagsOf(layers[i]), kCases[i].before) << i;

  huefinder::SOutputPreview command;
  EXPECT_EQ(command.savedLayerCount(), -1);
  command.prepareLayersForPreview();
  EXPECT_EQ(command.savedLayerCount(), 4);
  for (size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(flagsOf(layers[i]), kCases[i].during) << i;
  // A second preview change saves nothing again.
  command.prepareLayersForPreview();
  EXPECT_EQ(command.savedLayerCount(), 4);
  command.restoreLayersAfterPreview();
  for (size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(flagsOf(layers[i]), kCases[i].before) << i;
}

TEST_F(HuefinderTest, TemplateLayersAreHiddenForThePreview) {
  HostLayerHandle l = nullptr;
  ASSERT_EQ(huefinder::sHuefinderLayer->GetFirstLayer(&l), 0);
  const Flags before = {0, 1, 0, 1, 1};
  setFlags(l, before);
  const Flags read = flagsOf(l);
  huefinder::SOutputPreview command;
  command.prepareLayersForPreview();
  ASSERT_EQ(command.savedLayerCount(), 1);
  EXPECT_EQ(flagsOf(l).visible, 0);
  command.restoreLayersAfterPreview();
  EXPECT_EQ(flagsOf(l), read);
}

}  // namespace
