// Export to swf: one movie clip per layer replaying its timeline, and over
// them a transparent full-stage button that opens the click-through address.
#include "export/swfexport.h"

#include <algorithm>
#include <filesystem>

#include "export/exportsession.h"
#include "export/geturl.h"
#include "export/tweenslot.h"
#include "scene/imageobject.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "swf/swf.h"
#include "timeline/easing.h"
#include "timeline/tweenpairs.h"
#include "view/exporttarget.h"
#include "view/zoltview.h"

namespace {
// Item size along a tween. An item's size follows a partner of its own kind;
// with a partner of another kind it keeps its keyframe size while position
// and angle still tween, so no field the partner lacks is ever read.
std::optional<double> TweenScale(const CSceneObject& o, const CSceneObject& p, float t) {
  if (o.m_type != p.m_type) return std::nullopt;
  if (o.m_type == OT_TEXT) {
    const auto& a = static_cast<const CTextObject&>(o);
    const auto& b = static_cast<const CTextObject&>(p);
    // The growth of the text relative to its size at the keyframe; a text
    // of size 0 there keeps its size.
    if (a.m_fFontSize == 0) return std::nullopt;
    return double((b.m_fFontSize - a.m_fFontSize) / a.m_fFontSize * t + 1.0f);
  }
  double s = double((p.m_fScale - o.m_fScale) * t + o.m_fScale);
  if (o.m_type == OT_PATH) {
    // The shape was drawn with o's scale built in.
    if (o.m_fScale == 0) return std::nullopt;
    return s / double(o.m_fScale);
  }
  return s;
}

void PlaceOpacity(const CSceneObject& o, swf::SWFDisplayItem& item) {
  if (o.m_fOpacity != 100.0f) SetOpacity(item, o.m_fOpacity);
}
}  // namespace

void SetOpacity(swf::SWFDisplayItem& item, double percent) {
  item.setColorMult(1, 1, 1, std::clamp(percent, 0.0, 100.0) / 100.0);
}

void TweenItem(const CZoltView& view, const CSceneObject& o, const CSceneObject& p, float t,
               swf::SWFDisplayItem& item) {
  // What cannot pass its ends follows an overshooting curve held within 0..1
  // (timeline/objectcopies.cpp), as the editor's in-betweens do.
  const float held = std::clamp(t, 0.0f, 1.0f);
  if (CanMorph(o, &p)) {
    item.setRatio(held);
  } else if (auto s = TweenScale(o, p, o.m_type == OT_TEXT ? held : t)) {
    item.scaleTo(*s, *s);
  }
  if (o.m_fOpacity != 100.0f || p.m_fOpacity != 100.0f)
    SetOpacity(item, double((p.m_fOpacity - o.m_fOpacity) * held + o.m_fOpacity));
  item.rotateTo(ItemDegrees(view, (p.m_fAngle - o.m_fAngle) * t + o.m_fAngle));
  MoveBetween(view, o, p, t, item);
}

void MoveBetween(const CZoltView& view, const CSceneObject& o, const CSceneObject& p, float t,
                 swf::SWFDisplayItem& item) {
  item.moveTo((double(o.m_x) - view.m_nCanvasX) + double((p.m_x - o.m_x) * t),
              (double(o.m_y) - view.m_nCanvasY) + double((p.m_y - o.m_y) * t));
}

Result<std::unique_ptr<swf::SWFMovieClip>> BuildLayerClip(const CZoltView& view, int layer, ExportSession& session) {
  auto clip = swf::SWFMovieClip::create();
  // Slot i holds the item of the i-th object of the layer's latest keyframe;
  // it grows with the keyframe, so every object is exported.
  std::vector<swf::SWFDisplayItem*> slots;
  // The latest keyframe's objects with their partners in the keyframe they
  // tween to, paired once for all the frames between.
  std::vector<TweenPair> pairs;
  std::vector<TweenSlotState> shown;  // what each slot's item shows in the tween under way
  int key = -1, pairedWith = -1;
  auto pair = [&](int next) {
    pairs = PairOnLayer(view.FrameList(key), next >= 0 ? &view.FrameList(next) : nullptr, layer);
    pairedWith = next;
  };
  const int last = view.LastUsedFrame();
  for (int f = 1; f <= last; ++f) {
    const FrameCell& cell = view.GetCell(layer, f);
    if (cell.m_bKeyframe) {
      for (std::size_t i = 0; i < pairs.size(); ++i)
        if (slots[i]) {
          slots[i]->remove();
          slots[i] = nullptr;
        }
      key = f;
      pair(cell.m_bTween ? view.NextKeyframe(layer, f) : -1);
      shown.assign(pairs.size(), TweenSlotState{});
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (Status s = ExportObject(view, *pairs[i].o, int(i), pairs[i].p, f, slots, *clip, session); !s) return s;
        if (slots[i]) PlaceOpacity(*pairs[i].o, *slots[i]);
      }
    } else if (key >= 0 && view.GetCell(layer, key).m_bTween) {
      const int next = view.NextKeyframe(layer, f);
      if (next >= 0) {
        if (next != pairedWith) pair(next);
        const float t = float(Eased(view.GetCell(layer, key).m_easing, double(f - key) / double(next - key)));
        for (std::size_t i = 0; i < pairs.size(); ++i)
          if (pairs[i].p && i < slots.size() && slots[i])
            if (Status s = TweenSlot(view, pairs[i], key, t, *slots[i], shown[i], *clip, session); !s) return s;
      }
    }
    clip->nextFrame();
  }
  return clip;
}

