/*
 * Tests the JPEG reader, the input class that loads its bytes and the bitmap built from both.
 * Hand-made marker structures exercise the parser exactly, pictures encoded by Qt show that it
 * copes with real files, and damaged copies of one probe its bounds. Data flows from SWFInput,
 * which holds the bytes, through SWFBitmap::fromInput, which refuses what the parser refuses, to a
 * movie clip that writes the picture and a rectangle filled with it.
 */
#include "swf/jpeg.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include "swf/bitmap.h"
#include "swf/movieclip.h"
#include "tests/swf/test_support.h"

namespace {

using namespace swftest;

// The fields are filled by position in the tests, so their order matters: {0xC0, 2, 1, 4} is a
// baseline frame 2 wide and 1 high with four components. The first field is the second byte of the
// frame marker, which names the coding process.
struct JpegLayout {
  std::uint8_t frame = 0xC0;
  int width = 2, height = 1, components = 1, precision = 8;
};

// A JPEG's marker structure with stand-in entropy data: enough for the
// parser, not for a decoder.
Bytes jpeg(const JpegLayout& s) {
  Bytes b = {0xFF, 0xD8};
  // An application segment whose contents look like markers.
  b.insert(b.end(), {0xFF, 0xE1, 0x00, 0x06, 0xFF, 0xD9, 0xFF, 0xC2});
  // The segment length counts itself but not the marker: 2 for the length, 1 for precision, 4 for
  // the size and 1 for the count make 8, plus 3 for each component. Height comes before width,
  // both high byte first.
  b.insert(b.end(), {0xFF, s.frame, 0x00, std::uint8_t(8 + 3 * s.components), std::uint8_t(s.precision),
                     std::uint8_t(s.height >> 8), std::uint8_t(s.height), std::uint8_t(s.width >> 8),
                     std::uint8_t(s.width), std::uint8_t(s.components)});
  for (int c = 1; c <= s.components; ++c) b.insert(b.end(), {std::uint8_t(c), 0x11, 0x00});
  b.insert(b.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
  // Stuffed 0xFF00, a restart marker and fill bytes before EOI.
  b.insert(b.end(), {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xFF, 0xD9});
  return b;
}

// Encodes a real picture in memory. The progressive flag changes the coding process and not the
// picture's size, so the same image can serve as an accepted and a refused case.
Bytes qtJpeg(const QImage& image, bool progressive) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter w(&buffer, "jpeg");
  w.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(w.write(image)) << w.errorString().toStdString();
  return Bytes(data.begin(), data.end());
}

TEST(Jpeg, sequential_frames_give_their_size_and_end_at_eoi) {
  struct Row {
    JpegLayout layout;
    std::size_t trailing;
  };
  const Row rows[] = {
      {{0xC0, 37, 23, 3, 8}, 0},
      {{0xC1, 640, 480, 1, 8}, 0},
      {{0xC0, 65535, 1, 3, 8}, 5},  // bytes after EOI are not the picture's
  };
  for (const auto& row : rows) {
    Bytes b = jpeg(row.layout);
    // Taken before the trailing bytes are added, so the parser must report where EOI ends and not
    // how much data it was given.
    std::size_t length = b.size();
    b.insert(b.end(), row.trailing, 0xAA);
    auto info = swf::parseJpeg(b);
    ASSERT_TRUE(info.ok()) << info.error();
    EXPECT_EQ(info->width, row.layout.width);
    EXPECT_EQ(info->height, row.layout.height);
    EXPECT_EQ(info->length, length);
  }
}

TEST(Jpeg, refuses_what_players_cannot_show_naming_why) {
  struct Row {
    const char* name;
    Bytes bytes;
    const char* says;
  };
  Bytes truncated = jpeg({});
  // Drops just the FF D9 at the end, so the scan data runs out with no EOI.
  truncated.resize(truncated.size() - 2);
  Bytes cutInSegment = jpeg({});
  // The start marker takes 2 bytes and the application segment 8, so 9 bytes stop one short of
  // that segment's end.
  cutInSegment.resize(9);
  Bytes arithmeticTables = jpeg({});
  // Offset 10 lies after the start marker and the application segment, just before the frame. The
  // frame itself stays baseline, so the refusal must come from the tables' marker.
  arithmeticTables.insert(arithmeticTables.begin() + 10, {0xFF, 0xCC, 0x00, 0x04, 0x00, 0x00});
  Bytes noFrame = {0xFF, 0xD8, 0xFF, 0xD9};
  const Row rows[] = {
      {"progressive", jpeg({0xC2}), "progressive"},
      {"lossless", jpeg({0xC3}), "lossless"},
      {"hierarchical", jpeg({0xC5}), "hierarchical"},
      {"arithmetic frame", jpeg({0xC9}), "arithmetic"},
      {"arithmetic tables", arithmeticTables, "arithmetic"},
      {"CMYK", jpeg({0xC0, 2, 1, 4}), "CMYK"},
      {"two components", jpeg({0xC0, 2, 1, 2}), "2 colour components"},
      {"12-bit", jpeg({0xC1, 2, 1, 1, 12}), "12-bit"},
      {"no height", jpeg({0xC0, 2, 0}), "size"},
      {"no EOI", truncated, "truncated"},
      {"cut in a segment", cutInSegment, "truncated"},
      {"PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "not a JPEG"},
      {"empty", {}, "not a JPEG"},
      {"no frame", noFrame, "no frame"},
  };
  for (const auto& row : rows) {
    auto info = swf::parseJpeg(row.bytes);
    ASSERT_FALSE(info.ok()) << row.name;
    EXPECT_NE(info.error().find(row.says), std::string::npos) << row.name << ": " << info.error();
  }
}

TEST(Jpeg, reads_pictures_written_by_qt) {
  QImage colour(37, 23, QImage::Format_RGB32);
  colour.fill(Qt::darkCyan);
  QImage grey(5, 9, QImage::Format_Grayscale8);
  grey.fill(128);
  for (const QImage& image : {colour, grey}) {
    auto info = swf::parseJpeg(qtJpeg(image, false));
    ASSERT_TRUE(info.ok()) << info.error();
    EXPECT_EQ(info->width, image.width());
    EXPECT_EQ(info->height, image.height());
  }
  auto progressive = swf::parseJpeg(qtJpeg(colour, true));
  ASSERT_FALSE(progressive.ok());
  EXPECT_NE(progressive.error().find("progressive"), std::string::npos) << progressive.error();
}

TEST(Bitmap, is_read_when_made_and_errors_name_the_file) {
  namespace fs = std::filesystem;
  fs::path path = fs::temp_directory_path() / ("swf_bitmap_" + std::to_string(::getpid()) + ".jpg");
  Bytes picture = jpeg({0xC0, 3, 4, 3});
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(picture.data()), std::streamsize(picture.size()));

  auto input = swf::SWFInput::fromFile(path.string());
  ASSERT_TRUE(input.ok()) << input.error();
  // Removing the file before the bitmap is made proves that the input already holds the bytes. The
  // same path then serves as the missing file below.
  fs::remove(path);
  auto bitmap = swf::SWFBitmap::fromInput(*input);
  ASSERT_TRUE(bitmap.ok()) << bitmap.error();
  EXPECT_EQ((*bitmap)->width(), 3);
  EXPECT_EQ((*bitmap)->height(), 4);
  EXPECT_EQ((*bitmap)->jpeg(), picture);

  auto missing = swf::SWFInput::fromFile(path.string());
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find(path.string()), std::string::npos) << missing.error();
  EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();

