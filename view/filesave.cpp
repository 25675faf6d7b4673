// File Save: asks for a file name and records it. Drawings are not saved, so
// nothing is written.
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
  FileDialogRequest request;
  request.save = true;
  request.defaultExt = "fat";
  request.initialName = m_strFileName;
  request.filterLabel = "*.fat";
  request.filterPattern = "*.fat";
  request.overwritePrompt = true;
  std::string path;
  if (!m_services.dialogs.FileDialog(request, path)) return;

  std::string name = WithoutFolder(path);
  // Not every dialog appends the default extension to a name typed without one.
  if (!name.empty() && name.find('.') == std::string::npos) name += ".fat";
  m_strFileName = name;
  // The save routine the name would be handed to writes nothing.
}
