// The whole editor in its real window with the real popup menus and dialogs:
// the timeline's context menu, the clipboard keys, the options dialog from
// the Options menu, and the exported movie's header.
#include <QColorDialog>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <QSpinBox>

#include "app/optionsdlg.h"
#include "app/textentrydlg.h"
#include "app/zoltapp.h"
#include "scene/handles.h"
#include "scene/pathobject.h"
#include "scene/textobject.h"
#include "tests/app/frame_fixture.h"
#include "tests/app/real_dialogs.h"
#include "tests/support/swftools.h"

namespace {

using json = nlohmann::json;

class RealMenus : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ASSERT_TRUE(app.InitInstance({"zolt"}, recovery.path()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
  }
  CMainFrame* Frame() { return app.Frame(); }
  CZoltView& View() { return *app.View(); }
  ViewWidget& Widget() { return Frame()->ViewWindow(); }
  QWindow* Window() { return Frame()->windowHandle(); }
  QPoint InWindow(QPoint p) { return Widget().mapTo(Frame(), p); }

  void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(Window(), button, {}, InWindow(p));
    QTest::mouseRelease(Window(), button, {}, InWindow(p));
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(from));
    for (int i = 1; i <= 5; ++i) QTest::mouseMove(Window(), InWindow(from + (to - from) * i / 5));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(to));
  }
  // A right click whose context menu answers by its item labelled label.
  void ContextChoose(QPoint p, const QString& label) {
    QString offered;
    WhenMenuShown([&offered, label](QMenu* menu) {
      for (QAction* a : menu->actions()) offered += (a->isSeparator() ? QStringLiteral("|") : a->text()) + ";";
      ClickItem(menu, label);
    });
    Click(p, Qt::RightButton);  // the menu runs inside the release
    EXPECT_FALSE(offered.isEmpty()) << "no menu was shown";
  }
  void UseTool(int tool) {
    Click(CellOf(tool));
    ASSERT_EQ(View().m_nTool, tool);
  }
  std::vector<CSceneObject*> Content(int frame) {
    std::vector<CSceneObject*> out;
    for (const auto& o : View().m_frameLists[std::size_t(frame)])
      if (IsContentType(o->m_type)) out.push_back(o.get());
    return out;
  }
  QRgb Pixel(int x, int y) { return Widget().Surface().pixel(x, y) & 0xFFFFFF; }
  // Waits (with the event loop running) until done holds, at most a few seconds.
  static bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 250 && !done(); ++i) QTest::qWait(20);
    return done();
  }

  CZoltApp app;
};

TEST_F(RealMenus, insert_keyframe_and_motion_tween_from_a_timeline_cells_real_popup_menu) {
  UseTool(TOOL_RECT);
  Drag({260, 260}, {280, 275});
  ContextChoose(CellAt(0, 5), "Insert KeyFrame");  // the span grows to frame 5,
  EXPECT_EQ(View().m_nFrame, 5);
  EXPECT_TRUE(View().GetCell(0, 5).m_bSpanEnd);
  ContextChoose(CellAt(0, 5), "Insert KeyFrame");  // which becomes a keyframe
  ASSERT_TRUE(View().GetCell(0, 5).m_bKeyframe);
  UseTool(TOOL_SELECT);
  Drag({265, 265}, {365, 265});  // the copy at frame 5 moved 100 to the right
  ASSERT_EQ(Content(5).at(0)->m_x, 360.0f);

  ContextChoose(CellAt(0, 1), "MotionTween");
  for (int f = 1; f <= 4; ++f) EXPECT_TRUE(View().GetCell(0, f).m_bTween) << f;
  ASSERT_EQ(Content(3).size(), 1u);
  EXPECT_EQ(Content(3)[0]->m_x, 310.0f) << "halfway";
}

TEST_F(RealMenus, ctrl_c_and_ctrl_v_copy_a_shape_to_the_last_click) {
  UseTool(TOOL_RECT);
  Drag({260, 260}, {280, 275});
  UseTool(TOOL_SELECT);
  Click({262, 262});  // selects it; the copy takes what lies under this click
  Press(*Frame(), Qt::Key_C);
  ASSERT_EQ(View().m_clipList.size(), 1u);
  Click({460, 420});  // empty canvas: where the paste goes
  Press(*Frame(), Qt::Key_V);
  const auto shapes = Content(1);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[1]->m_x, 460.0f);
  EXPECT_EQ(shapes[1]->m_y, 420.0f);
  EXPECT_EQ(shapes[1]->GetBounds(), (CRect{440, 405, 480, 435}));
  const QRgb fill = qRgb(255, 255, 0) & 0xFFFFFF;
  EXPECT_EQ(Pixel(460, 420), fill);
  EXPECT_EQ(Pixel(270, 268), fill) << "the first stays";
  EXPECT_EQ(*View().m_pMultiSel, (CObjectRefs{shapes[1]}));
  EXPECT_TRUE(Frame()->isWindowModified());
}

