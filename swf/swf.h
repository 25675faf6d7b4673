// Zolt's SWF writer: everything the exporter needs to write a version 6
// movie. Include this header alone.
//
// Ownership. The movie owns what is added to it, a clip owns what is added
// to it, a shape owns its fill styles, a morph its two shapes, a button its
// shapes. Factories return std::unique_ptr; add() takes it by move and
// returns a plain reference to the added thing (or to its display item),
// valid as long as the owner lives. Fonts are shared (shared_ptr): every
// text or text field using one keeps it alive, and it is defined once.
// Destroying the movie frees everything.
//
// Errors. Nothing throws. Calls whose arguments can be refused at once
// return Status or Result<T> (ok(), error(), value()). Values that can only
// be judged when the movie is written (a coordinate out of range, a morph
// whose shapes don't pair up) are remembered and make save() fail with a
// message saying which and why.
//
// Units. Positions and sizes are pixels (doubles), turned into twips (1/20
// pixel) as the file wants; line widths are twips already, as given. Glyph
// outlines and font metrics are font units, 1024 to the em.
//
// The calls, and what stands for them here:
//   newSWFMovieWithVersion(6)          SWFMovie movie(6)
//   destroySWFMovie                    (the movie's destructor)
//   SWFMovie_add(m, clip | button)     movie.add(std::move(clip)) -> SWFMovieClip& / SWFButton&
//   SWFMovie_setBackground(m, r,g,b)   movie.setBackground(r, g, b)
//   SWFMovie_setDimension(m, w, h)     movie.setDimension(w, h)
//   SWFMovie_setRate(m, fps)           movie.setRate(fps)
//   Ming_setSWFCompression(level) +
//   SWFMovie_save(m, file)             movie.save(file, level) -> Result<size_t>; level -1..9
//                                      (movie.saveToMemory(level) -> Result<vector<uint8_t>>)
//   Ming_init, Ming_setCubicThreshold  left out: they change nothing in the file (cubics become
//                                      quadratics by cubicToQuadratics, to a tolerance given
//                                      with each call)
//   newSWFMovieClip                    SWFMovieClip::create()
//   SWFMovieClip_add(c, x)             clip.add(std::move(x)) -> SWFDisplayItem&   (x: shape,
//                                      morph, text, text field, bitmap or another clip)
//   SWFMovieClip_nextFrame             clip.nextFrame()
//   (another character in an item's place)
//                                      clip.replace(item, std::move(x))   (x: shape, morph, text)
//   SWFDisplayItem_moveTo/rotate/rotateTo/scaleTo/setRatio/remove
//                                      item.moveTo(x, y) / rotate(deg) / rotateTo(deg) /
//                                      scaleTo(sx, sy) / setRatio(r) / remove()
//   SWFDisplayItem_setColorMult/setColorAdd
//                                      item.setColorMult(r, g, b, a) / setColorAdd(r, g, b, a)
//                                      (half transparent: setColorMult(1, 1, 1, 0.5))
//   newSWFShape                        SWFShape::create()
//   SWFShape_setLine(s, w, r,g,b,a)    shape.setLine(w, r, g, b, a)
//   SWFShape_addSolidFill(s, r,g,b,a)  shape.addSolidFill(r, g, b, a) -> SWFFill
//   SWFShape_addGradientFillStyle(s, g, 0x12)
//                                      shape.addGradientFillStyle(g, kFillRadialGradient)
//                                      -> SWFFillStyle&
//   newSWFFill(style)                  SWFFill(style)
//   SWFFill_scaleXY / SWFFill_move     fill.scaleXY(x, y) / fill.move(x, y)
//   (a gradient placed exactly)        fill.setMatrix(a, b, c, d, tx, ty)
//   SWFShape_setLeftFill/setRightFill  shape.setLeftFill(fill) / shape.setRightFill(fill)
//   SWFShape_movePenTo/drawLine/drawCurveTo
//                                      shape.movePenTo(x, y) / drawLine(dx, dy) /
//                                      drawCurveTo(cx, cy, ax, ay)
//   newSWFGradient, SWFGradient_addEntry
//                                      SWFGradient g; g.addEntry(ratio, r, g, b, a) -> Status
//   newSWFMorphShape, SWFMorph_getShape1/2
//                                      SWFMorph::create(), morph.getShape1() / getShape2()
//   newSWFButton                       SWFButton::create()
//   SWFButton_addShape(b, s, flags)    button.addShape(std::move(shape), flags)
//   SWFButton_addAction(b, a, flags)   button.addAction(action, flags)
//   (an action from raw bytes)         SWFAction::fromBytes(bytes) -> Result<SWFAction>
//   newSWFBrowserFont(name)            SWFBrowserFont::create(name) -> Result<shared_ptr<...>>
//   newSWFTextField                    SWFTextField::create()
//   SWFTextField_setFont/setColor/setHeight/setBounds/setAlignment/addString
//                                      field.setFont(font) / setColor(r, g, b, a) /
//                                      setHeight(px) / setBounds(w, h) /
//                                      setAlignment(TextAlign::Left) / addString(utf8) -> Status
//   (an embedded font)                 SWFFont::create(name) -> Result<shared_ptr<SWFFont>>;
//                                      font.setMetrics(ascent, descent, leading) -> Status /
//                                      addGlyph(code, glyph, advance) -> Status
//   (a glyph's outline)                SWFGlyph glyph; glyph.movePenTo(x, y) / drawLineTo(x, y) /
//                                      drawCurveTo(cx, cy, ax, ay) /
//                                      drawCubicTo(c1x, c1y, c2x, c2y, ax, ay[, tolerance])
//   (a cubic as quadratics)            cubicToQuadratics(p0, c1, c2, p1, tolerance)
//                                      -> Result<vector<QuadSegment>>
//   newSWFText                         SWFText::create()
//   SWFText_setFont/setHeight/setColor/moveTo/addUTF8String
//                                      text.setFont(font) / setHeight(px) / setColor(r, g, b, a) /
//                                      moveTo(x, y) / addString(utf8) -> Status
//   (a glyph with its own advance)     text.addGlyph(code, advance) -> Status
//   newSWFInput_file(path | FILE*)     SWFInput::fromFile(path | file) -> Result<SWFInput>
//   newSWFBitmap_fromInput(input)      SWFBitmap::fromInput(input) -> Result<unique_ptr<...>>
//   (a picture with alpha)             SWFBitmap::fromArgb(width, height, pixels)
//                                      -> Result<unique_ptr<SWFBitmap>>
#pragma once

#include "swf/bitmap.h"
#include "swf/button.h"
#include "swf/cubic.h"
#include "swf/displayitem.h"
#include "swf/font.h"
#include "swf/gradient.h"
#include "swf/morph.h"
#include "swf/movie.h"
#include "swf/movieclip.h"
#include "swf/result.h"
#include "swf/shape.h"
#include "swf/statictext.h"
#include "swf/text.h"
