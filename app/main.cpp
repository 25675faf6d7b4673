#include <QApplication>
#include <QMainWindow>

#include "app/viewwidget.h"
#include "platform/qt/qtdc.h"
#include "platform/qt/qtservices.h"
#include "view/zoltview.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(kSettingsOrganisation);
  QApplication::setApplicationName(kSettingsApplication);
  QMainWindow frame;
  frame.setWindowTitle("zolt");
  auto* widget = new ViewWidget(&frame);
  frame.setCentralWidget(widget);
  QtDialogs dialogs(&frame);
  QtShell shell;
  CZoltView view(ViewServices{*widget, dialogs, shell}, LoadSettings());
  {
    // Until the renderer lands: the grey picture with the empty canvas.
    auto dc = widget->GetClientDC();
    dc->FillRect(CRect{0, 0, 1200, 700}, CBrush::Solid(RGB(125, 125, 125)));
    dc->SelectObject(CPen::Solid(1, 0));
    dc->SelectObject(CBrush::Solid(view.m_crBackground));
    dc->Rectangle(view.m_nCanvasX, view.m_nCanvasY, view.m_nCanvasX + view.m_nMovieWidth,
                  view.m_nCanvasY + view.m_nMovieHeight);
  }
  frame.resize(1210, 760);
  frame.show();
  return app.exec();
}
