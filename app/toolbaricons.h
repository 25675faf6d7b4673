// The tool bar's 16 x 15 button pictures, drawn at start-up.
#pragma once
#include <QIcon>

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;

// The picture of a tool-bar command (blank page, open folder, disk, scissors,
// two pages, clipboard, the undo and redo arrows, printer, question mark); a
// null icon for others.
QIcon ToolBarIcon(int id);
