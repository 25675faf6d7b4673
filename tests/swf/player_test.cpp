// Movies played by the Ruffle player in headless Chromium, checked at pixels
// of the captured frames. The player is lenient about malformed files, so
// these prove what is shown; parsed_test.cpp proves the files well-formed.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include "swf/swf.h"
#include "tests/support/swfbytes.h"
#include "tests/support/swfshapes.h"
#include "tests/support/swftools.h"

namespace {

using swftools::PlayJob;
using Bytes = std::vector<std::uint8_t>;

PlayJob job(Bytes swf, std::vector<int> frames) {
  PlayJob j;
  j.swf = std::move(swf);
  j.frames = std::move(frames);
  return j;
}

Bytes save(const swf::SWFMovie& movie, int level = -1) {
  auto bytes = movie.saveToMemory(level);
  if (!bytes) throw std::runtime_error("save failed: " + bytes.error());
  return std::move(bytes).value();
}

void stage(swf::SWFMovie& movie, int w, int h) {
  movie.setDimension(w, h);
  movie.setRate(12);
  movie.setBackground(255, 255, 255);
}

QColor at(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); }

// Pixel (x, y) is within tol of the colour on every channel.
::testing::AssertionResult isColor(const QImage& img, int x, int y, QColor want, int tol = 6) {
  QColor c = at(img, x, y);
  if (std::abs(c.red() - want.red()) <= tol && std::abs(c.green() - want.green()) <= tol &&
      std::abs(c.blue() - want.blue()) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << c.name().toStdString()
                                       << ", not " << want.name().toStdString();
}

const QColor kWhite(255, 255, 255), kRed(255, 0, 0), kBlue(0, 0, 255);

// First and last x of the pure red run on row y, or {-1, -1}.
std::pair<int, int> redRun(const QImage& img, int y) {
  int first = -1, last = -1;
  for (int x = 0; x < img.width(); ++x)
    if (at(img, x, y) == kRed) {
      if (first < 0) first = x;
      last = x;
    }
  return {first, last};
}

// The clock rule player.mjs documents, on a hand-made movie: N steps show
// frame N, at any frame rate, and the pictures do not depend on the run.
TEST(PlayerClock, FrameNShowsAfterNStepsAtAnyRate) {
  const std::vector<std::pair<int, int>> expected{{20, 59}, {120, 159}, {220, 259}, {20, 59}, {120, 159}};
  std::vector<swftools::Playback> runs;
  for (unsigned rate88 : {12u << 8, 30u << 8, (25u << 8) / 2}) {
    SCOPED_TRACE("frame rate " + std::to_string(rate88 / 256.0));
    auto played = swftools::play(job(swfbytes::movingSquare(rate88), {1, 2, 3, 4, 5}));
    for (int f = 1; f <= 5; ++f) {
      const QImage& img = played.frame(f);
      ASSERT_EQ(img.size(), QSize(400, 300));
      EXPECT_EQ(redRun(img, 40), expected[f - 1]) << "frame " << f;
      EXPECT_TRUE(isColor(img, 300, 200, kWhite, 0)) << "frame " << f;
    }
    EXPECT_TRUE(played.blocked.empty());
    runs.push_back(std::move(played));
  }
  for (int f = 1; f <= 5; ++f)
    for (size_t r = 1; r < runs.size(); ++r) EXPECT_EQ(runs[r].frame(f), runs[0].frame(f)) << "frame " << f;
}

TEST(PlayedMovie, FilledRectangleWhereItWasPlaced) {
  swf::SWFMovie movie(6);
  stage(movie, 200, 150);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  clip.add(box(0, 0, 40, 30, {255, 0, 0, 255})).moveTo(50, 60);
  clip.nextFrame();
  auto plain = swftools::play(job(save(movie, -1), {1}));
  auto packed = swftools::play(job(save(movie, 9), {1}));
  const QImage& img = plain.frame(1);
  ASSERT_EQ(img.size(), QSize(200, 150));
  for (auto [x, y] : {std::pair{52, 62}, {88, 62}, {52, 88}, {88, 88}, {70, 75}}) EXPECT_TRUE(isColor(img, x, y, kRed));
  for (auto [x, y] : {std::pair{47, 75}, {93, 75}, {70, 57}, {70, 93}, {5, 5}, {195, 145}})
    EXPECT_TRUE(isColor(img, x, y, kWhite));
  EXPECT_EQ(packed.frame(1), img);
}

TEST(PlayedMovie, ItemMovesInLaterFrames) {
  swf::SWFMovie movie(6);
  stage(movie, 200, 150);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  auto& item = clip.add(box(0, 0, 20, 20, {0, 0, 255, 255}));
  const std::pair<int, int> where[] = {{20, 20}, {120, 20}, {120, 100}};
  for (auto [x, y] : where) {
    item.moveTo(x, y);
    clip.nextFrame();
  }
  auto played = swftools::play(job(save(movie), {1, 2, 3, 4}));
  for (int f = 1; f <= 4; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const QImage& img = played.frame(f);
    for (int i = 0; i < 3; ++i) {
      auto [x, y] = where[i];
      bool here = i == (f - 1) % 3;  // the clip loops after its third frame
      EXPECT_TRUE(isColor(img, x + 10, y + 10, here ? kBlue : kWhite));
    }
  }
}

TEST(PlayedMovie, PositiveRotationTurnsCounterClockwise) {
  swf::SWFMovie movie(6);
  stage(movie, 200, 150);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  auto& bar = clip.add(box(0, 0, 80, 10, {255, 0, 0, 255}));  // points right from its origin
  bar.moveTo(100, 100);
  bar.rotateTo(90);
  clip.nextFrame();
  auto played = swftools::play(job(save(movie), {1}));
  const QImage& img = played.frame(1);
  EXPECT_TRUE(isColor(img, 105, 60, kRed));     // pointing up
  EXPECT_TRUE(isColor(img, 140, 105, kWhite));  // not right
  EXPECT_TRUE(isColor(img, 105, 140, kWhite));  // not down
  EXPECT_TRUE(isColor(img, 95, 60, kWhite));
}

TEST(PlayedMovie, MorphBlendsByRatio) {
  swf::SWFMovie movie(6);
  stage(movie, 200, 100);
  auto morph = swf::SWFMorph::create();
  auto draw = [](swf::SWFShape& s, double x, swf::Rgba c) {
    s.setRightFill(s.addSolidFill(c.r, c.g, c.b, c.a));
    s.movePenTo(x, 30);
    s.drawLine(40, 0);
    s.drawLine(0, 40);
    s.drawLine(-40, 0);
    s.drawLine(0, -40);
  };
  draw(morph->getShape1(), 20, {255, 0, 0, 255});
  draw(morph->getShape2(), 140, {0, 0, 255, 255});
  auto& clip = movie.add(swf::SWFMovieClip::create());
  auto& item = clip.add(std::move(morph));
  for (double r : {0.0, 0.5, 1.0}) {
    item.setRatio(r);
    clip.nextFrame();
  }
  auto played = swftools::play(job(save(movie), {1, 2, 3}));
  // Centres of the start, half-way and end squares.
  const int xs[] = {40, 100, 160};
  const QColor colors[] = {kRed, QColor(128, 0, 127), kBlue};
  for (int f = 1; f <= 3; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(isColor(played.frame(f), xs[i], 50, i == f - 1 ? colors[i] : kWhite, 3));
  }
}

// A gradient fill starts fitted to the shape: the first stop at its left
// edge (linear) or centre (radial), the last at its right edge or rim.
TEST(PlayedMovie, GradientsSpanTheirShapes) {
  swf::SWFGradient g;
  ASSERT_TRUE(g.addEntry(0, 255, 0, 0));
  ASSERT_TRUE(g.addEntry(1, 0, 0, 255));
  swf::SWFMovie movie(6);
  stage(movie, 240, 200);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  int y = 10;
  for (std::uint8_t type : {swf::kFillLinearGradient, swf::kFillRadialGradient}) {
    auto s = swf::SWFShape::create();
    s->setRightFill(swf::SWFFill(s->addGradientFillStyle(g, type)));
    s->movePenTo(20, y);
    s->drawLine(200, 0);
    s->drawLine(0, 80);
    s->drawLine(-200, 0);
    s->drawLine(0, -80);
    clip.add(std::move(s));
    y += 100;
  }
  clip.nextFrame();
  auto played = swftools::play(job(save(movie), {1}));
  const QImage& img = played.frame(1);
  // Linear, rows 10..90: red to blue from left to right, the same down a column.
  EXPECT_TRUE(isColor(img, 21, 50, kRed, 12));
  EXPECT_TRUE(isColor(img, 120, 50, QColor(128, 0, 128), 12));
  EXPECT_TRUE(isColor(img, 218, 50, kBlue, 12));
  EXPECT_EQ(at(img, 120, 12), at(img, 120, 88));
  // Radial, rows 110..190: red in the middle, blue at the box's side edges.
  EXPECT_TRUE(isColor(img, 120, 150, kRed, 12));
  EXPECT_TRUE(isColor(img, 21, 150, kBlue, 12));
  EXPECT_TRUE(isColor(img, 218, 150, kBlue, 12));
  EXPECT_TRUE(isColor(img, 120, 111, kBlue, 12));  // the circle is squeezed to the box
  EXPECT_TRUE(isColor(img, 5, 50, kWhite, 0));
}

// Rows with dark pixels between x0 and x1, grouped into runs [top, bottom].
std::vector<std::pair<int, int>> inkRows(const QImage& img, int x0, int x1) {
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < img.height(); ++y) {
    bool ink = false;
    for (int x = x0; x <= x1 && !ink; ++x) ink = qGray(img.pixel(x, y)) < 100;
    if (!ink) continue;
    if (!runs.empty() && runs.back().second == y - 1)
      runs.back().second = y;
    else
      runs.push_back({y, y});
  }
  return runs;
}

