#include "bench/large_drawing.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "document/fatfile.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"

namespace {
constexpr int kPictureFiles = 5;
const int kOutlines[] = {TOOL_ELLIPSE, TOOL_RECT, TOOL_OVAL};

// Object n of its layer at keyframe number key (0 for frame 1, 1 for frame
// 11 ...): each keyframe moves it a few pixels on, turns and scales it a
// little, so every frame of a tween differs from the next.
struct Placement {
  float x, y, angle, scale;
};
// Within the movie's 400 x 300 at (200, 200) of the window, texts (which
// reach further right) nearer its left.
Placement PlaceAt(int i, int key, bool text) {
  const int drift = key % 20;
  return Placement{float(215 + (i * 37) % (text ? 180 : 280) + 3 * drift), float(215 + (i * 53) % 200 + 2 * drift),
                   0.02f * float(key % 30), 1.0f + 0.03f * float(key % 7)};
}

void Place(CSceneObject& o, int layer, int n, const Placement& at) {
  o.m_nDepth = layer * 100 + std::min(2 + n, 99);
  o.m_x = at.x, o.m_y = at.y;
  o.m_fAngle = at.angle, o.m_fScale = at.scale;
  o.UpdateTransform();
}

std::unique_ptr<CSceneObject> MakePath(int i, int key) {
  auto p = std::make_unique<CPathObject>();
  const Placement at = PlaceAt(i, key, false);
  p->m_crLine = RGB(0, 0, 128), p->m_crFill = RGB((i * 40) % 256, (key * 9) % 256, 90);
  p->SetControlPoints(ToolOutline(kOutlines[i % 3], 12 + i % 25, 9 + i % 20));
  p->m_x = at.x, p->m_y = at.y;
  p->ApplyGradientPreset(i % 2 ? CPathObject::Gradient::Linear : CPathObject::Gradient::Radial,
                         FPoint(at.x + 4, at.y - 2));
  return p;
}

std::unique_ptr<CSceneObject> MakeText(int i) {
  auto t = std::make_unique<CTextObject>("Banner line " + std::to_string(i % 10) + "\r\nsecond line");
  t->m_strFont = "DejaVu Sans";
  t->m_fFontSize = float(8 + i % 10);
  t->m_fWidth = 13 * t->m_fFontSize, t->m_fHeight = 2 * t->m_fFontSize * 3.6f;
  t->m_crLine = RGB((i * 5) % 256, 0, 128);
  return t;
}

// The objects of one keyframe, at frame `frame`, every layer's.
void FillKeyframe(CObjectList& list, int frame, const std::vector<std::string>& pictures, int objects) {
  const int paths = objects * 3 / 4, texts = objects / 5;
  const int key = (frame - 1) / kLargeKeyframeEvery;
  for (int i = 0; i < objects; ++i) {
    std::unique_ptr<CSceneObject> o;
    if (i < paths)
      o = MakePath(i, key);
    else if (i < paths + texts)
      o = MakeText(i);
    else
      o = std::make_unique<CImageObject>(pictures[std::size_t(i) % pictures.size()]);
    Placement at = PlaceAt(i, key, o->m_type == OT_TEXT);
    if (o->m_type == OT_IMAGE) at.scale *= 0.5f;
    Place(*o, i % kLargeLayers, i / kLargeLayers, at);
    if (o->m_type == OT_PATH) static_cast<CPathObject&>(*o).RebuildOutline();
    InsertByDepth(list, std::move(o));
  }
}
}  // namespace

std::vector<std::string> WriteLargeDrawingPictures(const std::string& folder) {
  std::vector<std::string> files;
  for (int k = 0; k < kPictureFiles; ++k) {
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb((x * 7 + k * 50) % 256, (y * 5) % 256, (x ^ y) % 256));
    std::string path = folder + "/picture" + std::to_string(k) + ".jpg";
    if (!image.save(QString::fromStdString(path), "JPG", 85)) std::abort();
    files.push_back(std::move(path));
  }
  return files;
}

void FillLargeDrawing(CZoltView& view, const std::vector<std::string>& pictures, int objectsPerFrame) {
  for (int layer = 0; layer < kLargeLayers; ++layer) {
    for (int f = 1; f <= kLargeFrames; ++f) view.GetCell(layer, f) = FrameCell{1, 0, 0, 1, 1};
    view.GetCell(layer, kLargeFrames).m_bSpanEnd = 1;
  }
  const int lastKey = 1 + (kLargeFrames - 1) / kLargeKeyframeEvery * kLargeKeyframeEvery;
  for (int k = 1; k <= kLargeFrames; k += kLargeKeyframeEvery) {
    FillKeyframe(view.m_frameLists[std::size_t(k)], k, pictures, objectsPerFrame);
    for (int layer = 0; layer < kLargeLayers; ++layer) {
      view.GetCell(layer, k).m_bKeyframe = 1;
      view.GetCell(layer, k).m_bEmpty = 0;
    }
  }
  // No tween after the last keyframe: its frames are copies of it.
  for (int layer = 0; layer < kLargeLayers; ++layer) {
    for (int f = lastKey; f <= kLargeFrames; ++f) view.GetCell(layer, f).m_bTween = 0;
    for (int k = 1; k <= kLargeFrames; k += kLargeKeyframeEvery) view.UpdateFrames(layer, k);
  }
}

std::string SaveLargeDrawing(const std::string& folder, int objectsPerFrame) {
  NullHost host;
  CZoltView view{ViewServices{host.window, host.dialogs, host.shell}};
  FillLargeDrawing(view, WriteLargeDrawingPictures(folder), objectsPerFrame);
  std::string file = folder + "/large.fat";
  if (!SaveFatFile(view, file)) std::abort();
  return file;
}

LargeDrawing::LargeDrawing() {
  FillLargeDrawing(view, WriteLargeDrawingPictures(dir.path().toStdString()));
  file = dir.filePath("large.fat").toStdString();
  if (!SaveFatFile(view, file)) std::abort();
}

LargeDrawing& Large() {
  static LargeDrawing d;
  return d;
}
