// Random gestures over every area with every tool, mixed with the timeline,
// clipboard and depth box commands, double-clicks and context menus, as a
// walk a test takes step by step, with what must hold of the editor state
// after every step. Deterministic for a seed.
#pragma once
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "platform/nullhost.h"
#include "scene/limits.h"
#include "tests/view/gesture_fixture.h"

inline int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// A window whose device contexts draw nothing: the walk checks the state,
// not the picture, and recording every redraw would cost most of its time.
class QuietWindow : public FakeWindow {
 public:
  std::unique_ptr<CDC> GetClientDC() override { return std::make_unique<NullDC>(); }
  std::unique_ptr<CDC> CreateMemoryDC(int, int) override { return std::make_unique<NullDC>(); }
};

class GestureWalk : public ::testing::Test {
 protected:
  QuietWindow window;
  ScriptedDialogs dialogs;
  ScriptedShell shell;
  CZoltView view{ViewServices{window, dialogs, shell}};
  std::mt19937 rng;
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

  std::string jpeg, notJpeg;

  void SetUp() override {
    view.Redraw();  // makes the depth box
    jpeg = GestureTempPath("walk.jpg");
    WriteFakeJpeg(jpeg, 60, 40);
    notJpeg = GestureTempPath("walk-renamed.jpg");
    WriteFakePicture(notJpeg, 10, 10);
  }

  // What the latest step did, for failure messages.
  std::ostringstream trace;
  void Note(const char* what, At p) { trace << what << ' ' << p.x << ',' << p.y << "; "; }

  void Press(At p, unsigned flags = 0) {
    trace << "tool " << view.m_nTool << " at layer " << view.m_nLayer << " frame " << view.m_nFrame << ": ";
    if (flags) trace << "keys " << flags << ' ';
    Note("press", p);
    view.OnLButtonDown(p.x, p.y, flags);
  }
  void Move(At p) {
    Note("move", p);
    view.OnMouseMove(p.x, p.y);
  }
  void Release(At p) {
    Note("release", p);
    view.OnLButtonUp(p.x, p.y);
  }
  std::size_t ContentCount() const {
    return std::size_t(std::count_if(view.m_pFrameList->begin(), view.m_pFrameList->end(),
                                     [](const auto& o) { return IsContentType(o->m_type); }));
  }

  // A point to press: often on an object or handle of the current frame.
  At PressPoint() {
    const CObjectList& list = *view.m_pFrameList;
    if (!list.empty() && Chance(0.5)) {
      const CSceneObject& o = *list[std::size_t(Uniform(0, int(list.size()) - 1))];
      if (std::isfinite(o.m_x) && std::fabs(o.m_x) < 5000 && std::fabs(o.m_y) < 5000) {
        const int r = IsAidType(o.m_type) ? 2 : 8;  // a handle is pressed on its circle
        return {int(o.m_x) + Uniform(-r, r), int(o.m_y) + Uniform(-r, r)};
      }
    }
    // Mostly the first twenty frames: a keyframe far out makes every later
    // regeneration copy into all the frames before it.
    const int lastColumn = Chance(0.05) ? 1199 : 260;
    switch (Uniform(0, 9)) {
      case 0: return {Uniform(0, 48), Uniform(0, 699)};           // palette
      case 1: return {Uniform(100, lastColumn), Uniform(0, 19)};  // header
      case 2:  // cells, half of the time at frame 1, a keyframe of every layer
        return {Chance(0.5) ? Uniform(100, 107) : Uniform(100, lastColumn), Uniform(20, 119)};
      case 3: return {Uniform(0, 99), Uniform(0, 119)};           // layer names, corner
      default: return {Uniform(50, 1199), Uniform(120, 699)};     // work area
    }
  }

  void ScriptDialogs() {
    dialogs.colors.clear();
    dialogs.files.clear();
    dialogs.textEntries.clear();
    dialogs.messages.clear();
    dialogs.menuChoices.clear();
    if (Chance(0.7)) dialogs.colors.push_back(RGB(Uniform(0, 255), Uniform(0, 255), Uniform(0, 255)));
    if (Chance(0.6)) dialogs.files.push_back(Chance(0.8) ? jpeg : notJpeg);
    if (Chance(0.6)) {
      const int lines = Uniform(1, 3), size = Uniform(-5, 2000);
      const bool empty = Chance(0.1);  // an edit that empties a text removes it
      dialogs.textEntries.push_back([=](TextEntryData& d) {
        d.text = empty ? "" : lines > 1 ? "one\r\ntwo" : "text";
        d.lineCount = lines;
        d.maxLineLength = 4;
        d.pointSize = size;
        return IDOK;
      });
    }
  }

