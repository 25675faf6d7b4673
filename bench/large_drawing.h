// A large drawing: 4 layers, 499 frames, a keyframe every 10 frames holding
// 50 gradient paths, 5 texts and 2 pictures, each keyframe tweened to the
// next, with its pictures and its saved file in a folder of its own. Made
// once per program.
#pragma once
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "document/fatfile.h"
#include "platform/nullhost.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"

// Builds a whole drawing in its constructor and keeps it for as long as the object lives. The
// constructor writes two pictures, lays out cells and keyframes layer by layer, has UpdateFrames
// work out the frames between keys, and finally saves the view, leaving the path in file. The
// member order matters: host comes before view, whose initialiser uses it, and dir comes first, so
// its folder is deleted last.
struct LargeDrawing {
  QTemporaryDir dir;
  NullHost host;
  CZoltView view{ViewServices{host.window, host.dialogs, host.shell}};
  std::string file;

  LargeDrawing() {
    const std::string pictures[2] = {Picture("sky.jpg", Qt::cyan), Picture("logo.jpg", Qt::darkRed)};
    for (int layer = 0; layer < 4; ++layer) {
      // Every cell starts tweened, empty and not a key; the loop over k then corrects the
      // keyframes.
      for (int f = 1; f <= 499; ++f) view.GetCell(layer, f) = FrameCell{1, 0, 0, 1, 1};
      view.GetCell(layer, 499).m_bSpanEnd = 1;
      // Keys fall on 1, 11, ... 491; the next would be 501, past the end, so frames from 491 on
      // have nothing to tween towards.
      for (int f = 491; f <= 499; ++f) view.GetCell(layer, f).m_bTween = 0;  // none after the last key
      for (int k = 1; k <= 499; k += 10) {
        view.GetCell(layer, k).m_bKeyframe = 1;
        view.GetCell(layer, k).m_bEmpty = 0;
        // The list belongs to the frame, not the layer: all four layers add to it and are told
        // apart by depth.
        CObjectList& list = view.m_frameLists[std::size_t(k)];
        for (int i = 0; i < 50; ++i) {
          auto p = std::make_unique<CPathObject>();
          // Depths are layer * 100 plus an offset: paths take 2 to 51, texts 60 to 64, pictures 70
          // and 71, so layer 3 has paths at 302 to 351 and no two objects of a frame share a
          // depth.
          p->m_nDepth = layer * 100 + 2 + i;
          p->m_x = float(210 + (i * 7 + k) % 380), p->m_y = float(210 + (i * 13 + k * 3) % 280);
          p->m_fAngle = float(k) * 0.01f, p->m_fScale = 1.0f + float(i % 5) * 0.1f;
          p->m_crFill = RGB(i, k % 256, layer * 60), p->m_crLine = RGB(0, 0, 0);
          p->UpdateTransform();
          p->SetControlPoints(ToolOutline(i % 2 ? TOOL_ELLIPSE : TOOL_RECT, 8 + i % 20, 6 + i % 15));
          p->ApplyGradientPreset(i % 3 ? CPathObject::Gradient::Radial : CPathObject::Gradient::Linear,
                                 FPoint(p->m_x + 3, p->m_y - 2));
          InsertByDepth(list, std::move(p));
        }
        for (int i = 0; i < 5; ++i) {
          auto t = std::make_unique<CTextObject>("Banner line " + std::to_string(i) + "\r\nsecond line");
          t->m_nDepth = layer * 100 + 60 + i;
          t->m_x = float(220 + i * 30), t->m_y = float(230 + k % 200);
          t->m_strFont = "DejaVu Sans", t->m_fFontSize = float(10 + i * 2);
          t->m_fWidth = 13 * t->m_fFontSize, t->m_fHeight = 2 * t->m_fFontSize * 3.6f;
          t->m_crLine = RGB(20 * i, 0, 100);
          InsertByDepth(list, std::move(t));
        }
        for (int i = 0; i < 2; ++i) {
          auto im = std::make_unique<CImageObject>(pictures[i]);
          im->m_nDepth = layer * 100 + 70 + i;
          im->m_x = float(250 + i * 100), im->m_y = float(260 + k % 150);
          im->m_fScale = 0.5f + float(i) * 0.25f, im->m_fAngle = float(k % 7) * 0.1f;
          InsertByDepth(list, std::move(im));
        }
      }
      // A second pass, because the tween from key k also needs the objects of key k + 10.
      for (int k = 1; k <= 499; k += 10) view.UpdateFrames(layer, k);
    }
    file = dir.filePath("large.fat").toStdString();
    if (!SaveFatFile(view, file)) std::abort();
  }

  std::string Picture(const char* name, Qt::GlobalColor color) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    if (!image.save(path, "JPG")) std::abort();
    return path.toStdString();
  }
};

inline LargeDrawing& Large() {
  // Built on the first call and shared by all later callers, so a change one of them makes to the
  // view is seen by the rest.
  static LargeDrawing d;
  return d;
}
