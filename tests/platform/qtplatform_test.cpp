// The Qt device context and graphics: the drawing conventions the editor
// relies on, checked at pixels.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QElapsedTimer>
#include <QSettings>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/qtdc.h"
#include "platform/qt/qtgraphics.h"
#include "platform/qt/qtservices.h"
#include "platform/qt/qtsurfacewindow.h"
#include "platform/qt/qttimer.h"
#include "platform/qt/rendercache.h"

namespace {

// Gives each test a fresh white 40 by 40 image. The tests that draw on it keep their QtDC in an
// inner block, so that the device context is gone before the pixels are read.
class QtPlatform : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Static, because QGuiApplication keeps a reference to argc and uses argv for as long as it
    // lives.
    static int argc = 1;
    static char arg0[] = "qtplatform_test";
    static char* argv[] = {arg0, nullptr};
    // Qt allows one application object per process. PictureFiles inherits this function, so it
    // runs once more for that suite and must then find the existing object.
    if (!QGuiApplication::instance()) app = new QGuiApplication(argc, argv);
  }
  static QGuiApplication* app;
  QImage image{40, 40, QImage::Format_RGB32};
  void SetUp() override { image.fill(Qt::white); }
  // Drops the alpha byte, which pixel() reports as 0xFF for an RGB32 image, so that results
  // compare with the plain colours below.
  QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
};
QGuiApplication* QtPlatform::app = nullptr;

constexpr QRgb kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;

TEST_F(QtPlatform, rectangle_covers_left_to_right_minus_one) {
  {
    QtDC dc(&image);
    dc.SelectObject(CPen::Solid(1, RGB(255, 0, 0)));
    dc.SelectObject(CBrush::Solid(RGB(0, 0, 255)));
    dc.Rectangle(10, 10, 20, 15);
  }
  // The right and bottom edges are exclusive: the box 10..20 by 10..15 has its red border in
  // columns 10 and 19 and rows 10 and 14, with blue between.
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(19, 14), kRed);
  EXPECT_EQ(At(20, 12), kWhite);
  EXPECT_EQ(At(15, 15), kWhite);
  EXPECT_EQ(At(15, 12), kBlue);
}

TEST_F(QtPlatform, line_stops_one_pixel_short_of_its_end) {
  {
    QtDC dc(&image);
    dc.SelectObject(CPen::Solid(1, RGB(255, 0, 0)));
    dc.MoveTo(5, 5);
    dc.LineTo(15, 5);
    dc.MoveTo(30, 10);
    dc.LineTo(30, 20);
  }
  // From x = 5 to x = 15 the pixels 5 to 14 are set, ten in all. A line that set its end too would
  // show red at 15.
  EXPECT_EQ(At(5, 5), kRed);
  EXPECT_EQ(At(14, 5), kRed);
  EXPECT_EQ(At(15, 5), kWhite);
  EXPECT_EQ(At(30, 19), kRed);
  EXPECT_EQ(At(30, 20), kWhite);
}

TEST_F(QtPlatform, ellipse_stays_inside_its_box) {
  {
    QtDC dc(&image);
    dc.SelectObject(CPen::Solid(1, RGB(255, 0, 0)));
    dc.SelectObject(CBrush::Solid(RGB(0, 0, 255)));
    dc.Ellipse(10, 10, 19, 19);
  }
  // The box 10..19 covers the nine pixels 10 to 18, so its middle is pixel 14. Row 14 is where the
  // outline touches the left edge at 10.
  EXPECT_EQ(At(14, 14), kBlue);
  EXPECT_EQ(At(19, 14), kWhite);
  EXPECT_EQ(At(14, 19), kWhite);
  EXPECT_EQ(At(10, 14), kRed);
}

