// Screen areas of the editor's fixed 1200 x 700 picture.
#pragma once

enum : int {
  AREA_NONE = 0,
  AREA_WORK = 1,     // canvas side: y >= 120 and x > 49
  AREA_PALETTE = 2,  // a left press with x < 49
  AREA_HEADER = 3,   // timeline header: y < 20 and x >= 100
  AREA_CELLS = 4,    // timeline cells: 20 <= y < 120 and x >= 100
  AREA_LAYERS = 5,   // layer-name column: 20 <= y < 120 and x < 100
};

constexpr int kPictureWidth = 1200;
constexpr int kPictureHeight = 700;
constexpr int kFrameWidth = 8;       // one timeline column per frame
constexpr int kLayerRowHeight = 20;
constexpr int kHeaderHeight = 20;
// Sponsor labels and click bands, beside a stage of up to 400 pixels; the
// view moves them right of a wider stage (CZoltView::SponsorLeft).
constexpr int kSponsorLeft = 620;
constexpr int kSponsorWidth = 180;
constexpr int kSponsorGap = 20;  // between the stage's right edge and the panel

// Keys held at a press.
enum : unsigned {
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
};

// Command ids the view handles.
enum : int {
  ID_SWF_OPTIONS = 32771,
  ID_INSERT_KEYFRAME = 32786,
  ID_REMOVE_KEYFRAME = 32787,
  ID_CLEAR_KEYFRAME = 32788,
  ID_FRAME_CUT = 32789,
  ID_FRAME_COPY = 32790,
  ID_FRAME_PASTE = 32791,
  ID_MOTION_TWEEN = 32792,
  ID_FILE_EXPORT_HTML = 32810,
  ID_FILE_EXPORT_PACKAGE = 32811,
  ID_FILE_EXPORT_BACKUP = 32812,
  ID_FILE_PREVIEW = 32813,
  ID_VIEW_PLAY = 32830,
  ID_VIEW_STOP = 32831,
  ID_VIEW_ONION_SKIN = 32832,
  ID_EASE_LINEAR = 32840,
  ID_EASE_IN = 32841,
  ID_EASE_OUT = 32842,
  ID_EASE_IN_OUT = 32843,
  ID_EASE_CUSTOM = 32844,
  ID_FILE_SAVE = 57603,
  ID_FILE_EXPORT = 57607,
  ID_EDIT_CLEAR = 57632,
  ID_EDIT_COPY = 57634,
  ID_EDIT_CUT = 57635,
  ID_EDIT_PASTE = 57637,
};
