// The view's window, the status-bar indicators, printing and start-up.
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include "app/appicon.h"
#include "app/printing.h"
#include "app/statusindicators.h"
#include "app/zoltapp.h"
#include "tests/app/frame_fixture.h"
#include "tests/app/real_dialogs.h"

namespace {

using Window = FrameTest;

TEST_F(Window, status_bar_ends_with_cap_num_and_scrl_greyed_while_off) {
  QStatusBar bar;
  std::optional<LockStates> states;
  CStatusIndicators indicators(&bar, [&] { return states; });
  EXPECT_EQ(indicators.Pane(0)->text(), "CAP");
  EXPECT_EQ(indicators.Pane(1)->text(), "NUM");
  EXPECT_EQ(indicators.Pane(2)->text(), "SCRL");
  auto enabled = [&] {
    return std::vector<bool>{indicators.Pane(0)->isEnabled(), indicators.Pane(1)->isEnabled(),
                             indicators.Pane(2)->isEnabled()};
  };
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));  // the system cannot tell
  states = LockStates{true, false, true};
  indicators.Refresh();
  EXPECT_EQ(enabled(), (std::vector<bool>{true, false, true}));
  states = LockStates{false, true, false};
  indicators.Refresh();
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true, false}));
}

TEST_F(Window, frame_status_bar_holds_the_message_pane_then_the_three_indicators) {
  frame().show();
  QLabel* panes[] = {frame().MessagePane(), frame().Indicators().Pane(0), frame().Indicators().Pane(1),
                     frame().Indicators().Pane(2)};
  for (int i = 0; i < 3; ++i) EXPECT_LT(panes[i]->geometry().right(), panes[i + 1]->geometry().left()) << i;
}

TEST_F(Window, larger_window_shows_the_picture_and_only_background_beyond_it) {
  ViewWidget w;
  w.Surface().fill(QColor(10, 20, 30));
  w.resize(1300, 800);
  QImage shown = w.grab().toImage();
  QRgb picture = qRgb(10, 20, 30);
  QRgb background = w.palette().window().color().rgb();
  EXPECT_EQ(shown.pixel(0, 0), picture);
  EXPECT_EQ(shown.pixel(1199, 699), picture);
  EXPECT_EQ(shown.pixel(1200, 10), background);
  EXPECT_EQ(shown.pixel(10, 700), background);
  EXPECT_EQ(shown.pixel(1299, 799), background);
}

TEST_F(Window, painting_shows_the_surface_as_it_is_and_resizing_recomposes_it) {
  frame().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
  ViewWidget& w = frame().ViewWindow();
  const QRgb marker = qRgb(1, 2, 3);
  w.Surface().fill(marker);
  QImage shown = w.grab().toImage();
  EXPECT_EQ(shown.pixel(5, 5), marker);
  EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), marker);
  // The timeline's width follows the window's, so a new size is a new picture.
  w.resize(w.width() - 100, w.height());
  bool recomposed = false;
  for (int y = 0; y < w.Surface().height() && !recomposed; y += 7)
    for (int x = 0; x < w.Surface().width() && !recomposed; x += 7) recomposed = w.Surface().pixel(x, y) != marker;
  EXPECT_TRUE(recomposed);
}

TEST_F(Window, window_reports_its_client_width_to_the_editor) {
  ViewWidget& w = frame().ViewWindow();
  w.resize(900, 500);
  EXPECT_EQ(w.ClientWidth(), 900);
  EXPECT_EQ(w.sizeHint(), QSize(1200, 700));
}

TEST_F(Window, printing_takes_the_canvas_rectangle_of_the_picture) {
  ViewWidget& w = frame().ViewWindow();
  QImage& surface = w.Surface();
  surface.fill(Qt::black);
  QPainter(&surface).fillRect(QRect(view().m_nCanvasX, view().m_nCanvasY, view().m_nMovieWidth,
                                    view().m_nMovieHeight), QColor(0, 200, 0));
  QImage canvas = CanvasPicture(view(), w);
  // Until the editor composes a picture the surface is as filled above;
  // once it does, the canvas shows its white background instead.
  ASSERT_EQ(canvas.size(), QSize(400, 300));
  QRgb inside = canvas.pixel(200, 150);
  EXPECT_TRUE(inside == qRgb(0, 200, 0) || inside == qRgb(255, 255, 255)) << std::hex << inside;
  EXPECT_EQ(canvas.pixel(0, 0), canvas.pixel(399, 299));
}

TEST_F(Window, printing_a_canvas_reaching_beyond_the_picture_takes_the_part_inside) {
  view().m_nMovieWidth = 2000;
  view().m_nMovieHeight = 100;
  EXPECT_EQ(CanvasPicture(view(), frame().ViewWindow()).size(), QSize(1000, 100));
  view().m_nCanvasX = 1300;
  EXPECT_TRUE(CanvasPicture(view(), frame().ViewWindow()).isNull());
}

TEST_F(Window, printed_picture_keeps_its_size_or_shrinks_to_fit_the_page) {
  struct Case {
    QSize picture;
    QRect page;
    double devicePixels;
    QRect covered;
  } cases[] = {
      {{40, 30}, {0, 0, 200, 200}, 1.0, {0, 0, 40, 30}},
      {{40, 30}, {0, 0, 200, 200}, 2.0, {0, 0, 80, 60}},
      {{40, 30}, {0, 0, 20, 200}, 1.0, {0, 0, 20, 15}},  // shrunk, proportions kept
  };
  for (const Case& c : cases) {
    QImage picture(c.picture, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QImage page(200, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      QPainter p(&page);
      PaintPicture(p, picture, c.page, c.devicePixels);
    }
    QRect red;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (page.pixel(x, y) == qRgb(255, 0, 0)) red |= QRect(x, y, 1, 1);
    EXPECT_EQ(red, c.covered) << c.devicePixels;
  }
}

TEST_F(Window, printing_to_a_pdf_file_writes_one_page) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  QString out = InDir("canvas.pdf");
  printer.setOutputFileName(out);
  ASSERT_TRUE(PrintCanvas(printer, view(), frame().ViewWindow()));
  QFile pdf(out);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
}

