// The editor: the one view that owns the whole editor state. Its operations
// are defined beside it in view/, one file per subsystem: state and
// construction here, the timeline's queries and commands (cells.cpp,
// frames.cpp, keyframes.cpp, clipboard.cpp), rendering, playback and pointer
// handling. The exports (export/, html5/) and the document (document/) read it
// from above through its queries.
#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/settings.h"
#include "scene/sceneobject.h"
#include "scene/toolcodes.h"

class IPictureDecoder;
#include "timeline/framecell.h"
#include "view/keptdrawing.h"
#include "view/layout.h"
#include "view/playback.h"
#include "view/playedframes.h"

class CGuideLine;
class ITimer;
struct COnionLayer;
class CPathObject;
class CStopHandle;
class CTextObject;

// The services the view calls on: its window, the dialogs, the desktop shell,
// the application's document file (none where nothing is saved) and the
// timer playback runs on (none where nothing plays).
struct ViewServices {
  IViewWindow& window;
  IDialogs& dialogs;
  IShell& shell;
  IDocumentFile* file = nullptr;
  ITimer* timer = nullptr;
  // Decodes PNG pictures for the placement check and the movie; none: PNG
  // pictures are refused.
  const IPictureDecoder* pictures = nullptr;
};

// A drag of the rotate or group handle as it began: the pointer, and each
// object it turns as it was (view/drag.cpp).
struct CTurnStart {
  FPoint from;
  struct Member {
    CSceneObject* obj;
    float x, y, angle, scale;
    float fontSize, width, height;  // a text's
  };
  std::vector<Member> members;  // none before the first move of such a drag
};

class CZoltView {
 public:
  static constexpr int kFrameCount = 500;
  static constexpr int kLayerCount = 4;

  CZoltView(ViewServices services, ZoltSettings settings = {});
  ~CZoltView();
  CZoltView(const CZoltView&) = delete;
  CZoltView& operator=(const CZoltView&) = delete;

  // The movie settings and swatch colours of a new drawing.
  static constexpr int kDefaultMovieWidth = 400;
  static constexpr int kDefaultMovieHeight = 300;
  static constexpr int kDefaultRate = 12;
  static constexpr int kDefaultCompression = 9;
  static constexpr COLORREF kDefaultBackground = 0x00FFFFFF;
  static constexpr COLORREF kDefaultLineColor = 0x00FF0000;
  static constexpr COLORREF kDefaultFillColor = 0x0000FFFF;
  // The rate a movie plays at, in the editor, the banner page and the SWF
  // alike: its own, or for a rate that plays nothing (0) a new movie's.
  static int PlayedRate(int movieRate) { return movieRate > 0 ? movieRate : kDefaultRate; }
  // The frame the banner stops on once its plays are over, and the one its
  // backup image shows: the end frame chosen, or the last frame in use.
  // Every frame past the last in use shows as that one, so a later end
  // frame counts as it.
  int EndFrame() const;

  // A new, empty drawing: every frame list and cell as at construction, no
  // selection, no copied frame, frame 1 of layer 0 current, the default movie
  // settings and swatches. The tool and the object clipboard stay. What was
  // kept to redraw the old drawing faster goes with it (the window's kept
  // results and pictures too). Draws nothing; the caller redraws.
  void NewDrawing();

  // --- object lifetime -----------------------------------------------------
  // Forget every reference the view holds to obj (selection, multiple
  // selection, drag target, shape being drawn) before it is deleted.
  void DropReferencesTo(const CSceneObject* obj);
  // Removes obj from list and deletes it, dropping the view's references first.
  void DeleteObject(CObjectList& list, const CSceneObject* obj);

