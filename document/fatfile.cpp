#include "document/fatfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "document/fatformat.h"
#include "document/picturepaths.h"
#include "scene/imageobject.h"
#include "base/atomicfile.h"
#include "base/readfile.h"

namespace fs = std::filesystem;

namespace {
template <class Drawn>
Status Save(const Drawn& drawn, const std::string& path, bool relativePictures) {
  auto bytes = EncodeFat(drawn, relativePictures ? FolderOf(path) : std::string());
  if (!bytes) return Status::fail("cannot save '" + path + "': " + bytes.error());
  return WriteFileAtomically(path, bytes->data(), bytes->size());
}
}  // namespace

Status SaveFatFile(const CZoltView& view, const std::string& path, bool relativePictures) {
  return Save(view, path, relativePictures);
}

Status SaveFatFile(const DocumentSnapshot& snapshot, const std::string& path, bool relativePictures) {
  return Save(snapshot, path, relativePictures);
}

Result<LoadedDrawing> LoadFatFile(const std::string& path, const std::string& pictureFolder) {
  auto fail = [&](const std::string& why) { return Status::fail("'" + path + "': " + why); };
  std::error_code ec;
  if (fs::is_directory(path, ec)) return fail("it is a folder");
  // A compressed drawing is far smaller than its text; a file larger than
  // the largest text is none.
  auto read = ReadRegularFile(path, fat::kMaxTextBytes);
  if (!read) return fail(read.error() == TooLargeReason(fat::kMaxTextBytes) ? "it is larger than any drawing"
                                                                                        : read.error());
  const std::vector<std::uint8_t>& bytes = *read;

  auto drawing = DecodeFat(bytes.data(), bytes.size(), pictureFolder.empty() ? FolderOf(path) : pictureFolder);
  if (!drawing) return fail(drawing.error());
  LoadedDrawing loaded{std::move(*drawing), {}};
  for (const auto& [key, objects] : loaded.drawing.keyframes)
    for (const auto& o : objects) {
      if (o->m_type != OT_IMAGE) continue;
      const std::string& file = static_cast<const CImageObject&>(*o).m_strFile;
      auto& missing = loaded.missingPictures;
      if (std::find(missing.begin(), missing.end(), file) == missing.end() && !fs::is_regular_file(file, ec))
        missing.push_back(file);
    }
  return loaded;
}

bool IsFatFile(const std::string& path) {
  auto bytes = ReadRegularFile(path, fat::kMaxTextBytes);
  return bytes && LooksLikeDrawing(bytes->data(), bytes->size());
}
