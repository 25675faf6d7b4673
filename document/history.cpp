#include "document/history.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "document/objectcodec.h"

namespace {

DocumentSettings WithoutSwatches(DocumentSettings s) {
  s.lineColor = s.fillColor = 0;
  return s;
}

void RemoveLayerObjects(CObjectList& list, int layer) {
  std::erase_if(list, [layer](const auto& o) { return IsContentType(o->m_type) && o->m_nDepth / 100 == layer; });
}

const std::string kNoName;

}  // namespace

void DocumentHistory::Reset(const DocumentSnapshot& now) {
  m_steps.clear();
  m_done = 0;
  m_state.settings = WithoutSwatches(now.settings);
  for (std::size_t l = 0; l < m_state.cells.size(); ++l)
    m_state.cells[l] = std::make_shared<const std::vector<FrameCell>>(now.cells[l]);
  m_state.keyframes.clear();
  for (const auto& [key, bytes] : now.keyframes)
    m_state.keyframes.emplace_hint(m_state.keyframes.end(), key, std::make_shared<const std::string>(bytes));
}

bool DocumentHistory::Record(const DocumentSnapshot& now, const std::string& name, Cell at) {
  if (!m_state.cells[0]) {  // never reset: this drawing is where the history starts
    Reset(now);
    return false;
  }
  Step step = ChangesSinceState(now);
  if (IsEmpty(step)) return false;
  step.name = name.empty() ? "Edit" : name;
  step.at = at;
  Advance(step);
  m_steps.resize(m_done);
  m_steps.push_back(std::move(step));
  ++m_done;
  return true;
}

bool DocumentHistory::FoldIntoLatest(const DocumentSnapshot& now) {
  if (!m_state.cells[0] || m_done == 0 || m_done != m_steps.size()) return false;
  const Step next = ChangesSinceState(now);
  if (IsEmpty(next)) return false;
  Step folded = m_steps.back();
  if (next.settingsBefore) {
    if (!folded.settingsBefore) folded.settingsBefore = next.settingsBefore;
    folded.settingsAfter = next.settingsAfter;
    if (*folded.settingsBefore == *folded.settingsAfter) folded.settingsBefore.reset(), folded.settingsAfter.reset();
  }
  for (const CellsChange& c : next.cells) {
    auto it = std::find_if(folded.cells.begin(), folded.cells.end(),
                           [&](const CellsChange& f) { return f.layer == c.layer; });
    if (it == folded.cells.end()) {
      folded.cells.push_back(c);
    } else if (*it->before == *c.after) {
      folded.cells.erase(it);
    } else {
      it->after = c.after;
    }
  }
  for (const KeyChange& k : next.keyframes) {
    auto it = std::find_if(folded.keyframes.begin(), folded.keyframes.end(),
                           [&](const KeyChange& f) { return f.key == k.key; });
    if (it == folded.keyframes.end()) {
      folded.keyframes.push_back(k);
      continue;
    }
    const bool same = it->before && k.after ? *it->before == *k.after : !it->before && !k.after;
    if (same)
      folded.keyframes.erase(it);
    else
      it->after = k.after;
  }
  // Folded back to where the latest step started: a step of its own takes
  // the latest one back instead, so no step ever changes nothing.
  if (IsEmpty(folded)) return false;
  Advance(next);
  m_steps.back() = std::move(folded);
  return true;
}

DocumentHistory::Step DocumentHistory::ChangesSinceState(const DocumentSnapshot& now) const {
  Step step;
  const DocumentSettings movie = WithoutSwatches(now.settings);
  if (!(movie == m_state.settings)) {
    step.settingsBefore = m_state.settings;
    step.settingsAfter = movie;
  }
  for (int l = 0; l < CZoltView::kLayerCount; ++l) {
    const Cells& kept = m_state.cells[std::size_t(l)];
    const std::vector<FrameCell>& cells = now.cells[std::size_t(l)];
    if (*kept != cells) step.cells.push_back({l, kept, std::make_shared<const std::vector<FrameCell>>(cells)});
  }
  // Both maps are in key order: one walk finds what was added, removed or changed.
  auto a = m_state.keyframes.begin();
  auto b = now.keyframes.begin();
  while (a != m_state.keyframes.end() || b != now.keyframes.end()) {
    if (b == now.keyframes.end() || (a != m_state.keyframes.end() && a->first < b->first)) {
      step.keyframes.push_back({a->first, a->second, nullptr});
      ++a;
    } else if (a == m_state.keyframes.end() || b->first < a->first) {
      step.keyframes.push_back({b->first, nullptr, std::make_shared<const std::string>(b->second)});
      ++b;
    } else {
      if (*a->second != b->second)
        step.keyframes.push_back({a->first, a->second, std::make_shared<const std::string>(b->second)});
      ++a;
      ++b;
    }
  }
  return step;
}

bool DocumentHistory::IsEmpty(const Step& step) {
  return !step.settingsBefore && step.cells.empty() && step.keyframes.empty();
}

void DocumentHistory::Advance(const Step& step) {
  if (step.settingsAfter) m_state.settings = *step.settingsAfter;
  for (const CellsChange& c : step.cells) m_state.cells[std::size_t(c.layer)] = c.after;
  for (const KeyChange& k : step.keyframes) {
    if (k.after)
      m_state.keyframes[k.key] = k.after;
    else
      m_state.keyframes.erase(k.key);
  }
}

