#include "app/commandtable.h"

#include <array>
#include <cstring>

namespace {
constexpr std::array kCommands{
    CommandInfo{ID_FILE_NEW, "&New\tCtrl+N", "Create a new document\nNew"},
    CommandInfo{ID_FILE_OPEN, "&Open...\tCtrl+O", "Open an existing document\nOpen"},
    CommandInfo{ID_FILE_SAVE, "&Save\tCtrl+S", "Save the active document\nSave"},
    CommandInfo{ID_FILE_SAVE_AS, "Save &As...", "Save the active document with a new name\nSave As"},
    CommandInfo{ID_FILE_EXPORT, "Export to swf\tCtrl+P", "Export to swf the active document\nExport to swf"},
    CommandInfo{ID_FILE_EXPORT_HTML, "Export to HTML5",
                "Export the active document as a self-contained HTML5 banner page\nExport to HTML5"},
    CommandInfo{ID_FILE_EXPORT_PACKAGE, "Export banner &package...",
                "Export the banner page and its backup image as a ZIP for an ad network\nExport banner package"},
    CommandInfo{ID_FILE_EXPORT_BACKUP, "Export &backup image...",
                "Export a frame of the movie as a PNG or JPEG picture of its size\nExport backup image"},
    CommandInfo{ID_FILE_PREVIEW, "Previe&w in browser",
                "Show the banner page in the web browser\nPreview in browser"},
    CommandInfo{ID_FILE_PRINT, "&Print...", "Print the active document\nPrint"},
    CommandInfo{ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Display full pages\nPrint Preview"},
    CommandInfo{ID_FILE_PRINT_SETUP, "P&rint Setup...", "Change the printer and printing options\nPrint Setup"},
    CommandInfo{ID_FILE_MRU_FILE1, "Recent File", "Open this document"},
    CommandInfo{ID_FILE_MRU_FILE1 + 1, "", "Open this document"},
    CommandInfo{ID_FILE_MRU_FILE1 + 2, "", "Open this document"},
    CommandInfo{ID_FILE_MRU_FILE1 + 3, "", "Open this document"},
    CommandInfo{ID_APP_EXIT, "E&xit", "Quit the application; prompts to save documents\nExit"},
    CommandInfo{ID_EDIT_UNDO, "&Undo\tCtrl+Z", "Undo the last action\nUndo"},
    CommandInfo{ID_EDIT_REDO, "&Redo\tCtrl+Y", "Redo the previously undone action\nRedo"},
    CommandInfo{ID_EDIT_CUT, "Cu&t\tCtrl+X", "Cut the selection and put it on the Clipboard\nCut"},
    CommandInfo{ID_EDIT_COPY, "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard\nCopy"},
    CommandInfo{ID_EDIT_PASTE, "&Paste\tCtrl+V", "Insert Clipboard contents\nPaste"},
    CommandInfo{ID_EDIT_CLEAR, "&Delete\tDel", "Erase the selection\nDelete"},
    CommandInfo{ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar"},
    CommandInfo{ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar\nToggle StatusBar"},
    CommandInfo{ID_VIEW_PLAY, "&Play\tEnter", "Play the movie in the canvas as the banner plays it; again to stop\nPlay"},
    CommandInfo{ID_VIEW_STOP, "", "Stop playing the movie, or else drop the selection\nStop"},
    CommandInfo{ID_VIEW_ONION_SKIN, "&Onion skin",
                "Show the frames before and after the current one faintly, for the current layer\nOnion skin"},
    CommandInfo{ID_SWF_OPTIONS, "swf options", "parameters of swf"},
    CommandInfo{ID_APP_ABOUT, "&About Zolt...", "Display program information, version number and copyright\nAbout"},
    CommandInfo{ID_NEXT_PANE, "", "Switch to the next window pane\nNext Pane"},
    CommandInfo{ID_PREV_PANE, "", "Switch back to the previous window pane\nPrevious Pane"},
};
}  // namespace

const CommandInfo* FindCommand(int id) {
  for (const CommandInfo& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

std::string StatusPrompt(const CommandInfo& info) {
  const char* nl = std::strchr(info.prompt, '\n');
  return nl ? std::string(info.prompt, nl) : std::string(info.prompt);
}

std::string ToolTip(const CommandInfo& info) {
  const char* nl = std::strchr(info.prompt, '\n');
  return nl ? std::string(nl + 1) : std::string();
}

const std::vector<MenuSpec>& MainMenu() {
  static const std::vector<MenuSpec> menu{
      {"&File",
       {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0, ID_FILE_EXPORT, ID_FILE_EXPORT_HTML,
        ID_FILE_EXPORT_PACKAGE, ID_FILE_EXPORT_BACKUP, ID_FILE_PREVIEW, 0, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, 0,
        ID_FILE_MRU_FILE1, 0, ID_APP_EXIT}},
      {"&Edit", {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR}},
      {"&View", {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, 0, ID_VIEW_PLAY, ID_VIEW_ONION_SKIN}},
      {"Options", {ID_SWF_OPTIONS}},
      {"&Help", {ID_APP_ABOUT}},
  };
  return menu;
}

const std::vector<int>& ToolBarButtons() {
  static const std::vector<int> buttons{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0,
                                        ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                        ID_EDIT_UNDO, ID_EDIT_REDO, 0,
                                        ID_FILE_EXPORT, ID_APP_ABOUT};
  return buttons;
}

const std::vector<Accelerator>& Accelerators() {
  // Ctrl+P is the export's: this program prints only from the print preview.
  static const std::vector<Accelerator> table{
      {"Ctrl+N", ID_FILE_NEW},         {"Ctrl+O", ID_FILE_OPEN},        {"Ctrl+S", ID_FILE_SAVE},
      {"Ctrl+P", ID_FILE_EXPORT},      {"Ctrl+Z", ID_EDIT_UNDO},        {"Alt+Backspace", ID_EDIT_UNDO},
      {"Ctrl+Y", ID_EDIT_REDO},        {"Ctrl+Shift+Z", ID_EDIT_REDO},
      {"Ctrl+X", ID_EDIT_CUT},         {"Shift+Del", ID_EDIT_CUT},      {"Ctrl+C", ID_EDIT_COPY},
      {"Ctrl+Ins", ID_EDIT_COPY},      {"Ctrl+V", ID_EDIT_PASTE},       {"Shift+Ins", ID_EDIT_PASTE},
      {"F6", ID_NEXT_PANE},            {"Shift+F6", ID_PREV_PANE},
      {"Del", ID_EDIT_CLEAR},          {"Backspace", ID_EDIT_CLEAR},
      {"Return", ID_VIEW_PLAY},        {"Enter", ID_VIEW_PLAY},         {"Esc", ID_VIEW_STOP},
  };
  return table;
}