  auto progressive = swf::SWFBitmap::fromInput(swf::SWFInput::fromBytes(jpeg({0xC2}), "photo.jpg"));
  ASSERT_FALSE(progressive.ok());
  EXPECT_EQ(progressive.error(), "photo.jpg: JPEG: progressive JPEG is not supported");

  // From an open file: from where it stands to its end.
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs("junk", f);
  std::fwrite(picture.data(), 1, picture.size(), f);
  // Skips the four bytes of "junk". Repositioning is also required by the C library between
  // writing to a stream and reading from it.
  std::fseek(f, 4, SEEK_SET);
  auto fromOpen = swf::SWFInput::fromFile(f, "open file");
  std::fclose(f);
  ASSERT_TRUE(fromOpen.ok());
  EXPECT_EQ(fromOpen->bytes(), picture);
}

TEST(Input, reads_regular_files_only_and_at_most_its_limit) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("swf_input_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path fifo = dir / "pipe.jpg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir / "big.jpg";
  std::ofstream(big).close();
  // One byte over the limit, so a file of exactly the limit's size is not what is refused here.
  fs::resize_file(big, swf::SWFInput::kMaxBytes + 1);  // sparse: nothing to read
  struct Row {
    std::string path;
    const char* says;
  };
  const Row rows[] = {
      {"/dev/zero", "is not a regular file"},
      {"/dev/urandom", "is not a regular file"},
      {fifo.string(), "is not a regular file"},
      {dir.string(), "is not a regular file"},
      {big.string(), "is larger than 64 MiB"},
  };
  for (const auto& row : rows) {
    // A pipe with no writer would block a plain open forever: give up after
    // a while, and let the reader go by opening the other end.
    auto reading = std::async(std::launch::async, [&] { return swf::SWFInput::fromFile(row.path); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Opened without blocking, the write end fails at once if nobody is reading. If a reader is
      // waiting, the open releases it and the close gives it the end of the file.
      int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      ADD_FAILURE() << row.path << " blocked the reader";
      reading.wait();
      continue;
    }
    auto input = reading.get();
    ASSERT_FALSE(input.ok()) << row.path;
    EXPECT_NE(input.error().find(row.path), std::string::npos) << input.error();
    EXPECT_NE(input.error().find(row.says), std::string::npos) << input.error();
  }
  // An open stream that never ends stops at the limit too.
  std::FILE* zero = std::fopen("/dev/zero", "rb");
  ASSERT_NE(zero, nullptr);
  auto endless = swf::SWFInput::fromFile(zero, "zeros");
  std::fclose(zero);
  ASSERT_FALSE(endless.ok());
  EXPECT_EQ(endless.error(), "'zeros' is larger than 64 MiB");
  fs::remove_all(dir);
}

// Every change of one byte, a few runs of random bytes and every cut of a
// real picture: the reader answers each with a result or a reason, never
// reads outside the data, and what it accepts lies within the data.
TEST(Jpeg, damaged_pictures_are_answered_without_reading_past_their_end) {
  QImage image(23, 17, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 11, y * 15, (x ^ y) * 7));
  const Bytes original = qtJpeg(image, false);
  // The undamaged picture must pass first; otherwise the refusals below would say nothing about
  // the damage.
  ASSERT_TRUE(swf::parseJpeg(original).ok());
  // A refusal is a valid answer and ends the check. Only accepted data has to show a positive size
  // and a length within the bytes given.
  auto check = [](const Bytes& b) {
    // A copy of exactly the data's size, so a read past it is caught by the
    // address sanitizer.
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[b.size() ? b.size() : 1]);
    std::copy(b.begin(), b.end(), exact.get());
    auto info = swf::parseJpeg(exact.get(), b.size());
    if (!info.ok()) return;
    EXPECT_LE(info->length, b.size());
    EXPECT_GT(info->width, 0);
    EXPECT_GT(info->height, 0);
  };
  // The fixed seed repeats the same damage on each run, so a failure can be reproduced. The
  // generator drops its low 33 bits because those of a power-of-two modulus repeat after short
  // periods.
  std::uint64_t state = 12345;
  auto next = [&] { return state = state * 6364136223846793005ull + 1442695040888963407ull, state >> 33; };
  for (std::size_t i = 0; i < original.size(); ++i) {
    // 0x00 and 0xFF are the values that decide between marker and data in a JPEG; the third value
    // flips one bit of the original byte.
    for (std::uint8_t v : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(original[i] ^ (1u << (next() % 8)))}) {
      Bytes b = original;
      b[i] = v;
      check(b);
    }
    // Keeps the first i bytes, from none at all up to one less than the whole.
    check(Bytes(original.begin(), original.begin() + std::ptrdiff_t(i)));
  }
  for (int run = 0; run < 2000; ++run) {
    Bytes b = original;
    const std::size_t at = next() % b.size(), n = 1 + next() % 16;
    // Overwrites 1 to 16 bytes, stopping at the end of the data when the run starts close to it.
    for (std::size_t k = at; k < std::min(b.size(), at + n); ++k) b[k] = std::uint8_t(next());
    // About one run in four also gains a byte, which shifts all that follows and puts segment
    // lengths out of step with their contents.
    if (next() % 4 == 0) b.insert(b.begin() + std::ptrdiff_t(next() % b.size()), 0xFF);
    check(b);
  }
}