TEST(PlayedMovie, TwoLineDeviceTextShowsBothLines) {
  swf::SWFMovie movie(6);
  stage(movie, 320, 160);
  auto font = swf::SWFBrowserFont::create("_sans");
  ASSERT_TRUE(font) << font.error();
  auto field = swf::SWFTextField::create();
  field->setFont(*font);
  field->setHeight(24);
  field->setBounds(280, 100);
  field->setColor(0, 0, 0);
  ASSERT_TRUE(field->addString("ZOLT HELLO\nSECOND LINE"));
  auto& clip = movie.add(swf::SWFMovieClip::create());
  clip.add(std::move(field)).moveTo(20, 20);
  clip.nextFrame();
  auto played = swftools::play(job(save(movie), {1}));
  const QImage& img = played.frame(1);
  auto runs = inkRows(img, 0, img.width() - 1);
  ASSERT_EQ(runs.size(), 2u) << "ink rows: " << ::testing::PrintToString(runs);
  // Both lines inside the field, capitals about the font's size apart.
  EXPECT_GE(runs[0].first, 20);
  EXPECT_LE(runs[1].second, 124);
  EXPECT_GE(runs[0].second - runs[0].first, 10);
  EXPECT_GE(runs[1].second - runs[1].first, 10);
  EXPECT_NEAR(runs[1].first - runs[0].first, 27, 8);
  // Each line has ink across several words, not a stray mark.
  for (auto [top, bottom] : runs) {
    int inked = 0;
    for (int x = 0; x < img.width(); ++x)
      for (int y = top; y <= bottom; ++y)
        if (qGray(img.pixel(x, y)) < 100) {
          ++inked;
          break;
        }
    EXPECT_GT(inked, 40) << "line at rows " << top << ".." << bottom;
  }
}

