#include "view/zoltview.h"

void CZoltView::UpdateFrames(int, int) {}
void CZoltView::RefreshKeyframes() {}
