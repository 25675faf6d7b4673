// Objects are edited only where they are kept: at a keyframe of their layer.
// In any other frame of the span they are copies that the next regeneration
// makes again from the keyframe before, so an edit there would show and then
// be lost. The tools refuse such edits and say in the status bar what to do.
#include <string>

#include "view/zoltview.h"

bool CZoltView::KeyedHere(int layer) { return GetCell(layer, m_nFrame).m_bKeyframe != 0; }

std::string CZoltView::NoKeyframeHere(int layer, const char* todo) const {
  return "Layer " + std::to_string(layer + 1) + " has no keyframe at frame " + std::to_string(m_nFrame) +
         ": insert one there to " + todo + ".";
}

bool CZoltView::RefusedAsCopy(const CSceneObject& obj) {
  if (KeyedHere(obj.Layer())) return false;
  m_services.dialogs.ShowStatus(NoKeyframeHere(obj.Layer(), "edit it"));
  return true;
}
