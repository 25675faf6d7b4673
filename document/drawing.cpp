#include "document/drawing.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "document/objectcodec.h"
#include "document/parallel.h"
#include "platform/nullhost.h"
#include "platform/threads.h"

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
// on views of their own, in parallel, and their frames gathered layer by
// layer. A run's tween into the next run reads a copy of that run's first
// keyframe, dropped afterwards. The parts take the keyframes' objects.
// Whether the parts are worth threads of their own.
bool SplitIntoParts(const CZoltView& view, std::map<CellKey, CObjectList>& keyframes, std::vector<Part>& parts) {
  constexpr int kLayers = CZoltView::kLayerCount, kFrames = CZoltView::kFrameCount;
  std::vector<std::vector<int>> keysOf(kLayers);
  std::size_t total = 0;
  for (int l = 0; l < kLayers; ++l) {
    for (int f = 1; f < kFrames; ++f)
      if (view.GetCell(l, f).m_bKeyframe) keysOf[std::size_t(l)].push_back(f);
    total += keysOf[std::size_t(l)].size();
  }
  const std::size_t wanted = PartsFor(total, 4);
  parts.reserve(wanted + kLayers);  // a part's view holds on to its host: parts never move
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
  return wanted > 1;
}

// stop: when set, the parts stop at their next keyframe.
void RegenerateParts(std::vector<Part>& parts, bool parallel, const std::atomic<bool>* stop = nullptr) {
  auto regenerate = [&](std::size_t i) {
    for (int k : parts[i].keys) {
      if (stop && stop->load(std::memory_order_relaxed)) return;
      parts[i].view->UpdateFrames(parts[i].layer, k);
    }
  };
  if (parallel) {
    RunInParallel(parts.size(), regenerate);
  } else {
    for (std::size_t i = 0; i < parts.size(); ++i) regenerate(i);
  }
}