  // --- timeline model (view/cells.cpp) --------------------------------------
  // The queries read the cells only; the exports and the document read the
  // timeline through them.
  const FrameCell& GetCell(int layer, int frame) const {
    // Layers 0..2 have their own arrays; any other index reads layer 3's.
    const int l = (layer >= 0 && layer <= 2) ? layer : 3;
    return m_pCells[std::size_t(l)][std::size_t(frame)];
  }
  FrameCell& GetCell(int layer, int frame) {
    return const_cast<FrameCell&>(std::as_const(*this).GetCell(layer, frame));
  }
  bool IsNextInSpan(int layer, int frame) const;
  int PrevKeyframe(int layer, int frame) const;
  int NextKeyframe(int layer, int frame) const;
  int LastUsedFrame() const;
  bool LayerIsEmpty(int layer, int frame) const;
  // Whether every layer's objects of the frame are a keyframe's own (or the
  // layer has none there): no regeneration makes them.
  bool KeyframeOnEveryLayer(int frame) const;
  void UpdateEmptyFlag(int layer, int frame);
  // Deletes the layer's objects of the frame and marks it empty.
  void ClearLayerFrame(int layer, int frame);
  // The same, leaving the cell's flags as they are.
  void DropLayerObjects(int layer, int frame);
  // Frame `frame`'s objects, every layer's, in stacking order.
  const CObjectList& FrameList(int frame) const { return m_frameLists[std::size_t(frame)]; }
  // Every cell of the four layers, kFrameCount per layer, as the document
  // saves, compares and keeps them.
  const std::array<std::vector<FrameCell>, kLayerCount>& Cells() const { return m_pCells; }
  // The document's one way to write the cells: puts back one layer's cells
  // (kFrameCount of them) as a drawing read from a file or an undo step holds
  // them. The frames are not regenerated; the caller regenerates what the
  // change reaches.
  void SetLayerCells(int layer, std::vector<FrameCell> cells) {
    EnsureAllFrames();
    m_pCells[std::size_t(layer)] = std::move(cells);
  }

  // --- frames still being made (a drawing just opened) -----------------------
  // A drawing opened in the window is shown at its first frame while the
  // frames between its keyframes are still being made on other threads.
  // Until complete has run, only the keyframes' lists are whole: everything
  // that reads another frame, or changes any, calls EnsureAllFrames first
  // (commands, input, regeneration, new cells, a redraw of such a frame),
  // which runs complete once, waiting for those frames if need be.
  void DeferFrames(std::function<void()> complete) {
    EnsureAllFrames();
    m_completeFrames = std::move(complete);
  }
  void EnsureAllFrames() {
    if (auto complete = std::exchange(m_completeFrames, {})) complete();
  }
  bool FramesPending() const { return bool(m_completeFrames); }

  // --- frame regeneration (view/frames.cpp) ---------------------------------
  // Makes the frames that follow keyframe `frame` again; when they run to
  // the span's end, the frames past it too (UpdatePastSpan).
  void UpdateFrames(int layer, int frame);
  // A layer past its span shows its last frame up to the movie's last frame
  // (LastUsedFrame), as the exported movie and the banner page keep it on
  // stage there: those frames hold exact copies of the span's last frame,
  // and the frames beyond the movie's end hold nothing of the layer. Whenever
  // the movie's length changes with it, every layer's are made again.
  void UpdatePastSpan(int layer);
  // Every layer's (after cells were put back all at once: an opened drawing,
  // an undo step).
  void UpdatePastSpans();
  // Once keyframe m_nFrame of the layer has changed: the frames that follow
  // it, those of the tween that leads into it, and its empty flag.
  void UpdateFramesAround(int layer);
  void RefreshKeyframes();
  CPathObject* CopyPathObject(const CPathObject& src, CObjectList& list);

  // --- keyframe commands (view/keyframes.cpp) -------------------------------
  // The commands say in the status bar why they did nothing, or what to do
  // next; the steps below them say nothing.
  void OnInsertKeyframe();
  void OnRemoveKeyframe();
  enum class KeyInsert { AlreadyOne, Keyed, SpanGrown };
  KeyInsert InsertKeyframe();
  // False when the current cell is neither a keyframe nor a span end, or is frame 1.
  bool RemoveKeyframe();
  std::string WhyNoKeyframeToRemove() const;
  void OnClearKeyframe();
  void OnMotionTween();
  void OnFrameCopy();
  void OnFrameCut();
  // Copy and Cut: the current cell becomes what a frame Paste puts down.
  void TakeFrame(bool cut);
  void OnFramePaste();
  // Replaces dstLayer's objects in dstFrame by copies of srcLayer's objects in
  // srcFrame, pictures included.
  void CopyLayerFrame(int srcLayer, int srcFrame, int dstLayer, int dstFrame);

