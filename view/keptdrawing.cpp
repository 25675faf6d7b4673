// Redrawing the window from a kept picture of the canvas and the frame's
// objects (or the played frame's) up to one of them, or from the picture of
// a played frame that came round before. The calls of the whole
// frame are spelled out first (cheap: nothing is painted); the kept picture
// stands in for the objects it holds only where those calls begin with its
// key, so what shows is exactly what drawing every object anew shows.
#include <cstring>

#include "view/onionskin.h"
#include "view/zoltview.h"

namespace {
// Copying the kept picture back costs about what drawing this many objects
// from kept results does: fewer are drawn instead.
constexpr std::size_t kFewestKeptObjects = 40;

// Whether key's bytes from `from` to its end are those of other there.
bool SameFrom(const std::string& key, const std::string& other, std::size_t from) {
  return key.size() <= other.size() && std::memcmp(key.data() + from, other.data() + from, key.size() - from) == 0;
}

std::vector<CSceneObject*> ObjectsOf(const CObjectList& list) {
  std::vector<CSceneObject*> objects;
  objects.reserve(list.size());
  for (const auto& obj : list) objects.push_back(obj.get());
  return objects;
}

// One redraw onto mem by way of the kept picture, in its steps: the calls
// spelled out, then the picture started from the kept one, a played frame's
// or the bare canvas, the objects after that drawn, and what is worth
// keeping for the next redraw kept.
class KeptRedraw {
 public:
  KeptRedraw(CZoltView& view, CKeptDrawing& kept, CDC& mem, std::vector<CSceneObject*> objects, bool playing,
             bool onion)
      : view_(view), kept_(kept), mem_(mem), key_(mem), bytes_(key_.Key().Bytes()), objects_(std::move(objects)),
        playing_(playing), onion_(onion) {}

  // The onion skin lies on the canvas, beneath the frame's objects; its
  // layers, named by what they hold, are spelled out by that.
  void NameOnionLayers(const std::vector<COnionLayer>& layers) {
    for (const COnionLayer& layer : layers)
      if (layer.shown) key_.NameLayer(*layer.dc, kPictureWidth, kPictureHeight, layer.drawn, layer.pictures);
  }

  // The calls of this redraw, and where they first differ from the latest
  // redraw's: the objects before that one are likely to stay as they are.
  void SpellOut() {
    const std::size_t count = objects_.size();
    DrawCanvas(&key_);
    ends_.reserve(count);
    bool same = SameFrom(bytes_, kept_.latest, 0);
    firstChanged_ = same ? count : 0;
    atFirstChanged_ = key_.Selected();  // what is selected before it
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t from = bytes_.size();
      Draw(&key_, *objects_[i]);
      ends_.push_back(bytes_.size());
      if (!same) continue;
      same = SameFrom(bytes_, kept_.latest, from);
      if (same)
        atFirstChanged_ = key_.Selected();
      else
        firstChanged_ = i;
    }
  }

  // Whether this redraw's calls begin with the kept picture's key.
  bool BeginsAsKept() const {
    const std::size_t keptEnd =
        kept_.objects > 0 && kept_.objects <= objects_.size() ? ends_[kept_.objects - 1] : 0;
    return kept_.picture && keptEnd == kept_.key.size() && bytes_.compare(0, keptEnd, kept_.key) == 0;
  }
  bool KeptHoldsAll() const { return kept_.objects == objects_.size(); }
  std::size_t Count() const { return objects_.size(); }

  // The picture of a played frame that came round before with the same
  // calls, if there is one and it can be shown; true when it is.
  bool DrawPlayedBefore(CPlayedFrames& played) {
    const CPlayedFrames::Frame* shown = played.Find(bytes_);
    if (!shown) return false;
    view_.DrawCanvas(&mem_);
    if (!mem_.WriteChanges(*shown->changes)) return false;
    shown->selected.ApplyTo(mem_);
    kept_.latest = bytes_;
    return true;
  }