TEST(PlayedMovie, JpegAtItsPositionAndScale) {
  QImage picture(40, 30, QImage::Format_RGB32);
  {
    QPainter p(&picture);
    p.fillRect(0, 0, 20, 15, QColor(255, 0, 0));
    p.fillRect(20, 0, 20, 15, QColor(0, 200, 0));
    p.fillRect(0, 15, 20, 15, QColor(0, 0, 255));
    p.fillRect(20, 15, 20, 15, QColor(255, 255, 0));
  }
  auto bitmap = swf::SWFBitmap::fromInput(swf::SWFInput::fromBytes(swftools::jpegBytes(picture, 95)));
  ASSERT_TRUE(bitmap) << bitmap.error();
  swf::SWFMovie movie(6);
  stage(movie, 240, 160);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  auto& item = clip.add(std::move(bitmap).value());
  item.moveTo(100, 50);
  item.scaleTo(2);
  clip.nextFrame();
  auto played = swftools::play(job(save(movie), {1}));
  const QImage& img = played.frame(1);
  // Shown 80 x 60 from (100, 50): quadrant centres, then just outside.
  EXPECT_TRUE(isColor(img, 120, 65, QColor(255, 0, 0), 40));
  EXPECT_TRUE(isColor(img, 160, 65, QColor(0, 200, 0), 40));
  EXPECT_TRUE(isColor(img, 120, 95, QColor(0, 0, 255), 40));
  EXPECT_TRUE(isColor(img, 160, 95, QColor(255, 255, 0), 40));
  for (auto [x, y] : {std::pair{96, 80}, {184, 80}, {140, 46}, {140, 114}}) EXPECT_TRUE(isColor(img, x, y, kWhite, 3));
}

