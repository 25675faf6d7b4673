#include "tests/support/recording_dc.h"

#include "swf/jpeg.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

std::shared_ptr<const Picture> DecodeFakePicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (in.peek() == 0xFF) {
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto info = swf::parseJpeg(bytes);
    return info ? std::make_shared<FakePicture>(info->width, info->height) : nullptr;
  }
  std::string tag;
  int w = 0, h = 0;
  if (!(in >> tag >> w >> h) || tag != "PIC") return nullptr;
  return std::make_shared<FakePicture>(w, h);
}

void WriteFakePicture(const std::string& path, int w, int h) {
  std::ofstream(path) << "PIC " << w << ' ' << h << '\n';
}

void WriteFakeJpeg(const std::string& path, int w, int h) {
  const std::uint8_t bytes[] = {
      0xFF, 0xD8,                                                        // SOI
      0xFF, 0xC0, 0x00, 0x0B, 0x08, std::uint8_t(h >> 8), std::uint8_t(h),  // baseline frame, grey
      std::uint8_t(w >> 8), std::uint8_t(w), 0x01, 0x01, 0x11, 0x00,
      0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,        // scan
      0x12, 0x34, 0xFF, 0xD9,                                            // stand-in data, EOI
  };
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

RecordingDC::RecordingDC(PictureCache* pictures)
    : m_ownPictures(DecodeFakePicture), m_pictures(pictures ? pictures : &m_ownPictures) {}

DrawCall& RecordingDC::Add(std::string op, std::vector<int> args) {
  DrawCall c;
  c.op = std::move(op);
  c.args = std::move(args);
  c.pen = m_pen;
  c.brush = m_brush;
  c.font = m_font;
  c.textColor = m_textColor;
  c.bkMode = m_bkMode;
  c.opacity = m_opacity;
  calls.push_back(std::move(c));
  return calls.back();
}

std::vector<DrawCall> RecordingDC::Calls(const std::string& op) const {
  std::vector<DrawCall> out;
  for (const auto& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

CPen RecordingDC::SelectObject(const CPen& pen) { return std::exchange(m_pen, pen); }
CBrush RecordingDC::SelectObject(const CBrush& brush) { return std::exchange(m_brush, brush); }
CFont RecordingDC::SelectObject(const CFont& font) { return std::exchange(m_font, font); }
COLORREF RecordingDC::SetTextColor(COLORREF c) { return std::exchange(m_textColor, c); }
int RecordingDC::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }
float RecordingDC::SetOpacity(float percent) { return std::exchange(m_opacity, percent); }

void RecordingDC::FillRect(const CRect& r, const CBrush& brush) {
  Add("FillRect", {r.left, r.top, r.right, r.bottom}).brush = brush;
}
void RecordingDC::Rectangle(int l, int t, int r, int b) { Add("Rectangle", {l, t, r, b}); }
void RecordingDC::Ellipse(int l, int t, int r, int b) { Add("Ellipse", {l, t, r, b}); }
void RecordingDC::MoveTo(int x, int y) { Add("MoveTo", {x, y}); }
void RecordingDC::LineTo(int x, int y) { Add("LineTo", {x, y}); }

void RecordingDC::Polygon(const CPoint* points, int count) {
  std::vector<int> a;
  for (int i = 0; i < count; ++i) a.insert(a.end(), {points[i].x, points[i].y});
  Add("Polygon", std::move(a));
}

void RecordingDC::TextOut(int x, int y, std::string_view text) { Add("TextOut", {x, y}).text = std::string(text); }

void RecordingDC::BitBlt(int x, int y, int w, int h, CDC&, int sx, int sy) { Add("BitBlt", {x, y, w, h, sx, sy}); }

void RecordingDC::BlendFaint(int x, int y, int w, int h, CDC& layer, int sx, int sy, const CFaint& faint) {
  DrawCall& c = Add("BlendFaint", {x, y, w, h, sx, sy});
  c.faint = faint;
  if (auto* recorded = dynamic_cast<RecordingDC*>(&layer)) c.layerCalls = recorded->calls;
}

int RecordingDC::GetDeviceCaps(int index) const { return index == LOGPIXELSY ? 96 : 0; }

void RecordingDC::FillPolygon(const CPoint* points, int count, const PathGradient& brush) {
  std::vector<int> a;
  for (int i = 0; i < count; ++i) a.insert(a.end(), {points[i].x, points[i].y});
  Add("FillPolygonGradient", std::move(a)).gradient = brush;
}

void RecordingDC::DrawPolygon(const CPoint* points, int count, ARGB color, float) {
  std::vector<int> a;
  for (int i = 0; i < count; ++i) a.insert(a.end(), {points[i].x, points[i].y});
  Add("DrawPolygonAA", std::move(a)).argb = color;
}

std::shared_ptr<const Picture> RecordingDC::LoadPicture(const std::string& path) { return m_pictures->Get(path); }

void RecordingDC::FillRectangleTexture(const CRect& rect, const Picture& picture, const Affine& transform) {
  Add("FillTexture", {rect.left, rect.top, rect.right, rect.bottom, picture.Width(), picture.Height()}).transform =
      transform;
}
