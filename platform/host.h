// Services the editor asks of its window and of the desktop: device contexts
// for the window, pointer capture, the depth box control, the modal dialogs,
// message boxes, popup menus and opening an address in the browser.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/types.h"

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The depth box: an edit field with spin arrows whose position is a number.
class ISpinEdit {
 public:
  virtual ~ISpinEdit() = default;
  virtual void SetPos(int pos) = 0;  // writes the number into the edit field
  virtual int GetPos() const = 0;
};

class IViewWindow {
 public:
  virtual ~IViewWindow() = default;
  // A device context on the window's client area; what is drawn shows when
  // the context is released.
  virtual std::unique_ptr<CDC> GetClientDC() = 0;
  // A memory device context with a w x h, 32-bit surface. The surface may be
  // one that a released memory context drew on: its pixels are unspecified,
  // so the caller paints every pixel it will copy.
  virtual std::unique_ptr<CDC> CreateMemoryDC(int w, int h) = 0;
  // A memory device context whose w x h surface starts transparent, with
  // nothing drawn: what is drawn on it is laid over another context with
  // CDC::BlendFaint.
  virtual std::unique_ptr<CDC> CreateLayerDC(int w, int h) = 0;
  // Whether memory contexts paint the same calls into the same pixels every
  // time and copy them exactly with BitBlt, so that a picture a redraw drew
  // can be kept and the next redraw start from it.
  virtual bool RepeatsDrawingExactly() const { return false; }
  // From true to false, what is drawn are frames that pass by (playback):
  // what the window's drawing keeps of them to draw them again faster goes
  // once they have passed, and what it kept before stays.
  virtual void SetFramesPassing(bool /*passing*/) {}
  // The drawing shown is gone (a new or an opened one takes its place):
  // whatever the window's drawing keeps of it goes.
  virtual void ForgetDrawing() {}
  virtual int ClientWidth() const = 0;

  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  virtual bool HasCapture() const = 0;

  // Creates the depth box in rect: an edit limited to `limit` typed digits
  // with spin arrows at its right edge, range lo..hi, position 0. onChange
  // runs on every change of its text, typed, stepped or set.
  virtual ISpinEdit& CreateDepthBox(const CRect& rect, int limit, int lo, int hi,
                                    std::function<void()> onChange) = 0;
  // Creates the opacity box in rect, beside the depth box: the same kind of
  // control for a percentage, range 0..100, position 100, without notifying.
  virtual ISpinEdit& CreateOpacityBox(const CRect& rect, std::function<void()> onChange) = 0;
};

struct FileDialogRequest {
  bool save = true;
  std::string defaultExt;   // without dot, appended when the typed name has none
  std::string initialName;
  std::string filterLabel;  // e.g. "*.swf"
  std::string filterPattern;
  bool overwritePrompt = false;
};

struct FontChoice {
  int height = 0;          // in: logical height (negative: character height in pixels)
  std::string face;        // out: chosen face, may be empty
  int sizeTenths = 0;      // out: size in tenths of a point
};

// The text entry dialog's values; lines are separated by CR LF.
struct TextEntryData {
  std::string text;
  std::string face;
  int pointSize = 10;
  int lineCount = 0;       // out, on OK
  int maxLineLength = 0;   // out, on OK
};

// The movie settings edited by the options dialog. On OK the dialog hands
// back values within its ranges (width 0..1200, height 0..999, rate 0..200,
// compression -1..9, plays 0..99, end frame 0..499) and an http or https
// click-through address.
struct OptionsData {
  int width = 0, height = 0, rate = 0, compression = 0;
  COLORREF background = 0;
  std::string url;
  // How often the banner plays its frames: 0 for ever, else that many
  // times, after which it stays on the end frame: endFrame, or 0 for the
  // last frame in use.
  int plays = 0, endFrame = 0;
  friend bool operator==(const OptionsData&, const OptionsData&) = default;
};