TEST_F(QtPlatform, opaque_text_sits_on_white_with_its_top_at_the_point) {
  // On black, the white box behind opaque text can be told from pixels that were not touched.
  image.fill(Qt::black);
  {
    QtDC dc(&image);
    dc.SelectObject(CFont{-12, 700, false, "MS Sans Serif"});
    dc.SetTextColor(RGB(0, 0, 255));
    dc.SetBkMode(OPAQUE);
    dc.TextOut(2, 10, "W");
  }
  EXPECT_EQ(At(3, 10), kWhite);  // background box starts at the given top
  EXPECT_EQ(At(3, 9), 0u);
  // Ink is any pixel that is neither the box's white nor the ground's black, so smoothed edges
  // count as well as pure blue.
  bool ink = false;
  for (int y = 10; y < 25; ++y)
    for (int x = 2; x < 14; ++x) ink |= (At(x, y) != kWhite && At(x, y) != 0u);
  EXPECT_TRUE(ink);
}

// One-pixel lines and rectangles are set without the painter: they must set
// exactly the pixels Qt's cosmetic pen and its fill set.
TEST_F(QtPlatform, lines_and_rectangles_set_the_pixels_qt_would) {
  struct Line {
    int x0, y0, x1, y1;
  };
  // Right, down, left and up, two lines that run out of the image at both ends, one of no length,
  // and two slanted ones, one flat and one steep.
  const Line lines[] = {{5, 5, 15, 5},  {30, 10, 30, 20}, {20, 30, 3, 30}, {8, 38, 8, 1},  {-10, 12, 50, 12},
                        {39, -5, 39, 60}, {2, 2, 2, 2},   {1, 1, 30, 9},   {35, 3, 4, 36}};
  QImage byQt(40, 40, QImage::Format_RGB32);
  byQt.fill(Qt::white);
  {
    QPainter p(&byQt);
    // Width 0 selects Qt's cosmetic pen, which is one pixel wide under any transform.
    p.setPen(QPen(QColor(255, 0, 0), 0));
    for (const Line& l : lines) {
      // What LineTo drew with Qt: the pen's pixels up to the one before the end.
      const int dx = l.x1 - l.x0, dy = l.y1 - l.y0, n = std::max(std::abs(dx), std::abs(dy));
      // A line of no length sets nothing, and n is the divisor below.
      if (n == 0) continue;
      // Qt sets the end pixel too, so the end is pulled back one step along the longer axis. For
      // (1, 1) to (30, 9), n is 29 and the line is drawn to (29, 9).
      p.drawLine(l.x0, l.y0, l.x0 + int(std::lround(double(dx) * (n - 1) / n)),
                 l.y0 + int(std::lround(double(dy) * (n - 1) / n)));
    }
    p.fillRect(QRect(12, 14, 9, 7), QColor(0, 0, 255));
    p.fillRect(QRect(-3, 33, 10, 20), QColor(0, 255, 0));
  }
  {
    QtDC dc(&image);
    dc.SelectObject(CPen::Solid(1, RGB(255, 0, 0)));
    for (const Line& l : lines) {
      dc.MoveTo(l.x0, l.y0);
      dc.LineTo(l.x1, l.y1);
    }
    // CRect takes corners where QRect took a size: 12 + 9 = 21 and 14 + 7 = 21. The second
    // rectangle leaves the image on the left and at the bottom, so clipping is compared too.
    dc.FillRect(CRect{12, 14, 21, 21}, CBrush::Solid(RGB(0, 0, 255)));
    dc.FillRect(CRect{-3, 33, 7, 53}, CBrush::Solid(RGB(0, 255, 0)));
  }
  EXPECT_EQ(image, byQt);
}

TEST_F(QtPlatform, block_copy_transfers_pixels_unchanged) {
  QtDC src(8, 8);
  src.FillRect(CRect{0, 0, 8, 8}, CBrush::Solid(RGB(255, 0, 0)));
  src.Flush();
  {
    QtDC dst(&image);
    dst.BitBlt(4, 4, 8, 8, src, 0, 0);
  }
  // Eight pixels from 4 on end at 11, so 12 keeps the white of the target.
  EXPECT_EQ(At(4, 4), kRed);
  EXPECT_EQ(At(11, 11), kRed);
  EXPECT_EQ(At(12, 12), kWhite);
}

