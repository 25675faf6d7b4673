// The view's command routing: menu items, accelerators, tool-bar buttons and
// context-menu entries arrive here by id.
#include "view/actionnames.h"
#include "view/zoltview.h"

bool CZoltView::OnCommand(int id) {
  EnsureAllFrames();
  // Every other command works on the current frame, as it was before
  // playback: it stops playback first.
  if (id != ID_VIEW_PLAY && id != ID_VIEW_STOP && id != ID_VIEW_ONION_SKIN) StopPlayback();
  if (const char* name = CommandActionName(id); *name) m_strAction = name;
  switch (id) {
    case ID_VIEW_PLAY:
      OnPlay();
      return true;
    case ID_VIEW_STOP:
      OnEscape();
      return true;
    case ID_VIEW_ONION_SKIN:
      OnOnionSkin();
      return true;
    case ID_FILE_SAVE:
      OnFileSave();
      return true;
    case ID_INSERT_KEYFRAME:
      OnInsertKeyframe();
      return true;
    case ID_REMOVE_KEYFRAME:
      OnRemoveKeyframe();
      return true;
    case ID_CLEAR_KEYFRAME:
      OnClearKeyframe();
      return true;
    case ID_FRAME_CUT:
      OnFrameCut();
      return true;
    case ID_FRAME_COPY:
      OnFrameCopy();
      return true;
    case ID_FRAME_PASTE:
      OnFramePaste();
      return true;
    case ID_MOTION_TWEEN:
      OnMotionTween();
      return true;
    case ID_EASE_LINEAR:
    case ID_EASE_IN:
    case ID_EASE_OUT:
    case ID_EASE_IN_OUT:
    case ID_EASE_CUSTOM:
      OnEasing(id);
      return true;
    case ID_EDIT_COPY:
      OnEditCopy();
      return true;
    case ID_EDIT_CUT:
      OnEditCut();
      return true;
    case ID_EDIT_PASTE:
      OnEditPaste();
      return true;
    case ID_EDIT_CLEAR:
      OnEditClear();
      return true;
    case ID_SWF_OPTIONS:
      OnSwfOptions();
      return true;
    default:
      return false;
  }
}

OptionsData CZoltView::MovieOptions() const {
  OptionsData data{m_nMovieWidth,  m_nMovieHeight, m_nRate,  m_nCompression,
                   m_crBackground, m_strURL,       m_nPlays, m_nEndFrame};
  data.embedOutlines = m_bEmbedTextOutlines;
  return data;
}

void CZoltView::OnSwfOptions() {
  OptionsData data = MovieOptions();
  if (m_services.dialogs.Options(data) != IDOK) return;
  // The canvas shows its new size and colour before the rest is taken.
  m_nMovieWidth = data.width;
  m_nMovieHeight = data.height;
  m_crBackground = data.background;
  m_strURL = data.url;
  m_bEmbedTextOutlines = data.embedOutlines;
  Redraw();
  m_nRate = data.rate;
  // A spin control that reports its position as 16 bits without sign gives
  // -1 ("no compression") as 65535.
  m_nCompression = data.compression == 65535 ? -1 : data.compression;
  m_nPlays = data.plays;
  m_nEndFrame = data.endFrame;
}
