// A view on a scripted window whose memory contexts record too: what is
// drawn on each is kept when the context is released, so the off-screen
// composition can be checked call by call.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "tests/support/scripted_host.h"
#include "tests/support/view_fixture.h"
#include "view/zoltview.h"

class RecordingWindow : public FakeWindow {
 public:
  struct Released {
    int w, h;
    std::vector<DrawCall> calls;
  };

  std::unique_ptr<CDC> CreateMemoryDC(int w, int h) override {
    ++memoryDCs;
    return std::make_unique<MemoryDC>(w, h, released);
  }
  // The calls of the w x h context released last.
  std::vector<DrawCall> LastReleased(int w, int h) const {
    for (auto it = released.rbegin(); it != released.rend(); ++it)
      if (it->w == w && it->h == h) return it->calls;
    ADD_FAILURE() << "no " << w << " x " << h << " context was released";
    return {};
  }

  std::vector<Released> released;

 private:
  class MemoryDC : public RecordingDC {
   public:
    MemoryDC(int w, int h, std::vector<Released>& sink) : m_w(w), m_h(h), m_sink(sink) {}
    ~MemoryDC() override { m_sink.push_back(Released{m_w, m_h, calls}); }

   private:
    int m_w, m_h;
    std::vector<Released>& m_sink;
  };
};

inline std::vector<DrawCall> Only(const std::vector<DrawCall>& calls, const std::string& op) {
  std::vector<DrawCall> out;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [&](const DrawCall& c) { return c.op == op; });
  return out;
}

inline std::vector<DrawCall> WithArgs(const std::vector<DrawCall>& calls, const std::string& op,
                                      std::vector<int> args) {
  std::vector<DrawCall> out;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
               [&](const DrawCall& c) { return c.op == op && c.args == args; });
  return out;
}

class DrawingView : public ::testing::Test {
 protected:
  RecordingWindow window;
  ScriptedDialogs dialogs;
  ScriptedShell shell;
  CZoltView view{ViewServices{window, dialogs, shell}};

  // The timeline as composed in its own context.
  std::vector<DrawCall> Timeline() {
    RecordingDC target;
    view.DrawTimeline(&target);
    EXPECT_EQ(Only(target.calls, "BitBlt").size(), 1u);
    return window.LastReleased(1201, 120);
  }

  // Frames 1..last of a layer as its span, with keyframes at keys.
  void SetSpan(int layer, int last, std::initializer_list<int> keys) { ::SetSpan(view, layer, last, keys); }

  CPathObject* AddPath(int depth, float x = 300, float y = 300) {
    auto p = std::make_unique<CPathObject>();
    p->m_nDepth = depth;
    p->m_x = x, p->m_y = y;
    p->SetControlPoints(ToolOutline(TOOL_RECT, 10, 10));
    return InsertByDepth(*view.m_pFrameList, std::move(p));
  }
};
