// Random gestures over every area with every tool, mixed with the timeline
// and depth box commands, checking after each step that the editor state
// holds together. ZOLT_GESTURE_STEPS sets the number of steps (default a
// thousand, cheap enough for the sanitizer build); ZOLT_GESTURE_SEED
// picks another walk.
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

#include "tests/view/gesture_fixture.h"

namespace {

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

class GestureWalk : public GestureTest {
 protected:
  std::mt19937 rng;
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

  std::string jpeg, notJpeg;

  void SetUp() override {
    GestureTest::SetUp();
    jpeg = TempPath("walk.jpg");
    WriteFakeJpeg(jpeg, 60, 40);
    notJpeg = TempPath("walk-renamed.jpg");
    WriteFakePicture(notJpeg, 10, 10);
  }

  // A point to press: often on an object or handle of the current frame.
  At PressPoint() {
    const CObjectList& list = *view.m_pFrameList;
    if (!list.empty() && Chance(0.5)) {
      const CSceneObject& o = *list[std::size_t(Uniform(0, int(list.size()) - 1))];
      if (std::isfinite(o.m_x) && std::fabs(o.m_x) < 5000 && std::fabs(o.m_y) < 5000)
        return {int(o.m_x) + Uniform(-6, 6), int(o.m_y) + Uniform(-6, 6)};
    }
    switch (Uniform(0, 9)) {
      case 0: return {Uniform(0, 48), Uniform(0, 699)};        // palette
      case 1: return {Uniform(100, 1199), Uniform(0, 19)};     // header
      case 2: return {Uniform(100, 1199), Uniform(20, 119)};   // cells
      case 3: return {Uniform(0, 99), Uniform(0, 119)};        // layer names, corner
      default: return {Uniform(50, 1199), Uniform(120, 699)};  // work area
    }
  }

  void ScriptDialogs() {
    host.dialogs.colors.clear();
    host.dialogs.files.clear();
    host.dialogs.textEntries.clear();
    host.dialogs.messages.clear();
    if (Chance(0.7)) host.dialogs.colors.push_back(RGB(Uniform(0, 255), Uniform(0, 255), Uniform(0, 255)));
    if (Chance(0.6)) host.dialogs.files.push_back(Chance(0.8) ? jpeg : notJpeg);
    if (Chance(0.6)) {
      const int lines = Uniform(1, 3), size = Uniform(-5, 2000);
      host.dialogs.textEntries.push_back([=](TextEntryData& d) {
        d.text = lines > 1 ? "one\r\ntwo" : "text";
        d.lineCount = lines;
        d.maxLineLength = 4;
        d.pointSize = size;
        return IDOK;
      });
    }
  }

  void Gesture() {
    At p = PressPoint();
    Press(p);
    const int moves = Uniform(0, 8);
    for (int i = 0; i < moves; ++i) {
      if (Chance(0.05))
        p = {Uniform(-3000000, 3000000), Uniform(-3000000, 3000000)};  // far outside the window
      else
        p = {p.x + Uniform(-60, 60), p.y + Uniform(-60, 60)};
      Move(p);
      if (Chance(0.03)) Command();  // a shortcut in the middle of a gesture
    }
    if (!Chance(0.03)) Release(p);  // now and then the release is lost
  }

  void Command() {
    static const int ids[] = {ID_INSERT_KEYFRAME, ID_REMOVE_KEYFRAME, ID_CLEAR_KEYFRAME, ID_FRAME_CUT,
                              ID_FRAME_COPY,      ID_FRAME_PASTE,     ID_MOTION_TWEEN,   ID_EDIT_CUT,
                              ID_EDIT_COPY,       ID_EDIT_PASTE};
    view.OnCommand(ids[Uniform(0, int(std::size(ids)) - 1)]);
  }

  void Step() {
    ScriptDialogs();
    const int kind = Uniform(0, 19);
    if (kind < 14)
      Gesture();
    else if (kind < 17)
      Command();
    else if (kind < 18)
      host.window.depthBox->SetPos(Uniform(0, 399));
    else if (kind < 19)
      view.m_nTool = Uniform(0, 13);
    else
      view.SelectCell(Uniform(0, 3), Uniform(1, 30));
    host.window.windowCalls.clear();
  }

