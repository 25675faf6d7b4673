// Random walks through the timeline commands and keyframe edits, checking
// after every step that the cells keep their invariants and that every
// generated frame holds what its keyframe makes of it. Set ZOLT_SEED (and
// ZOLT_STEPS) to replay one walk; a failure names its seed and step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "platform/graphics.h"
#include "scene/handles.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "timeline/tweenfill.h"
#include "platform/nullhost.h"
#include "tests/support/random_edits.h"
#include "tests/support/scripted_host.h"
#include "view/layout.h"
#include "view/zoltview.h"

namespace {

// What a generated object must hold, independent of how it is stored.
struct Expected {
  int type = 0, depth = 0;
  float x = 0, y = 0, angle = 0, scale = 1, fontSize = 0, width = 0, height = 0;
  CMatrix2 mat;
  COLORREF fill = 0, line = 0;
  FPointArray ctrl;
  std::string text, font, file;
  // A path's gradient: stop count (0: solid), kind, centre, stops.
  int stops = 0;
  bool linear = false;
  CPoint centre{0, 0};
  std::vector<ARGB> colors;
  std::vector<float> positions;
};

void SnapshotGradient(const CPathObject& p, Expected& e) {
  e.stops = p.m_nStops, e.linear = p.m_bLinear, e.centre = p.m_ptGradient;
  e.colors.assign(std::begin(p.m_colors), std::end(p.m_colors));
  e.positions.assign(std::begin(p.m_positions), std::end(p.m_positions));
}

double MixD(double a, double b, double t) { return a + (b - a) * t; }

Expected Snapshot(const CSceneObject& o) {
  Expected e;
  e.type = o.m_type, e.depth = o.m_nDepth, e.x = o.m_x, e.y = o.m_y;
  if (o.m_type == OT_PATH) {
    const auto& p = static_cast<const CPathObject&>(o);
    e.angle = p.m_fAngle, e.scale = p.m_fScale, e.mat = p.m_mat;
    e.fill = p.m_crFill, e.line = p.m_crLine, e.ctrl = p.m_ctrl;
    SnapshotGradient(p, e);
  } else if (o.m_type == OT_TEXT) {
    const auto& t = static_cast<const CTextObject&>(o);
    e.text = t.m_strText, e.font = t.m_strFont, e.line = t.m_crLine;
    e.fontSize = t.m_fFontSize, e.width = t.m_fWidth, e.height = t.m_fHeight;
  } else if (o.m_type == OT_IMAGE) {
    const auto& im = static_cast<const CImageObject&>(o);
    e.file = im.m_strFile, e.angle = im.m_fAngle, e.scale = im.m_fScale;
  }
  return e;
}

// The in-between of o towards p: common fields mixed, a kind's own fields
// only against the same kind.
Expected Between(const CSceneObject& o, const CSceneObject& p, double t) {
  Expected e = Snapshot(o);
  e.x = float(MixD(o.m_x, p.m_x, t));
  e.y = float(MixD(o.m_y, p.m_y, t));
  if (o.m_type == OT_PATH || o.m_type == OT_IMAGE) {
    e.angle = float(MixD(o.m_fAngle, p.m_fAngle, t));
    e.scale = float(MixD(o.m_fScale, p.m_fScale, t));
  }
  if (o.m_type == OT_PATH) {
    e.mat.SetIdentity();
    e.mat.SetRotation(e.angle);
    e.mat.ScaleBy(e.scale, e.scale);
    if (p.m_type == OT_PATH) {
      const auto& q = static_cast<const CPathObject&>(p);
      for (std::size_t i = 0; i < std::min(e.ctrl.size(), q.m_ctrl.size()); ++i)
        e.ctrl[i] = FPoint(float(MixD(e.ctrl[i].x, q.m_ctrl[i].x, t)), float(MixD(e.ctrl[i].y, q.m_ctrl[i].y, t)));
      // An outline that changes point for point is a morph: colours and
      // gradients blend as the movie's morph shape blends them.
      const auto& a = static_cast<const CPathObject&>(o);
      if (a.m_ctrl.size() == q.m_ctrl.size() && a.m_ctrl.size() >= 3 && a.m_ctrl != q.m_ctrl) {
        CPathObject blend;
        BlendFill(a, q, t, blend);
        e.fill = blend.m_crFill, e.line = blend.m_crLine;
        SnapshotGradient(blend, e);
      }
    }
  }
  if (o.m_type == OT_TEXT && p.m_type == OT_TEXT)
    e.fontSize = float(MixD(e.fontSize, static_cast<const CTextObject&>(p).m_fFontSize, t));
  return e;
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-4 * (1.0 + std::fabs(a) + std::fabs(b)); }
// Channel by channel within 1: an in-between that became a keyframe keeps
// its rounded colours, and the in-betweens before it are not made again, so
// they may differ from a blend towards it by that rounding.
bool NearColor(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
  return true;
}

// Empty when c matches e; otherwise what differs. Rebuilding the outline is
// the costly part, so the walk asks for it on a share of the frames only.
std::string Compare(const CSceneObject& c, const Expected& e, bool outline) {
  const Expected a = Snapshot(c);
  std::ostringstream why;
  if (a.type != e.type || a.depth != e.depth)
    why << "kind/depth " << a.type << "/" << a.depth << " vs " << e.type << "/" << e.depth;
  if (!Near(a.x, e.x) || !Near(a.y, e.y))
    why << " position (" << a.x << "," << a.y << ") vs (" << e.x << "," << e.y << ")";
  if (!Near(a.angle, e.angle) || !Near(a.scale, e.scale)) why << " angle/scale";
  if (!Near(a.mat.a, e.mat.a) || !Near(a.mat.b, e.mat.b) || !Near(a.mat.c, e.mat.c) || !Near(a.mat.d, e.mat.d))
    why << " transform";
  if (!NearColor(a.fill, e.fill) || !NearColor(a.line, e.line)) why << " colours";
  if (a.text != e.text || a.font != e.font || a.file != e.file || !Near(a.fontSize, e.fontSize) ||
      a.width != e.width || a.height != e.height)
    why << " text/picture fields";
  if (a.ctrl.size() != e.ctrl.size()) {
    why << " point count";
  } else {
    for (std::size_t i = 0; i < a.ctrl.size(); ++i)
      if (!Near(a.ctrl[i].x, e.ctrl[i].x) || !Near(a.ctrl[i].y, e.ctrl[i].y)) {
        why << " point " << i;
        break;
      }
  }
  if (c.m_type == OT_PATH) {
    const auto* p = static_cast<const CPathObject*>(&c);
    bool same = a.stops == e.stops && a.linear == e.linear && std::abs(a.centre.x - e.centre.x) <= 1 &&
                std::abs(a.centre.y - e.centre.y) <= 1;
    for (std::size_t i = 0; same && e.stops && i < e.colors.size(); ++i)
      same = NearColor(a.colors[i], e.colors[i]) && Near(a.positions[i], e.positions[i]);
    if (!same) why << " gradient";
    if (p->m_pGradientHandle) why << " gradient handle on a copy";
    if (outline) {
      CPathObject rebuilt;
      rebuilt.m_x = p->m_x, rebuilt.m_y = p->m_y, rebuilt.m_mat = p->m_mat;
      rebuilt.SetControlPoints(p->m_ctrl);
      if (rebuilt.m_poly != p->m_poly) why << " stale outline";
    }
  }
  return why.str();
}

// Drawing is not looked at here, and recording it would cost most of the
// walk's time: the window draws nothing.
class TimelineWalk : public ::testing::Test {
 protected:
  NullWindow window;
  ScriptedDialogs dialogs;
  ScriptedShell shell;
  CZoltView view{ViewServices{window, dialogs, shell}};

