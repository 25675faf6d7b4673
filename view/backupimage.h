// The backup image: one frame of the movie as a picture of exactly the
// movie's size, for the ad servers that show it where the banner cannot
// play. It is drawn by the editor's own drawing of the frame as the movie
// shows it, with nothing of the editor's on it: no handles, no onion skin,
// no sponsor panel, no border round the canvas.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/dc.h"

class CZoltView;

struct BackupImage {
  std::vector<std::uint8_t> bytes;  // the file's
  PictureFormat format = PictureFormat::Png;
  int width = 0, height = 0;
  int frame = 1;
};

// The format a file name asks for: .png, or .jpg and .jpeg, case ignored;
// none for any other name.
std::optional<PictureFormat> PictureFormatOf(const std::string& path);
const char* ExtensionOf(PictureFormat format);  // "png", "jpg"

// Frame `frame` (1..499) of the view's movie in that format; jpegQuality
// (1..100) is a JPEG's. Fails with the reason for a movie of no size or a
// frame outside the timeline; reads the model only.
Result<BackupImage> MakeBackupImage(CZoltView& view, int frame, PictureFormat format, int jpegQuality);

// The same written to path, in the format its name asks for (a JPEG at the
// user's quality setting), replacing any file there all at once.
Result<BackupImage> ExportBackupImage(CZoltView& view, const std::string& path, int frame);

// "Exported banner.png: 300 x 250 pixels, 4.2 KB, frame 40 (the end frame)"
std::string BackupStatus(const CZoltView& view, const std::string& path, const BackupImage& image);

// File > Export backup image: asks for the frame (the end frame first) and
// the file, writes it and says so in the status bar, or why nothing was
// written.
void OnExportBackup(CZoltView& view);