TEST(PlayedMovie, PressOpensTheButtonAddressInANewWindow) {
  const std::string url = "http://zolt.invalid/launch?from=button";
  const std::string target = "_blank";
  Bytes action{0x83, 0, 0};
  action.insert(action.end(), url.begin(), url.end());
  action.push_back(0);
  action.insert(action.end(), target.begin(), target.end());
  action.push_back(0);
  action[1] = std::uint8_t(action.size() - 3);
  action.push_back(0x00);
  auto a = swf::SWFAction::fromBytes(action);
  ASSERT_TRUE(a) << a.error();

  swf::SWFMovie movie(6);
  stage(movie, 300, 200);
  movie.setBackground(240, 230, 220);
  auto button = swf::SWFButton::create();
  button->addShape(box(0, 0, 300, 200, {0, 0, 0, 0}), swf::kButtonAllStates);  // invisible, hit everywhere
  button->addAction(*a, swf::kOnPress);
  movie.add(std::move(button));

  PlayJob j = job(save(movie), {1});
  j.click = swftools::Click{150, 100, 1};
  auto played = swftools::play(j);
  EXPECT_EQ(played.popups, std::vector<std::string>{url});
  EXPECT_EQ(played.blocked, std::vector<std::string>{url});  // and nothing else went out
  const QImage& img = played.frame(1);
  for (auto [x, y] : {std::pair{1, 1}, {150, 100}, {298, 198}}) EXPECT_TRUE(isColor(img, x, y, QColor(240, 230, 220), 0));
}

// Qt's fonts need a QGuiApplication; one for the whole program.
void ensureGuiApplication() {
  static int argc = 1;
  static char arg0[] = "swf_player_test";
  static char* argv[] = {arg0, nullptr};
  static QGuiApplication* app = nullptr;
  if (app || QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  app = new QGuiApplication(argc, argv);
}

// A glyph's outline from Qt (a font's path at 1024 px is in font units).
swf::SWFGlyph glyphOf(const QPainterPath& path) {
  swf::SWFGlyph g;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      g.movePenTo(e.x, e.y);
    } else if (e.isLineTo()) {
      g.drawLineTo(e.x, e.y);
    } else {
      const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
      g.drawCubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
      i += 2;
    }
  }
  return g;
}