  // The picture as the first object not drawn yet finds it: the kept one,
  // or the canvas; that object's index.
  std::size_t Start(bool fromKept) {
    if (!fromKept) {
      DrawCanvas(&mem_);
      return 0;
    }
    mem_.BitBlt(0, 0, kPictureWidth, kPictureHeight, *kept_.picture, 0, 0);
    kept_.selected.ApplyTo(mem_);
    return kept_.objects;
  }

  // The objects from start on, keeping the picture anew just before the
  // first object that changed since the latest redraw (the one being
  // dragged), or after the last one when nothing changed.
  void DrawFrom(std::size_t start) {
    const std::size_t count = objects_.size();
    const bool keepAnew =
        firstChanged_ >= kFewestKeptObjects && firstChanged_ >= start && firstChanged_ != kept_.objects;
    for (std::size_t i = start; i < count; ++i) {
      if (keepAnew && i == firstChanged_) Keep();
      Draw(&mem_, *objects_[i]);
    }
    if (keepAnew && firstChanged_ == count) Keep();
  }

  // The played frame kept, to be shown when it comes round again.
  void KeepPlayed(CPlayedFrames& played) {
    auto canvas = view_.Services().window.CreateMemoryDC(kPictureWidth, kPictureHeight);
    view_.DrawCanvas(canvas.get());
    played.Keep(bytes_, CPlayedFrames::Frame{mem_.ChangesFrom(*canvas), key_.Selected(), key_.Pictures()});
  }

  void Done() { kept_.latest = bytes_; }

 private:
  // A played frame is not the one being edited: it is left as it was.
  void Draw(CDC* dc, CSceneObject& obj) {
    if (playing_)
      view_.DrawObjectAsIs(dc, obj);
    else
      view_.DrawObject(dc, obj);
  }
  void DrawCanvas(CDC* dc) {
    view_.DrawCanvas(dc);
    if (onion_) view_.BlendOnionLayers(dc);
  }
  void Keep() {
    if (!kept_.picture) kept_.picture = view_.Services().window.CreateMemoryDC(kPictureWidth, kPictureHeight);
    kept_.picture->BitBlt(0, 0, kPictureWidth, kPictureHeight, mem_, 0, 0);
    kept_.key.assign(bytes_, 0, ends_[firstChanged_ - 1]);
    kept_.objects = firstChanged_;
    kept_.selected = atFirstChanged_;
    kept_.pictures = key_.Pictures();
  }

  CZoltView& view_;
  CKeptDrawing& kept_;
  CDC& mem_;
  CDrawKeyDC key_;
  const std::string& bytes_;  // the key's bytes so far
  const std::vector<CSceneObject*> objects_;
  const bool playing_, onion_;
  std::vector<std::size_t> ends_;  // the key's length after each object
  std::size_t firstChanged_ = 0;
  CDrawKeyDC::Selections atFirstChanged_;  // what is selected before it
};
}  // namespace

bool CZoltView::DrawFrameKept(CDC& mem) {
  const bool playing = IsPlaying();
  std::vector<CSceneObject*> objects = playing ? MovieFrameObjects(m_playback.Frame()) : ObjectsOf(*m_pFrameList);
  if (objects.size() < kFewestKeptObjects) return false;
  const bool onion = m_bOnionSkin && !playing;
  KeptRedraw redraw(*this, m_kept, mem, std::move(objects), playing, onion);
  if (onion) {
    UpdateOnionLayers(mem);
    redraw.NameOnionLayers(m_onion);
  }
  redraw.SpellOut();
  // Start from the kept picture where this redraw's calls begin with its key,
  // or, unless that holds the whole frame, from the picture of a played frame
  // that came round before with the same calls.
  const bool fromKept = redraw.BeginsAsKept();
  if (playing && !(fromKept && redraw.KeptHoldsAll()) && redraw.DrawPlayedBefore(m_played)) return true;
  const std::size_t start = redraw.Start(fromKept);
  redraw.DrawFrom(start);
  // Keep the played frame, unless the kept picture already holds all of it.
  if (playing && start < redraw.Count() && m_played.HasRoom()) redraw.KeepPlayed(m_played);
  redraw.Done();
  return true;
}