  // What must hold after every step; empty when it all does.
  std::string Broken() {
    std::ostringstream why;
    CZoltView& v = view;
    if (v.m_nFrame < 1 || v.m_nFrame >= v.m_nFrameCount) why << "frame " << v.m_nFrame << "; ";
    if (v.m_nLayer < 0 || v.m_nLayer >= v.m_nLayerCount) why << "layer " << v.m_nLayer << "; ";
    if (v.m_pFrameList != &v.m_frameLists[std::size_t(std::clamp(v.m_nFrame, 0, 499))]) why << "frame list; ";
    std::set<const void*> here, everywhere;
    for (const auto& o : *v.m_pFrameList) here.insert(o.get());
    for (const auto& list : v.m_frameLists) {
      const bool current = &list == v.m_pFrameList;
      int last = -1;
      for (const auto& o : list) {
        everywhere.insert(o.get());
        if (o->m_nDepth < last) why << "list out of depth order; ";
        last = o->m_nDepth;
        if (IsAidType(o->m_type)) {
          if (!current) why << "an aid outside the current frame; ";
          continue;
        }
        if (!IsContentType(o->m_type)) why << "unknown type " << o->m_type << "; ";
        if (o->m_nDepth < 0 || o->m_nDepth / 100 >= v.m_nLayerCount) why << "depth " << o->m_nDepth << "; ";
        auto bad = [](float f) { return !std::isfinite(f); };
        if (bad(o->m_x) || bad(o->m_y) || bad(o->m_fAngle) || !(o->m_fScale > 0) || bad(o->m_fScale))
          why << "position, angle or scale " << o->m_x << "," << o->m_y << "," << o->m_fAngle << "," << o->m_fScale
              << "; ";
        if (o->m_type == OT_PATH)
          for (const FPoint& q : static_cast<const CPathObject&>(*o).m_ctrl)
            if (bad(q.x) || bad(q.y)) why << "control point; ";
        if (o->m_type == OT_TEXT) {
          const auto& t = static_cast<const CTextObject&>(*o);
          if (bad(t.m_fFontSize) || bad(t.m_fWidth) || bad(t.m_fHeight)) why << "text size; ";
        }
      }
    }
    auto dangles = [&](const void* p, const std::set<const void*>& in) { return p && !in.count(p); };
    if (dangles(v.m_pSelected, here)) why << "selection; ";
    if (dangles(v.m_pDragTarget, here)) why << "drag target; ";
    if (dangles(v.m_pNewObject, here)) why << "new shape; ";
    for (auto* line : v.m_pBandLine)
      if (dangles(line, here)) why << "band line; ";
    for (const CSceneObject* m : *v.m_pMultiSel)
      if (!everywhere.count(m)) why << "multiple selection; ";
    // Every aid belongs to the current selection.
    for (const auto& o : *v.m_pFrameList) {
      const CPathObject* owner = nullptr;
      switch (o->m_type) {
        case OT_POINT_HANDLE: owner = static_cast<CPointHandle&>(*o).m_pOwner; break;
        case OT_ROTATE_HANDLE: owner = static_cast<CRotateHandle&>(*o).m_pOwner; break;
        case OT_PIVOT_HANDLE: owner = static_cast<CPivotHandle&>(*o).m_pOwner; break;
        case OT_GRADIENT_HANDLE: owner = static_cast<CGradientHandle&>(*o).m_pOwner; break;
        case OT_STOP_HANDLE: {
          const CGradientHandle* g = static_cast<CStopHandle&>(*o).m_pGradientHandle;
          if (dangles(g, here)) why << "stop without its gradient handle; ";
          else if (g) owner = g->m_pOwner;
          break;
        }
        case OT_TANGENT: {
          const auto& line = static_cast<CGuideLine&>(*o);
          if (dangles(line.m_pEnd1, here) || dangles(line.m_pEnd2, here)) why << "tangent end; ";
          continue;
        }
        case OT_GROUP_HANDLE:
          if (v.m_pMultiSel->empty()) why << "group handle without a group; ";
          continue;
        default:
          continue;
      }
      if (owner != v.m_pSelected) why << "handle of type " << o->m_type << " not of the selection; ";
    }
    for (const auto& o : *v.m_pFrameList)
      if (o->m_type == OT_PATH) {
        const auto* g = static_cast<const CPathObject&>(*o).m_pGradientHandle;
        if (dangles(g, here)) why << "gradient link; ";
      }
    return why.str();
  }
};

TEST_F(GestureWalk, random_gestures_and_commands_keep_the_editor_state_whole) {
  const int steps = EnvInt("ZOLT_GESTURE_STEPS", 1000);
  const int seed = EnvInt("ZOLT_GESTURE_SEED", 9);
  rng.seed(std::uint32_t(seed));
  // Some layers with spans and keyframes to work in.
  SetSpan(0, 12, {1, 5});
  SetSpan(1, 6, {1, 3});
  for (int i = 0; i < steps; ++i) {
    Step();
    const std::string broken = Broken();
    ASSERT_TRUE(broken.empty()) << "seed " << seed << ", step " << i << ": " << broken;
  }
}

}  // namespace