  CObjectList& List(int frame) { return edits.List(frame); }
  std::vector<CSceneObject*> OnLayer(int frame, int layer) { return edits.OnLayer(frame, layer); }

  RandomEdits edits{view, 0};
  int m_nStep = 0;

  // Empty when the model is sound; otherwise the first fault found.
  std::string Check() {
    if (view.m_nLayer < 0 || view.m_nLayer > 3 || view.m_nFrame < 1 || view.m_nFrame > 499 ||
        view.m_pFrameList != &List(view.m_nFrame))
      return "current cell and list disagree";
    for (const CSceneObject* o : *view.m_pMultiSel)
      if (!Holds(o)) return "multiple selection holds a deleted object";
    if (view.m_pSelected && !Holds(view.m_pSelected)) return "selection holds a deleted object";

    for (int L = 0; L < 4; ++L) {
      std::string fault = CheckLayer(L);
      if (!fault.empty()) return "layer " + std::to_string(L) + ", " + fault;
    }
    return "";
  }

  std::string CheckLayer(int L) {
    int end = 0;
    for (int f = 1; f < view.m_nFrameCount; ++f)
      if (view.GetCell(L, f).m_bSpanEnd) {
        if (end) return "two span ends";
        end = f;
      }
    if (!end) return "no span end";
    if (!view.GetCell(L, 1).m_bKeyframe) return "frame 1 is not a keyframe";

    const int last = view.LastUsedFrame();
    int key = 0, next = -1;  // the latest keyframe and the one after it
    std::uint8_t tween = 0;
    std::vector<CSceneObject*> source, target;
    std::vector<Expected> exact, expected;  // what the keyframe's exact copies hold
    for (int f = 1; f < view.m_nFrameCount; ++f) {
      const FrameCell& c = view.GetCell(L, f);
      auto at = [f] { return "frame " + std::to_string(f) + ": "; };
      if (c.m_bInSpan != (f <= end ? 1 : 0)) return at() + "span is not one run from frame 1";
      if (c.m_bKeyframe) {
        if (f > end) return at() + "keyframe outside the span";
        if (c.m_bEmpty != (view.LayerIsEmpty(L, f) ? 1 : 0)) return at() + "keyframe's empty flag is wrong";
        key = f;
        next = view.NextKeyframe(L, f);
        tween = next > 0 ? c.m_bTween : 0;
        source = OnLayer(f, L);
        target = next > 0 ? OnLayer(next, L) : std::vector<CSceneObject*>{};
        exact.clear();
        for (const CSceneObject* o : source) exact.push_back(Snapshot(*o));
      }
      if (c.m_bTween != (f <= end ? tween : 0)) return at() + "tween flag breaks its run";
      if (c.m_bKeyframe) continue;
      expected.clear();
      if (f <= end && tween) {
        const double t = double(f - key) / double(next - key);
        for (std::size_t i = 0; i < std::min(source.size(), target.size()); ++i)
          expected.push_back(Between(*source[i], *target[i], t));
      }
      // Past the span the layer shows its last frame, up to the movie's
      // last frame, and nothing beyond.
      const std::vector<Expected>& want = f > end ? (f <= last ? exact : expected) : tween ? expected : exact;
      if (want.empty() && List(f).empty()) continue;
      const auto actual = OnLayer(f, L);
      if (actual.size() != want.size())
        return at() + "holds " + std::to_string(actual.size()) + " objects where its keyframe makes " +
               std::to_string(want.size());
      const bool outline = (f + m_nStep) % 16 == 0;
      for (std::size_t i = 0; i < actual.size(); ++i) {
        std::string fault = Compare(*actual[i], want[i], outline);
        if (!fault.empty()) return at() + "object " + std::to_string(i) + ":" + fault;
      }
    }
    return "";
  }

  bool Holds(const CSceneObject* o) {
    for (const auto& list : view.m_frameLists)
      for (const auto& e : list)
        if (e.get() == o) return true;
    return false;
  }

  void Walk(std::uint64_t seed, int steps) {
    edits.rng = Rng{seed};
    for (int i = 0; i < steps; ++i) {
      m_nStep = i;
      edits.Step();
      const std::string fault = Check();
      if (!fault.empty()) {
        std::ostringstream msg;
        msg << "seed " << seed << ", step " << i << ": " << fault << "\nlatest steps:";
        for (const auto& s : edits.log) msg << "\n  " << s;
        FAIL() << msg.str();
      }
    }
  }
};

std::uint64_t EnvOr(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

class SeededWalk : public TimelineWalk, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(SeededWalk, every_step_keeps_the_cells_sound_and_the_generated_frames_current) {
  Walk(EnvOr("ZOLT_SEED", GetParam()), int(EnvOr("ZOLT_STEPS", 2000)));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededWalk, ::testing::Values(20240601ull, 99991ull));

}  // namespace
