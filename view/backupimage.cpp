#include "view/backupimage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/atomicfile.h"
#include "view/exporttarget.h"
#include "view/zoltview.h"

namespace {
std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

std::optional<PictureFormat> PictureFormatOf(const std::string& path) {
  const std::string ext = Lower(std::filesystem::path(path).extension().string());
  if (ext == ".png") return PictureFormat::Png;
  if (ext == ".jpg" || ext == ".jpeg") return PictureFormat::Jpeg;
  return std::nullopt;
}

const char* ExtensionOf(PictureFormat format) { return format == PictureFormat::Png ? "png" : "jpg"; }

std::unique_ptr<CDC> CZoltView::DrawMoviePicture(int frame) {
  IViewWindow& window = m_services.window;
  const int x = m_nCanvasX, y = m_nCanvasY, w = m_nMovieWidth, h = m_nMovieHeight;
  // Drawn where the window draws the canvas, so that every object falls on
  // the same pixels as there, then cut out. Only the canvas is painted: its
  // background without the window's border round it.
  auto at = window.CreateMemoryDC(x + w, y + h);
  at->FillRect(CRect{x, y, x + w, y + h}, CBrush::Solid(m_crBackground));
  DrawMovieFrame(at.get(), frame);
  auto picture = window.CreateMemoryDC(w, h);
  picture->BitBlt(0, 0, w, h, *at, x, y);
  return picture;
}

Result<BackupImage> MakeBackupImage(CZoltView& view, int frame, PictureFormat format, int jpegQuality) {
  if (view.m_nMovieWidth <= 0 || view.m_nMovieHeight <= 0)
    return Status::fail("the movie is " + std::to_string(view.m_nMovieWidth) + " x " +
                        std::to_string(view.m_nMovieHeight) +
                        " pixels: a picture needs a size of at least 1 x 1 (set it in Options > swf options)");
  if (frame < 1 || frame >= view.m_nFrameCount)
    return Status::fail("frame " + std::to_string(frame) + " is not on the timeline: choose one from 1 to " +
                        std::to_string(view.m_nFrameCount - 1));
  BackupImage image;
  image.format = format;
  image.width = view.m_nMovieWidth;
  image.height = view.m_nMovieHeight;
  image.frame = frame;
  image.bytes = view.DrawMoviePicture(frame)->EncodePicture(format, jpegQuality);
  if (image.bytes.empty()) return Status::fail("the picture of the frame could not be made here");
  return image;
}

Result<BackupImage> ExportBackupImage(CZoltView& view, const std::string& path, int frame) {
  const auto format = PictureFormatOf(path);
  if (!format)
    return Status::fail("'" + path + "' is not named .png, .jpg or .jpeg: the name says which kind of picture to write");
  auto image = MakeBackupImage(view, frame, *format, view.Settings().jpegQuality);
  if (!image) return image;
  if (Status written = WriteFileAtomically(path, image->bytes.data(), image->bytes.size()); !written) return written;
  return image;
}

std::string BackupStatus(const CZoltView& view, const std::string& path, const BackupImage& image) {
  std::string text = ExportedStatus(path, image.bytes.size());
  // "Exported banner.png: 4.2 KB" becomes "Exported banner.png: 300 x 250 pixels, 4.2 KB".
  // The last ": ": the file's name may hold one, the size after it never does.
  const std::size_t colon = text.rfind(": ");
  text.insert(colon + 2, std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels, ");
  text += ", frame " + std::to_string(image.frame);
  if (image.frame == view.EndFrame()) text += " (the end frame)";
  return text;
}

void OnExportBackup(CZoltView& view) {
  IDialogs& dialogs = view.Services().dialogs;
  int frame = view.EndFrame();
  if (!dialogs.AskNumber("The frame the backup image shows (the end frame is " + std::to_string(frame) + "):",
                         "Export backup image", frame, 1, view.m_nFrameCount - 1))
    return;
  std::string path;
  if (!AskExportPath(view, "-backup", "png", "PNG or JPEG picture", "*.png *.jpg *.jpeg", path)) return;
  auto image = ExportBackupImage(view, path, frame);
  if (!image) {
    dialogs.WarningBox("Could not export the backup image to " + path + ": " + image.error(), kExportCaption);
    return;
  }
  dialogs.ShowStatus(BackupStatus(view, path, *image));
}
