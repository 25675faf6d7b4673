/*
 * Checks how the view fills a layer's ordinary frames from its keyframes: exact copies when the
 * tween flag is off, mixed in-betweens when it is on. A typical test lays out a span and its tween
 * flags, puts objects into the keyframes' lists and only then calls UpdateFrames(layer, keyframe),
 * because the regeneration works from the cells and lists as they stand at that moment. Results
 * are read back with OnLayer, which selects by depth / 100 and keeps list order, so objs[0] is the
 * layer's first object. Expected outlines come from a path built with the same fields, so the
 * tests pin down which inputs are combined and leave the geometry itself to the path's own code.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/timeline/frame_helpers.h"

namespace {

using FrameRegeneration = FramesTest;

// What a path built from these fields outlines, for comparing outlines.
std::vector<CPoint> OutlineOf(float x, float y, float angle, float scale, const FPointArray& ctrl) {
  // The matrix has to be current before SetControlPoints, since no RebuildOutline follows and
  // m_poly is returned just as SetControlPoints leaves it.
  CPathObject p;
  p.m_x = x, p.m_y = y, p.m_fAngle = angle, p.m_fScale = scale;
  p.UpdateTransform();
  p.SetControlPoints(ctrl);
  return p.m_poly;
}

// Compares the full ten entries of both arrays and not only the first m_nStops, so an entry that
// was not carried over shows up too.
void ExpectSameGradient(const CPathObject& c, const CPathObject& o) {
  EXPECT_EQ(c.m_nStops, o.m_nStops);
  EXPECT_EQ(c.m_bLinear, o.m_bLinear);
  EXPECT_EQ(c.m_ptGradient, o.m_ptGradient);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(c.m_colors[i], o.m_colors[i]) << i;
    EXPECT_EQ(c.m_positions[i], o.m_positions[i]) << i;
  }
  // Asked of the copy alone: it must hold no gradient handle, whatever its source holds.
  EXPECT_EQ(c.m_pGradientHandle, nullptr);
}

// Floats are compared exactly because a plain copy computes nothing. The matrix and the outline
// are stored beside the angle, scale and points they derive from, so they are checked separately:
// a copy could carry the right angle with a stale matrix.
void ExpectSamePath(const CPathObject& c, const CPathObject& o) {
  EXPECT_EQ(c.m_nDepth, o.m_nDepth);
  EXPECT_EQ(c.m_x, o.m_x);
  EXPECT_EQ(c.m_y, o.m_y);
  EXPECT_EQ(c.m_fAngle, o.m_fAngle);
  EXPECT_EQ(c.m_fScale, o.m_fScale);
  EXPECT_EQ(c.m_mat.a, o.m_mat.a);
  EXPECT_EQ(c.m_mat.b, o.m_mat.b);
  EXPECT_EQ(c.m_mat.c, o.m_mat.c);
  EXPECT_EQ(c.m_mat.d, o.m_mat.d);
  EXPECT_EQ(c.m_crFill, o.m_crFill);
  EXPECT_EQ(c.m_crLine, o.m_crLine);
  EXPECT_EQ(c.m_ctrl, o.m_ctrl);
  EXPECT_EQ(c.m_poly, o.m_poly);
  ExpectSameGradient(c, o);
}

// One setting of the tween flag, with the x expected in frames 2, 3 and 4 between keyframes at x
// 100 and x 200.
struct TweenCase {
  bool tween;
  float x2, x3, x4;
};

class PathBetweenKeyframes : public FrameRegeneration, public ::testing::WithParamInterface<TweenCase> {};

// UpdateFrames(0, 1) has to leave one object in each in-between. With the tween on, frame g lies
// at t = (g - 1) / 4, so x runs 125, 150, 175; with it off, x stays at 100.
TEST_P(PathBetweenKeyframes, frames_two_to_four_hold_one_copy_each_and_frame_five_is_untouched) {
  const TweenCase tc = GetParam();
  SetSpan(0, 5, {1, 5});
  // The flag covers the starting keyframe and its in-betweens. Keyframe 5 ends the tween and does
  // not carry the flag itself.
  SetTween(0, 1, 4, tc.tween);
  CPathObject* start = AddPath(1, 0, 100, 100);
  CPathObject* end = AddPath(5, 0, 200, 100);
  view.UpdateFrames(0, 1);

  const float expected[] = {tc.x2, tc.x3, tc.x4};
  for (int g = 2; g <= 4; ++g) {
    SCOPED_TRACE(g);
    auto objs = OnLayer(g, 0);
    ASSERT_EQ(objs.size(), 1u);
    auto* c = As<CPathObject>(objs[0]);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_x, expected[g - 2]);
    EXPECT_EQ(c->m_y, 100.0f);
    EXPECT_EQ(c->m_nDepth, start->m_nDepth);
    // The outline depends on the position, so an in-between that moved m_x but kept the start's
    // m_poly would fail here.
    EXPECT_EQ(c->m_poly, OutlineOf(expected[g - 2], 100, 0, 1, start->m_ctrl));
    // Holds only without a tween: a tweened path differs from its start in x and in its outline.
    if (!tc.tween) ExpectSamePath(*c, *start);
  }
  ASSERT_EQ(List(5).size(), 1u);
  // A pointer comparison: the end keyframe keeps the very object it had, not an equal replacement.
  EXPECT_EQ(List(5)[0].get(), end);
  EXPECT_EQ(end->m_x, 200.0f);
}

INSTANTIATE_TEST_SUITE_P(TweenOnAndOff, PathBetweenKeyframes,
                         ::testing::Values(TweenCase{true, 125, 150, 175}, TweenCase{false, 100, 100, 100}),
                         [](const auto& info) { return info.param.tween ? "tween_at_quarters" : "exact_copies"; });

// Frame 2 is halfway between keyframes 1 and 3, so the mixed values here are plain averages. The
// two paths have different numbers of control points, which shows what happens to points without a
// partner.
TEST_F(FrameRegeneration, tween_mixes_angle_scale_and_points_and_surplus_points_keep_the_start) {
  SetSpan(0, 3, {1, 3});
  SetTween(0, 1, 2);
  CPathObject* o = AddPath(1, 0, 100, 100);  // 12 points
  CPathObject* p = AddPath(3, 0, 300, 200);
  p->SetControlPoints(ToolOutline(TOOL_OVAL, 40, 20));  // 6 points
  // Angle and scale are plain fields. Setting them leaves the matrix and outline behind, so
  // UpdateTransform and then RebuildOutline must follow, in that order.
  p->m_fAngle = 1.0f, p->m_fScale = 2.0f;
  p->UpdateTransform();
  p->RebuildOutline();
  view.UpdateFrames(0, 1);

  auto objs = OnLayer(2, 0);
  ASSERT_EQ(objs.size(), 1u);
  auto* c = As<CPathObject>(objs[0]);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_x, 200.0f);
  EXPECT_EQ(c->m_y, 150.0f);
  EXPECT_EQ(c->m_fAngle, 0.5f);
  EXPECT_EQ(c->m_fScale, 1.5f);
  // The matrix is made from the mixed angle and scale and is not an average of the two matrices. A
  // scale-times-cosine entry shows the difference: 1.5 cos 0.5 is about 1.32, while averaging 1
  // and 2 cos 1 gives about 1.04.
  CMatrix2 m;
  m.SetRotation(0.5);
  m.ScaleBy(1.5, 1.5);
  EXPECT_EQ(c->m_mat.a, m.a);
  EXPECT_EQ(c->m_mat.b, m.b);
  EXPECT_EQ(c->m_mat.c, m.c);
  EXPECT_EQ(c->m_mat.d, m.d);
  ASSERT_EQ(c->m_ctrl.size(), 12u);
  // Points 0 to 5 have partners and are averaged in double, then narrowed to float once, which the
  // exact comparison relies on. Points 6 to 11 have none and stay where the start has them.
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    FPoint want = i < 6 ? FPoint(float((double(o->m_ctrl[i].x) + p->m_ctrl[i].x) / 2),
                                 float((double(o->m_ctrl[i].y) + p->m_ctrl[i].y) / 2))
                        : o->m_ctrl[i];
    EXPECT_EQ(c->m_ctrl[i], want);
  }
  EXPECT_EQ(c->m_poly, OutlineOf(200, 150, 0.5f, 1.5f, c->m_ctrl));
  EXPECT_EQ(c->m_crFill, o->m_crFill);
  EXPECT_EQ(c->m_crLine, o->m_crLine);
}

// With keyframe 1 alone in the span there is no end to run to, so frames 2 to 8 become copies of
// it, for each of the three kinds of object.
TEST_F(FrameRegeneration, span_without_a_next_keyframe_is_filled_to_its_end_and_no_further) {
  SetSpan(0, 8, {1});
  CPathObject* path = AddPath(1, 0);
  CTextObject* text = AddText(1, 0, "two\r\nlines");
  text->m_x = 30, text->m_y = 40, text->m_fFontSize = 14, text->m_strFont = "Serif", text->m_crLine = RGB(1, 2, 3);
  CImageObject* image = AddImage(1, 0, 70, 80);
  image->m_fAngle = 0.3f, image->m_fScale = 1.25f;
  view.UpdateFrames(0, 1);

  for (int g = 2; g <= 8; ++g) {
    SCOPED_TRACE(g);
    auto objs = OnLayer(g, 0);
    ASSERT_EQ(objs.size(), 3u);
    auto* c = As<CPathObject>(objs[0]);
    auto* t = As<CTextObject>(objs[1]);
    auto* im = As<CImageObject>(objs[2]);
    // Checked before any field is read, since a wrong kind or order in the list would make one of
    // the casts null.
    ASSERT_TRUE(c && t && im);
    ExpectSamePath(*c, *path);
    EXPECT_EQ(t->m_strText, text->m_strText);
    EXPECT_EQ(t->m_x, 30.0f);
    EXPECT_EQ(t->m_y, 40.0f);
    EXPECT_EQ(t->m_fWidth, text->m_fWidth);
    EXPECT_EQ(t->m_fHeight, text->m_fHeight);
    EXPECT_EQ(t->m_fFontSize, 14.0f);
    EXPECT_EQ(t->m_strFont, "Serif");
    EXPECT_EQ(t->m_crLine, RGB(1, 2, 3));
    EXPECT_EQ(t->m_nDepth, text->m_nDepth);
    EXPECT_EQ(im->m_strFile, "picture.jpg");
    EXPECT_EQ(im->m_x, 70.0f);
    EXPECT_EQ(im->m_y, 80.0f);
    EXPECT_EQ(im->m_fAngle, 0.3f);
    EXPECT_EQ(im->m_fScale, 1.25f);
    EXPECT_EQ(im->m_nDepth, image->m_nDepth);
  }
  EXPECT_TRUE(List(9).empty());
  // The source keyframe must not receive copies of its own objects.
  EXPECT_EQ(List(1).size(), 3u);
}

// Past its span a layer shows its last frame up to the movie's last frame,
// as the movie and the banner page keep it on stage: the frames there follow
// an edit of its last keyframe and the movie's length as other layers'
// spans grow and shrink.
TEST_F(FrameRegeneration, frames_past_the_span_copy_the_last_frame_up_to_the_movies_end) {
  // Layer index 0 ends at frame 3 while layer index 1 makes the movie longer and shorter, so
  // frames 4 and up test only the part past the span.
  SetSpan(0, 3, {1, 3});
  SetTween(0, 1, 2);
  AddPath(1, 0, 100, 100);
  CPathObject* last = AddPath(3, 0, 300, 100);
  view.UpdateFrames(0, 1);
  view.UpdateFrames(0, 3);
  // Scans to the last frame the view has, so copies left behind after the movie shrinks are caught
  // as well as missing ones. The cells must still equal a default FrameCell: showing an object
  // there does not extend the span.
  auto expectPast = [&](int movieEnd, float x) {
    for (int g = 4; g < CZoltView::kFrameCount; ++g) {
      SCOPED_TRACE(g);
      const auto objs = OnLayer(g, 0);
      ASSERT_EQ(objs.size(), g <= movieEnd ? 1u : 0u);
      if (g <= movieEnd) {
        EXPECT_EQ(objs[0]->m_x, x);
      }
      EXPECT_EQ(view.GetCell(0, g), FrameCell{}) << "the cells stay as they were";
    }
  };
  // The movie ends with the span here, so the loop finds no frame that should hold an object and
  // the x of 0 is not compared.
  expectPast(3, 0);
  Run(ID_INSERT_KEYFRAME, 1, 9);  // grows layer 2's span: the movie is 9 frames long
  expectPast(9, 300);
  // Changes the keyframe's object directly, so the copies stay at 300 until UpdateFrames runs for
  // keyframe 3.
  last->m_x = 320;
  view.UpdateFrames(0, 3);
  expectPast(9, 320);
  // Frame 6 must become a keyframe first. Removing at frame 9, the span's end, then cuts the span
  // back to it instead of going all the way to frame 1.
  Run(ID_INSERT_KEYFRAME, 1, 6);
  Run(ID_REMOVE_KEYFRAME, 1, 9);  // cut back to frame 6
  expectPast(6, 320);
  Run(ID_INSERT_KEYFRAME, 0, 5);  // layer 1's own span grows over two of them
  for (int g = 4; g <= 5; ++g) EXPECT_EQ(view.GetCell(0, g).m_bInSpan, 1);
  // Frame 6 lies past layer 1's new span end at 5 but is still the movie's last frame, so it keeps
  // its copy, while frame 7 has none.
  ASSERT_EQ(CountOnLayer(6, 0), 1u);
  EXPECT_EQ(OnLayer(6, 0)[0]->m_x, 320.0f);
  EXPECT_EQ(CountOnLayer(7, 0), 0u);
}

// Objects are paired by their rank within the layer: first with first, second with second. The
// third start object finds no third one in frame 5 and is left out of frames 2 to 4. Each pair
// moves 25 per frame, so frame 3 is at x 150.
TEST_F(FrameRegeneration, start_object_without_a_partner_vanishes_between_the_keyframes) {
  SetSpan(1, 5, {1, 5});
  SetTween(1, 1, 4);
  CPathObject* a = AddPath(1, 1, 100, 100);
  CPathObject* b = AddPath(1, 1, 100, 200);
  AddPath(1, 1, 100, 300);
  AddText(5, 0);  // listed first, but of another layer: not counted in the pairing
  AddPath(5, 1, 200, 100);
  AddPath(5, 1, 200, 200);
  view.UpdateFrames(1, 1);
  for (int g = 2; g <= 4; ++g) {
    auto objs = OnLayer(g, 1);
    ASSERT_EQ(objs.size(), 2u);
    EXPECT_EQ(objs[0]->m_nDepth, a->m_nDepth);
    EXPECT_EQ(objs[1]->m_nDepth, b->m_nDepth);
    EXPECT_EQ(objs[1]->m_y, 200.0f);
    EXPECT_EQ(objs[1]->m_x, 100.0f + 25.0f * float(g - 1));
  }
}

TEST_F(FrameRegeneration, copies_keep_the_gradient_of_their_keyframe_object) {
  // Exact copies, and in-betweens of a tween that only moves the path (the
  // movie moves the keyframe's shape, gradient and all).
  for (bool tween : {false, true}) {
    SCOPED_TRACE(tween);
    // Both rounds use the same view, so the lists are emptied to keep the first round's objects
    // out of the second.
    for (auto& list : view.m_frameLists) list.clear();
    SetSpan(0, 4, {1, 4});
    SetTween(0, 1, 3, tween);
    CPathObject* o = AddPath(1, 0);
    o->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(104, 97));
    // Moves one stop away from the preset, so a copy that merely applied the preset again would be
    // noticed.
    o->m_colors[5] = 0xFF102030, o->m_positions[5] = 0.845f;
    InsertByDepth(List(1), std::make_unique<CGradientHandle>(o));
    // The end has a gradient of another kind but the same outline. The tween is therefore no
    // morph, and the start's gradient must come through unblended.
    AddPath(4, 0, 200, 100)->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(0, 0));
    view.UpdateFrames(0, 1);
    for (int g = 2; g <= 3; ++g) {
      auto* c = As<CPathObject>(OnLayer(g, 0).at(0));
      ASSERT_NE(c, nullptr);
      ExpectSameGradient(*c, *o);
      EXPECT_EQ(c->m_crFill, o->m_crFill);
    }
  }
}

// Which ends carry a gradient, and what the in-between must then hold. endLinear matters only
// together with endGradient; linear is the expected kind of the result.
struct MorphFillCase {
  const char* name;
  bool startGradient, endGradient, endLinear;
  // At t = 0.25: what the in-between's stop 3 and its centre hold.
  ARGB color3;
  float position3;
  CPoint centre;
  bool linear;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the struct's namespace. Without it a failure would show the struct's raw bytes.
void PrintTo(const MorphFillCase& c, std::ostream* os) { *os << c.name; }

class MorphFill : public FrameRegeneration, public ::testing::WithParamInterface<MorphFillCase> {};

// A tween whose outline changes blends fill and line colours (and the
// gradients) as the movie's morph shape does: a + (b - a) t per channel.
TEST_P(MorphFill, in_betweens_of_a_morph_blend_the_colours_and_gradients) {
  const MorphFillCase mc = GetParam();
  SetSpan(0, 5, {1, 5});
  SetTween(0, 1, 4);
  CPathObject* o = AddPath(1, 0);
  CPathObject* p = AddPath(5, 0, 200, 100);
  // Different control points are what make this tween a morph. With the outline AddPath gives both
  // paths, the colours would not blend.
  p->SetControlPoints(ToolOutline(TOOL_RECT, 30, 10));  // a morph
  o->m_crFill = RGB(200, 0, 100), o->m_crLine = RGB(0, 0, 0);
  p->m_crFill = RGB(0, 200, 20), p->m_crLine = RGB(255, 255, 255);
  if (mc.startGradient) {
    o->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(110, 90));  // centre (10, -10)
    o->m_colors[3] = 0xFF000000;
  }
  if (mc.endGradient) {
    p->ApplyGradientPreset(mc.endLinear ? CPathObject::Gradient::Linear : CPathObject::Gradient::Radial,
                           FPoint(250, 60));  // centre (50, -40)
    p->m_colors[3] = 0xFFFFFF00;
    p->m_positions[3] = 0.42f;
  }
  view.UpdateFrames(0, 1);
  auto* c = As<CPathObject>(OnLayer(2, 0).at(0));
  ASSERT_NE(c, nullptr);
  // Frame 2 of a tween from 1 to 5 is at t = 1/4. Red goes 200 to 0 and gives 150, green 0 to 200
  // gives 50, blue 100 to 20 gives 80. The line's 63.75 rounds to 64.
  EXPECT_EQ(c->m_crFill, RGB(150, 50, 80));
  EXPECT_EQ(c->m_crLine, RGB(64, 64, 64));
  EXPECT_EQ(c->m_nStops > 0, mc.startGradient || mc.endGradient);
  // With two solid ends there is no gradient to look at, so that row's remaining values are not
  // compared.
  if (c->m_nStops == 0) return;
  EXPECT_EQ(c->m_bLinear, mc.linear);
  EXPECT_EQ(c->m_colors[3], mc.color3);
  EXPECT_FLOAT_EQ(c->m_positions[3], mc.position3);
  // For two radial gradients the centre runs from (10, -10) to (50, -40): a quarter of the way is
  // (20, -17.5), expected as (20, -18).
  EXPECT_EQ(c->m_ptGradient, mc.centre);
}

// With one solid end, the position and centre come unchanged from the gradient end and only the
// colours blend. From fill (200, 0, 100) to yellow at a quarter gives 214, 64, 75, which is
// D6404B. From black to fill (0, 200, 20) it gives 0, 50, 5, which is 003205. In the
// radial-to-linear row the plain fill and line colours still blend, though the gradient does not.
INSTANTIATE_TEST_SUITE_P(
    Ends, MorphFill,
    ::testing::Values(
        MorphFillCase{"both_solid", false, false, false, 0, 0, {}, false},
        // 0.82 -> 0.42 at a quarter: 0.72; black -> yellow: 64, 64, 0.
        MorphFillCase{"two_radial_gradients", true, true, false, 0xFF404000, 0.72f, {20, -18}, false},
        // The solid end is its fill colour at every stop of the other's shape.
        MorphFillCase{"solid_to_gradient", false, true, false, 0xFFD6404B, 0.42f, {50, -40}, false},
        MorphFillCase{"gradient_to_solid", true, false, false, 0xFF003205, 0.82f, {10, -10}, false},
        // Kinds that cannot blend: the start's gradient runs through.
        MorphFillCase{"radial_to_linear", true, true, true, 0xFF000000, 0.82f, {10, -10}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Layers 1 and 3 have objects in the in-betweens, in both keyframes and in frame 6 past the span.
// Comparing pointers shows that they were neither replaced nor rebuilt.
TEST_F(FrameRegeneration, objects_of_other_layers_are_never_touched) {
  SetSpan(0, 5, {1, 5});
  SetTween(0, 1, 4);
  AddPath(1, 0, 100, 100);
  AddPath(5, 0, 200, 100);
  std::vector<CSceneObject*> others;
  for (int g = 1; g <= 6; ++g) {
    others.push_back(AddPath(g, 1, float(g), 0));
    others.push_back(AddText(g, 3));
  }
  view.UpdateFrames(0, 1);
  for (int g = 1; g <= 6; ++g) {
    // others holds a path and a text per frame, so frame g has its path at index 2(g - 1) and its
    // text right after it.
    EXPECT_EQ(OnLayer(g, 1), (std::vector<CSceneObject*>{others[std::size_t(2 * (g - 1))]}));
    EXPECT_EQ(OnLayer(g, 3), (std::vector<CSceneObject*>{others[std::size_t(2 * (g - 1) + 1)]}));
    EXPECT_EQ(others[std::size_t(2 * (g - 1))]->m_x, float(g));
  }
}

TEST_F(FrameRegeneration, old_copies_are_replaced_and_keyframe_lists_are_left_alone) {
  SetSpan(0, 6, {1, 4});
  AddPath(1, 0);
  CPathObject* stale = AddPath(2, 0, 999, 999);
  CPathObject* key = AddPath(4, 0, 5, 5);
  // Regeneration destroys the old copy in frame 2, so both selections must let go of it or they
  // would keep a dangling pointer.
  view.m_pSelected = stale;
  view.m_pMultiSel->assign({stale});
  view.UpdateFrames(0, 1);
  // The second call shows that copies are replaced and do not pile up.
  view.UpdateFrames(0, 1);
  for (int g = 2; g <= 3; ++g) {
    auto objs = OnLayer(g, 0);
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->m_x, 100.0f);
  }
  EXPECT_EQ(OnLayer(4, 0), (std::vector<CSceneObject*>{key}));
  EXPECT_EQ(CountOnLayer(5, 0), 0u);  // after keyframe 4: not regenerated from 1
  EXPECT_EQ(view.m_pSelected, nullptr);
  EXPECT_TRUE(view.m_pMultiSel->empty());
}

TEST_F(FrameRegeneration, a_tween_flag_with_no_keyframe_to_run_to_makes_exact_copies) {
  SetSpan(0, 4, {1});
  SetTween(0, 1, 4);  // not a valid model; must not read a missing list
  AddPath(1, 0, 100, 100);
  view.UpdateFrames(0, 1);
  // Frame 4, which also carries the flag, is filled like the others: without an end to mix with,
  // the start's x of 100 is used throughout.
  for (int g = 2; g <= 4; ++g) EXPECT_EQ(OnLayer(g, 0).at(0)->m_x, 100.0f);
}

// Pairs of different kinds: the fields every object has are mixed, the
// fields of one kind only between two of that kind.
TEST_F(FrameRegeneration, text_tween_mixes_position_and_font_size_with_a_text_partner_only) {
  // The first text pairs with a text and the second with a path. At the halfway point the first
  // goes to (20, 30) with font size 15, but its width stays 7 although the partner's is 99: the
  // text box is not mixed.
  SetSpan(0, 3, {1, 3});
  SetTween(0, 1, 2);
  CTextObject* t1 = AddText(1, 0, "a");
  t1->m_x = 10, t1->m_y = 20, t1->m_fFontSize = 10, t1->m_fWidth = 7, t1->m_fHeight = 8;
  CTextObject* t2 = AddText(1, 0, "b");
  t2->m_x = 10, t2->m_fFontSize = 12;
  CTextObject* p1 = AddText(3, 0, "other");
  p1->m_x = 30, p1->m_y = 40, p1->m_fFontSize = 20, p1->m_fWidth = 99;
  AddPath(3, 0, 50, 60);
  view.UpdateFrames(0, 1);

  auto objs = OnLayer(2, 0);
  ASSERT_EQ(objs.size(), 2u);
  auto* a = As<CTextObject>(objs[0]);
  auto* b = As<CTextObject>(objs[1]);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->m_strText, "a");
  EXPECT_EQ(a->m_x, 20.0f);
  EXPECT_EQ(a->m_y, 30.0f);
  EXPECT_EQ(a->m_fFontSize, 15.0f);
  EXPECT_EQ(a->m_fWidth, 7.0f);
  EXPECT_EQ(a->m_fHeight, 8.0f);
  EXPECT_EQ(b->m_strText, "b");
  EXPECT_EQ(b->m_x, 30.0f);          // towards the path's position
  EXPECT_EQ(b->m_fFontSize, 12.0f);  // a path has no font size: the text keeps its own
}

// Position, angle and scale exist in both kinds and are averaged, giving (150, 200), 0.2 and 2.
// The points have no counterpart in a text, so the start's are kept and the outline is rebuilt
// from them.
TEST_F(FrameRegeneration, path_paired_with_a_text_moves_but_keeps_its_shape) {
  SetSpan(0, 3, {1, 3});
  SetTween(0, 1, 2);
  CPathObject* o = AddPath(1, 0, 100, 100);
  o->m_fAngle = 0.4f, o->m_fScale = 3.0f;
  o->UpdateTransform();
  o->RebuildOutline();
  CTextObject* p = AddText(3, 0);
  p->m_x = 200, p->m_y = 300;
  view.UpdateFrames(0, 1);

  auto* c = As<CPathObject>(OnLayer(2, 0).at(0));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_x, 150.0f);
  EXPECT_EQ(c->m_y, 200.0f);
  EXPECT_EQ(c->m_fAngle, 0.2f);  // a text's angle is 0 and its scale 1
  EXPECT_EQ(c->m_fScale, 2.0f);
  EXPECT_EQ(c->m_ctrl, o->m_ctrl);
  EXPECT_EQ(c->m_poly, OutlineOf(150, 200, 0.2f, 2.0f, o->m_ctrl));
}

TEST_F(FrameRegeneration, picture_tween_mixes_position_angle_and_scale) {
  SetSpan(0, 5, {1, 5});
  SetTween(0, 1, 4);
  CImageObject* o = AddImage(1, 0, 0, 0);
  o->m_fAngle = 1.0f, o->m_fScale = 1.0f;
  CPathObject* p = AddPath(5, 0, 40, 80);
  p->m_fAngle = 3.0f, p->m_fScale = 3.0f;
  view.UpdateFrames(0, 1);
  auto* c = As<CImageObject>(OnLayer(2, 0).at(0));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_strFile, "picture.jpg");
  EXPECT_EQ(c->m_x, 10.0f);
  EXPECT_EQ(c->m_y, 20.0f);
  EXPECT_EQ(c->m_fAngle, 1.5f);
  EXPECT_EQ(c->m_fScale, 1.5f);
  EXPECT_EQ(c->m_nDepth, o->m_nDepth);
}

// RefreshKeyframes acts on the current frame, 5. Layers 0 and 2 have a keyframe there; layers 1
// and 3 have objects in frame 5 but no keyframe, and must be left out.
TEST_F(FrameRegeneration, refresh_regenerates_only_the_layers_keyed_at_the_current_frame) {
  for (int l = 0; l < 4; ++l) {
    bool keyed = l == 0 || l == 2;
    SetSpan(l, 8, keyed ? std::initializer_list<int>{1, 5} : std::initializer_list<int>{1});
    if (keyed) SetTween(l, 1, 4);
    AddPath(1, l, 100, 100);
    AddPath(5, l, 200, 100);
  }
  // Texts stand in the ordinary frames of the layers that are not keyed at 5. Regenerating either
  // layer from its keyframe 1 would replace them with paths. Frame 5 is skipped because it already
  // has its path.
  std::vector<CSceneObject*> stale;
  for (int l : {1, 3})
    for (int g = 2; g <= 8; ++g)
      if (g != 5) stale.push_back(AddText(g, l));
  view.SelectCell(0, 5);
  const int drawsBefore = host.window.clientDCs;
  view.RefreshKeyframes();

  for (int l : {0, 2}) {
    SCOPED_TRACE(l);
    EXPECT_EQ(OnLayer(3, l).at(0)->m_x, 150.0f);  // leading into the current keyframe
    for (int g = 6; g <= 8; ++g) EXPECT_EQ(OnLayer(g, l).at(0)->m_x, 200.0f);
    // The refresh also brings the empty flag of the keyed layers up to date. Layer 1 has an object
    // in frame 5 too, yet its flag stays 1 because the layer is passed over.
    EXPECT_EQ(view.GetCell(l, 5).m_bEmpty, 0);
  }
  // Walks the layers and frames in the order in which stale was filled, so i needs no index
  // arithmetic.
  std::size_t i = 0;
  for (int l : {1, 3})
    for (int g = 2; g <= 8; ++g) {
      if (g == 5) continue;
      EXPECT_EQ(OnLayer(g, l), (std::vector<CSceneObject*>{stale[i++]}));
    }
  EXPECT_EQ(view.GetCell(1, 5).m_bEmpty, 1);
  EXPECT_GT(host.window.clientDCs, drawsBefore);  // the timeline straight onto the window
}

// The copy goes into the list by its depth: 6 between 2 and 10, so it is found at index 1. The
// list owns the copy, and the returned pointer only refers to it.
TEST_F(FrameRegeneration, copy_path_object_copies_the_shape_and_its_gradient_into_depth_order) {
  CObjectList list;
  for (int d : {2, 10}) {
    auto p = std::make_unique<CPathObject>();
    p->m_nDepth = d;
    InsertByDepth(list, std::move(p));
  }
  CPathObject src;
  src.m_nDepth = 6, src.m_x = 12.5f, src.m_y = -3, src.m_fAngle = 0.7f, src.m_fScale = 0.5f;
  src.m_crFill = RGB(9, 8, 7), src.m_crLine = RGB(1, 2, 3);
  src.UpdateTransform();
  src.SetControlPoints(ToolOutline(TOOL_ELLIPSE, 30, 20));
  src.ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(5, 5));

  CPathObject* c = view.CopyPathObject(src, list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].get(), c);
  ExpectSamePath(*c, src);
  // The points must be in a buffer of their own; otherwise editing the copy would change the
  // source's shape.
  EXPECT_NE(c->m_ctrl.data(), src.m_ctrl.data());
}

}  // namespace
