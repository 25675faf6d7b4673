// A view's history kept as the main window keeps it (a step after every
// action, named by the view), and what an undo must give back: the
// snapshot, and frames as regenerating the whole drawing would make them.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "document/history.h"
#include "document/objectcodec.h"
#include "document/snapshot.h"
#include "platform/nullhost.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"

struct HistoryRecorder {
  explicit HistoryRecorder(CZoltView& v) : view(v) {}
  CZoltView& view;
  DocumentHistory history;

  void Start() { history.Reset(TakeSnapshot(view)); }
  // What the main window does after each command and each input.
  bool Record() {
    return history.Record(TakeSnapshot(view), view.m_strAction, DocumentHistory::Cell{view.m_nLayer, view.m_nFrame});
  }
};

// Where the frames of view differ from those of the same drawing opened
// afresh (every frame regenerated from its keyframes); empty when they agree.
// Positions, angles, scales and control points agree within a hundredth: the
// editor's own in-betweens may be mixed in another order (a keyframe
// inserted into a tween keeps the in-betweens it had) and round otherwise.
inline std::string FramesDifferFromRegenerated(const CZoltView& view) {
  NullHost host;
  CZoltView fresh{ViewServices{host.window, host.dialogs, host.shell}};
  ShowDrawing(fresh, DrawingOf(TakeSnapshot(view)));
  auto near = [](float a, float b) { return std::fabs(a - b) <= 0.01f * std::max(1.0f, std::fabs(a)); };
  std::ostringstream why;
  for (int f = 1; f < CZoltView::kFrameCount; ++f) {
    std::vector<const CSceneObject*> a, b;
    for (const auto& o : view.m_frameLists[std::size_t(f)])
      if (IsContentType(o->m_type)) a.push_back(o.get());
    for (const auto& o : fresh.m_frameLists[std::size_t(f)])
      if (IsContentType(o->m_type)) b.push_back(o.get());
    if (a.size() != b.size()) {
      why << "frame " << f << ": " << a.size() << " objects, regenerated " << b.size() << "; ";
      continue;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
      const CSceneObject &x = *a[i], &y = *b[i];
      bool same = x.m_type == y.m_type && x.m_nDepth == y.m_nDepth && near(x.m_x, y.m_x) && near(x.m_y, y.m_y) &&
                  near(x.m_fAngle, y.m_fAngle) && near(x.m_fScale, y.m_fScale);
      if (same && x.m_type == OT_PATH) {
        const auto &p = static_cast<const CPathObject&>(x), &q = static_cast<const CPathObject&>(y);
        same = p.m_ctrl.size() == q.m_ctrl.size();
        for (std::size_t k = 0; same && k < p.m_ctrl.size(); ++k)
          same = near(p.m_ctrl[k].x, q.m_ctrl[k].x) && near(p.m_ctrl[k].y, q.m_ctrl[k].y);
      }
      if (same && x.m_type == OT_TEXT)
        same = static_cast<const CTextObject&>(x).m_strText == static_cast<const CTextObject&>(y).m_strText;
      if (!same)
        why << "frame " << f << " object " << i << " (type " << x.m_type << ", depth " << x.m_nDepth << ", at "
            << x.m_x << "," << x.m_y << ", regenerated type " << y.m_type << ", depth " << y.m_nDepth << ", at "
            << y.m_x << "," << y.m_y << "); ";
    }
  }
  return why.str();
}
