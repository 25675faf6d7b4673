#include <gtest/gtest.h>

#include "delivery/adnetwork.h"

namespace {

using delivery::BackupImage;

TEST(AdNetworks, each_has_its_limits_click_convention_and_backup_place) {
  struct Row {
    const char* name;
    std::uint64_t sizeLimit;
    std::size_t fileLimit;
    bool clickTag;
    BackupImage backup;
  };
  const Row rows[] = {
      {"iab", 150 * 1024, 10, true, BackupImage::InsideZip},
      {"google-ads", 150 * 1024, 40, false, BackupImage::BesideZip},
      {"gam", 150 * 1024, 50, true, BackupImage::BesideZip},
      {"cm360", 150 * 1024, 100, true, BackupImage::BesideZip},
      {"dv360", 5 * 1024 * 1024, 100, true, BackupImage::BesideZip},
      {"xandr", 200 * 1024, 15, false, BackupImage::BesideZip},
  };
  ASSERT_EQ(delivery::adNetworks().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto n = delivery::findAdNetwork(row.name);
    ASSERT_TRUE(n.ok()) << n.error();
    EXPECT_EQ(n->name, row.name);
    EXPECT_EQ(n->sizeLimit, row.sizeLimit);
    EXPECT_EQ(n->fileLimit, row.fileLimit);
    EXPECT_EQ(n->declaresClickTag, row.clickTag);
    EXPECT_EQ(n->backup, row.backup);
  }
  EXPECT_EQ(delivery::defaultAdNetwork().name, "iab");
}

TEST(AdNetworks, a_name_is_found_in_any_case_and_an_unknown_one_is_refused_with_the_known_ones) {
  auto gam = delivery::findAdNetwork("GAM");
  ASSERT_TRUE(gam.ok());
  EXPECT_EQ(gam->name, "gam");
  for (const char* unknown : {"adsense", "", "google ads", "iab "}) {
    auto n = delivery::findAdNetwork(unknown);
    ASSERT_FALSE(n.ok()) << unknown;
    EXPECT_EQ(n.error(), "unknown ad network '" + std::string(unknown) +
                             "': choose one of iab, google-ads, gam, cm360, dv360, xandr");
  }
}

// A package of that many bytes and files.
delivery::ZipReport package(std::uint64_t bytes, std::size_t files) {
  delivery::ZipReport r;
  r.size = bytes;
  r.entries.resize(files);
  return r;
}

TEST(AdNetworks, a_package_over_its_limits_gets_a_warning_for_each) {
  struct Case {
    const char* network;
    std::uint64_t bytes;
    std::size_t files;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"iab", 150 * 1024, 10, {}},
      {"iab", 150 * 1024 + 1, 2, {"the package weighs 150.1 KB, over the 150 KB limit for IAB"}},
      {"iab", 2000, 11, {"the package holds 11 files, over the limit of 10 for IAB"}},
      {"google-ads",
       300 * 1024,
       41,
       {"the package weighs 300 KB, over the 150 KB limit for Google Ads",
        "the package holds 41 files, over the limit of 40 for Google Ads"}},
      {"xandr", 180 * 1024, 2, {}},
      {"xandr", 210 * 1024, 2, {"the package weighs 210 KB, over the 200 KB limit for Xandr"}},
      {"dv360", 4 * 1024 * 1024, 2, {}},
      {"dv360", 6 * 1024 * 1024 + 1, 2, {"the package weighs 6.1 MB, over the 5 MB limit for Display & Video 360"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.network) + " " + std::to_string(c.bytes) + " bytes, " + std::to_string(c.files));
    auto n = delivery::findAdNetwork(c.network);
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(delivery::packageWarnings(*n, package(c.bytes, c.files)), c.warnings);
  }
}

}  // namespace