// The clip pulls in what it needs in order of use: bitmap 1, then shape 2 filled with it, then the
// sprite that places the shape. At 20 twips a pixel, the 2 x 1 picture becomes a box of 40 x 20.
TEST(Bitmap, placed_as_a_rectangle_filled_with_the_picture) {
  Bytes picture = jpeg({0xC0, 2, 1, 1});
  auto bitmap = swf::SWFBitmap::fromInput(swf::SWFInput::fromBytes(picture));
  ASSERT_TRUE(bitmap.ok());
  auto clip = swf::SWFMovieClip::create();
  clip->add(std::move(*bitmap)).moveTo(5, 5);
  clip->nextFrame();
  auto tags = defineTags(*clip);
  ASSERT_EQ(tags.size(), 3u);

  EXPECT_EQ(tags[0].code, swf::kTagDefineBitsJPEG2);
  EXPECT_TRUE(tags[0].longForm);
  EXPECT_EQ(hex(tags[0].body.data(), 2), "01 00");
  EXPECT_EQ(Bytes(tags[0].body.begin() + 2, tags[0].body.end()), picture);

  Bytes shape = defineBytes(*clip);
  // The bitmap's long-form header takes 6 bytes, 2 for code and marker length and 4 for the real
  // length, so the shape's tag starts here. Its own 2-byte header and 29-byte body make up the 31
  // bytes compared.
  std::size_t at = 6 + tags[0].body.size();
  EXPECT_EQ(hex(shape.data() + at, 31),
            "1D 08 02 00 "
            "38 05 00 0A 00 "                              // 0..40 x 0..20
            "01 41 01 00 D9 40 00 05 00 00 00 "            // clipped bitmap 1, scaled 20
            "00 10 "
            "13 A8 A3 45 4D 4B 1A 36 00");                 // fill 1, clockwise box
  EXPECT_EQ(tags[2].code, swf::kTagDefineSprite);
  // The sprite's id and frame count take the first four bytes; its control tags follow.
  auto inner = readTags(tags[2].body.data() + 4, tags[2].body.size() - 4);
  EXPECT_EQ(hex(inner[0].body), "06 01 00 02 00 10 C8 C8");  // the shape, at (100, 100) twips
}

}  // namespace