  // --- object clipboard (view/clipboard.cpp) --------------------------------
  // Copy: the multiple selection, or else the topmost object under the last
  // press, as private copies in m_clipList. Cut also removes them, and
  // refuses (in the status bar) what it could not remove for good. Paste:
  // fresh copies at the last press point on the current layer, which become
  // the multiple selection; refused where the current layer has no keyframe.
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  // Edit > Delete: erases the multiple selection, or else the selected
  // object (view/editcommands.cpp).
  void OnEditClear();
  // Escape: stops playback, or else drops the selection.
  void OnEscape();

  // --- rendering (view/render.cpp) --------------------------------------------
  void Redraw();
  void DrawPanels(CDC* pDC);
  void DrawTimeline(CDC* pDC);
  void SetFont(const std::string& face, int pointSize, bool bold, bool italic);
  // The font a text is drawn in: its face and size, from its glyphs'
  // outlines when the movie embeds them.
  void SetTextFont(const CTextObject& text);

  // The window's objects: the current frame's with the onion skin beneath
  // them, or while playing the played frame as the movie shows it.
  void DrawFrameObjects(CDC* pDC);
  // Frame `frame` as the exported movie plays it: every layer's objects of
  // that frame, or, once the layer's span has ended, of its last frame.
  void DrawMovieFrame(CDC* pDC, int frame);
  // Those objects, in the order they are drawn.
  std::vector<CSceneObject*> MovieFrameObjects(int frame);
  // A memory context of exactly the movie's size holding frame `frame` as
  // the movie shows it on its background, each pixel as the window draws
  // it (view/backupimage.cpp). The movie has a size.
  std::unique_ptr<CDC> DrawMoviePicture(int frame);
  // The current layer's objects of the frames before and after the current
  // one, faint and tinted (view/onionskin.cpp).
  void DrawOnionSkin(CDC* pDC);
  // The two steps of it: the layers of the frames before and after brought
  // up to date (drawn anew where their frames draw otherwise; pictures load
  // through like), then laid faintly over pDC.
  void UpdateOnionLayers(CDC& like);
  void BlendOnionLayers(CDC* pDC);
  // An object as the window shows it (a text with its font).
  void DrawObject(CDC* pDC, CSceneObject& obj);
  // The same, leaving the object exactly as it was (for frames that are not
  // the one being edited).
  void DrawObjectAsIs(CDC* pDC, CSceneObject& obj);
  // Measures the lines of the list's texts as they are drawn, for hits
  // (CTextObject::LinesBox).
  void MeasureLines(CObjectList& list);
  // Under the frame's objects: the grey around the canvas and the canvas.
  void DrawCanvas(CDC* pDC);
  // Off, every redraw draws every object anew (the tests compare the two).
  bool m_bKeepDrawing = true;
  // How many of the current frame's objects the kept picture holds.
  std::size_t KeptObjects() const { return m_kept.objects; }
  // The pictures of frames played since playback started.
  CPlayedFrames& PlayedFrames() { return m_played; }

  // --- playback and onion skin (view/play.cpp) ---------------------------------
  // View > Play: plays frames 1 to the last used frame in a loop at the
  // movie's rate (a rate of 0 plays as the HTML5 page does); while playing,
  // stops.
  void OnPlay();
  // Stops playback, if it plays: the current frame shows again, as it was.
  void StopPlayback();
  bool IsPlaying() const { return m_playback.Playing(); }
  const CPlayback& Playback() const { return m_playback; }
  // The frame the window shows: the played one while playing.
  int ShownFrame() const { return IsPlaying() ? m_playback.Frame() : m_nFrame; }
  // View > Onion skin: shows or hides the neighbouring frames.
  void OnOnionSkin();
  bool OnionSkin() const { return m_bOnionSkin; }
  // Sets the onion skin without redrawing.
  void SetOnionSkin(bool on) { m_bOnionSkin = on; }
  // A press (either button) at (x, y) while playing stops playback; true when
  // the press is spent on that, as every press in the work area is.
  bool PressStopsPlayback(int x, int y);

