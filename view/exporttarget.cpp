// Where an export may go: the file dialog asked before replacing a file,
// but a drawing is more than a file to replace.
#include <filesystem>

#include "view/exporttarget.h"
#include "view/zoltview.h"

std::string FileStem(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string ExportFileName(const CZoltView& view, const std::string& suffix, const std::string& ext) {
  // The document's file, opened or saved; else the name File Save gave.
  const IDocumentFile* file = view.Services().file;
  std::string name = file ? std::filesystem::path(file->PathName()).filename().string() : std::string();
  if (name.empty()) name = view.m_strFileName;
  return (name.empty() ? std::string("1") : FileStem(name)) + suffix + "." + ext;
}

bool AskExportPath(CZoltView& view, const std::string& suffix, const std::string& ext, const std::string& filterLabel,
                   const std::string& filterPattern, std::string& path) {
  FileDialogRequest request;
  request.save = true;
  request.defaultExt = ext;
  request.initialName = ExportFileName(view, suffix, ext);
  request.filterLabel = filterLabel;
  request.filterPattern = filterPattern;
  request.overwritePrompt = true;
  return view.Services().dialogs.FileDialog(request, path) && !path.empty() && view.MayExportTo(path);
}

bool CZoltView::MayExportTo(const std::string& path) {
  IDocumentFile* file = m_services.file;
  if (!file) return true;
  const std::string drawing = file->PathName();
  std::error_code ec;
  // Links and other names of the same file count as the file.
  if (!drawing.empty() && std::filesystem::equivalent(path, drawing, ec)) {
    m_services.dialogs.WarningBox(path + " is the open drawing: the export would replace it. Export to another "
                                  "file.",
                                  kExportCaption);
    return false;
  }
  if (!file->IsDrawingFile(path)) return true;
  return m_services.dialogs.AskYesNo(path + " is a Zolt drawing. Replace it with the export? The drawing in it "
                                     "is lost.",
                                     kExportCaption) == IDYES;
}
