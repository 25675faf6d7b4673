// The .fat drawing file: gzip-compressed JSON text, described in
// docs/fat-format.md. The writer stores what regeneration cannot rebuild:
// the settings, each layer's span and keyframes with their objects. The
// reader trusts nothing: every value is checked against the ranges the editor
// keeps to, and the first fault is reported, naming where it is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"
#include "document/drawing.h"
#include "document/snapshot.h"

namespace fat {
inline constexpr const char* kFormatName = "zolt-drawing";
inline constexpr int kMajorVersion = 1;  // a reader refuses other majors
// Newer minors only add what older readers may pass over. A drawing is
// written as 1.0 unless it uses what 1.1 added (the writer raises the minor
// where it writes such a member), so that a drawing without it keeps its
// bytes and opens in an editor of 1.0.
inline constexpr int kMinorVersion = 1;

// Beyond these a file is refused as no drawing the editor makes.
inline constexpr std::size_t kMaxTextBytes = 64u << 20;  // the unpacked JSON text
inline constexpr std::size_t kMaxObjectsPerCell = 10000;
inline constexpr std::size_t kMaxPointsPerPath = 300000;
// The ranges of objects' members are the editor's own (scene/limits.h), named
// by each kind's field list (scene/objectfields.h).
}  // namespace fat

// The file's bytes for the view's drawing. folder: the file's folder, for
// picture paths (empty: every picture path absolute). Fails only when a text
// or name is not valid UTF-8.
Result<std::vector<std::uint8_t>> EncodeFat(const CZoltView& view, const std::string& folder);
// The same bytes for the drawing a snapshot was taken of. It reads nothing
// but the snapshot, so it may run on any thread.
Result<std::vector<std::uint8_t>> EncodeFat(const DocumentSnapshot& snapshot, const std::string& folder);

// Whether the bytes begin as a drawing file does (whatever follows).
bool LooksLikeDrawing(const std::uint8_t* data, std::size_t size);

// The drawing in a file's bytes; relative picture paths are taken from
// folder. No bytes at all is an empty drawing (all that early versions of
// the editor wrote). Also reads the JSON text uncompressed.
Result<Drawing> DecodeFat(const std::uint8_t* data, std::size_t size, const std::string& folder);
