// The application's icon for its windows and the desktop's task switcher.
#pragma once
#include <QIcon>

// The same pictures as the installed hicolor theme's, built into the
// program, so that the window shows its icon also where Zolt is run from
// its build folder.
QIcon ApplicationIcon();

// The desktop entry's name without ".desktop", by which a Wayland or X11
// desktop finds the entry (and its icon) for the running program.
inline constexpr const char* kDesktopEntryName = "zolt";
