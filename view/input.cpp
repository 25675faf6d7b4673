// Pointer input in window pixels, forwarded by the window.
#include "view/zoltview.h"

// The gestures of the tools arrive with the interaction handlers; until then
// the view takes the input and does nothing with it.
void CZoltView::OnLButtonDown(int, int) {}
void CZoltView::OnMouseMove(int, int) {}
void CZoltView::OnLButtonUp(int, int) {}
void CZoltView::OnLButtonDblClk(int, int) {}
void CZoltView::OnRButtonUp(int, int) {}
