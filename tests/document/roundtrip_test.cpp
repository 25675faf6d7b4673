// Random drawings, made by the random model of the editor's use, survive the
// file: saved, opened and saved again they give the same bytes, and the
// opened drawing exports the same movie. ZOLT_SEED replays one walk.
#include <cstdlib>

#include "tests/document/document_fixture.h"
#include "tests/support/random_edits.h"

namespace {

class RoundTrip : public DocumentTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(RoundTrip, saving_what_was_opened_gives_the_same_file_and_the_same_movie) {
  const char* env = std::getenv("ZOLT_SEED");
  const std::uint64_t seed = env && *env ? std::strtoull(env, nullptr, 10) : GetParam();
  RandomEdits edits(view, seed);
  edits.picture = In("art/picture.jpg");
  WriteJpeg(edits.picture);
  const std::string urls[] = {"https://example.com/", "http://a.example/x?y=1&z=2", "", "https://example.org/\xC3\xA9"};
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    for (int i = 0; i < 60; ++i) edits.Step();
    Rng& r = edits.rng;
    view.m_nMovieWidth = r.Below(1201), view.m_nMovieHeight = r.Below(1000), view.m_nRate = r.Below(201);
    view.m_nCompression = r.Below(11) - 1, view.m_crBackground = COLORREF(r.Below(0x1000000));
    view.m_strURL = urls[r.Below(4)];
    view.m_crLineColor = COLORREF(r.Below(0x1000000)), view.m_crFillColor = COLORREF(r.Below(0x1000000));

    const std::string first = Save(view, In("walk.fat"));
    TestHost other;
    CZoltView opened{ViewServices{other.window, other.dialogs, other.shell}};
    OpenInto(opened, In("walk.fat"));
    EXPECT_EQ(Save(opened, In("again.fat")), first);
    EXPECT_TRUE(TakeSnapshot(opened).keyframes == TakeSnapshot(view).keyframes);
    // An empty address is kept in the drawing; the export refuses it.
    if (IsWebAddress(view.m_strURL)) { EXPECT_EQ(MovieBytes(opened, 9), MovieBytes(view, 9)); }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundTrip, ::testing::Values(7ull, 20240601ull, 424242ull));

}  // namespace
