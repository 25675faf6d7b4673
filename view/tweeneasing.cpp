// A motion tween's easing, chosen from the timeline cell's menu: a preset or
// a custom curve through its dialog, for the tween running through the
// current cell. The keyframe the tween starts at holds it; its in-betweens are
// made again with it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "view/colors.h"
#include "view/zoltview.h"

namespace {
// Each easing's menu command.
struct EasingItem {
  int id;
  Easing::Kind kind;
};
constexpr EasingItem kEasingItems[] = {{ID_EASE_LINEAR, Easing::kLinear},
                                       {ID_EASE_IN, Easing::kEaseIn},
                                       {ID_EASE_OUT, Easing::kEaseOut},
                                       {ID_EASE_IN_OUT, Easing::kEaseInOut},
                                       {ID_EASE_CUSTOM, Easing::kCustom}};

// The preset of a menu command; linear for any other (the custom curve
// comes from its dialog).
Easing PresetFor(int id) {
  for (const EasingItem& item : kEasingItems)
    if (item.id == id && item.kind != Easing::kCustom) return Easing{item.kind};
  return Easing{};
}

std::string Described(const Easing& e) {
  switch (e.kind) {
    case Easing::kLinear: return "runs evenly";
    case Easing::kEaseIn: return "eases in";
    case Easing::kEaseOut: return "eases out";
    case Easing::kEaseInOut: return "eases in and out";
    case Easing::kCustom: break;
  }
  char buf[96];
  std::snprintf(buf, sizeof buf, "follows the curve %g, %g, %g, %g", double(e.x1), double(e.y1), double(e.x2),
                double(e.y2));
  return buf;
}
}  // namespace

int CZoltView::TweenThrough(int layer, int frame) const {
  if (frame < 1 || frame >= m_nFrameCount) return -1;
  const int K = GetCell(layer, frame).m_bKeyframe ? frame : PrevKeyframe(layer, frame);
  if (K < 1 || !GetCell(layer, K).m_bTween || NextKeyframe(layer, K) <= K) return -1;
  // A frame past the span's end follows nothing.
  if (!GetCell(layer, frame).m_bInSpan) return -1;
  return K;
}

int CZoltView::EasingMenuId(const Easing& e) {
  for (const EasingItem& item : kEasingItems)
    if (item.kind == e.kind) return item.id;
  return ID_EASE_LINEAR;
}

void CZoltView::OnEasing(int id) {
  const int L = m_nLayer, F = m_nFrame;
  const int K = TweenThrough(L, F);
  if (K < 0) {
    m_services.dialogs.ShowStatus("Frame " + std::to_string(F) + " of layer " + std::to_string(L + 1) +
                                  " is in no motion tween: switch MotionTween on at a keyframe to ease it.");
    return;
  }
  FrameCell& key = GetCell(L, K);
  Easing e = PresetFor(id);
  if (id == ID_EASE_CUSTOM) {
    const EasingCurve c = Curve(key.m_easing);
    EasingPoints points{float(c.x1), float(c.y1), float(c.x2), float(c.y2)};
    if (m_services.dialogs.EasingCurve(points) != IDOK) return;
    if (!IsEasingCurve(points[0], points[1], points[2], points[3])) {
      m_services.dialogs.ShowStatus("An easing curve needs x1 and x2 within 0 to 1 and y1 and y2 within -1 to 2.");
      return;
    }
    e = CustomEasing(points[0], points[1], points[2], points[3]);
  }
  const std::string tween = "The motion tween from frame " + std::to_string(K) + " of layer " + std::to_string(L + 1);
  if (e == key.m_easing) {
    m_services.dialogs.ShowStatus(tween + " already " + Described(e) + ".");
    return;
  }
  key.m_easing = e;
  UpdateFrames(L, K);
  SelectCell(L, F);
  m_services.dialogs.ShowStatus(tween + " now " + Described(e) + ".");
}

void CZoltView::DrawEasingMark(CDC* dc, const Easing& e, int x, int y0, int y1) const {
  // The curve from the cell's lower left to its upper right, a little inside.
  constexpr int kSteps = 6;
  const int w = kFrameWidth - 2, h = y1 - y0 - 6;
  dc->SelectObject(CPen::Solid(1, colors::kCurveMark));
  for (int i = 0; i <= kSteps; ++i) {
    const double t = double(i) / kSteps;
    const double v = std::clamp(Eased(e, t), -0.25, 1.25);
    const int px = x + 1 + int(std::lround(t * w)), py = y1 - 3 - int(std::lround(v * h));
    if (i == 0)
      dc->MoveTo(px, py);
    else
      dc->LineTo(px, py);
  }
}