// The parts' frames into the view's lists, layer by layer in each frame.
// Where the view shows its keyframes already (keyframesShown), a keyframe
// cell keeps the view's objects and the part's copies of them go.
void Gather(CZoltView& view, std::vector<Part>& parts, bool keyframesShown) {
  constexpr int kLayers = CZoltView::kLayerCount, kFrames = CZoltView::kFrameCount;
  std::vector<std::array<Part*, kLayers>> partAt(kFrames);
  for (Part& p : parts)
    for (int f = p.keys.front(); f < p.end; ++f) partAt[std::size_t(f)][std::size_t(p.layer)] = &p;
  for (int f = 1; f < kFrames; ++f) {
    CObjectList& list = view.m_frameLists[std::size_t(f)];
    CObjectList shown = std::move(list);
    list.clear();
    std::size_t next = 0;  // the shown objects are in order of depth, so of layer
    for (int l = 0; l < kLayers; ++l) {
      for (; next < shown.size() && shown[next]->m_nDepth / 100 <= l; ++next) list.push_back(std::move(shown[next]));
      Part* p = partAt[std::size_t(f)][std::size_t(l)];
      if (!p || (keyframesShown && view.GetCell(l, f).m_bKeyframe)) continue;
      for (auto& o : p->view->m_frameLists[std::size_t(f)]) list.push_back(std::move(o));
    }
    for (; next < shown.size(); ++next) list.push_back(std::move(shown[next]));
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

// The drawing's frames being made on a thread of its own, from the parts.
// The parts read the view's own keyframe objects, which they hold without
// owning them (borrowed): nothing changes those objects before the frames
// are put in, as everything that could calls EnsureAllFrames first. Only
// the first frame's, which the window draws meanwhile (and drawing notes
// sizes in them), are copies. The thread may wait to begin until Begin
// (held): a window begins once it has painted, as threads allocating beside
// it slowed its first paint. Destroyed before the frames were put in (the
// view let go, a command-line export refused), it stops the work and waits
// for the thread.
struct FramesInTheMaking {
  std::vector<Part> parts;
  std::unordered_set<const CSceneObject*> borrowed;
  std::atomic<bool> stop{false};
  std::thread worker;
  std::mutex mutex;
  std::condition_variable begun;
  bool held = false;
  void Begin() {
    {
      std::lock_guard lock(mutex);
      held = false;
    }
    begun.notify_one();
  }
  void WaitToBegin() {
    std::unique_lock lock(mutex);
    begun.wait(lock, [this] { return !held || stop; });
  }
  // The parts let go of what they borrowed, then go.
  void Drop() {
    for (Part& p : parts)
      for (CObjectList& list : p.view->m_frameLists)
        for (auto& o : list)
          if (borrowed.count(o.get())) (void)o.release();
    parts.clear();
  }
  ~FramesInTheMaking() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    begun.notify_one();
    if (worker.joinable()) worker.join();
    Drop();
  }
};

// The keyframes' objects into the view's lists; in their place, for the
// regeneration, the same objects borrowed, but copies of the first frame's,
// made through the snapshot codec as the reader makes objects.
void ShowKeyframes(CZoltView& view, std::map<CellKey, CObjectList>& keyframes,
                   std::unordered_set<const CSceneObject*>& borrowed) {
  for (auto& [key, objects] : keyframes) {
    CObjectList& list = view.m_frameLists[std::size_t(key.second)];
    CObjectList lent;
    if (key.second == view.m_nFrame) {
      std::string bytes;
      for (const auto& o : objects) AppendObject(bytes, *o);
      lent = DecodeObjects(bytes);
    } else {
      for (const auto& o : objects) {
        borrowed.insert(o.get());
        lent.emplace_back(o.get());
      }
    }
    for (auto& o : objects) InsertByDepth(list, std::move(o));
    objects = std::move(lent);
  }
}

// A drawing whose in-betweens are fewer than this is shown whole at once:
// making them takes less than a thread costs to start, and a few
// milliseconds at most.
constexpr std::size_t kDeferFrom = 20000;

// How many objects the regeneration of the drawing's frames makes: each
// keyframe's, once for every frame that follows it in its layer.
std::size_t ObjectsToMake(const Drawing& drawing) {
  std::size_t made = 0;
  for (const auto& [key, objects] : drawing.keyframes) {
    const std::vector<FrameCell>& cells = drawing.cells[std::size_t(key.first)];
    std::size_t following = 0;
    for (std::size_t f = std::size_t(key.second) + 1; f < cells.size() && cells[f].m_bInSpan && !cells[f].m_bKeyframe; ++f)
      ++following;
    made += objects.size() * following;
  }
  return made;
}

// The view's old drawing goes (its objects deleted in parallel), the new
// drawing's settings and cells come.
void ClearFor(CZoltView& view, const Drawing& drawing) {
  auto old = std::make_unique<std::array<CObjectList, CZoltView::kFrameCount>>();
  view.EnsureAllFrames();
  for (std::size_t f = 0; f < old->size(); ++f) std::swap((*old)[f], view.m_frameLists[f]);
  view.NewDrawing();
  DeleteInParallel(*old);
  if (drawing.settings) ApplySettings(view, *drawing.settings);
  if (!drawing.cells[0].empty()) SetCells(view, drawing.cells);
}

}  // namespace

void ShowDrawing(CZoltView& view, Drawing drawing) {
  ClearFor(view, drawing);
  if (!drawing.cells[0].empty()) {
    std::vector<Part> parts;
    const bool parallel = SplitIntoParts(view, drawing.keyframes, parts);
    RegenerateParts(parts, parallel);
    Gather(view, parts, /*keyframesShown=*/false);
    // The cells exactly as given, whatever the regeneration set on the way.
    SetCells(view, std::move(drawing.cells));
    view.UpdatePastSpans();
  }
  view.Redraw();
}

void ShowDrawingFirst(CZoltView& view, Drawing drawing, FramesBegin begin) {
  if (drawing.cells[0].empty() || ObjectsToMake(drawing) < kDeferFrom) return ShowDrawing(view, std::move(drawing));
  ClearFor(view, drawing);
  auto making = std::make_shared<FramesInTheMaking>();
  making->held = begin == FramesBegin::WhenNeeded;
  ShowKeyframes(view, drawing.keyframes, making->borrowed);
  const bool parallel = SplitIntoParts(view, drawing.keyframes, making->parts);
  making->worker = std::thread([m = making.get(), parallel] {
    RunBehindTheWindow();
    m->WaitToBegin();
    RegenerateParts(m->parts, parallel, &m->stop);
  });
  view.DeferFrames([&view, making] {
    making->Begin();
    making->worker.join();
    Gather(view, making->parts, /*keyframesShown=*/true);
    making->Drop();
  });
  view.Redraw();
}
