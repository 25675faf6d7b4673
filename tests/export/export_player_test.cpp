// The exported movie played in a real player looks like the editor's own
// picture of the same frames, and its button opens the click-through address.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>

#include "platform/qt/qtsurfacewindow.h"
#include "swf/swf.h"
#include "tests/export/export_fixture.h"
#include "tests/support/framecompare.h"

namespace {

using namespace framecompare;

class ExportPlayer : public ExportTest {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char arg0[] = "export_player_tests";
    static char* argv[] = {arg0, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
  }
};

TEST_F(ExportPlayer, played_frames_match_the_editors_frames_and_a_press_opens_the_address) {
  // Two layers of solid paths; layer 1 tweens from keyframe 1 to 11.
  QtSurfaceWindow window;
  CZoltView editor(ViewServices{window, host.dialogs, host.shell});
  auto add = [&](int frame, int layer, int tool, float x, float y, COLORREF fill, float angle) {
    auto p = std::make_unique<CPathObject>();
    p->m_nDepth = NextDepth(editor.m_frameLists[std::size_t(frame)], layer);
    p->m_x = x, p->m_y = y, p->m_fAngle = angle;
    p->m_crFill = fill, p->m_crLine = fill;
    p->UpdateTransform();
    p->SetControlPoints(ToolOutline(tool, 40, 25));
    InsertByDepth(editor.m_frameLists[std::size_t(frame)], std::move(p));
  };
  // layer 0: a still rectangle, span 1..11
  for (int f = 1; f <= 11; ++f) editor.GetCell(0, f).m_bInSpan = 1;
  editor.GetCell(0, 1).m_bSpanEnd = 0;
  editor.GetCell(0, 11).m_bSpanEnd = 1;
  add(1, 0, TOOL_RECT, 300, 300, RGB(255, 0, 0), 0);
  // layer 1: an ellipse moving right and turning, keyframes 1 and 11, tween on
  for (int f = 1; f <= 11; ++f) editor.GetCell(1, f).m_bInSpan = 1;
  editor.GetCell(1, 1).m_bSpanEnd = 0;
  editor.GetCell(1, 11) = FrameCell{1, 1, 1, 0, 1};
  for (int f = 1; f < 11; ++f) editor.GetCell(1, f).m_bTween = 1;
  add(1, 1, TOOL_ELLIPSE, 260, 420, RGB(0, 0, 255), 0);
  add(11, 1, TOOL_ELLIPSE, 500, 300, RGB(0, 0, 255), 1.2f);
  for (int l = 0; l < 2; ++l) {
    editor.UpdateFrames(l, 1);
    editor.UpdateEmptyFlag(l, 1);
  }
  editor.UpdateEmptyFlag(1, 11);
  editor.m_strURL = "https://click.example.net/landing";

  ExportSession session;
  auto movie = editor.BuildMovie(session);
  ASSERT_TRUE(movie) << session.fatal;
  auto bytes = movie->saveToMemory(9);
  ASSERT_TRUE(bytes.ok()) << bytes.error();

  swftools::PlayJob job;
  job.swf = *bytes;
  job.frames = {1, 6, 11};
  job.click = swftools::Click{10, 10, 11};
  swftools::Playback played = swftools::play(job);

  const QRect canvas(editor.m_nCanvasX, editor.m_nCanvasY, editor.m_nMovieWidth, editor.m_nMovieHeight);
  for (int frame : {1, 6, 11}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    editor.SelectCell(0, frame);
    QImage mine = window.Surface().copy(canvas).convertToFormat(QImage::Format_RGB32);
    QImage theirs = played.frame(frame).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(theirs.size(), mine.size());
    // Both pictures side by side in the build folder, for a person to look at.
    QImage pair(mine.width() * 2 + 4, mine.height(), QImage::Format_RGB32);
    pair.fill(Qt::black);
    for (int y = 0; y < mine.height(); ++y)
      for (int x = 0; x < mine.width(); ++x) {
        pair.setPixel(x, y, mine.pixel(x, y));
        pair.setPixel(x + mine.width() + 4, y, theirs.pixel(x, y));
      }
    pair.save(QString(ZOLT_TEST_OUTPUT_DIR "/export_vs_player_frame%1.png").arg(frame));
    int differing = 0, total = 0;
    // The editor frames its canvas in black: compare inside that frame.
    for (int y = 1; y < mine.height() - 1; ++y)
      for (int x = 1; x < mine.width() - 1; ++x, ++total)
        if (!Near(mine.pixel(x, y), theirs.pixel(x, y), kChannelTolerance)) ++differing;
    EXPECT_LE(double(differing) / total, kMaxDifferingShare) << differing << " of " << total;
    for (QRgb color : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
      Centre a = CentreOf(mine, color), b = CentreOf(theirs, color);
      ASSERT_GT(a.count, 100);
      ASSERT_GT(b.count, 100);
      EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), kMaxCentreShift)
          << "editor (" << a.x << ", " << a.y << ") player (" << b.x << ", " << b.y << ")";
    }
  }
  EXPECT_EQ(played.popups, (std::vector<std::string>{"https://click.example.net/landing"}));
}

}  // namespace