Result<std::unique_ptr<swf::SWFMovie>> BuildMovie(const CZoltView& view, ExportSession& session) {
  // The button opens the address in the page that shows the banner: a
  // javascript: or file: address would run there, so only web addresses go.
  if (!IsWebAddress(view.m_strURL)) {
    constexpr std::size_t kShown = 60;
    std::string shown = view.m_strURL.substr(0, kShown) + (view.m_strURL.size() > kShown ? "..." : "");
    return Status::fail((view.m_strURL.empty() ? std::string("The click-through address is empty")
                                               : "The click-through address \"" + shown + "\" is not a web address") +
                        ": the movie's button opens only http:// and https:// addresses. Set one in the movie "
                        "options.");
  }
  if (Status s = CheckMovieCharacters(view); !s) return s;
  auto action = MakeGetUrlAction(view.m_strURL);
  if (!action) return action.status();
  auto movie = std::make_unique<swf::SWFMovie>(6);
  for (int layer = 0; layer < view.m_nLayerCount; ++layer) {
    auto clip = BuildLayerClip(view, layer, session);
    if (!clip) return clip.status();
    movie->add(std::move(*clip));
  }
  movie->setBackground(std::uint8_t(GetRValue(view.m_crBackground)), std::uint8_t(GetGValue(view.m_crBackground)),
                       std::uint8_t(GetBValue(view.m_crBackground)));
  movie->setDimension(double(view.m_nMovieWidth), double(view.m_nMovieHeight));
  // A rate of 0 would play nothing: the movie plays as the editor and the
  // banner page play it.
  movie->setRate(double(CZoltView::PlayedRate(view.m_nRate)));

  const int w = view.m_nMovieWidth, h = view.m_nMovieHeight;
  auto button = swf::SWFButton::create();
  auto shape = swf::SWFShape::create();
  shape->setRightFill(shape->addSolidFill(100, 0, 0, 0));
  shape->movePenTo(-20, -20);
  shape->drawLine(double(w + 40), 0);
  shape->drawLine(0, double(h + 40));
  shape->drawLine(double(-w - 40), 0);
  shape->drawLine(0, double(-h - 40));
  button->addShape(std::move(shape), swf::kButtonAllStates);
  button->addAction(std::move(*action), swf::kOnPress);
  movie->add(std::move(button));
  return movie;
}

void OnExportSwf(CZoltView& view) {
  FileDialogRequest request;
  request.save = true;
  request.defaultExt = "swf";
  // "1.fat" less its extension, with the default one.
  std::string initial = "1.fat";
  request.initialName = initial.substr(0, initial.size() - 3) + request.defaultExt;
  request.filterLabel = "*.swf";
  request.filterPattern = "*.swf";
  request.overwritePrompt = true;
  // A movie the file cannot hold is refused before the file is asked for.
  if (Status s = CheckMovieCharacters(view); !s) {
    view.Services().dialogs.ShowStatus(s.error() + " Nothing was written.");
    return;
  }
  std::string path;
  if (!view.Services().dialogs.FileDialog(request, path) || path.empty() || !view.MayExportTo(path)) return;

  view.RemoveHandles();
  // The window shows the frame without the handles the export took away,
  // before any message about the export.
  view.Redraw();
  ExportSession session;
  auto movie = BuildMovie(view, session);
  for (const std::string& w : session.warnings) view.Services().dialogs.WarningBox(w, kExportCaption);
  if (!movie) {
    view.Services().dialogs.WarningBox(movie.error() + "\nNothing was written.", kExportCaption);
    return;
  }
  auto saved = (*movie)->save(path, view.m_nCompression);
  if (!saved) {
    view.Services().dialogs.WarningBox("Could not export to " + path + ": " + saved.error(), kExportCaption);
    return;
  }
  view.Services().dialogs.ShowStatus(ExportedStatus(path, *saved));
}