TEST_F(QtPlatform, changes_from_a_base_picture_make_the_picture_again_on_that_base) {
  // A base with a pattern, and a picture that differs from it in scattered
  // pixels, runs and a whole row, also at the rows' ends.
  QtDC base(64, 48), picture(64, 48), other(64, 48);
  // Both pictures get the same pattern, so that only the edits below differ. The largest channel
  // values are 252, 235 and 189, so none wraps within its byte.
  for (QtDC* dc : {&base, &picture}) {
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) dc->Image().setPixel(x, y, qRgb(x * 4, y * 5, (x ^ y) * 3));
  }
  QImage& p = picture.Image();
  p.setPixel(0, 0, qRgb(1, 2, 3));
  p.setPixel(63, 47, qRgb(4, 5, 6));
  for (int x = 10; x < 40; x += 7) p.setPixel(x, 20, qRgb(250, 0, 0));  // near: one run
  p.setPixel(62, 20, qRgb(0, 250, 0));                                   // far: a run of its own
  for (int x = 0; x < 64; ++x) p.setPixel(x, 33, qRgb(9, 9, 9));
  const auto changes = picture.ChangesFrom(base);
  ASSERT_NE(changes, nullptr);
  // The whole picture takes 64 * 48 * 4 = 12288 bytes. Only rows 0, 20, 33 and 47 were edited.
  EXPECT_LT(changes->Bytes(), std::size_t(64 * 48 * 4)) << "only the differing rows are held";

  // Written onto another copy of the base, they give the picture.
  other.Image() = base.Image().copy();
  ASSERT_TRUE(other.WriteChanges(*changes));
  EXPECT_EQ(other.Image(), picture.Image());

  // Nothing differs: nothing is written.
  QtDC same(64, 48), black(64, 48);
  same.Image() = base.Image().copy();
  // A deep copy, because an image sharing black's pixels could change along with them and hide a
  // write.
  const QImage blank = black.Image().copy();
  // Equal pictures still give a changes object, only without content. Null is the answer for
  // pictures of different sizes, as checked below.
  ASSERT_TRUE(black.WriteChanges(*base.ChangesFrom(same)));
  EXPECT_EQ(black.Image(), blank);
  // Pictures of other sizes are not compared, nor changes written on them.
  QtDC small(32, 48);
  EXPECT_EQ(picture.ChangesFrom(small), nullptr);
  EXPECT_FALSE(small.WriteChanges(*changes));
}

// A layer with a red square at (10, 10) to (20, 20), transparent elsewhere.
std::unique_ptr<CDC> RedSquareLayer(QtSurfaceWindow& window) {
  auto layer = window.CreateLayerDC(40, 40);
  // Pen and brush have the same red, so that outline and inside form one even square.
  layer->SelectObject(CPen::Solid(1, RGB(255, 0, 0)));
  layer->SelectObject(CBrush::Solid(RGB(255, 0, 0)));
  layer->Rectangle(10, 10, 20, 20);
  return layer;
}

TEST(SourceOverBlend, gives_what_source_over_gives_without_its_shortcuts) {
  // White, black, grey and a mixed colour, all opaque, then a half transparent destination and an
  // empty one.
  const std::uint32_t dests[] = {0xFFFFFFFFu, 0xFF000000u, 0xFF7D7D7Du, 0xFF12AB34u, 0x80402010u, 0u};
  for (std::uint32_t a = 0; a < 256; ++a)
    for (std::uint32_t c : {0u, 1u, 127u, 255u}) {
      const std::uint32_t v = std::min(c, a);  // premultiplied: no channel above alpha
      // Green and blue stay within alpha as well. For a = 100 and c = 127, v is 100 and s is
      // 0x64646432.
      const std::uint32_t s = (a << 24) | (v << 16) | (std::min(a, 200u) << 8) | (v / 2);
      for (std::uint32_t d : dests) ASSERT_EQ(SourceOverBlend(s, d), SourceOver(s, d)) << std::hex << s << " " << d;
    }
}

