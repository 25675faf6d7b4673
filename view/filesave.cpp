#include "view/zoltview.h"

void CZoltView::OnFileSave() {}