  // An item of either context menu, or none.
  void ScriptMenu() {
    static const int ids[] = {0,           ID_EDIT_CUT,        ID_EDIT_COPY,       ID_EDIT_PASTE,
                              ID_INSERT_KEYFRAME, ID_REMOVE_KEYFRAME, ID_CLEAR_KEYFRAME, ID_FRAME_CUT,
                              ID_FRAME_COPY,      ID_FRAME_PASTE,     ID_MOTION_TWEEN};
    dialogs.menuChoices.push_back(ids[Uniform(0, int(std::size(ids)) - 1)]);
  }

  // A point on a text or a stop handle of the current frame, when there is one.
  std::optional<At> EditablePoint() {
    std::vector<const CSceneObject*> targets;
    for (const auto& o : *view.m_pFrameList)
      if ((o->m_type == OT_TEXT || o->m_type == OT_STOP_HANDLE) && std::fabs(o->m_x) < 5000 &&
          std::fabs(o->m_y) < 5000)
        targets.push_back(o.get());
    if (targets.empty()) return std::nullopt;
    const CSceneObject* o = targets[std::size_t(Uniform(0, int(targets.size()) - 1))];
    const int d = o->m_type == OT_TEXT ? 3 : 0;
    return At{int(o->m_x) + d, int(o->m_y) + d};
  }

  void DoubleClick() {
    if (Chance(0.7)) view.m_nTool = Uniform(0, 1);
    At p = PressPoint();
    if (Chance(0.6))
      if (auto q = EditablePoint()) p = *q;
    // As the window delivers it: the first click's press and release, then
    // the double-click.
    Press(p);
    Release(p);
    Note("double-click", p);
    view.OnLButtonDblClk(p.x, p.y);
  }

  void RightClick() {
    ScriptMenu();
    const At p = PressPoint();
    trace << "menu item " << dialogs.menuChoices.back() << ' ';
    Note("right click", p);
    view.OnRButtonUp(p.x, p.y);
  }

  void Gesture() {
    // Editing happens at keyframes: mostly go back to one first.
    if (!view.GetCell(view.m_nLayer, view.m_nFrame).m_bKeyframe && Chance(0.7)) {
      std::vector<int> keys;
      for (int f = 1; f < view.m_nFrameCount; ++f)
        if (view.GetCell(view.m_nLayer, f).m_bKeyframe) keys.push_back(f);
      view.SelectCell(view.m_nLayer, keys[std::size_t(Uniform(0, int(keys.size()) - 1))]);
    }
    At p = PressPoint();
    // Now and then with Shift (adds to the group) or Ctrl (takes a pivot).
    Press(p, (Chance(0.1) ? MK_SHIFT : 0u) | (Chance(0.1) ? MK_CONTROL : 0u));
    const int moves = Uniform(0, 8);
    for (int i = 0; i < moves; ++i) {
      if (Chance(0.005))
        p = {Uniform(-3000000, 3000000), Uniform(-3000000, 3000000)};  // far outside the window
      else
        p = {p.x + Uniform(-60, 60), p.y + Uniform(-60, 60)};
      Move(p);
      if (Chance(0.03)) Command();  // a shortcut in the middle of a gesture
      if (Chance(0.02)) RightClick();
    }
    if (!Chance(0.03)) Release(p);  // now and then the release is lost
  }

  // Select a path with a click and give it a gradient, so that gradient and
  // stop handles come up for later gestures.
  void GradientOnAPath() {
    std::vector<const CSceneObject*> paths;
    for (const auto& o : *view.m_pFrameList)
      if (o->m_type == OT_PATH && std::fabs(o->m_x) < 5000 && std::fabs(o->m_y) < 5000) paths.push_back(o.get());
    if (paths.empty()) return;
    const CSceneObject* p = paths[std::size_t(Uniform(0, int(paths.size()) - 1))];
    const At at{int(p->m_x) + 6, int(p->m_y) + 6};
    view.m_nTool = TOOL_SELECT;
    Press(at);
    Release(at);
    view.m_nTool = Chance(0.5) ? TOOL_RADIAL : TOOL_LINEAR;
    Press(at);
    Release(at);
    view.m_nTool = TOOL_SELECT;
  }

