// Helpers for the frame-regeneration and keyframe-command tests: a layer's
// objects of one frame, tween flags over a run of frames, and pictures.
#pragma once
#include <string>
#include <vector>

#include "tests/support/view_fixture.h"

class FramesTest : public ViewTest {
 protected:
  // The layer's objects of a frame, in list order.
  std::vector<CSceneObject*> OnLayer(int frame, int layer) {
    std::vector<CSceneObject*> out;
    for (const auto& o : List(frame))
      if (o->m_nDepth / 100 == layer) out.push_back(o.get());
    return out;
  }
  std::size_t CountOnLayer(int frame, int layer) { return OnLayer(frame, layer).size(); }

  void SetTween(int layer, int from, int to, bool on = true) {
    for (int f = from; f <= to; ++f) view.GetCell(layer, f).m_bTween = on ? 1 : 0;
  }
  CImageObject* AddImage(int frame, int layer, float x = 50, float y = 60) {
    auto im = std::make_unique<CImageObject>("picture.jpg");
    im->m_nDepth = NextDepth(List(frame), layer);
    im->m_x = x, im->m_y = y;
    return InsertByDepth(List(frame), std::move(im));
  }
  // Makes (layer, frame) current and runs a command by its id.
  void Run(int id, int layer, int frame) {
    view.SelectCell(layer, frame);
    ASSERT_TRUE(view.OnCommand(id));
  }
  int Draws() const { return host.window.clientDCs + host.window.memoryDCs; }
};

template <class T>
T* As(CSceneObject* o) {
  return dynamic_cast<T*>(o);
}
