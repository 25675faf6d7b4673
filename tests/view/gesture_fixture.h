// A view on scripted services driven through its pointer entry points, as
// the window drives it: press, moves, release.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <unistd.h>

#include "tests/support/palette_cells.h"
#include "tests/support/view_fixture.h"

struct At {
  int x, y;
};

// A file name in a folder of this test process's own.
inline std::string GestureTempPath(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("zolt-gesture-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

class GestureTest : public ViewTest {
 protected:
  // The first redraw makes the depth box.
  void SetUp() override { view.Redraw(); }

  // flags: the keys held, MK_SHIFT and MK_CONTROL.
  void Press(At p, unsigned flags = 0) { view.OnLButtonDown(p.x, p.y, flags); }
  void Move(At p) { view.OnMouseMove(p.x, p.y); }
  void Release(At p) { view.OnLButtonUp(p.x, p.y); }
  void Click(At p, unsigned flags = 0) {
    Press(p, flags);
    Release(p);
  }
  // Press at the first point, move through all of them, release at the last.
  void Drag(std::initializer_list<At> points) {
    Press(*points.begin());
    for (At p : points) Move(p);
    Release(*(points.end() - 1));
  }
  // Moves from a to b in steps of about step pixels (a included).
  static std::vector<At> Line(At a, At b, int steps) {
    std::vector<At> out;
    for (int i = 0; i <= steps; ++i) out.push_back(At{a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
    return out;
  }
  void DragAlong(const std::vector<At>& points, unsigned flags = 0) {
    Press(points.front(), flags);
    for (At p : points) Move(p);
    Release(points.back());
  }

  static At CellOf(int tool) { return {PaletteCellOf(tool).x, PaletteCellOf(tool).y}; }
  void UseTool(int tool) {
    Click(CellOf(tool));
    ASSERT_EQ(view.m_nTool, tool);
  }

  int CountOf(int type) const {
    return int(std::count_if(view.m_pFrameList->begin(), view.m_pFrameList->end(),
                             [&](const auto& o) { return o->m_type == type; }));
  }
  int AidCount() const {
    return int(std::count_if(view.m_pFrameList->begin(), view.m_pFrameList->end(),
                             [](const auto& o) { return IsAidType(o->m_type); }));
  }
  template <class T>
  T* First(int type) const {
    for (const auto& o : *view.m_pFrameList)
      if (o->m_type == type) return static_cast<T*>(o.get());
    return nullptr;
  }
  std::vector<CSceneObject*> Content(int frame) {
    std::vector<CSceneObject*> out;
    for (const auto& o : List(frame))
      if (IsContentType(o->m_type)) out.push_back(o.get());
    return out;
  }
  static std::string TempPath(const std::string& name) { return GestureTempPath(name); }
  std::string LastStatus() const { return host.dialogs.statuses.empty() ? "" : host.dialogs.statuses.back(); }
};
