#include "view/actionnames.h"

#include "scene/sceneobject.h"
#include "scene/toolcodes.h"
#include "view/layout.h"

const char* CommandActionName(int id) {
  switch (id) {
    case ID_INSERT_KEYFRAME: return "Insert Keyframe";
    case ID_REMOVE_KEYFRAME: return "Remove Keyframe";
    case ID_CLEAR_KEYFRAME: return "Clear Keyframe";
    case ID_FRAME_CUT: return "Cut Frame";
    case ID_FRAME_COPY: return "Copy Frame";
    case ID_FRAME_PASTE: return "Paste Frame";
    case ID_MOTION_TWEEN: return "Motion Tween";
    case ID_EASE_LINEAR:
    case ID_EASE_IN:
    case ID_EASE_OUT:
    case ID_EASE_IN_OUT:
    case ID_EASE_CUSTOM: return "Easing";
    case ID_EDIT_CUT: return "Cut";
    case ID_EDIT_COPY: return "Copy";
    case ID_EDIT_PASTE: return "Paste";
    case ID_EDIT_CLEAR: return "Delete";
    case ID_SWF_OPTIONS: return "Options";
    case ID_FILE_SAVE: return "Save";
    case ID_FILE_EXPORT: return "Export to swf";
    case ID_FILE_EXPORT_HTML: return "Export to HTML5";
    case ID_FILE_EXPORT_PACKAGE: return "Export Banner Package";
    case ID_FILE_EXPORT_BACKUP: return "Export Backup Image";
    case ID_FILE_PREVIEW: return "Preview in Browser";
    default: return "";
  }
}

const char* GestureActionName(int tool, int target) {
  switch (tool) {
    case TOOL_SELECT:
    case TOOL_SUBSELECT:
      switch (target) {
        case OT_PATH:
        case OT_TEXT:
        case OT_IMAGE: return "Move";
        case OT_POINT_HANDLE: return "Move Point";
        case OT_ROTATE_HANDLE: return "Rotate";
        case OT_GROUP_HANDLE: return "Rotate Group";
        case OT_PIVOT_HANDLE: return "Move Pivot";
        case OT_GRADIENT_HANDLE: return "Move Gradient Centre";
        case OT_STOP_HANDLE: return "Move Gradient Stop";
        default: return "Select";
      }
    case TOOL_PEN:
    case TOOL_PENCIL: return "Draw Freehand";
    case TOOL_ELLIPSE: return "Draw Ellipse";
    case TOOL_RECT: return "Draw Rectangle";
    case TOOL_OVAL: return "Draw Oval";
    case TOOL_ERASER: return "Erase";
    case TOOL_BUCKET: return "Recolour Outline";
    case TOOL_INK: return "Recolour Fill";
    case TOOL_IMAGE: return "Place Picture";
    case TOOL_TEXT: return "Place Text";
    case TOOL_RADIAL: return "Radial Gradient";
    case TOOL_LINEAR: return "Linear Gradient";
    default: return "";
  }
}
