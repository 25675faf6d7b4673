#include <gtest/gtest.h>
#include <zlib.h>

#include "swf/bitmap.h"
#include "swf/movieclip.h"
#include "tests/swf/test_support.h"

namespace {

using namespace swftest;

Bytes inflated(const Bytes& z, std::size_t size) {
  Bytes out(size + 1);
  uLongf n = uLongf(out.size());
  EXPECT_EQ(uncompress(out.data(), &n, z.data(), uLong(z.size())), Z_OK);
  out.resize(n);
  return out;
}

TEST(LosslessBitmap, pixels_go_out_premultiplied_as_compressed_argb) {
  const std::vector<std::uint32_t> pixels = {
      0xFF112233,  // opaque: as it is
      0x80FF0000,  // half red: 255 x 128/255
      0x00FFFFFF,  // transparent white: nothing left of the white
      0x40800602,  // quarter: x 64/255 to the nearest, 32.1, 1.51, 0.502 to 32, 2, 1
  };
  auto bitmap = swf::SWFBitmap::fromArgb(2, 2, pixels);
  ASSERT_TRUE(bitmap.ok()) << bitmap.error();
  EXPECT_EQ((*bitmap)->width(), 2);
  EXPECT_EQ((*bitmap)->height(), 2);
  EXPECT_TRUE((*bitmap)->jpeg().empty());

  std::vector<Tag> tags = defineTags(**bitmap);
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].code, swf::kTagDefineBitsLossless2);
  EXPECT_TRUE(tags[0].longForm);  // as players read every bitmap tag
  const Bytes& body = tags[0].body;
  ASSERT_GT(body.size(), 7u);
  EXPECT_EQ(hex(body.data(), 7),
            "01 00 "  // id
            "05 "     // 32-bit ARGB
            "02 00 02 00");
  EXPECT_EQ(hex(inflated(Bytes(body.begin() + 7, body.end()), 16)),
            "FF 11 22 33 80 80 00 00 00 00 00 00 40 20 02 01");
}

TEST(LosslessBitmap, is_placed_through_a_rectangle_like_a_jpeg) {
  auto bitmap = swf::SWFBitmap::fromArgb(3, 1, {0xFF0000FF, 0x80000000, 0});
  ASSERT_TRUE(bitmap.ok()) << bitmap.error();
  auto clip = swf::SWFMovieClip::create();
  clip->add(std::move(bitmap).value());
  clip->nextFrame();
  std::vector<Tag> tags = defineTags(*clip);
  EXPECT_EQ(codes(tags), (std::vector<std::uint16_t>{swf::kTagDefineBitsLossless2, swf::kTagDefineShape3,
                                                     swf::kTagDefineSprite}));
  // The shape's one fill: clipped bitmap 1 at 20 twips a pixel.
  const Bytes& shape = tags[1].body;
  BitReader r(shape);
  r.u16();
  EXPECT_EQ(readRect(r), (Rect{0, 60, 0, 20}));
  EXPECT_EQ(r.u8(), 1);
  EXPECT_EQ(r.u8(), 0x41);
  EXPECT_EQ(r.u16(), 1);
  EXPECT_EQ(readMatrix(r), (Matrix{20 << 16, 0, 0, 20 << 16, 0, 0}));
}

TEST(LosslessBitmap, refuses_sizes_the_file_or_the_pixels_do_not_hold) {
  struct Row {
    int w, h;
    std::size_t pixels;
    const char* says;
  };
  const Row rows[] = {
      {0, 5, 0, "picture size 0 x 5 is not 1..65535 on each side"},
      {65536, 1, 65536, "picture size 65536 x 1 is not 1..65535 on each side"},
      {4097, 4097, 0, "picture of 4097 x 4097 pixels is larger than 64 MiB"},
      {2, 2, 3, "3 pixels given for a picture of 2 x 2"},
  };
  for (const Row& row : rows) {
    auto bitmap = swf::SWFBitmap::fromArgb(row.w, row.h, std::vector<std::uint32_t>(row.pixels, 0xFFFFFFFF));
    ASSERT_FALSE(bitmap.ok()) << row.says;
    EXPECT_EQ(bitmap.error(), row.says);
  }
}

}  // namespace
