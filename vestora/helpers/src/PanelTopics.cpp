/*
 * Maps a panel's name to its help topic by a linear search through a fixed table.
 */
#include "vestora/helpers/PanelTopics.h"

#include <cstring>

namespace vestora {

namespace {

constexpr struct {
  const char* panel;
  const char* topic;
} kPanelTopics[] = {
    {"Vestora", "vesd2:46a345b9-e62f-41a4-88a1-cb66ae629d3a"},
    {"QX Architect", "vesd2:06f4559b-51a6-471a-9d8b-328ece13ece5"},
    {"QX Curvature Visualizer", "vesd2:a2867827-2bc5-4f72-a0c8-bb186eba9715"},
    {"QX Block Shadow", "vesd2:00503228-a5bd-4566-840e-6c73fcc006ac"},
    {"QX Offset", "vesd2:69d72ce2-e031-49cd-a3fc-ca6f89466916"},
    {"QX Splatter", "vesd2:311b476b-f541-451c-acd7-80d692836d1a"},
    {"Live Effect Parameter Editor", "vesd2:491bccce-c809-48a6-a709-4407079e5a1e"},
};

}  // namespace

const char* helpTopicOfPanel(const char* panelName) {
  // The match is exact and case-sensitive, so "vestora" finds nothing. A null name also gives
  // null, and the test keeps it from reaching strcmp. A found topic is a string literal and needs
  // no freeing.
  for (const auto& t : kPanelTopics)
    if (panelName && std::strcmp(t.panel, panelName) == 0) return t.topic;
  return nullptr;
}

}  // namespace vestora