TEST_F(RealMenus, the_options_menu_sets_size_rate_and_background_and_the_export_carries_them) {
  QMenuBar* bar = Frame()->menuBar();
  QAction* options = nullptr;
  for (QAction* a : bar->actions())
    if (a->text() == "Options") options = a;
  ASSERT_NE(options, nullptr);
  bool shown = false;
  WhenShown<COptionsDlg>([&shown](COptionsDlg* d) {
    shown = true;
    auto type = [](QSpinBox* box, const char* text) {
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, text);
    };
    type(d->WidthBox(), "500");
    type(d->HeightBox(), "200");
    type(d->RateBox(), "24");
    WhenShown<QColorDialog>([](QColorDialog* c) {
      c->setCurrentColor(QColor(200, 0, 0));
      c->accept();
    });
    QTest::mouseClick(d->BackgroundButton(), Qt::LeftButton);
    QTest::mouseClick(d->OkButton(), Qt::LeftButton);
  });
  WhenMenuShown([](QMenu* menu) { ClickItem(menu, "swf options"); });
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(options).center());
  ASSERT_TRUE(WaitFor([&] { return shown && !QApplication::activeModalWidget(); }));
  EXPECT_EQ(View().m_nMovieWidth, 500);
  EXPECT_EQ(View().m_nMovieHeight, 200);
  EXPECT_EQ(View().m_nRate, 24);
  EXPECT_EQ(View().m_crBackground, RGB(200, 0, 0));
  // The canvas, from (200, 200), is 500 x 200 and red now.
  const QRgb red = 0xC80000;
  EXPECT_EQ(Pixel(205, 205), red);
  EXPECT_EQ(Pixel(690, 380), red) << "wider";
  EXPECT_NE(Pixel(300, 450), red) << "lower";
  EXPECT_NE(Pixel(300, 450), 0xFFFFFFu);
  EXPECT_TRUE(Frame()->isWindowModified());

  const QString path = InDir("options.swf");
  TypeFileName(path);
  Press(*Frame(), Qt::Key_P);
  ASSERT_TRUE(QFileInfo::exists(path));
  const json movie = swftools::parseFile(path.toStdString());
  const json& header = movie.at("header");
  EXPECT_EQ(header.at("frameSize").at("xMax"), 500 * 20);
  EXPECT_EQ(header.at("frameSize").at("yMax"), 200 * 20);
  EXPECT_EQ(header.at("frameRateRaw"), 24 * 256);
  const json& background = movie.at("tags").at(0);
  EXPECT_EQ(background.at("tag"), "SetBackgroundColor");
  EXPECT_EQ(background.at("color"), (json{{"r", 200}, {"g", 0}, {"b", 0}}));
}

// The double-click's edit is one the title bar notices, as every change is.
TEST_F(RealMenus, a_double_click_edits_a_text_in_the_text_dialog_and_a_stop_in_the_colour_dialog) {
  auto text = std::make_unique<CTextObject>("Sale");
  text->m_nDepth = 2, text->m_x = 300, text->m_y = 300, text->m_fWidth = 40, text->m_fHeight = 36;
  CTextObject* t = InsertByDepth(View().m_frameLists[1], std::move(text));
  auto path = std::make_unique<CPathObject>();
  path->m_nDepth = 4, path->m_x = 250, path->m_y = 450;
  path->SetControlPoints(ToolOutline(TOOL_RECT, 20, 20));
  path->ApplyGradientPreset(CPathObject::Gradient::Linear, FPoint(250.0f, 450.0f));
  CPathObject* p = InsertByDepth(View().m_frameLists[1], std::move(path));
  ASSERT_TRUE(Frame()->SaveTo(InDir("edit.fat").toStdString()));
  ASSERT_FALSE(Frame()->isWindowModified());

  WhenShown<CTextEntryDlg>([](CTextEntryDlg* d) {
    EXPECT_EQ(d->Edit()->toPlainText(), "Sale");
    d->Edit()->selectAll();
    QTest::keyClicks(d->Edit(), "Big sale");
    QTest::mouseClick(d->OkButton(), Qt::LeftButton);
  });
  QTest::mouseDClick(Window(), Qt::LeftButton, {}, InWindow({310, 310}));
  EXPECT_EQ(t->m_strText, "Big sale");
  EXPECT_EQ(t->m_fWidth, 80.0f);
  EXPECT_TRUE(Frame()->isWindowModified());

  Click({255, 455});  // selects the shape: its stops show
  CStopHandle* stop = nullptr;
  for (const auto& o : View().m_frameLists[1])
    if (o->m_type == OT_STOP_HANDLE && static_cast<CStopHandle&>(*o).m_nIndex == 5)
      stop = static_cast<CStopHandle*>(o.get());
  ASSERT_NE(stop, nullptr);
  WhenShown<QColorDialog>([](QColorDialog* c) {
    c->setCurrentColor(QColor(0, 160, 0));
    c->accept();
  });
  const QPoint at(int(stop->m_x), int(stop->m_y));
  QTest::mouseDClick(Window(), Qt::LeftButton, {}, InWindow(at));
  EXPECT_EQ(p->m_colors[5], 0xFF00A000u);
}

}  // namespace
