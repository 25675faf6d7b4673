// The random model of the editor's use that the timeline walks and the
// drawing-file round trips share: timeline commands, cell changes, objects
// of every kind added to and deleted from keyframes, selections and handles,
// each step as a user's action leaves the model. Deterministic for a seed.
#pragma once
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "scene/handles.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "view/layout.h"
#include "view/zoltview.h"

struct Rng {
  std::uint64_t s;
  std::uint64_t Next() {  // splitmix64: the same walk on every platform
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return int(Next() % std::uint64_t(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  float Real(float lo, float hi) { return lo + (hi - lo) * float(Next() % 10001) / 10000.0f; }
};

class RandomEdits {
 public:
  RandomEdits(CZoltView& editor, std::uint64_t seed) : view(editor), rng{seed} {}

  CZoltView& view;
  Rng rng;
  std::string picture = "missing.jpg";  // the file new pictures name
  std::vector<std::string> log;         // the latest steps, for failure messages

  CObjectList& List(int frame) { return view.m_frameLists[std::size_t(frame)]; }
  std::vector<CSceneObject*> OnLayer(int frame, int layer) {
    std::vector<CSceneObject*> out;
    for (const auto& o : List(frame))
      if (o->m_nDepth / 100 == layer) out.push_back(o.get());
    return out;
  }

  // Mostly near the start, where spans and keyframes meet often; now and
  // then further out, so that spans grow long.
  int RandomFrame() { return 1 + rng.Below(rng.Chance(85) ? 16 : 40); }

  void AddRandomObject() {
    CObjectList& list = *view.m_pFrameList;
    const int L = view.m_nLayer;
    std::unique_ptr<CSceneObject> obj;
    const int kind = rng.Below(10);
    if (kind < 6) {
      auto p = std::make_unique<CPathObject>();
      const int tools[] = {TOOL_RECT, TOOL_ELLIPSE, TOOL_OVAL};
      p->m_crFill = COLORREF(rng.Below(0xFFFFFF)), p->m_crLine = COLORREF(rng.Below(0xFFFFFF));
      p->m_fAngle = rng.Real(-3, 3), p->m_fScale = rng.Real(0.5f, 2);
      p->m_x = rng.Real(200, 600), p->m_y = rng.Real(200, 500);
      p->UpdateTransform();
      p->SetControlPoints(ToolOutline(tools[rng.Below(3)], 5 + rng.Below(40), 5 + rng.Below(40)));
      if (rng.Chance(20))
        p->ApplyGradientPreset(rng.Chance(50) ? CPathObject::Gradient::Linear : CPathObject::Gradient::Radial,
                               FPoint(p->m_x + rng.Real(-20, 20), p->m_y));
      obj = std::move(p);
    } else if (kind < 9) {
      auto t = std::make_unique<CTextObject>(rng.Chance(50) ? "one" : "two\r\nlines");
      t->m_fFontSize = rng.Real(8, 40), t->m_fWidth = rng.Real(10, 90), t->m_fHeight = rng.Real(10, 90);
      t->m_strFont = "Sans", t->m_crLine = COLORREF(rng.Below(0xFFFFFF));
      t->m_x = rng.Real(200, 600), t->m_y = rng.Real(200, 500);
      obj = std::move(t);
    } else {
      auto im = std::make_unique<CImageObject>(picture);
      im->m_fAngle = rng.Real(-1, 1), im->m_fScale = rng.Real(0.5f, 2);
      im->m_x = rng.Real(200, 600), im->m_y = rng.Real(200, 500);
      obj = std::move(im);
    }
    obj->m_nDepth = NextDepth(list, L);
    InsertByDepth(list, std::move(obj));
  }

  // One step: a command, a cell change, or an edit of the current keyframe
  // finished the way a tool's release finishes it.
  void Step() {
    static constexpr int kCommands[] = {ID_INSERT_KEYFRAME, ID_REMOVE_KEYFRAME, ID_CLEAR_KEYFRAME,
                                        ID_FRAME_CUT,       ID_FRAME_COPY,      ID_FRAME_PASTE,
                                        ID_MOTION_TWEEN};
    std::ostringstream what;
    what << "(" << view.m_nLayer << "," << view.m_nFrame << ") ";
    const int r = rng.Below(100);
    const bool keyed = view.GetCell(view.m_nLayer, view.m_nFrame).m_bKeyframe;
    if (r < 40) {
      const int id = kCommands[rng.Below(7)];
      what << "command " << id;
      view.OnCommand(id);
    } else if (r < 62) {
      int layer = rng.Below(4), frame = RandomFrame();
      if (rng.Chance(50)) {  // often a keyframe, where the edits happen
        std::vector<int> keys;
        for (int f = 1; f < view.m_nFrameCount; ++f)
          if (view.GetCell(layer, f).m_bKeyframe) keys.push_back(f);
        frame = keys[std::size_t(rng.Below(int(keys.size())))];
      }
      what << "select cell " << layer << "," << frame;
      view.SelectCell(layer, frame);
    } else if (r < 80 && keyed) {
      if (OnLayer(view.m_nFrame, view.m_nLayer).size() < 5) {
        what << "add object";
        AddRandomObject();
        view.RefreshKeyframes();
      }
    } else if (r < 88 && keyed) {
      auto objs = OnLayer(view.m_nFrame, view.m_nLayer);
      if (!objs.empty()) {
        what << "delete object";
        view.DeleteObject(*view.m_pFrameList, objs[std::size_t(rng.Below(int(objs.size())))]);
        view.RefreshKeyframes();
      }
    } else if (r < 96) {
      // Selections may point into any frame: the multiple selection outlives
      // cell changes.
      what << "select objects";
      CObjectList& here = *view.m_pFrameList;
      view.m_pSelected = here.empty() ? nullptr : here[std::size_t(rng.Below(int(here.size())))].get();
      view.m_pMultiSel->clear();
      for (int i = rng.Below(4); i > 0; --i) {
        CObjectList& list = List(RandomFrame());
        if (!list.empty()) view.m_pMultiSel->push_back(list[std::size_t(rng.Below(int(list.size())))].get());
      }
    } else {
      what << "show a handle";
      InsertByDepth(*view.m_pFrameList, std::make_unique<CGroupHandle>());
    }
    log.push_back(what.str());
    if (log.size() > 12) log.erase(log.begin());
  }

};
