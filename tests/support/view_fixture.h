// A view on scripted platform services, and helpers to put objects into its
// frame lists as the editing tools would.
#pragma once
#include <gtest/gtest.h>

#include "export/exportsession.h"
#include "export/swfexport.h"
#include "scene/handles.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "swf/movie.h"
#include "tests/support/scripted_host.h"
#include "view/zoltview.h"

// The movie the view's drawing exports, as the bytes of its file; fails the
// test, giving no bytes, when the export refuses.
inline std::vector<std::uint8_t> MovieBytes(CZoltView& view, int compression = -1) {
  ExportSession session;
  auto movie = BuildMovie(view, session);
  EXPECT_TRUE(movie) << movie.error();
  if (!movie) return {};
  auto bytes = (*movie)->saveToMemory(compression);
  EXPECT_TRUE(bytes.ok()) << bytes.error();
  return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
}

// Marks frames 1..last of a layer as its span, with keyframes at keys.
inline void SetSpan(CZoltView& view, int layer, int last, std::initializer_list<int> keys) {
  for (int f = 1; f < view.m_nFrameCount; ++f) view.GetCell(layer, f) = FrameCell{};
  for (int f = 1; f <= last; ++f) view.GetCell(layer, f).m_bInSpan = 1;
  view.GetCell(layer, last).m_bSpanEnd = 1;
  for (int k : keys) view.GetCell(layer, k).m_bKeyframe = 1;
}

class ViewTest : public ::testing::Test {
 protected:
  TestHost host;
  CZoltView view{ViewServices{host.window, host.dialogs, host.shell}};

  CObjectList& List(int frame) { return view.m_frameLists[std::size_t(frame)]; }

  // A rectangle path of half-size 10 at (x, y) on the given layer of a frame.
  CPathObject* AddPath(int frame, int layer, float x = 100, float y = 100) {
    auto p = std::make_unique<CPathObject>();
    p->m_nDepth = NextDepth(List(frame), layer);
    p->m_x = x, p->m_y = y;
    p->m_crLine = RGB(0, 0, 255), p->m_crFill = RGB(255, 255, 0);
    p->SetControlPoints(ToolOutline(TOOL_RECT, 10, 10));
    return InsertByDepth(List(frame), std::move(p));
  }
  CTextObject* AddText(int frame, int layer, const std::string& text = "hi") {
    auto t = std::make_unique<CTextObject>(text);
    t->m_nDepth = NextDepth(List(frame), layer);
    t->m_fWidth = 20, t->m_fHeight = 36;
    return InsertByDepth(List(frame), std::move(t));
  }
  void SetSpan(int layer, int last, std::initializer_list<int> keys) { ::SetSpan(view, layer, last, keys); }
};
