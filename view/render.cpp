// Placeholder until the renderer lands: composes nothing.
#include "view/zoltview.h"

void CZoltView::Redraw() {}
void CZoltView::DrawPanels(CDC*) {}
void CZoltView::DrawTimeline(CDC*) {}
void CZoltView::SetFont(const std::string&, int, bool, bool) {}
