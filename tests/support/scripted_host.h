// Test stand-ins for the window and the desktop: a window whose device
// contexts record, dialogs that answer from a script, a shell that records
// the addresses it was asked to open.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "tests/support/recording_dc.h"

class FakeSpinEdit : public ISpinEdit {
 public:
  FakeSpinEdit(int lo, int hi, std::function<void()> onChange) : m_lo(lo), m_hi(hi), m_onChange(std::move(onChange)) {}
  void SetPos(int pos) override;
  int GetPos() const override { return m_pos; }
  void SetQuietly(int pos) { m_pos = pos; }  // a start position, as a real box has before it shows
  CRect rect;
  int limit = 0;

 private:
  int m_lo, m_hi, m_pos = 0;
  std::function<void()> m_onChange;
};

class FakeWindow : public IViewWindow {
 public:
  std::unique_ptr<CDC> GetClientDC() override;
  std::unique_ptr<CDC> CreateMemoryDC(int w, int h) override;
  std::unique_ptr<CDC> CreateLayerDC(int w, int h) override;
  int ClientWidth() const override { return clientWidth; }
  void SetCapture() override { captured = true; }
  void ReleaseCapture() override { captured = false; }
  bool HasCapture() const override { return captured; }
  ISpinEdit& CreateDepthBox(const CRect& rect, int limit, int lo, int hi, std::function<void()> onChange) override;
  ISpinEdit& CreateOpacityBox(const CRect& rect, std::function<void()> onChange) override;

  int clientWidth = 1200;
  bool captured = false;
  int clientDCs = 0;      // device contexts handed out for the window
  int memoryDCs = 0;
  int layerDCs = 0;
  std::unique_ptr<FakeSpinEdit> depthBox;
  std::unique_ptr<FakeSpinEdit> opacityBox;
  // Every call drawn on the window's client device contexts, in order.
  std::vector<DrawCall> windowCalls;
};

class ScriptedDialogs : public IDialogs {
 public:
  bool FileDialog(const FileDialogRequest& request, std::string& path) override;
  bool ChooseColor(COLORREF initial, COLORREF& chosen) override;
  bool ChooseFont(FontChoice& choice) override;
  int TextEntry(TextEntryData& data) override;
  int Options(OptionsData& data) override;
  int EasingCurve(EasingPoints& points) override;
  void MessageBox(const std::string& text, const std::string& caption) override;
  // Kept with the other messages, and its text also in warnings.
  void WarningBox(const std::string& text, const std::string& caption) override;
  int TrackPopupMenu(const std::vector<MenuItem>& items, int x, int y) override;
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }
  int AskSaveChanges(const std::string& text, const std::string& caption) override;
  int AskYesNo(const std::string& text, const std::string& caption) override;
  int AskRestore(const std::string& text, const std::string& caption) override;
  bool AskNumber(const std::string& text, const std::string& caption, int& value, int lo, int hi) override;
  bool AskChoice(const std::string& text, const std::string& caption, const std::vector<std::string>& items,
                 int& chosen) override;

  // Answers, taken from the front; an empty queue answers Cancel.
  std::deque<std::optional<std::string>> files;
  std::deque<std::optional<COLORREF>> colors;
  std::deque<std::optional<FontChoice>> fonts;
  std::deque<std::function<int(TextEntryData&)>> textEntries;
  std::deque<std::function<int(OptionsData&)>> options;
  std::deque<std::optional<EasingPoints>> easingCurves;  // nullopt: Cancel
  std::vector<EasingPoints> easingRequests;               // the points each dialog started from
  std::deque<int> menuChoices;
  std::deque<int> saveChanges;  // IDYES (Save), IDNO (Discard), IDCANCEL
  std::deque<int> yesNo;        // IDYES or IDNO; an empty queue answers No
  std::deque<int> restore;      // IDYES (Restore), IDNO (Delete), IDCANCEL (Later); empty: Later
  // A number or the index of a choice; nullopt or an empty queue cancels.
  std::deque<std::optional<int>> numbers;
  std::deque<std::optional<int>> choices;

  // What was asked.
  std::vector<FileDialogRequest> fileRequests;
  std::vector<COLORREF> colorRequests;
  std::vector<FontChoice> fontRequests;
  std::vector<std::pair<std::string, std::string>> messages;  // text, caption
  std::vector<std::string> warnings;  // the text of those shown with the warning icon
  std::vector<std::vector<MenuItem>> menus;
  std::vector<std::string> statuses;  // status-bar lines shown
  std::vector<std::string> questions;  // the text of every Save/Discard/Cancel and Yes/No question
  struct NumberAsked {
    std::string text;
    int value, lo, hi;
  };
  std::vector<NumberAsked> numbersAsked;
  struct ChoiceAsked {
    std::string text;
    std::vector<std::string> items;
    int chosen;
  };
  std::vector<ChoiceAsked> choicesAsked;
};

class ScriptedShell : public IShell {
 public:
  bool OpenUrl(const std::string& url) override {
    asked.push_back(url);
    return IsWebAddress(url);
  }
  bool OpenFile(const std::string& path) override {
    files.push_back(path);
    return opensFiles;
  }
  std::vector<std::string> asked;
  std::vector<std::string> files;  // the local pages it was asked to show
  bool opensFiles = true;          // false: as where no browser starts
};

// A window, dialogs and shell bundled for constructing a view in tests.
struct TestHost {
  FakeWindow window;
  ScriptedDialogs dialogs;
  ScriptedShell shell;
};
