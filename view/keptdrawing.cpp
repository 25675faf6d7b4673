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
}  // namespace

bool CZoltView::DrawFrameKept(CDC& mem) {
  std::vector<CSceneObject*> list;
  const bool playing = IsPlaying();
  if (playing) {
    list = MovieFrameObjects(m_playback.Frame());
  } else {
    list.reserve(m_pFrameList->size());
    for (const auto& obj : *m_pFrameList) list.push_back(obj.get());
  }
  const std::size_t count = list.size();
  if (count < kFewestKeptObjects) return false;
  // A played frame is not the one being edited: it is left as it was.
  const auto draw = [&](CDC* dc, CSceneObject& obj) {
    if (playing)
      DrawObjectAsIs(dc, obj);
    else
      DrawObject(dc, obj);
  };

  // The calls of this redraw, and where they first differ from the latest
  // redraw's: the objects before that one are likely to stay as they are.
  // The onion skin lies on the canvas, beneath the frame's objects; its
  // layers, named by what they hold, are spelled out by that.
  CDrawKeyDC key(mem);
  const bool onion = m_bOnionSkin && !playing;
  if (onion) {
    UpdateOnionLayers(mem);
    for (const COnionLayer& layer : m_onion)
      if (layer.shown) key.NameLayer(*layer.dc, kPictureWidth, kPictureHeight, layer.drawn, layer.pictures);
  }
  const auto drawCanvas = [&](CDC* dc) {
    DrawCanvas(dc);
    if (onion) BlendOnionLayers(dc);
  };
  const std::string& bytes = key.Key().Bytes();
  drawCanvas(&key);
  std::vector<std::size_t> ends;  // the key's length after each object
  ends.reserve(count);
  bool same = SameFrom(bytes, m_kept.latest, 0);
  std::size_t firstChanged = same ? count : 0;
  CDrawKeyDC::Selections atFirstChanged = key.Selected();  // what is selected before it
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t from = bytes.size();
    draw(&key, *list[i]);
    ends.push_back(bytes.size());
    if (!same) continue;
    same = SameFrom(bytes, m_kept.latest, from);
    if (same)
      atFirstChanged = key.Selected();
    else
      firstChanged = i;
  }

  // Start from the kept picture where this redraw's calls begin with its key,
  // or, unless that holds the whole frame, from the picture of a played frame
  // that came round before with the same calls.
  const std::size_t keptEnd = m_kept.objects > 0 && m_kept.objects <= count ? ends[m_kept.objects - 1] : 0;
  const bool fromKept = m_kept.picture && keptEnd == m_kept.key.size() && bytes.compare(0, keptEnd, m_kept.key) == 0;
  if (playing && !(fromKept && m_kept.objects == count)) {
    if (const CPlayedFrames::Frame* shown = m_played.Find(bytes)) {
      DrawCanvas(&mem);
      if (mem.WriteChanges(*shown->changes)) {
        shown->selected.ApplyTo(mem);
        m_kept.latest = bytes;
        return true;
      }
    }
  }
  std::size_t start = 0;
  if (fromKept) {
    mem.BitBlt(0, 0, kPictureWidth, kPictureHeight, *m_kept.picture, 0, 0);
    m_kept.selected.ApplyTo(mem);
    start = m_kept.objects;
  } else {
    drawCanvas(&mem);
  }

  // Keep the picture anew just before the first object that changed since
  // the latest redraw (the one being dragged), or after the last one when
  // nothing changed.
  const bool keepAnew = firstChanged >= kFewestKeptObjects && firstChanged >= start && firstChanged != m_kept.objects;
  const auto keep = [&] {
    if (!m_kept.picture) m_kept.picture = m_services.window.CreateMemoryDC(kPictureWidth, kPictureHeight);
    m_kept.picture->BitBlt(0, 0, kPictureWidth, kPictureHeight, mem, 0, 0);
    m_kept.key.assign(bytes, 0, ends[firstChanged - 1]);
    m_kept.objects = firstChanged;
    m_kept.selected = atFirstChanged;
    m_kept.pictures = key.Pictures();
  };
  for (std::size_t i = start; i < count; ++i) {
    if (keepAnew && i == firstChanged) keep();
    draw(&mem, *list[i]);
  }
  if (keepAnew && firstChanged == count) keep();
  // Keep the played frame, unless the kept picture already holds all of it.
  if (playing && start < count && m_played.HasRoom()) {
    auto canvas = m_services.window.CreateMemoryDC(kPictureWidth, kPictureHeight);
    DrawCanvas(canvas.get());
    m_played.Keep(bytes, CPlayedFrames::Frame{mem.ChangesFrom(*canvas), key.Selected(), key.Pictures()});
  }
  m_kept.latest = bytes;
  return true;
}
