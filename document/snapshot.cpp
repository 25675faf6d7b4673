#include "document/snapshot.h"

#include "document/objectcodec.h"

DocumentSnapshot TakeSnapshot(const CZoltView& view) {
  DocumentSnapshot s;
  s.settings = SettingsOf(view);
  s.cells = view.Cells();
  for (int f = 1; f < CZoltView::kFrameCount; ++f) {
    std::string* blobs[CZoltView::kLayerCount] = {};
    bool any = false;
    for (int l = 0; l < CZoltView::kLayerCount; ++l) {
      if (!view.GetCell(l, f).m_bKeyframe) continue;
      blobs[l] = &s.keyframes[CellKey{l, f}];
      any = true;
    }
    if (!any) continue;
    for (const auto& o : view.FrameList(f)) {
      const int layer = o->m_nDepth / 100;
      if (layer < 0 || layer >= CZoltView::kLayerCount || !blobs[layer] || !IsContentType(o->m_type))
        continue;
      AppendObject(*blobs[layer], *o);
    }
  }
  return s;
}

Drawing DrawingOf(const DocumentSnapshot& s) {
  Drawing d;
  d.settings = s.settings;
  d.cells = s.cells;
  for (const auto& [key, bytes] : s.keyframes) d.keyframes[key] = DecodeObjects(bytes);
  return d;
}