// The box of the pixels darker than mid-grey within rows y0..y1.
QRect inkBox(const QImage& img, int y0, int y1) {
  QRect box;
  for (int y = y0; y <= y1; ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

// A face's glyphs embedded and set in two lines of two sizes: each line's
// ink where Qt fills the same outlines at the same pen positions, holes
// (A, 0, %) open, within a pixel.
TEST(PlayedMovie, EmbeddedGlyphsDrawWhereQtDrawsTheirOutlines) {
  ensureGuiApplication();
  const QString file = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";  // fonts-liberation
  QRawFont face(file, 1024, QFont::PreferNoHinting);
  ASSERT_TRUE(face.isValid()) << "cannot load " << file.toStdString();
  auto font = swf::SWFFont::create(face.familyName().toStdString());
  ASSERT_TRUE(font) << font.error();
  ASSERT_TRUE((*font)->setMetrics(face.ascent(), face.descent(), face.leading()));

  struct Line {
    QString text;
    double size, x, baseline;
  };
  const Line lines[] = {{"SALE -50%", 40, 20, 60}, {"Zolt 1902", 24, 24, 110}};
  QImage want(400, 140, QImage::Format_RGB32);
  want.fill(Qt::white);
  QPainter painter(&want);
  painter.setRenderHint(QPainter::Antialiasing);
  auto text = swf::SWFText::create();
  text->setFont(*font);
  text->setColor(0, 0, 0);
  for (const Line& line : lines) {
    text->setHeight(line.size);
    text->moveTo(line.x, line.baseline);
    const double k = line.size / 1024;
    double pen = line.x;
    for (QChar ch : line.text) {
      const QList<quint32> index = face.glyphIndexesForString(QString(ch));
      const double advance = face.advancesForGlyphIndexes(index, QRawFont::UseDesignMetrics)[0].x();
      const QPainterPath outline = face.pathForGlyph(index[0]);
      if ((*font)->glyphIndex(ch.unicode()) < 0) {
        ASSERT_TRUE((*font)->addGlyph(ch.unicode(), glyphOf(outline), advance));
      }
      ASSERT_TRUE(text->addGlyph(ch.unicode(), advance * k));
      painter.fillPath(QTransform(k, 0, 0, k, pen, line.baseline).map(outline), Qt::black);
      pen += advance * k;
    }
  }
  painter.end();
  swf::SWFMovie movie(6);
  stage(movie, 400, 140);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  clip.add(std::move(text));
  clip.nextFrame();
  const auto played = swftools::play(job(save(movie), {1}));
  const QImage& got = played.frame(1);

  for (auto [y0, y1] : {std::pair{0, 80}, {81, 139}}) {
    SCOPED_TRACE("rows " + std::to_string(y0) + ".." + std::to_string(y1));
    QRect w = inkBox(want, y0, y1), g = inkBox(got, y0, y1);
    ASSERT_FALSE(w.isEmpty());
    EXPECT_LE(std::abs(g.left() - w.left()), 1);
    EXPECT_LE(std::abs(g.right() - w.right()), 1);
    EXPECT_LE(std::abs(g.top() - w.top()), 1);
    EXPECT_LE(std::abs(g.bottom() - w.bottom()), 1);
  }
  // Ink in one picture and not in the other, either way, is the edge
  // pixels' share at most: a filled counter (A, 0, %) or a shifted line
  // would be far more.
  int ink = 0, onlyWant = 0, onlyGot = 0;
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x) {
      bool a = qGray(want.pixel(x, y)) < 128, b = qGray(got.pixel(x, y)) < 128;
      ink += a, onlyWant += a && !b, onlyGot += b && !a;
    }
  ASSERT_GT(ink, 1500);
  EXPECT_LE(onlyWant, ink * 3 / 100) << onlyWant << " of " << ink << " ink pixels only in Qt's picture";
  EXPECT_LE(onlyGot, ink * 3 / 100) << onlyGot << " of " << ink << " ink pixels only in the player's";
}

// A fade and a picture with alpha over a coloured shape: a half transparent
// red box over blue and over white, then the same box faded out; an ARGB
// picture whose left half is opaque green, then a band of half transparent
// black (a drop shadow), then a clear column, then the picture faded to half.
// The band is black because the harness's renderer (Ruffle's canvas one)
// multiplies a picture's stored colours by alpha a second time: half green
// shows half as bright there as in players that read them premultiplied, as
// the file holds them (Ruffle's WebGL renderer, Flash). Black is black
// either way; the stored bytes are pinned in lossless_test.cpp.
TEST(PlayedMovie, AlphaPictureAndHalfTransparentPlacementBlendOverWhatIsBelow) {
  std::vector<std::uint32_t> pixels(40 * 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) pixels[std::size_t(y * 40 + x)] = x < 20 ? 0xFF00FF00 : x < 32 ? 0x80000000 : 0x00FF00FF;
  auto picture = swf::SWFBitmap::fromArgb(40, 40, pixels);
  ASSERT_TRUE(picture) << picture.error();
  swf::SWFMovie movie(6);
  stage(movie, 260, 120);
  auto& clip = movie.add(swf::SWFMovieClip::create());
  clip.add(box(20, 20, 200, 80, {0, 0, 255, 255}));
  auto& red = clip.add(box(0, 0, 80, 40, {255, 0, 0, 255}));
  red.moveTo(160, 40);  // half over the blue, half over the white
  red.setColorMult(1, 1, 1, 0.5);
  auto& logo = clip.add(std::move(picture).value());
  logo.moveTo(40, 40);
  clip.nextFrame();
  red.setColorMult(1, 1, 1, 0);
  logo.setColorMult(1, 1, 1, 0.5);
  clip.nextFrame();
  auto played = swftools::play(job(save(movie), {1, 2}));
  const QImage& img = played.frame(1);
  EXPECT_TRUE(isColor(img, 180, 60, QColor(128, 0, 128), 8));    // half red over blue
  EXPECT_TRUE(isColor(img, 235, 60, QColor(255, 128, 128), 8));  // half red over white
  EXPECT_TRUE(isColor(img, 50, 60, QColor(0, 255, 0), 8));       // opaque green
  EXPECT_TRUE(isColor(img, 65, 60, QColor(0, 0, 128), 8));       // half black over blue
  EXPECT_TRUE(isColor(img, 76, 60, kBlue, 8));                   // the clear column
  EXPECT_TRUE(isColor(img, 120, 90, kBlue, 0));
  const QImage& faded = played.frame(2);
  EXPECT_TRUE(isColor(faded, 180, 60, kBlue, 3));
  EXPECT_TRUE(isColor(faded, 235, 60, kWhite, 3));
  EXPECT_TRUE(isColor(faded, 50, 60, QColor(0, 128, 128), 8));  // the picture at half
  EXPECT_TRUE(isColor(faded, 65, 60, QColor(0, 0, 191), 8));    // its shadow at a quarter
  EXPECT_TRUE(isColor(faded, 76, 60, kBlue, 8));
}

}  // namespace