struct MenuItem {
  int id = 0;              // 0: separator
  std::string label;
  bool checked = false;    // shown with a check mark: the choice in force
};

// A curve's inner control points (x1, y1, x2, y2) as the easing dialog edits
// them; on OK each x is within 0..1 and each y within -1..2.
using EasingPoints = std::array<float, 4>;

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  // The chosen file's full path, or false on cancel.
  virtual bool FileDialog(const FileDialogRequest& request, std::string& path) = 0;
  virtual bool ChooseColor(COLORREF initial, COLORREF& chosen) = 0;
  virtual bool ChooseFont(FontChoice& choice) = 0;
  virtual int TextEntry(TextEntryData& data) = 0;  // IDOK or IDCANCEL
  virtual int Options(OptionsData& data) = 0;      // IDOK or IDCANCEL
  // The custom easing dialog, starting from the points given: IDOK or IDCANCEL.
  virtual int EasingCurve(EasingPoints& points) = 0;
  virtual void MessageBox(const std::string& text, const std::string& caption) = 0;
  // The same for a failure the user must know about (a file that cannot be
  // read or written, an export that went wrong): shown with the warning icon.
  virtual void WarningBox(const std::string& text, const std::string& caption) { MessageBox(text, caption); }
  // The chosen item's id, 0 when dismissed.
  virtual int TrackPopupMenu(const std::vector<MenuItem>& items, int x, int y) = 0;
  // Shows a short line in the main window's status bar.
  virtual void ShowStatus(const std::string& text) = 0;
  // Unsaved changes: Save (IDYES), Discard (IDNO) or Cancel (IDCANCEL, also
  // when dismissed). Where no one can answer, nothing is thrown away.
  virtual int AskSaveChanges(const std::string& /*text*/, const std::string& /*caption*/) { return IDCANCEL; }
  // A question answered Yes (IDYES) or No (IDNO, also when dismissed).
  virtual int AskYesNo(const std::string& /*text*/, const std::string& /*caption*/) { return IDNO; }
  // A copy kept by a crash: Restore (IDYES), Delete (IDNO) or Later
  // (IDCANCEL, also when dismissed: the copy stays for the next start).
  virtual int AskRestore(const std::string& /*text*/, const std::string& /*caption*/) { return IDCANCEL; }
  // A whole number from lo to hi, offered as value, which takes the answer;
  // false when cancelled (and where no one can answer).
  virtual bool AskNumber(const std::string& /*text*/, const std::string& /*caption*/, int& /*value*/, int /*lo*/,
                         int /*hi*/) {
    return false;
  }
  // One of items, offered as the index chosen, which takes the answer;
  // false when cancelled (and where no one can answer).
  virtual bool AskChoice(const std::string& /*text*/, const std::string& /*caption*/,
                         const std::vector<std::string>& /*items*/, int& /*chosen*/) {
    return false;
  }
};

// The application's document file, where File Save puts the drawing.
class IDocumentFile {
 public:
  virtual ~IDocumentFile() = default;
  // The file the drawing was last opened from or saved to; empty while untitled.
  virtual std::string PathName() const = 0;
  // Writes the drawing to path, which becomes the document's file; false
  // when it could not be written (the user has been told why).
  virtual bool SaveTo(const std::string& path) = 0;
  // Whether the file at path holds a drawing (any, not only this one).
  virtual bool IsDrawingFile(const std::string& /*path*/) const { return false; }
};

class IShell {
 public:
  virtual ~IShell() = default;
  // Shows a web address in the user's browser. Only http and https addresses
  // are handed on; false when refused or when no browser took it.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Shows a page the program wrote, by the local file's own address, in the
  // user's browser; false when no browser took it.
  virtual bool OpenFile(const std::string& /*path*/) { return false; }
};

// true for an http:// or https:// address with a host
bool IsWebAddress(const std::string& url);
