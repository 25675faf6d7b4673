// The banner page's size: the large drawing's page against its movie
// exported at compression 9 (goal: at most a quarter), and a simple banner's
// page (three shapes and a text, the shapes tweened, with and without
// gradients, the text drawn from its glyphs' outlines or in a device font;
// goal: at most 6 KB). The simple banner is drawn on an off-screen Qt window,
// whose fonts give the outlines.
// The time of each export is what Google Benchmark reports; the sizes are
// counters, the simple page's also by part (runtime, data, the rest).
#include <benchmark/benchmark.h>

#include "bench/large_drawing.h"
#include "export/exportsession.h"
#include "export/swfexport.h"
#include "html5/bannerfromview.h"
#include "html5/bannerpage.h"
#include "html5/runtime.h"
#include "platform/qt/qtsurfacewindow.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "swf/swf.h"

namespace {

std::string PageOf(const CZoltView& view) {
  std::vector<std::string> warnings;
  return html5::BannerPage(html5::BannerFromView(view, warnings), "banner");
}

void BM_LargeDrawingPage(benchmark::State& state) {
  const CZoltView& view = Large().view;
  std::size_t page = 0;
  for (auto _ : state) page = PageOf(view).size();
  ExportSession session;
  auto movie = BuildMovie(view, session);
  const std::size_t swf = (*movie)->saveToMemory(9)->size();
  state.counters["page_bytes"] = double(page);
  state.counters["swf_bytes_at_9"] = double(swf);
  state.counters["page_per_swf"] = double(page) / double(swf);
}
BENCHMARK(BM_LargeDrawingPage)->Unit(benchmark::kMillisecond);

// A banner of the simplest kind: a rectangle, an ellipse and an oval moving
// and turning from frame 1 to frame 24 on layer 1 (with gradients set: the
// ellipse with the radial preset, the oval with the linear one), and a
// two-line text standing on layer 2, drawn from its outlines or not.
struct SimpleBanner {
  NullHost host;
  QtSurfaceWindow window;
  CZoltView view{ViewServices{window, host.dialogs, host.shell}};
  SimpleBanner(bool gradients, bool outlines) {
    view.m_bEmbedTextOutlines = outlines;
    for (int layer = 0; layer < 2; ++layer) {
      for (int f = 1; f <= 24; ++f) view.GetCell(layer, f) = FrameCell{1, 0, 0, layer == 0 && f < 24, 1};
      view.GetCell(layer, 24).m_bSpanEnd = 1;
    }
    for (int k : {1, 24}) {
      view.GetCell(0, k).m_bKeyframe = 1, view.GetCell(0, k).m_bEmpty = 0;
      const int tools[] = {TOOL_RECT, TOOL_ELLIPSE, TOOL_OVAL};
      for (int i = 0; i < 3; ++i) {
        auto p = std::make_unique<CPathObject>();
        p->m_nDepth = 2 + i;
        p->m_x = float(260 + 110 * i + (k - 1) * 2), p->m_y = float(300 + 20 * i);
        p->m_fAngle = 0.02f * float(k - 1), p->m_fScale = 1;
        p->m_crFill = RGB(200 - 60 * i, 40 * i, 90), p->m_crLine = RGB(0, 0, 0);
        p->UpdateTransform();
        p->SetControlPoints(ToolOutline(tools[i], 40, 30));
        if (gradients && i > 0)
          p->ApplyGradientPreset(i == 1 ? CPathObject::Gradient::Radial : CPathObject::Gradient::Linear,
                                 FPoint(p->m_x + 5, p->m_y - 5));
        InsertByDepth(view.m_frameLists[std::size_t(k)], std::move(p));
      }
    }
    view.GetCell(1, 1).m_bKeyframe = 1, view.GetCell(1, 1).m_bEmpty = 0;
    auto t = std::make_unique<CTextObject>("Summer sale\r\nClick here");
    t->m_nDepth = 102, t->m_x = 240, t->m_y = 220;
    t->m_strFont = "Arial", t->m_fFontSize = 16;
    t->m_fWidth = 200, t->m_fHeight = 2 * 16 * 3.6f;
    t->m_crLine = RGB(20, 20, 120);
    InsertByDepth(view.m_frameLists[1], std::move(t));
    for (int layer = 0; layer < 2; ++layer) view.UpdateFrames(layer, 1);
  }
};

// The length of the text of the page's element that opens with open.
std::size_t ElementText(const std::string& page, const std::string& open) {
  const std::size_t at = page.find(open);
  return at == std::string::npos ? 0 : page.find("</script>", at) - at - open.size();
}

void BM_SimpleBannerPage(benchmark::State& state) {
  SimpleBanner banner(state.range(0) != 0, state.range(1) != 0);
  std::string page;
  for (auto _ : state) page = PageOf(banner.view);
  const std::size_t runtime = html5::BannerRuntime().size();
  const std::size_t data = ElementText(page, "<script type=\"application/zlib\" id=\"zolt-banner-data\">");
  state.counters["page_bytes"] = double(page.size());
  state.counters["runtime_bytes"] = double(runtime);
  state.counters["data_bytes"] = double(data);
  state.counters["markup_bytes"] = double(page.size() - runtime - data);
  state.counters["page_per_6KB"] = double(page.size()) / 6144.0;
}
BENCHMARK(BM_SimpleBannerPage)
    ->ArgNames({"gradients", "outlines"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
