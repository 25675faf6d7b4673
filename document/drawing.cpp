#include "document/drawing.h"

#include "document/objectcodec.h"
#include "document/parallel.h"
#include "platform/nullhost.h"

namespace {

// A run of one layer's keyframes, regenerated on a view of its own.
struct Part {
  int layer = 0;
  std::vector<int> keys;  // ascending
  int end = 0;            // one past the last frame the part fills
  NullHost host;
  std::unique_ptr<CZoltView> view;
};

// Layers never share an object or a cell, the frames after one keyframe
// depend on that keyframe and the next one only, and each frame list holds
// the layers in order of depth. So runs of keyframes can be regenerated apart,
// on views of their own, in parallel, and their frames appended layer by
// layer. A run's tween into the next run reads a copy of that run's first
// keyframe, dropped afterwards.
void Regenerate(CZoltView& view, std::map<CellKey, CObjectList>& keyframes) {
  constexpr int kLayers = CZoltView::kLayerCount, kFrames = CZoltView::kFrameCount;
  std::vector<std::vector<int>> keysOf(kLayers);
  std::size_t total = 0;
  for (int l = 0; l < kLayers; ++l) {
    for (int f = 1; f < kFrames; ++f)
      if (view.GetCell(l, f).m_bKeyframe) keysOf[std::size_t(l)].push_back(f);
    total += keysOf[std::size_t(l)].size();
  }
  const std::size_t wanted = PartsFor(total, 4);
  std::vector<Part> parts;
  parts.reserve(wanted + kLayers);
  for (int l = 0; l < kLayers; ++l) {
    const std::vector<int>& keys = keysOf[std::size_t(l)];
    const std::size_t runs = std::clamp<std::size_t>(wanted * keys.size() / std::max<std::size_t>(total, 1), 1,
                                                     std::max<std::size_t>(keys.size(), 1));
    for (std::size_t r = 0; r < runs && !keys.empty(); ++r) {
      Part& p = parts.emplace_back();
      p.layer = l;
      p.keys.assign(keys.begin() + std::ptrdiff_t(keys.size() * r / runs),
                    keys.begin() + std::ptrdiff_t(keys.size() * (r + 1) / runs));
    }
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Part& p = parts[i];
    const bool lastOfLayer = i + 1 == parts.size() || parts[i + 1].layer != p.layer;
    p.end = lastOfLayer ? kFrames : parts[i + 1].keys.front();
    p.view = std::make_unique<CZoltView>(ViewServices{p.host.window, p.host.dialogs, p.host.shell});
    p.view->SetLayerCells(p.layer, view.Cells()[std::size_t(p.layer)]);
    for (int k : p.keys)
      for (auto& o : keyframes[CellKey{p.layer, k}]) InsertByDepth(p.view->m_frameLists[std::size_t(k)], std::move(o));
  }
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i + 1].layer != parts[i].layer) continue;
    std::string bytes;
    for (const auto& o : parts[i + 1].view->m_frameLists[std::size_t(parts[i].end)]) AppendObject(bytes, *o);
    parts[i].view->m_frameLists[std::size_t(parts[i].end)] = DecodeObjects(bytes);
  }
  auto regenerate = [&](std::size_t i) {
    for (int k : parts[i].keys) parts[i].view->UpdateFrames(parts[i].layer, k);
  };
  if (wanted > 1) {
    RunInParallel(parts.size(), regenerate);
  } else {
    for (std::size_t i = 0; i < parts.size(); ++i) regenerate(i);
  }
  for (const Part& p : parts)
    for (int f = p.keys.front(); f < p.end; ++f) {
      CObjectList& list = view.m_frameLists[std::size_t(f)];
      for (auto& o : p.view->m_frameLists[std::size_t(f)]) list.push_back(std::move(o));
    }
}

void SetCells(CZoltView& view, LayerCells cells) {
  for (int l = 0; l < CZoltView::kLayerCount; ++l) view.SetLayerCells(l, std::move(cells[std::size_t(l)]));
}

// A large drawing's objects are many: they are deleted in parallel parts.
void DeleteInParallel(std::array<CObjectList, CZoltView::kFrameCount>& lists) {
  const std::size_t parts = PartsFor(lists.size(), 32);
  RunInParallel(parts, [&](std::size_t part) {
    for (std::size_t f = part; f < lists.size(); f += parts) lists[f].clear();
  });
}

}  // namespace

void ShowDrawing(CZoltView& view, Drawing drawing) {
  auto old = std::make_unique<std::array<CObjectList, CZoltView::kFrameCount>>();
  for (std::size_t f = 0; f < old->size(); ++f) std::swap((*old)[f], view.m_frameLists[f]);
  view.NewDrawing();
  DeleteInParallel(*old);
  if (drawing.settings) ApplySettings(view, *drawing.settings);
  if (!drawing.cells[0].empty()) {
    SetCells(view, drawing.cells);
    Regenerate(view, drawing.keyframes);
    // The cells exactly as given, whatever the regeneration set on the way.
    SetCells(view, std::move(drawing.cells));
    view.UpdatePastSpans();
  }
  view.Redraw();
}