TEST_F(Window, application_starts_with_its_frame_shown_and_the_editor_attached) {
  CZoltApp app;
  ASSERT_TRUE(app.InitInstance({"zolt"}, recovery.path()));
  ASSERT_NE(app.Frame(), nullptr);
  ASSERT_NE(app.View(), nullptr);
  EXPECT_TRUE(app.Frame()->isVisible());
  EXPECT_EQ(app.Frame()->windowTitle(), "Untitled[*] - zolt");
  EXPECT_EQ(app.Frame()->ViewWindow().View(), app.View());
}

TEST_F(Window, application_opens_a_file_named_on_the_command_line) {
  QString path = InDir("start.fat");
  QFile(path).open(QIODevice::WriteOnly);  // an empty drawing
  CZoltApp app;
  ASSERT_TRUE(app.InitInstance({"zolt", path}, recovery.path()));
  EXPECT_EQ(app.Frame()->windowTitle(), "start.fat[*] - zolt");
}

TEST_F(Window, application_icon_carries_every_size_of_the_installed_theme_as_a_picture_of_its_size) {
  const QIcon icon = ApplicationIcon();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
  }
}

TEST_F(Window, application_shows_the_editors_status_line_in_the_message_pane) {
  CZoltApp app;
  ASSERT_TRUE(app.InitInstance({"zolt"}));
  app.View()->Services().dialogs.ShowStatus("Exported ad.html: 9.2 KB");
  EXPECT_EQ(app.Frame()->statusBar()->currentMessage(), "Exported ad.html: 9.2 KB");
  // One wider than the window can be read whole in the bar's tooltip, for as
  // long as it shows.
  const std::string wide = "Exported ad.zip for IAB: 4.8 KB" + std::string(400, '.') + " The banner plays forever.";
  app.View()->Services().dialogs.ShowStatus(wide);
  QStatusBar* bar = app.Frame()->statusBar();
  EXPECT_GT(bar->fontMetrics().horizontalAdvance(QString::fromStdString(wide)), bar->width());
  EXPECT_EQ(bar->toolTip().toStdString(), wide);
  bar->clearMessage();
  EXPECT_EQ(bar->toolTip(), "");
}

TEST_F(Window, failures_show_the_warning_icon_and_other_messages_the_information_icon) {
  QtDialogs dialogs;
  struct Shown {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text, title;
  } shown;
  auto look = [&shown] {
    WhenShown<QMessageBox>([&shown](QMessageBox* box) {
      shown = {box->icon(), box->text(), box->windowTitle()};
      box->accept();
    });
  };
  look();
  dialogs.WarningBox("Could not export to /x.swf: disk full", "Export to swf");
  EXPECT_EQ(shown.icon, QMessageBox::Warning);
  EXPECT_EQ(shown.text, "Could not export to /x.swf: disk full");
  EXPECT_EQ(shown.title, "Export to swf");
  look();
  dialogs.MessageBox("Bla-bla-bla", "uau");
  EXPECT_EQ(shown.icon, QMessageBox::Information);
}

TEST_F(Window, a_window_smaller_than_the_picture_scrolls_it_and_the_pointer_and_menus_still_meet_the_picture) {
  frame().resize(700, 500);
  frame().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
  auto* area = frame().findChild<QScrollArea*>(QStringLiteral("viewArea"));
  ASSERT_NE(area, nullptr);
  ViewWidget& w = frame().ViewWindow();
  EXPECT_EQ(w.size(), QSize(1200, 700)) << "the picture keeps its size";
  EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(area->verticalScrollBar()->isVisible());
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  QApplication::processEvents();

  // A rectangle drawn with the mouse where the scrolled window shows (1000, 600).
  view().m_nTool = TOOL_RECT;
  QWindow* window = frame().windowHandle();
  auto at = [&](int x, int y) { return w.mapTo(&frame(), QPoint(x, y)); };
  QTest::mousePress(window, Qt::LeftButton, {}, at(1000, 600));
  QTest::mouseMove(window, at(1020, 620));
  QTest::mouseRelease(window, Qt::LeftButton, {}, at(1020, 620));
  const CObjectList& drawn = view().m_frameLists[1];
  ASSERT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const auto& o) { return IsContentType(o->m_type); }), 1);
  EXPECT_EQ(drawn.front()->GetBounds(), (CRect{980, 580, 1020, 620}));

  // A popup menu opens at the pointer in the scrolled picture.
  QtDialogs dialogs(&w);
  QPoint opened;
  WhenMenuShown([&opened](QMenu* menu) {
    opened = menu->pos();
    menu->close();
  });
  EXPECT_EQ(dialogs.TrackPopupMenu({{ID_EDIT_CUT, "Cut"}}, 900, 450), 0);
  EXPECT_EQ(opened, w.mapToGlobal(QPoint(900, 450)));

  frame().resize(1500, 1000);  // larger: the whole picture, no bars
  QApplication::processEvents();
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  EXPECT_GE(w.width(), 1200);
  EXPECT_EQ(w.mapTo(area, QPoint(0, 0)), QPoint(0, 0));
}

}  // namespace
