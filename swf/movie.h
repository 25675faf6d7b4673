// The movie: header values and a root timeline of one frame. Adding a clip
// or a button gives it the next root depth (1, 2, ...), above what came
// before. When saved, each added thing is written in turn: first the
// definitions of what it uses, then its own, then its PlaceObject2; the
// root's one ShowFrame and End close the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/button.h"
#include "swf/movieclip.h"
#include "swf/records.h"
#include "swf/result.h"

namespace swf {

class SWFMovie {
 public:
  // newSWFMovieWithVersion. Versions 6 and 7 can be saved; what is written
  // is the same for both.
  explicit SWFMovie(int version = 6) : version_(version) {}
  SWFMovie(const SWFMovie&) = delete;
  SWFMovie& operator=(const SWFMovie&) = delete;

  // SWFMovie_add. The movie takes the clip or button; the returned
  // reference lives as long as the movie, and it may still be built on.
  SWFMovieClip& add(std::unique_ptr<SWFMovieClip> clip);
  SWFButton& add(std::unique_ptr<SWFButton> button);

  // SWFMovie_setBackground (default white).
  void setBackground(std::uint8_t r, std::uint8_t g, std::uint8_t b) { background_ = Rgba{r, g, b, 255}; }
  // SWFMovie_setDimension: stage size in pixels.
  void setDimension(double width, double height) { width_ = width, height_ = height; }
  // SWFMovie_setRate: frames per second, above 0 and below 256.
  void setRate(double fps) { rate_ = fps; }

  // SWFMovie_save with Ming_setSWFCompression's level as a parameter:
  // 0..9 writes a zlib-compressed file (CWS), -1 an uncompressed one (FWS).
  // Returns the bytes written. The file is replaced all at once: on failure
  // an existing file is left untouched and the error says why.
  Result<std::size_t> save(const std::string& path, int compression) const;
  // The same file, in memory.
  Result<std::vector<std::uint8_t>> saveToMemory(int compression) const;

 private:
  Result<std::vector<std::uint8_t>> serialize() const;

  int version_;
  Rgba background_{255, 255, 255, 255};
  double width_ = 550, height_ = 400, rate_ = 12;
  std::vector<std::unique_ptr<SWFCharacter>> roots_;
  // Stand-ins returned for a null add, never written.
  std::vector<std::unique_ptr<SWFCharacter>> dummies_;
  std::string error_;
};

}  // namespace swf
