// What the user's actions are called where the editor names them (the Edit
// menu's Undo and Redo items): by the command, or by the tool and what its
// press took hold of. The one place these names are given.
#pragma once

// The name of the view's command id; empty for an id the view has no command for.
const char* CommandActionName(int id);
// The name of a work-area gesture of tool; target: the type of the object or
// handle the press took hold of, or 0 for none.
const char* GestureActionName(int tool, int target);
// The double-click edits and the depth box.
inline constexpr const char* kEditTextAction = "Edit Text";
inline constexpr const char* kStopColourAction = "Stop Colour";
inline constexpr const char* kDepthAction = "Change Depth";
inline constexpr const char* kOpacityAction = "Change Opacity";
