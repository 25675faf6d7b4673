// An editor drawing on a real Qt surface, with helpers that build scenes in
// its model as the editing tools would, and its picture of a frame: what the
// player tests hold the movie and the banner page against.
#pragma once
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/qt/qtgraphics.h"
#include "platform/qt/qtsurfacewindow.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "tests/support/alphapicture.h"
#include "tests/support/scripted_host.h"
#include "tests/view/gui_app.h"
#include "view/zoltview.h"

class SurfaceEditorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }

  QtSurfaceWindow window;
  TestHost host;
  CZoltView editor{ViewServices{window, host.dialogs, host.shell, nullptr, nullptr, &QtPictureDecoder()}};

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
  // A text of one line or more, its box as the text tool sizes it for width
  // characters.
  CTextObject* AddText(int frame, int layer, const std::string& text, const std::string& face, float size,
                       float x, float y, COLORREF color, int width = 10) {
    auto t = std::make_unique<CTextObject>(text);
    t->m_nDepth = NextDepth(List(frame), layer);
    t->m_strFont = face, t->m_fFontSize = size;
    t->m_x = x, t->m_y = y, t->m_crLine = color;
    t->m_fWidth = float(width) * size, t->m_fHeight = float(t->Lines().size()) * 3.6f * size;
    return InsertByDepth(List(frame), std::move(t));
  }
  CImageObject* AddPicture(int frame, int layer, const std::string& file, float x, float y, float angle,
                           float scale) {
    auto i = std::make_unique<CImageObject>(file);
    i->m_nDepth = NextDepth(List(frame), layer);
    i->m_x = x, i->m_y = y, i->m_fAngle = angle, i->m_fScale = scale;
    return InsertByDepth(List(frame), std::move(i));
  }

  // The scene the three pictures of a PNG with transparency are compared
  // on: a red rectangle on layer 0, frames 1 to 3, and over it on layer 1
  // the test picture (tests/support/alphapicture.h) written to png, at twice
  // its size, tweened 40 pixels right from keyframe 1 to 3, half over the
  // background. False when the picture cannot be written.
  bool AddPngOverShape(const QString& png) {
    if (!alphapicture::Write(png)) return false;
    Keys(0, 3, {1});
    AddPath(1, 0, {TOOL_RECT, 380, 300, 100, 40, RGB(255, 0, 0), RGB(255, 0, 0)});
    Keys(1, 3, {1, 3}, true);
    AddPicture(1, 1, png.toStdString(), 300, 230, 0, 2);
    AddPicture(3, 1, png.toStdString(), 340, 230, 0, 2);
    return true;
  }
  // Its colours that each picture must show alike: the picture's opaque
  // band, its half band over the red and over the background, and the red.
  std::vector<QRgb> PngOverShapeColours() const {
    const QRgb background = qRgb(GetRValue(editor.m_crBackground), GetGValue(editor.m_crBackground),
                                 GetBValue(editor.m_crBackground));
    const QRgb red = qRgb(255, 0, 0);
    return {alphapicture::kOpaque, red, alphapicture::HalfBlackOver(red), alphapicture::HalfBlackOver(background)};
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

  // The editor's picture of the canvas at a frame, as Redraw shows it.
  QImage EditorFrame(int frame) {
    editor.SelectCell(0, frame);
    const QRect canvas(editor.m_nCanvasX, editor.m_nCanvasY, editor.m_nMovieWidth, editor.m_nMovieHeight);
    return window.Surface().copy(canvas).convertToFormat(QImage::Format_RGB32);
  }
};
