// The view's command routing: menu items, accelerators, tool-bar buttons and
// context-menu entries arrive here by id.
#include "view/zoltview.h"

bool CZoltView::OnCommand(int id) {
  // Every other command works on the current frame, as it was before
  // playback: it stops playback first.
  if (id != ID_VIEW_PLAY && id != ID_VIEW_STOP && id != ID_VIEW_ONION_SKIN) StopPlayback();
  switch (id) {
    case ID_VIEW_PLAY:
      OnPlay();
      return true;
    case ID_VIEW_STOP:
      StopPlayback();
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
    case ID_FILE_EXPORT:
      OnExportSwf();
      return true;
    case ID_FILE_EXPORT_HTML:
      OnExportHtml();
      return true;
    // The object clipboard and the options dialog are routed here as their
    // handlers arrive.
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_EDIT_PASTE:
    case ID_SWF_OPTIONS:
      return true;
    default:
      return false;
  }
}