TEST_F(QtPlatform, faint_blend_tints_and_fades_what_was_drawn_and_leaves_the_rest) {
  QtSurfaceWindow window(40, 40);
  auto layer = RedSquareLayer(window);
  {
    QtDC dc(&image);
    // The last two numbers are percentages: how far the layer's colour moves towards the tint,
    // then how opaque the result is laid.
    dc.BlendFaint(0, 0, 40, 40, *layer, 0, 0, CFaint{RGB(0, 0, 255), 50, 50});
  }
  // Half way from red to blue, laid at half cover over white.
  const QColor c(image.pixel(15, 15));
  // Red half way to blue is about (127, 0, 127). Half of that plus half of white gives about (191,
  // 127, 191), and the tolerance of 1 allows for rounding.
  EXPECT_NEAR(c.red(), 191, 1);
  EXPECT_NEAR(c.green(), 127, 1);
  EXPECT_NEAR(c.blue(), 191, 1);
  // The pixels just outside the square's four sides, and two corners of the image. The layer is
  // transparent there, so the tint must not show.
  for (auto [x, y] : {std::pair{9, 15}, {20, 15}, {15, 9}, {15, 20}, {0, 0}, {39, 39}}) EXPECT_EQ(At(x, y), kWhite);
}

TEST_F(QtPlatform, faint_blend_at_its_ends_copies_or_lays_nothing_and_clips_to_both_surfaces) {
  QtSurfaceWindow window(40, 40);
  auto layer = RedSquareLayer(window);
  const QImage before = image.copy();
  {
    QtDC dc(&image);
    // Fully tinted but with no opacity, then an opacity below zero, which counts as zero.
    dc.BlendFaint(0, 0, 40, 40, *layer, 0, 0, CFaint{RGB(0, 0, 255), 100, 0});
    dc.BlendFaint(0, 0, 40, 40, *layer, 0, 0, CFaint{RGB(0, 0, 255), 0, -20});
  }
  EXPECT_EQ(image, before) << "no opacity lays nothing";
  {
    QtDC dc(&image);
    // Out of range counts as the nearer end: as drawn, untinted.
    dc.BlendFaint(-5, -5, 1000, 1000, *layer, 0, 0, CFaint{RGB(0, 0, 255), -3, 250});
  }
  // Both surfaces are 40 by 40, so a size of 1000 reaches past each. The square's pixels 10 to 19
  // land on 5 to 14.
  EXPECT_EQ(At(5, 5), kRed) << "the layer's (10, 10) lands at (5, 5)";
  EXPECT_EQ(At(14, 14), kRed);
  EXPECT_EQ(At(15, 15), kWhite);
  EXPECT_EQ(At(4, 4), kWhite);
}