const std::string& DocumentHistory::UndoName() const { return CanUndo() ? m_steps[m_done - 1].name : kNoName; }

const std::string& DocumentHistory::RedoName() const { return CanRedo() ? m_steps[m_done].name : kNoName; }

bool DocumentHistory::Undo(CZoltView& view) {
  if (!CanUndo()) return false;
  --m_done;
  Apply(view, m_steps[m_done], /*after=*/false);
  return true;
}

bool DocumentHistory::Redo(CZoltView& view) {
  if (!CanRedo()) return false;
  Apply(view, m_steps[m_done], /*after=*/true);
  ++m_done;
  return true;
}

// A layer's frames depend on its cells and keyframes only: each frame follows
// the keyframe at or before it, and, in a tween, the next one. So after the
// changed keyframes and cells of a layer are put back, the runs to
// regenerate are those of the keyframes that now govern a changed frame, and
// of the keyframes before them, whose tweens may lead into them.
void DocumentHistory::Apply(CZoltView& view, const Step& step, bool after) {
  view.EnsureAllFrames();
  view.DropSelection();
  if (step.settingsBefore) {
    DocumentSettings s = after ? *step.settingsAfter : *step.settingsBefore;
    m_state.settings = s;
    s.lineColor = view.m_crLineColor;
    s.fillColor = view.m_crFillColor;
    ApplySettings(view, s);
  }
  for (int l = 0; l < CZoltView::kLayerCount; ++l) {
    const std::vector<FrameCell>& cells = view.Cells()[std::size_t(l)];
    std::vector<int> changed;
    auto cellsChange = std::find_if(step.cells.begin(), step.cells.end(),
                                    [l](const CellsChange& c) { return c.layer == l; });
    if (cellsChange != step.cells.end()) {
      const Cells& side = after ? cellsChange->after : cellsChange->before;
      for (std::size_t f = 1; f < cells.size() && f < side->size(); ++f)
        if (!(cells[f] == (*side)[f])) changed.push_back(int(f));
      view.SetLayerCells(l, *side);
      m_state.cells[std::size_t(l)] = side;
    }
    for (const KeyChange& k : step.keyframes) {
      if (k.key.first != l) continue;
      const int f = k.key.second;
      CObjectList& list = view.m_frameLists[std::size_t(f)];
      RemoveLayerObjects(list, l);
      const Blob& blob = after ? k.after : k.before;
      if (blob) {
        for (auto& o : DecodeObjects(*blob)) InsertByDepth(list, std::move(o));
        m_state.keyframes[k.key] = blob;
      } else {
        m_state.keyframes.erase(k.key);
      }
      changed.push_back(f);
    }
    if (changed.empty()) continue;
    std::vector<FrameCell> target = cells;
    std::set<int> runs;
    for (int f : changed) {
      const FrameCell& c = target[std::size_t(f)];
      // A frame past the span holds nothing of the layer.
      if (!c.m_bKeyframe && !c.m_bInSpan) RemoveLayerObjects(view.m_frameLists[std::size_t(f)], l);
      const int key = c.m_bKeyframe ? f : view.PrevKeyframe(l, f);
      if (key < 1) continue;
      runs.insert(key);
      if (const int before = view.PrevKeyframe(l, key); before >= 1) runs.insert(before);
    }
    for (int key : runs) view.UpdateFrames(l, key);
    // Exactly as kept: the regeneration marks the frames it clears empty.
    view.SetLayerCells(l, std::move(target));
  }
  // A span that changed moves what the layers show past their spans.
  view.UpdatePastSpans();
  view.SelectCell(step.at.layer, step.at.frame);
}

std::size_t DocumentHistory::Bytes() const {
  std::unordered_set<const void*> seen;
  std::size_t bytes = sizeof(*this);
  auto blob = [&](const Blob& b) {
    if (b && seen.insert(b.get()).second) bytes += sizeof(std::string) + b->capacity() + 16;  // 16: the shared count
  };
  auto cells = [&](const Cells& c) {
    if (c && seen.insert(c.get()).second) bytes += sizeof(*c) + c->capacity() * sizeof(FrameCell) + 16;
  };
  constexpr std::size_t kMapNode = 32;  // a tree node's links and colour, besides its value
  for (const auto& [key, b] : m_state.keyframes) {
    bytes += kMapNode + sizeof(key) + sizeof(b);
    blob(b);
  }
  for (const Cells& c : m_state.cells) cells(c);
  bytes += m_state.settings.url.capacity();
  bytes += m_steps.capacity() * sizeof(Step);
  for (const Step& s : m_steps) {
    bytes += s.name.capacity() + s.cells.capacity() * sizeof(CellsChange) + s.keyframes.capacity() * sizeof(KeyChange);
    if (s.settingsBefore) bytes += s.settingsBefore->url.capacity() + s.settingsAfter->url.capacity();
    for (const CellsChange& c : s.cells) {
      cells(c.before);
      cells(c.after);
    }
    for (const KeyChange& k : s.keyframes) {
      blob(k.before);
      blob(k.after);
    }
  }
  return bytes;
}
