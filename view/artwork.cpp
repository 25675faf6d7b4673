#include "view/artwork.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "scene/toolcodes.h"
#include "view/colors.h"

namespace {

using namespace colors;

// Drawing inside one tool cell: a 15 x 15 box just inside the selection mark.
class CellPainter {
 public:
  CellPainter(CDC& dc, const ToolMark& mark) : m_dc(dc), m_x(mark.x + 3), m_y(mark.y + 1) {}

  void Pen(COLORREF c, int width = 1) { m_dc.SelectObject(CPen::Solid(width, c)); }
  void NoPen() { m_dc.SelectObject(CPen{1, 0, true}); }
  void Brush(COLORREF c) { m_dc.SelectObject(CBrush::Solid(c)); }
  void NoBrush() { m_dc.SelectObject(CBrush::Hollow()); }

  void Polygon(std::initializer_list<CPoint> pts) {
    std::vector<CPoint> abs;
    for (CPoint p : pts) abs.push_back(CPoint{m_x + p.x, m_y + p.y});
    m_dc.Polygon(abs.data(), int(abs.size()));
  }
  void Rect(int l, int t, int r, int b) { m_dc.Rectangle(m_x + l, m_y + t, m_x + r, m_y + b); }
  void Fill(int l, int t, int r, int b, COLORREF c) {
    m_dc.FillRect(CRect{m_x + l, m_y + t, m_x + r, m_y + b}, CBrush::Solid(c));
  }
  void Disc(int l, int t, int r, int b) { m_dc.Ellipse(m_x + l, m_y + t, m_x + r, m_y + b); }
  void Line(int x1, int y1, int x2, int y2) {
    m_dc.MoveTo(m_x + x1, m_y + y1);
    m_dc.LineTo(m_x + x2, m_y + y2);
  }
  void Dot(int x, int y) { Line(x, y, x + 1, y); }
  void Text(int x, int y, const char* s, COLORREF c) {
    m_dc.SelectObject(CFont{-11, 700, false, "Arial"});
    m_dc.SetTextColor(c);
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.TextOut(m_x + x, m_y + y, s);
  }

 private:
  CDC& m_dc;
  int m_x, m_y;
};

void DrawArrow(CellPainter& p, COLORREF fill) {
  p.Pen(kBlack);
  p.Brush(fill);
  p.Polygon({{3, 0}, {3, 13}, {6, 10}, {8, 15}, {10, 14}, {8, 9}, {12, 9}});
}

void DrawPencil(CellPainter& p, COLORREF body) {
  p.Pen(kBlack);
  p.Brush(body);
  p.Polygon({{3, 9}, {10, 2}, {13, 5}, {6, 12}});
  p.Brush(RGB(235, 205, 160));  // sharpened wood
  p.Polygon({{3, 9}, {6, 12}, {1, 14}});
  p.Pen(RGB(40, 40, 40));
  p.Line(1, 14, 3, 13);
  p.Pen(RGB(250, 150, 170));  // the rubber at the top end
  p.Line(11, 1, 14, 4);
}

void DrawDottedDisc(CellPainter& p) {
  p.NoPen();
  p.Brush(kCyan);
  p.Disc(0, 0, 15, 15);
  p.Pen(kRed);
  for (int i = 0; i < 16; ++i) {
    double a = i * 2 * 3.14159265358979 / 16;
    p.Dot(int(std::lround(7 + 7 * std::cos(a))), int(std::lround(7 + 7 * std::sin(a))));
  }
}

void DrawSquare(CellPainter& p) {
  p.Pen(kGreen, 2);
  p.Brush(kYellow);
  p.Rect(1, 1, 14, 14);
}

void DrawRimmedDisc(CellPainter& p) {
  p.Pen(kBlue, 2);
  p.Brush(kGreen);
  p.Disc(1, 1, 15, 15);
}

void DrawEraser(CellPainter& p) {
  p.Pen(kBlack);
  p.Brush(RGB(250, 150, 170));
  p.Polygon({{1, 10}, {5, 6}, {10, 11}, {6, 15}});
  p.Brush(RGB(70, 110, 220));  // the sleeve
  p.Polygon({{5, 6}, {9, 2}, {14, 7}, {10, 11}});
}

void DrawBucket(CellPainter& p) {
  p.Pen(kBlack);
  p.NoBrush();
  p.Line(3, 5, 7, 1);  // handle
  p.Line(7, 1, 12, 5);
  p.Brush(RGB(150, 150, 150));
  p.Polygon({{2, 5}, {13, 5}, {11, 14}, {4, 14}});
  p.NoPen();
  p.Brush(kBlue);  // paint pouring over the rim
  p.Disc(3, 4, 13, 8);
  p.Fill(1, 6, 3, 12, kBlue);
}

void DrawInkBottle(CellPainter& p) {
  p.Pen(kBlack);
  p.Brush(kBlack);
  p.Rect(4, 0, 11, 3);  // cap
  p.Brush(RGB(150, 150, 150));
  p.Rect(5, 3, 10, 6);  // neck
  p.Brush(RGB(0, 0, 140));
  p.Rect(2, 6, 13, 15);  // bottle of ink
  p.Fill(4, 9, 11, 12, kWhite);
}

void DrawRings(CellPainter& p) {
  p.NoBrush();
  p.Pen(kRed, 2);
  p.Disc(0, 0, 15, 15);
  p.Pen(kGreen, 2);
  p.Disc(3, 3, 12, 12);
  p.NoPen();
  p.Brush(kBlue);
  p.Disc(5, 5, 10, 10);
}

void DrawStripes(CellPainter& p) {
  p.Fill(0, 1, 4, 14, kRed);
  p.Fill(4, 1, 8, 14, kGreen);
  p.Fill(8, 1, 12, 14, kBlue);
  p.Fill(12, 1, 15, 14, kMagenta);
}

void DrawToolPicture(CDC& dc, int tool) {
  auto mark = ToolMarkOf(tool);
  if (!mark) return;
  CellPainter p(dc, *mark);
  switch (tool) {
    case TOOL_SELECT: DrawArrow(p, kWhite); break;
    case TOOL_SUBSELECT: DrawArrow(p, kBlack); break;
    case TOOL_PEN: DrawPencil(p, kRed); break;
    case TOOL_PENCIL: DrawPencil(p, kYellow); break;
    case TOOL_ELLIPSE: DrawDottedDisc(p); break;
    case TOOL_RECT: DrawSquare(p); break;
    case TOOL_OVAL: DrawRimmedDisc(p); break;
    case TOOL_ERASER: DrawEraser(p); break;
    case TOOL_BUCKET: DrawBucket(p); break;
    case TOOL_INK: DrawInkBottle(p); break;
    case TOOL_IMAGE: p.Text(-1, 0, "jpg", kRed); break;
    case TOOL_TEXT: p.Text(0, 0, "txt", kBlue); break;
    case TOOL_RADIAL: DrawRings(p); break;
    case TOOL_LINEAR: DrawStripes(p); break;
    default: break;
  }
}

// A small edit box with spin arrows at top where a real box (the depth box,
// the opacity box) will sit.
void DrawSpinBoxPicture(CDC& dc, int top) {
  dc.SelectObject(CPen::Solid(1, RGB(110, 110, 110)));
  dc.SelectObject(CBrush::Solid(kWhite));
  dc.Rectangle(1, top, 46, top + 20);
  dc.SelectObject(CBrush::Solid(RGB(215, 215, 215)));
  dc.Rectangle(33, top + 1, 45, top + 10);
  dc.Rectangle(33, top + 10, 45, top + 19);
  dc.SelectObject(CPen::Solid(1, kBlack));
  dc.SelectObject(CBrush::Solid(kBlack));
  const CPoint up[] = {{36, top + 7}, {42, top + 7}, {39, top + 4}};
  const CPoint down[] = {{36, top + 13}, {42, top + 13}, {39, top + 16}};
  dc.Polygon(up, 3);
  dc.Polygon(down, 3);
}

}  // namespace

