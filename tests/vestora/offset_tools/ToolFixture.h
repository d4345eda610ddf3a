// A headless host with the suites of Vestora's tools, a document with a view, a tool
// context, and tool gestures sent to a tool's handlers as the host sends them (the keys
// named are held for the event and in the keyboard state).
#pragma once

#include <qxwin_test.h>

#include <map>
#include <string>

#include "HostSuiteFixture.h"
#include "ToolHost.h"
#include "qxhost/Text.h"
#include "qxhost/Undo.h"
#include "qxhost/Views.h"
#include "vestora/offset/tools/ToolContext.h"

namespace qxtest {

// Point text in the default font with its baseline from (x, y), on top of the current
// layer of the current document.
inline HostArtHandle newPointTextArt(double x, double y, double size, const std::u32string& chars) {
  namespace doc = qxhost::doc;
  doc::ArtRef frame;
  EXPECT_EQ(qxhost::text::newPointText(doc::Model::current(), doc::PaintOrder::AboveAll, {}, 0,
                                       {x, y}, frame),
            0);
  qxhost::text::Story story;
  story.chars = chars;
  story.defaults.size = size;
  story.features.assign(chars.size(), story.defaults);
  EXPECT_EQ(qxhost::text::setStory(doc::Model::current(), frame, story), 0);
  return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(frame.bits()));
}

class ToolTest : public HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("tools", 400, 400);
    ASSERT_TRUE(acquireToolSuites(host, context));
    context.view = &view;
    context.scratch = &scratch;
    context.editedArt = &edited;
    context.ticks = [this] { return clock; };
    context.runModal = [this](const char* name, int32_t, ADMDialogInitProc) {
      dialogs.push_back(name);
      auto it = answers.find(name);
      return it == answers.end() ? 1 : it->second;
    };
    qxshared::invalidateView(view);
  }
  void TearDown() override {
    for (int vk : {VK_SHIFT, VK_MENU, VK_CONTROL, VK_ESCAPE}) qxwinSetKeyState(vk, FALSE);
    HostSuiteTest::TearDown();
  }

  // A tool message at an artwork point with modifier keys (kHostShiftKey, ...).
  HostToolMessage at(double x, double y, int32_t modifiers = 0) {
    HostToolMessage m{};
    m.cursor = {x, y};
    m.event.modifiers = modifiers;
    if (auto* v = qxhost::views::frontView())
      m.event.where = qxhost::views::toViewPixels(qxhost::views::artworkToView(*v, m.cursor, true));
    return m;
  }
  // Holds keys (virtual-key codes) while `send` runs.
  template <class Send>
  void withKeys(std::initializer_list<int> keys, Send send) {
    for (int k : keys) qxwinSetKeyState(k, TRUE);
    send();
    for (int k : keys) qxwinSetKeyState(k, FALSE);
  }
  std::string undoText() { return qxhost::undo::lastUndoText(); }

  HostArtHandle newPointText(double x, double y, double size, const std::u32string& chars) {
    return newPointTextArt(x, y, size, chars);
  }
  // An instance of a new symbol whose definition is a copy of `art`, moved by (dx, dy).
  HostArtHandle newSymbolInstance(HostArtHandle art, double dx, double dy) {
    HostUnicodeString name = nullptr;
    sAIUnicodeString->NewFromUTF8("Mark", -1, &name);
    HostPatternHandle symbol = nullptr;
    EXPECT_EQ(context.suites.symbol->NewSymbol(art, name, &symbol), 0);
    sAIUnicodeString->Dispose(name);
    const HostRealMatrix move{1, 0, 0, 1, dx, dy};
    HostArtHandle instance = nullptr;
    EXPECT_EQ(context.suites.symbol->PlaceSymbol(symbol, &move, &instance), 0);
    return instance;
  }
  // An "O" in 72 points (two contours) and an instance of a symbol of a 20-point square
  // filled with 25 % grey at (300, 300): the text and symbol targets of the tools.
  struct TextAndSymbol {
    HostArtHandle text, instance;
  };
  TextAndSymbol newTextAndSymbol() {
    HostArtHandle text = newPointText(200, 250, 72, U"O");
    HostArtHandle mark = newSquare(0, 0, 20);
    HostPathStyle style{};
    HostBool advanced = 0;
    sAIPathStyle->GetPathStyle(mark, &style, &advanced);
    style.fillPaint = 1;
    style.fill.color.kind = colorkind::kGray;
    style.fill.color.c.gray = 0.25;
    sAIPathStyle->SetPathStyle(mark, &style);
    HostArtHandle instance = newSymbolInstance(mark, 300, 300);
    sAIArt->DisposeArt(mark);
    return {text, instance};
  }
  // Every art of the document, of any type.
  size_t artCount() {
    HostArtSet set = nullptr;
    size_t count = 0;
    const HostMatchingArtSpec any{hostart::kAny, 0, 0};
    if (sAIArtSet->NewArtSet(&set) == 0 && sAIArtSet->MatchingArtSet(&any, 1, set) == 0)
      sAIArtSet->CountArtSet(set, &count);
    sAIArtSet->DisposeArtSet(&set);
    return count;
  }

  qxshared::ViewState view;
  vestora::BezierScratch scratch;
  vestora::ArtList edited;
  vestora::ToolContext context;
  uint32_t clock = 100000;
  std::vector<std::string> dialogs;
  std::map<std::string, int32_t> answers;
};

}  // namespace qxtest
