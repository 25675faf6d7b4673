// The document: the drawing the view shows, as a file. It knows the file the
// drawing was last opened from or saved to, reads and writes drawing files,
// and tells whether the drawing has changed since: it compares a snapshot of
// the drawing with the one taken when it was last opened or saved. The same
// snapshot, after each action, makes the undo step of what the action
// changed; the history starts afresh with each new or opened drawing.
#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "document/fatfile.h"
#include "document/history.h"
#include "document/snapshot.h"

class CSceneObject;
class CZoltView;

class CZoltDoc {
 public:
  // The view whose drawing this is; its drawing now counts as saved.
  void AttachView(CZoltView* view);

  // A new, untitled drawing: the view cleared, nothing to save.
  void OnNewDocument();
  // The checked drawing of a file, read without touching the view; fails
  // with the reason (naming the file) when it cannot be opened. Relative
  // picture paths are taken from pictureFolder, or from the file's folder.
  static Result<LoadedDrawing> ReadDocument(const QString& path, const QString& pictureFolder = {});
  // Shows a drawing read from path as the document of path, unmodified.
  void ShowDocument(LoadedDrawing loaded, const QString& path);
  // Shows a recovered drawing as the document of source (empty: untitled),
  // with changes still to save.
  void ShowRecovered(LoadedDrawing loaded, const QString& source);
  // Writes the drawing to path, which becomes the document's file; fails with
  // the reason, the old file left as it was. In the middle of a gesture (a
  // drag, a stroke) the drawing as it was before the gesture is written, and
  // the gesture's change stays to be saved.
  Status OnSaveDocument(const QString& path);
  // Whether the last save wrote the drawing from before a gesture under way.
  bool SavedBeforeGesture() const { return m_bSavedBeforeGesture; }

  // After each user action: compares the view's drawing with the one last
  // opened or saved, and makes an undo step, named by the view, of what the
  // action changed (none when recordStep is false).
  bool CheckModified(bool recordStep = true);
  bool IsModified() const { return m_bModified; }
  // Grows whenever CheckModified finds the drawing changed since the last check.
  std::uint64_t ChangeCount() const { return m_nChanges; }

  // The steps that can be undone and redone: the Edit menu shows their names
  // and states, and is told of each change of them through onHistoryChanged.
  const DocumentHistory& History() const { return m_history; }
  std::function<void()> onHistoryChanged;
  // Takes back the latest step, or does again the step last undone; the
  // modified state follows. False when there is none.
  bool Undo();
  bool Redo();

  // The drawing as the last check found it (after the last action), to copy
  // on any thread; none before the view is attached.
  const std::optional<DocumentSnapshot>& LastChecked() const { return m_last; }

  const QString& PathName() const { return m_strPathName; }
  // The file name without its folder, or "Untitled".
  QString Title() const;

 private:
  void MarkSaved();
  // A gesture is under way: the window holds the pointer.
  bool InGesture() const;
  // No steps: the drawing as it now is starts the history.
  void StartHistory();
  void HistoryChanged();

  CZoltView* m_view = nullptr;
  QString m_strPathName;
  std::optional<DocumentSnapshot> m_saved;  // none: nothing of it was ever saved
  std::optional<DocumentSnapshot> m_last;   // at the last check
  bool m_bModified = false;
  bool m_bSavedBeforeGesture = false;
  std::uint64_t m_nChanges = 0;
  DocumentHistory m_history;
  // The object of the latest step's depth or opacity run (which of the two:
  // m_opacityRun), folding the next change of the same into it.
  const CSceneObject* m_runOf = nullptr;
  bool m_opacityRun = false;
};
