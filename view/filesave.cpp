// File Save: writes the drawing to the document's file, asking for a .fat
// name first while the drawing has none.
#include <string>

#include "view/zoltview.h"

namespace {
// The name after the last folder separator.
std::string WithoutFolder(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void CZoltView::OnFileSave() {
  IDocumentFile* file = m_services.file;
  std::string path = file ? file->PathName() : std::string();
  if (path.empty()) {
    FileDialogRequest request;
    request.save = true;
    request.defaultExt = "fat";
    request.initialName = m_strFileName;
    request.filterLabel = "*.fat";
    request.filterPattern = "*.fat";
    request.overwritePrompt = true;
    if (!m_services.dialogs.FileDialog(request, path)) return;
    // Not every dialog appends the default extension to a name typed without one.
    const std::string name = WithoutFolder(path);
    if (name.empty()) return;  // a folder and no name
    if (name.find('.') == std::string::npos) path += ".fat";
  }
  if (!file) {
    m_services.dialogs.WarningBox("This editor has no document to save the drawing to.", "zolt");
    return;
  }
  if (file->SaveTo(path)) m_strFileName = WithoutFolder(path);
}