  // The left edge of the sponsor panel's labels and click bands: at 620, or
  // right of a stage reaching beyond 600, so that the panel never lies over
  // the stage.
  int SponsorLeft() const { return std::max(kSponsorLeft, m_nCanvasX + m_nMovieWidth + kSponsorGap); }

  // --- tool palette and depth box (view/palette.cpp) ---------------------------
  // A press at (x, y) in the palette column: tools and colour swatches.
  void OnPalettePress(int x, int y);
  // The depth box's text changed: restack the selected object at the new depth.
  void OnDepthChanged();
  // Shows depth in the depth box (which then restacks the selection), and
  // the selected object's opacity in the opacity box.
  void SetDepthBox(int depth);

  // --- opacity box (view/opacity.cpp) ------------------------------------------
  // The opacity box's number changed: the selection takes it, as one step.
  void OnOpacityChanged();
  // Shows percent in the opacity box without setting it for the selection.
  void SetOpacityBox(float percent);
  // The objects the opacity box sets: the multiple selection's, or the one selected.
  CObjectRefs OpacityTargets() const;

  // --- easing of a motion tween (view/tweeneasing.cpp) ---------------------------
  // The keyframe whose motion tween runs through the frame of the layer, or
  // -1 when none does.
  int TweenThrough(int layer, int frame) const;
  // The menu command of an easing (ID_EASE_LINEAR ... ID_EASE_CUSTOM).
  static int EasingMenuId(const Easing& e);
  // A menu's easing command: the tween through the current cell takes the
  // preset, or the curve the custom dialog gives, and is made again.
  void OnEasing(int id);
  // The easing's curve drawn in the timeline cell at x between rows y0 and y1.
  void DrawEasingMark(CDC* dc, const Easing& e, int x, int y0, int y1) const;
  int DrawTimelineRuler(CDC& dc, int F, int W, int shown) const;
  void DrawTimelineRow(CDC& dc, int L, int F, int shown, const CPen& redPen, const CBrush& whiteBrush) const;

  // --- selection (view/selection.cpp) -----------------------------------------
  // Makes a cell current; frames are confined to 1..499, layers to 0..3.
  void SelectCell(int layer, int frame);
  void RemoveHandles();
  // Forgets the selection, the multiple selection, the handles and what a
  // gesture holds, and ends a gesture under way without its release: nothing
  // of the view points into the frame lists afterwards.
  void DropSelection();
  // Whether an aid in the current frame list edits obj (or frames the group it
  // belongs to).
  bool AidsReferTo(const CSceneObject* obj) const;
  // A fresh set of handles for the current selection, then a redraw.
  void RebuildHandles();
  void MakeSelectionFrame(int left, int top, int right, int bottom);
  // The union of the bounds of the multiple selection's members; its top-left
  // corner is the group's pivot, m_ptGroup. The multiple selection is not empty.
  CRect GroupBounds() const;

  // --- keyframe gate (view/editgate.cpp) ---------------------------------------
  // Whether the layer has a keyframe at the current frame: only there are its
  // objects the user's own, anywhere else they are generated copies.
  bool KeyedHere(int layer);
  // "Layer 2 has no keyframe at frame 5: insert one there to <todo>."
  std::string NoKeyframeHere(int layer, const char* todo) const;
  // True, saying why in the status bar, when obj is a generated copy.
  bool RefusedAsCopy(const CSceneObject& obj);