std::optional<ToolMark> ToolMarkOf(int tool) {
  // Left column marks start at x 1, right column marks at x 20.
  static constexpr ToolMark kMarks[] = {
      {1, 7},   {20, 7},   // select, subselect
      {20, 25}, {1, 25},   // pen (right), pencil (left)
      {1, 42},  {20, 42},  // ellipse, rectangle
      {1, 58},  {20, 58},  // oval, eraser
      {1, 76},  {20, 76},  // bucket, ink
      {1, 112}, {20, 112}, // picture, text
      {1, 130}, {20, 130}, // radial, linear
  };
  if (tool < 0 || tool >= int(std::size(kMarks))) return std::nullopt;
  return kMarks[tool];
}

void DrawPaletteArt(CDC& dc) {
  dc.FillRect(CRect{0, 0, kPaletteArtWidth, kPaletteArtHeight}, CBrush::Solid(kPanelGrey));
  for (int tool = TOOL_SELECT; tool <= TOOL_LINEAR; ++tool) DrawToolPicture(dc, tool);
  DrawSpinBoxPicture(dc, 160);
  DrawSpinBoxPicture(dc, 184);
  dc.SelectObject(CPen::Solid(1, kRed));
  dc.MoveTo(46, 0);
  dc.LineTo(46, kPaletteArtHeight);
}

void DrawTimelineArt(CDC& dc) {
  dc.FillRect(CRect{0, 0, kTimelineArtWidth, kTimelineArtHeight}, CBrush::Solid(kPanelGrey));
  dc.FillRect(CRect{101, 0, 1201, 20}, CBrush::Solid(kCyan));
  dc.SelectObject(CPen::Solid(1, kYellow));
  dc.MoveTo(100, 0);
  dc.LineTo(100, 101);
  for (int y = 20; y <= 100; y += 20) {
    dc.MoveTo(100, y);
    dc.LineTo(1201, y);
  }
  dc.SelectObject(CPen::Solid(1, kRed));
  dc.MoveTo(46, 119);
  dc.LineTo(1200, 119);
}

std::unique_ptr<CDC> MakePaletteArt(IViewWindow& window) {
  auto dc = window.CreateMemoryDC(kPaletteArtWidth, kPaletteArtHeight);
  DrawPaletteArt(*dc);
  return dc;
}

std::unique_ptr<CDC> MakeTimelineArt(IViewWindow& window) {
  auto dc = window.CreateMemoryDC(kTimelineArtWidth, kTimelineArtHeight);
  DrawTimelineArt(*dc);
  return dc;
}