  void Command() {
    static const int ids[] = {ID_INSERT_KEYFRAME, ID_REMOVE_KEYFRAME, ID_CLEAR_KEYFRAME, ID_FRAME_CUT,
                              ID_FRAME_COPY,      ID_FRAME_PASTE,     ID_MOTION_TWEEN,   ID_EDIT_CUT,
                              ID_EDIT_COPY,       ID_EDIT_PASTE};
    const int id = ids[Uniform(0, int(std::size(ids)) - 1)];
    trace << "command " << id << " at layer " << view.m_nLayer << " frame " << view.m_nFrame << "; ";
    view.OnCommand(id);
  }

  void Step() {
    trace.str("");
    ScriptDialogs();
    // As a user would now and then: start the keyframe afresh, so the walk
    // does not slow down under ever more objects copied into every frame.
    if (ContentCount() > 30) view.OnCommand(ID_CLEAR_KEYFRAME);
    const int kind = Uniform(0, 22);
    if (Chance(0.3)) view.m_nTool = Chance(0.6) ? Uniform(0, 1) : Uniform(2, 13);
    if (kind < 13)
      Gesture();
    else if (kind < 14)
      GradientOnAPath();
    else if (kind < 17)
      Command();
    else if (kind < 18)
      window.depthBox->SetPos(Uniform(0, 399));
    else if (kind < 19)
      // The select tools most: they have the most gestures.
      view.m_nTool = Chance(0.5) ? Uniform(0, 1) : Uniform(0, 13);
    else if (kind < 20)
      view.SelectCell(Uniform(0, 3), Uniform(1, 20));
    else if (kind < 21)
      DoubleClick();
    else
      RightClick();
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
        if (!limits::IsFiniteCoordinate(o->m_x) || !limits::IsFiniteCoordinate(o->m_y))
          why << "position beyond the coordinate range " << o->m_x << "," << o->m_y << "; ";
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
    // A group is of objects shown and kept here: of the current frame, at a
    // keyframe of their layer.
    for (const CSceneObject* m : *v.m_pMultiSel)
      if (!here.count(m) || !v.KeyedHere(m->Layer())) why << "multiple selection; ";
    // The clipboard holds copies of its own, in depth order, within range.
    int clipDepth = -1;
    for (const auto& c : v.m_clipList) {
      if (!IsContentType(c->m_type) || everywhere.count(c.get())) why << "clipboard object; ";
      if (c->m_nDepth < clipDepth) why << "clipboard out of depth order; ";
      clipDepth = c->m_nDepth;
      if (!std::isfinite(c->m_x) || !std::isfinite(c->m_y) || std::fabs(c->m_x) > 2 * limits::kMaxCoordinate ||
          std::fabs(c->m_y) > 2 * limits::kMaxCoordinate)
        why << "clipboard position " << c->m_x << "," << c->m_y << "; ";
    }
    // Every aid belongs to the current selection.
    for (const auto& o : *v.m_pFrameList) {
      switch (o->m_type) {
        case OT_STOP_HANDLE:
          if (dangles(static_cast<CStopHandle&>(*o).m_pGradientHandle, here)) {
            why << "stop without its gradient handle; ";
            continue;
          }
          break;
        case OT_TANGENT: {
          const auto& line = static_cast<CGuideLine&>(*o);
          if (dangles(line.m_pEnd1, here) || dangles(line.m_pEnd2, here)) why << "tangent end; ";
          continue;
        }
        case OT_GROUP_HANDLE:
          if (v.m_pMultiSel->empty()) why << "group handle without a group; ";
          continue;
        case OT_FRAME_LINE:
          continue;
        default:
          break;
      }
      if (IsHandleType(o->m_type) && OwnerOf(*o) != v.m_pSelected)
        why << "handle of type " << o->m_type << " not of the selection; ";
    }
    for (const auto& o : *v.m_pFrameList)
      if (o->m_type == OT_PATH) {
        const auto* g = static_cast<const CPathObject&>(*o).m_pGradientHandle;
        if (dangles(g, here)) why << "gradient link; ";
      }
    return why.str();
  }
};
