// The application's commands: ids, menu labels, status prompts and tool
// tips, the menu and tool-bar layouts and the accelerator table. The shell
// builds its menus, tool bar and shortcuts from these tables.
#pragma once
#include <string>
#include <vector>

#include "view/layout.h"

// Commands the frame and the application handle (the view's are in view/layout.h).
enum : int {
  ID_FILE_NEW = 57600,
  ID_FILE_OPEN = 57601,
  ID_FILE_SAVE_AS = 57604,
  ID_FILE_PRINT_SETUP = 57606,
  ID_FILE_PRINT = 57608,
  ID_FILE_PRINT_PREVIEW = 57609,
  ID_FILE_MRU_FILE1 = 57616,  // up to ID_FILE_MRU_FILE1 + 3
  ID_EDIT_UNDO = 57643,
  ID_EDIT_REDO = 57644,
  ID_APP_ABOUT = 57664,
  ID_APP_EXIT = 57665,
  ID_NEXT_PANE = 57680,
  ID_PREV_PANE = 57681,
  ID_VIEW_TOOLBAR = 59392,
  ID_VIEW_STATUS_BAR = 59393,
};

constexpr int kRecentFileCount = 4;

struct CommandInfo {
  int id;
  const char* label;   // menu label; the text after "\t" is the shortcut shown
  const char* prompt;  // status prompt, then "\n" and the tool tip when there is one
};

// The command's entry, or null for an unknown id.
const CommandInfo* FindCommand(int id);
// The status-bar prompt: the prompt text before "\n".
std::string StatusPrompt(const CommandInfo& info);
// The tool tip: the prompt text after "\n", empty when there is none.
std::string ToolTip(const CommandInfo& info);

// A menu popup: its label and its item ids in order, 0 for a separator.
struct MenuSpec {
  const char* label;
  std::vector<int> items;
};
const std::vector<MenuSpec>& MainMenu();

// The tool-bar buttons in order, 0 for a gap.
const std::vector<int>& ToolBarButtons();

// The accelerator table: key sequences in Qt's portable text form.
struct Accelerator {
  const char* keys;
  int id;
};
const std::vector<Accelerator>& Accelerators();