TEST_F(QtPlatform, a_layer_starts_transparent_also_on_a_surface_lent_again) {
  QtSurfaceWindow window(40, 40);
  // The red layer is destroyed first, so that its surface can be handed out again. Red left over
  // from it would show in the scan below.
  RedSquareLayer(window).reset();
  auto again = window.CreateLayerDC(40, 40);
  auto* qt = dynamic_cast<QtDC*>(again.get());
  ASSERT_NE(qt, nullptr);
  qt->Flush();
  // In this format a fully transparent pixel is 0 in all four bytes, which is what the loop looks
  // for.
  EXPECT_EQ(qt->Image().format(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(qt->Image().pixel(x, y), 0u) << x << "," << y;
}

TEST_F(QtPlatform, timer_calls_once_after_its_delay_and_a_new_call_or_cancel_replaces_the_pending_one) {
  QtTimer timer;
  // No event loop runs in a test, so timer events are delivered only while this helper processes
  // them. It returns once at least ms milliseconds have passed.
  auto runFor = [](int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  };
  std::vector<std::pair<int, std::int64_t>> calls;
  const std::int64_t start = timer.NowMs();
  timer.CallAfter(1000, [&] { calls.push_back({1, timer.NowMs() - start}); });
  timer.CallAfter(30, [&] { calls.push_back({2, timer.NowMs() - start}); });
  runFor(150);
  // 150 ms is room for a 30 ms timer to fire several times if it repeated, so one entry shows a
  // single call, and the 2 shows that it was the later request.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 2);
  EXPECT_GE(calls[0].second, 30);
  timer.CallAfter(20, [&] { calls.push_back({3, 0}); });
  // Cancelled before events are processed again, so the call due after 20 ms must still be missing
  // after 80.
  timer.Cancel();
  runFor(80);
  EXPECT_EQ(calls.size(), 1u);
  // The two waits last at least 150 + 80 = 230 ms.
  EXPECT_GE(timer.NowMs(), start + 230) << "the clock runs";
}

TEST_F(QtPlatform, picture_cache_decodes_real_files_and_sees_them_change) {
  // The process id keeps test runs at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("zolt_qtpics_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "p.jpg").string();
  QImage pic(30, 20, QImage::Format_RGB32);
  pic.fill(Qt::green);
  ASSERT_TRUE(pic.save(QString::fromStdString(path), "JPG"));
  auto first = SharedPictureCache().Get(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Width(), 30);
  // The same pointer comes back, so an unchanged file is served from the cache and not decoded
  // anew.
  EXPECT_EQ(SharedPictureCache().Get(path), first);
  QImage bigger(60, 10, QImage::Format_RGB32);
  bigger.fill(Qt::red);
  ASSERT_TRUE(bigger.save(QString::fromStdString(path), "JPG"));
  // Two saves in quick succession may get the same time on a file system with coarse timestamps.
  // Moving it two seconds on makes the change visible.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
  EXPECT_EQ(SharedPictureCache().Get(path)->Width(), 60);
  std::filesystem::remove_all(dir);
  // A picture still in the cache is not returned once its file is gone.
  EXPECT_EQ(SharedPictureCache().Get(path), nullptr);
}

// Adds a directory that is made before each test and removed after it, also when an assertion ends
// the test early.
class PictureFiles : public QtPlatform {
 protected:
  void SetUp() override {
    QtPlatform::SetUp();
    dir = std::filesystem::temp_directory_path() / ("zolt_picfiles_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string In(const char* name) const { return (dir / name).string(); }
  std::filesystem::path dir;
};

TEST_F(PictureFiles, decoding_reads_no_device_fifo_or_oversized_file_and_never_waits) {
  const std::string fifo = In("pipe.jpg");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer appears, so the decoding runs on a
  // thread of its own and is given five seconds. The destructor of this future waits for the
  // thread, so a blocked open has to be released before the test can return.
  auto pending = std::async(std::launch::async, [&] { return DecodePictureFile(fifo); });
  if (pending.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Let the blocked open go, so that the test ends.
    ::close(::open(fifo.c_str(), O_WRONLY));
    FAIL() << "decoding a FIFO waits for a writer";
  }
  EXPECT_EQ(pending.get(), nullptr);

  const std::string big = In("big.jpg");
  QImage small(8, 8, QImage::Format_RGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(small.save(QString::fromStdString(big), "JPG"));
  // One byte over the limit. The start is a real JPEG, so a refusal cannot come from an unreadable
  // header.
  std::filesystem::resize_file(big, kMaxPictureFileBytes + 1);  // a valid start, then sparse zeros
  // The two devices deliver bytes without end, and the last path is a directory.
  for (const std::string& p : {std::string("/dev/zero"), std::string("/dev/urandom"), big, dir.string()})
    EXPECT_EQ(DecodePictureFile(p), nullptr) << p;
}

// Kept layers are composited without Qt: the blend must be Qt's to the bit,
// for every alpha, source and destination channel value.
TEST_F(QtPlatform, kept_layers_composite_exactly_as_qt_draws_an_image_over_a_surface) {
  // Mismatches are counted and checked once, because about 8.4 million pixels are compared.
  int differ = 0;
  for (int a = 0; a < 256; ++a) {
    // One row for each source value from 0 to a, the range a premultiplied channel can have, and
    // one column for each destination value.
    QImage src(256, a + 1, QImage::Format_ARGB32_Premultiplied), dst(256, a + 1, QImage::Format_RGB32);
    for (int c = 0; c <= a; ++c) {
      auto* s = reinterpret_cast<std::uint32_t*>(src.scanLine(c));
      auto* d = reinterpret_cast<std::uint32_t*>(dst.scanLine(c));
      for (int v = 0; v < 256; ++v) {
        // Each channel stays within alpha: for a = 100 and c = 30 they are 30, 70 and 15.
        s[v] = (std::uint32_t(a) << 24) | (std::uint32_t(c) << 16) | (std::uint32_t(a - c) << 8) | std::uint32_t(c / 2);
        // Each of the three channels runs through all 256 values along the row, in a different
        // order.
        d[v] = 0xFF000000u | (std::uint32_t(v) << 16) | (std::uint32_t(255 - v) << 8) | std::uint32_t(v ^ 0x55);
      }
    }
    // Qt paints on a copy, since dst must keep the original destination for SourceOver.
    QImage byQt = dst.copy();
    // The temporary painter is destroyed at the end of the statement, which ends the painting
    // before the pixels are read.
    QPainter(&byQt).drawImage(QPoint(0, 0), src);
    for (int c = 0; c <= a; ++c) {
      const auto* s = reinterpret_cast<const std::uint32_t*>(src.constScanLine(c));
      const auto* d = reinterpret_cast<const std::uint32_t*>(dst.constScanLine(c));
      const auto* q = reinterpret_cast<const std::uint32_t*>(byQt.constScanLine(c));
      // The alpha byte is forced to 0xFF, as an RGB32 image holds it.
      for (int v = 0; v < 256; ++v) differ += (SourceOver(s[v], d[v]) | 0xFF000000u) != q[v];
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(QtPlatform, textured_fill_paints_only_the_transformed_picture) {
  auto pic = std::make_shared<QtPicture>([] {
    QImage p(4, 4, QImage::Format_ARGB32_Premultiplied);
    p.fill(Qt::blue);
    return p;
  }());
  {
    QtDC dc(&image);
    Affine t;
    // A picture point p lands at 10 + 2p, so the four pixels cover 10 up to 18. In the other order
    // the offset would be doubled to 20.
    t.Translate(10, 10);
    t.Scale(2, 2);
    // The rectangle is far larger than the picture, and what lies outside the picture stays white:
    // it is neither repeated nor stretched at its edge.
    dc.Graphics().FillRectangleTexture(CRect{0, 0, 1250, 1250}, *pic, t);
  }
  EXPECT_EQ(At(12, 12), kBlue);
  EXPECT_EQ(At(17, 17), kBlue);
  EXPECT_EQ(At(19, 19), kWhite);
  EXPECT_EQ(At(9, 9), kWhite);
}

TEST_F(QtPlatform, settings_keep_the_addresses_with_their_defaults_written_out) {
  auto dir = std::filesystem::temp_directory_path() / ("zolt_settings_" + std::to_string(::getpid()));
  // Sends user settings to a temporary directory. It affects only QSettings objects made
  // afterwards, so it comes before the first one.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.string()));
  {
    // The block ends this store before LoadSettings runs, and its destructor writes pending
    // changes.
    QSettings store(kSettingsOrganisation, kSettingsApplication);
    store.clear();
    store.setValue("Sponsors/link2", "https://mine.example.org/");
  }
  ZoltSettings s = LoadSettings();
  // The keys count from 1 and the array from 0, so link2 is entry 1. The value set by the user
  // wins over the default.
  EXPECT_EQ(s.sponsorUrls[1], "https://mine.example.org/");
  EXPECT_EQ(s.sponsorUrls[0], ZoltSettings{}.sponsorUrls[0]);
  EXPECT_EQ(s.clickThroughUrl, ZoltSettings{}.clickThroughUrl);
  QSettings store(kSettingsOrganisation, kSettingsApplication);
  // The test stored only link2, so this key and link5 are there because loading wrote the defaults
  // out.
  EXPECT_EQ(store.value("Export/clickThroughUrl").toString().toStdString(), ZoltSettings{}.clickThroughUrl);
  EXPECT_TRUE(store.contains("Sponsors/link5"));
  std::filesystem::remove_all(dir);
}

TEST(QtShellTest, refuses_addresses_that_are_not_web_addresses) {
  QtShell shell;
  // One address has a scheme other than the web's, the other is a bare path without a scheme.
  EXPECT_FALSE(shell.OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(shell.OpenUrl("/usr/bin/xterm"));
}

}  // namespace