  // --- pointer input (view/input.cpp, press.cpp, drag.cpp, release.cpp,
  //     doubleclick.cpp, contextmenu.cpp) ---------------------------------------
  // flags: MK_SHIFT and MK_CONTROL as the keys were held at the press.
  void OnLButtonDown(int x, int y, unsigned flags = 0);
  void OnMouseMove(int x, int y);
  void OnLButtonUp(int x, int y);
  void OnLButtonDblClk(int x, int y);
  void OnRButtonUp(int x, int y);
  // The screen area of a point; on the timeline it also makes a cell current.
  int AreaAt(int x, int y);
  void OnCanvasPress(FPoint p);
  // The select tools' press and release (view/selecttool.cpp), and the
  // object or handle a press of theirs takes.
  void PressSelect(FPoint p);
  void ReleaseSelect(FPoint p);
  CSceneObject* SelectToolHit(FPoint p);
  void EraseAtPress();
  void InsertText();
  // A text's text, font and box from the text entry dialog's answer.
  static void TakeTextEntry(CTextObject& text, const TextEntryData& data);
  // The current tool's part of a work-area press (PressTool), and the press
  // of each tool family not above: the pen and pencil, the shapes, the
  // bucket and ink bottle, the gradients, the picture.
  void PressTool(FPoint p);
  void PressStroke(FPoint p);
  void PressShape(FPoint p);
  void PressRecolour(FPoint p);
  void PressGradient(FPoint p);
  void PressPicture();
  void OnCanvasDrag(FPoint p);
  // The current tool's part of a drag, by tool family (view/drag.cpp): the
  // select tools move what the press took (an object, the group, a handle)
  // or stretch the rubber band; the pen and pencil sample the stroke; the
  // shapes size the new one.
  void DragSelect(FPoint p);
  void DragStroke(FPoint p);
  void DragShape(FPoint p);
  void OnCanvasRelease(FPoint p);
  // The current tool's part of a work-area release.
  void ReleaseTool(FPoint p);
  // The double-click edits: a text in the text entry dialog, a gradient stop's
  // colour in the colour dialog.
  void EditText(CTextObject& text);
  void EditStop(const CStopHandle& stop);

  // --- commands (view/commands.cpp) --------------------------------------------
  // Runs the view's handler of a command id; false when the view has none.
  bool OnCommand(int id);
  void OnFileSave();
  // The movie options dialog: size, rate, compression, address, background.
  void OnSwfOptions();
  // The movie's settings as the options dialog shows them.
  OptionsData MovieOptions() const;

  // --- exports (export/, html5/ read the view; view/exporttarget.cpp) --------
  // Whether an export may write to path: never over the open drawing (a link
  // to it included), and over another drawing only once the user agrees.
  // A refusal is told.
  bool MayExportTo(const std::string& path);

  // --- services -------------------------------------------------------------
  const ViewServices& Services() const { return m_services; }
  const ZoltSettings& Settings() const { return m_settings; }

