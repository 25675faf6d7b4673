// The undo history of a drawing: one step for each user action that changed
// it. A step keeps the state the action changed, never an inverse of the
// action: the objects of each keyframe cell that differs, the cells of each
// layer that differs and the movie settings, before and after. Undo puts the
// "before" side back, redo the "after" side, and both then regenerate only
// the frames that follow from what changed. So whatever the action was, the
// step cannot drift from the model: it is the difference of two snapshots.
//
// The history keeps the state after its latest step as shared pieces; a step
// shares the pieces it did not change with its neighbours and with that
// state, so one step costs about what its action changed, not the drawing.
//
// The swatch colours are what new shapes take, not part of the drawing: a
// change of them alone makes no step, and no undo or redo touches them.
#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/snapshot.h"

class DocumentHistory {
 public:
  // A timeline cell: the one current when a step was made.
  struct Cell {
    int layer = 0, frame = 1;
  };

  // Starts over with no step: now is the drawing as it is.
  void Reset(const DocumentSnapshot& now);
  // After a user action, with the drawing's snapshot and the current cell:
  // a drawing that differs from the state after the latest step makes a new
  // step named name (empty: "Edit"), and the steps undone before it are
  // dropped. True when a step was made.
  bool Record(const DocumentSnapshot& now, const std::string& name, Cell at);
  // After an action that goes on the one before it (another value typed for
  // the same object's depth): the changes since the latest step become part
  // of it, keeping its name and cell, so one undo takes back the whole run.
  // False, touching nothing, when the latest step is not the last one done,
  // nothing changed, or the run came back to where the step started: then
  // Record makes a step of its own.
  bool FoldIntoLatest(const DocumentSnapshot& now);

  bool CanUndo() const { return m_done > 0; }
  bool CanRedo() const { return m_done < m_steps.size(); }
  // The names of the step Undo and Redo would take; empty when there is none.
  const std::string& UndoName() const;
  const std::string& RedoName() const;
  std::size_t StepCount() const { return m_steps.size(); }
  std::size_t DoneCount() const { return m_done; }

  // Puts the view's drawing back as it was before the latest step done (Undo)
  // or after the first step undone (Redo): the frames that follow from the
  // change are regenerated, the selection is dropped, any gesture under way
  // ends, and the step's cell becomes current. False, touching nothing, when
  // there is no such step.
  bool Undo(CZoltView& view);
  bool Redo(CZoltView& view);

  // The bytes the history holds: its steps and its state, each shared piece
  // counted once.
  std::size_t Bytes() const;

 private:
  using Blob = std::shared_ptr<const std::string>;
  using Cells = std::shared_ptr<const std::vector<FrameCell>>;
  struct State {
    DocumentSettings settings;  // swatches left out
    std::array<Cells, CZoltView::kLayerCount> cells;
    std::map<CellKey, Blob> keyframes;
  };
  struct KeyChange {
    CellKey key;
    Blob before, after;  // null: not a keyframe on that side
  };
  struct CellsChange {
    int layer = 0;
    Cells before, after;
  };
  struct Step {
    std::string name;
    Cell at;
    std::optional<DocumentSettings> settingsBefore, settingsAfter;
    std::vector<CellsChange> cells;
    std::vector<KeyChange> keyframes;
  };

  void Apply(CZoltView& view, const Step& step, bool after);
  // What differs between now and the state after the latest step done.
  Step ChangesSinceState(const DocumentSnapshot& now) const;
  static bool IsEmpty(const Step& step);
  // The state after the latest step done, moved on by step.
  void Advance(const Step& step);

  State m_state;
  std::vector<Step> m_steps;
  std::size_t m_done = 0;  // steps done; the rest were undone
};
