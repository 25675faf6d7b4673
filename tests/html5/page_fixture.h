// An editor on a real Qt surface whose drawing is exported as a banner page
// and played in headless Chromium, with helpers that build scenes in the
// model as the editing tools would.
#pragma once
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "html5/bannerfromview.h"
#include "html5/bannerpage.h"
#include "platform/qt/qtsurfacewindow.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "tests/support/scripted_host.h"
#include "tests/support/swftools.h"
#include "tests/view/gui_app.h"
#include "view/zoltview.h"

class PageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }

  QtSurfaceWindow window;
  TestHost host;
  CZoltView editor{ViewServices{window, host.dialogs, host.shell}};

  CObjectList& List(int frame) { return editor.m_frameLists[std::size_t(frame)]; }

  // A layer whose span ends at last, with keyframes at keys; tween runs a
  // motion tween from every keyframe to the next.
  void Keys(int layer, int last, std::vector<int> keys, bool tween = false) {
    for (int f = 1; f < editor.m_nFrameCount; ++f) editor.GetCell(layer, f) = FrameCell{};
    for (int f = 1; f <= last; ++f) editor.GetCell(layer, f).m_bInSpan = 1;
    editor.GetCell(layer, last).m_bSpanEnd = 1;
    for (int k : keys) editor.GetCell(layer, k).m_bKeyframe = 1;
    if (tween)
      for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        for (int f = keys[i]; f < keys[i + 1]; ++f) editor.GetCell(layer, f).m_bTween = 1;
  }

  struct Shape {
    int tool = TOOL_ELLIPSE;
    float x = 0, y = 0;
    int a = 40, b = 25;
    COLORREF fill = RGB(255, 0, 0), line = RGB(255, 0, 0);
    float angle = 0, scale = 1;
  };
  CPathObject* AddPath(int frame, int layer, const Shape& s) {
    auto p = std::make_unique<CPathObject>();
    p->m_nDepth = NextDepth(List(frame), layer);
    p->m_x = s.x, p->m_y = s.y, p->m_fAngle = s.angle, p->m_fScale = s.scale;
    p->m_crFill = s.fill, p->m_crLine = s.line;
    p->UpdateTransform();
    p->SetControlPoints(ToolOutline(s.tool, s.a, s.b));
    return InsertByDepth(List(frame), std::move(p));
  }
  CTextObject* AddText(int frame, int layer, const std::string& text, const std::string& face, float size,
                       float x, float y, COLORREF color) {
    auto t = std::make_unique<CTextObject>(text);
    t->m_nDepth = NextDepth(List(frame), layer);
    t->m_strFont = face, t->m_fFontSize = size;
    t->m_x = x, t->m_y = y, t->m_crLine = color;
    t->m_fWidth = 10 * size, t->m_fHeight = 3.6f * size;
    return InsertByDepth(List(frame), std::move(t));
  }
  CImageObject* AddPicture(int frame, int layer, const std::string& file, float x, float y, float angle,
                           float scale) {
    auto i = std::make_unique<CImageObject>(file);
    i->m_nDepth = NextDepth(List(frame), layer);
    i->m_x = x, i->m_y = y, i->m_fAngle = angle, i->m_fScale = scale;
    return InsertByDepth(List(frame), std::move(i));
  }

  // Regenerates every layer's frames from its keyframes, as the editor does
  // after an edit.
  void Regenerate() {
    for (int l = 0; l < editor.m_nLayerCount; ++l)
      for (int f = 1; f < editor.m_nFrameCount; ++f)
        if (editor.GetCell(l, f).m_bKeyframe) {
          editor.UpdateFrames(l, f);
          editor.UpdateEmptyFlag(l, f);
        }
  }

  std::string Page() {
    std::vector<std::string> warnings;
    const html5::BannerData banner = html5::BannerFromView(editor, warnings);
    for (const auto& w : warnings) ADD_FAILURE() << "export warning: " << w;
    return html5::BannerPage(banner, "test");
  }

  // The page of the drawing, or the one given.
  swftools::PageJob Job(std::vector<int> frames, const std::string& html = {}) {
    swftools::PageJob job;
    job.html = html.empty() ? Page() : html;
    job.rate = html5::PlayRate(editor.m_nRate);
    job.width = editor.m_nMovieWidth;
    job.height = editor.m_nMovieHeight;
    job.frames = std::move(frames);
    return job;
  }

  // The editor's picture of the canvas at a frame.
  QImage EditorFrame(int frame) {
    editor.SelectCell(0, frame);
    const QRect canvas(editor.m_nCanvasX, editor.m_nCanvasY, editor.m_nMovieWidth, editor.m_nMovieHeight);
    return window.Surface().copy(canvas).convertToFormat(QImage::Format_RGB32);
  }
};
