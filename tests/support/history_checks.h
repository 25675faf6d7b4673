// A view's history kept as the main window keeps it (a step after every
// action, named by the view), and what an undo must give back: the
// snapshot, and frames as regenerating the whole drawing would make them.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "document/history.h"
#include "document/objectcodec.h"
#include "document/snapshot.h"
#include "platform/nullhost.h"
#include "scene/imageobject.h"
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

// Colours (either kind) whose channels differ by at most 2: an in-between's
// blend may round otherwise than the same blend made afresh.
inline bool NearColor(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) return false;
  return true;
}

// Where the frames of view differ from those of the same drawing opened
// afresh (every frame regenerated from its keyframes); empty when they agree.
// Colours, gradients, fonts and pictures agree too. Positions, angles,
// scales and control points agree within a hundredth: the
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
      if (same && x.m_type == OT_PATH) {
        const auto &p = static_cast<const CPathObject&>(x), &q = static_cast<const CPathObject&>(y);
        same = NearColor(p.m_crFill, q.m_crFill) && NearColor(p.m_crLine, q.m_crLine) && p.m_nStops == q.m_nStops;
        for (int k = 0; same && p.m_nStops > 0 && k < 10; ++k)
          same = near(p.m_positions[k], q.m_positions[k]) && NearColor(p.m_colors[k], q.m_colors[k]);
      }
      if (same && x.m_type == OT_TEXT) {
        const auto &p = static_cast<const CTextObject&>(x), &q = static_cast<const CTextObject&>(y);
        same = p.m_strText == q.m_strText && p.m_strFont == q.m_strFont && near(p.m_fFontSize, q.m_fFontSize) &&
               NearColor(p.m_crLine, q.m_crLine);
      }
      if (same && x.m_type == OT_IMAGE)
        same = static_cast<const CImageObject&>(x).m_strFile == static_cast<const CImageObject&>(y).m_strFile;
      if (!same)
        why << "frame " << f << " object " << i << " (type " << x.m_type << ", depth " << x.m_nDepth << ", at "
            << x.m_x << "," << x.m_y << ", regenerated type " << y.m_type << ", depth " << y.m_nDepth << ", at "
            << y.m_x << "," << y.m_y << "); ";
    }
  }
  return why.str();
}