  // --- state ------------------------------------------------------------------
  std::string m_strFileName;
  std::unique_ptr<CFont> m_pFont;
  int m_nTimelineLeft = 100;
  int m_nPaletteTop = 120;
  int m_nPaletteWidth = 49;
  FPoint m_ptPress{0, 0};
  FPoint m_ptGroup{0, 0};
  FPoint m_ptLast{0, 0};
  CSceneObject* m_pDragTarget = nullptr;
  CSceneObject* m_pSelected = nullptr;
  CObjectList* m_pFrameList = nullptr;
  CObjectList m_clipList;
  std::unique_ptr<CObjectRefs> m_pMultiSel;
  std::vector<FPoint> m_strokePoints;
  std::array<CObjectList, kFrameCount> m_frameLists;
  CPathObject* m_pNewObject = nullptr;
  CTurnStart m_turn;
  COLORREF m_crLineColor = kDefaultLineColor;
  COLORREF m_crFillColor = kDefaultFillColor;
  COLORREF m_crBackground = kDefaultBackground;
  int m_nLayer = 0;
  int m_nFrame = 1;
  int m_nFrameCount = kFrameCount;
  int m_nLayerCount = kLayerCount;
  float m_fPi = 3.14159274f;
  CGuideLine* m_pBandLine[4] = {};
  int m_nHandleSize = 4;
  std::uint8_t m_bCutPending = 0;
  int m_bFrameCut = 0;
  int m_nCopyLayer = -1;  // -1: no frame copied or cut yet
  int m_nCopyFrame = -1;
  std::array<std::vector<FrameCell>, kLayerCount> m_pCells;
  std::function<void()> m_completeFrames;  // set while frames are being made
  std::uint8_t m_bCreateControls = 1;
  int m_nCanvasX = 200;
  int m_nCanvasY = 200;
  int m_nMovieWidth = kDefaultMovieWidth;
  int m_nMovieHeight = kDefaultMovieHeight;
  int m_nRate = kDefaultRate;
  int m_nCompression = kDefaultCompression;
  int m_nPlays = 0;     // 0: the banner loops for ever; 1..99: it plays that often, then stops
  int m_nEndFrame = 0;  // where it stops; 0: the last frame in use
  std::string m_strURL;
  // Texts are drawn, exported and put into the banner page from their
  // glyphs' outlines (on for a new drawing; a drawing saved before there was
  // the setting has device-font texts).
  bool m_bEmbedTextOutlines = true;
  ISpinEdit* m_spinDepth = nullptr;  // the depth box, made at the first panel drawing
  ISpinEdit* m_spinOpacity = nullptr;  // the opacity box, made with it
  bool m_bShowingOpacity = false;      // the opacity box is being set to show the selection's
  int m_nFirstFrame = 0;
  int m_nPressArea = AREA_NONE;
  unsigned m_nPressFlags = 0;  // the keys held at the last left press
  bool m_bToggledOut = false;  // that press took its object out of the group
  int m_nTool = TOOL_SELECT;
  // The user's latest action in the user's words ("Draw Rectangle"), named
  // where commands and input enter the view (view/actionnames.h) and kept
  // until the next action is named; the undo step of what the action changed
  // takes it as its name.
  std::string m_strAction;
  // The object the latest depth-box change moved, until the document has
  // taken the change: a run of values typed or stepped for one object's
  // depth is one undo step.
  const CSceneObject* m_pDepthChanged = nullptr;
  // The first object whose opacity the last input set, or null: the document
  // folds a run of changes to one selection's opacity into one step.
  const CSceneObject* m_pOpacityChanged = nullptr;

 private:
  // The timeline's first frame as drawn: while playing, the played frame is
  // kept in sight.
  int TimelineFirstFrame() const;
  // The played frame was reached: draw it and say which it is.
  void ShowPlayedFrame(int frame);
  // Stops the playback; the played frames' pictures, and what the window's
  // drawing kept of them, go.
  void LetPlayedFramesGo();

  ViewServices m_services;
  ZoltSettings m_settings;
  CPlayback m_playback;
  bool m_bOnionSkin = false;
  std::vector<COnionLayer> m_onion;  // the frames before and after, as last drawn
  // The canvas and current frame up to some object, as a redraw drew them
  // (view/keptdrawing.cpp).
  CKeptDrawing m_kept;
  CPlayedFrames m_played;
  // Draws the canvas and the current frame's objects (while playing, the
  // played frame's), starting from the kept picture where the calls begin
  // as it did; false, drawing nothing, for a frame of too few objects for
  // keeping to pay.
  bool DrawFrameKept(CDC& mem);
  // The last left press only stopped playback: its double-click does nothing.
  bool m_bPressStoppedPlayback = false;
  // The palette and timeline pictures, drawn once and kept (view/artwork.cpp).
  std::unique_ptr<CDC> m_paletteArt;
  std::unique_ptr<CDC> m_timelineArt;
  std::unique_ptr<CDC> m_measureDC;  // where texts are measured
  int m_nLogPixelsY = 0;  // the window's vertical resolution, read at the first SetFont
  int m_nPastSpansLast = 1;  // the movie's last frame when the frames past the spans were made
};
