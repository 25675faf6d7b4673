#include "view/zoltview.h"

void CZoltView::OnInsertKeyframe() {}
void CZoltView::OnRemoveKeyframe() {}
void CZoltView::OnClearKeyframe() {}
void CZoltView::OnMotionTween() {}
void CZoltView::OnFrameCopy() {}
void CZoltView::OnFrameCut() {}
void CZoltView::OnFramePaste() {}
void CZoltView::CopyLayerFrame(int, int, int, int) {}
