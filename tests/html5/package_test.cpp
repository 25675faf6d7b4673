// The banner package for each ad network, read back by Python's zipfile:
// index.html at the root, the backup image inside or beside, the clickTag
// declared where the network looks for it, sizes and warnings; a package
// that cannot be written leaves nothing; its page played in Chromium.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>

#include "html5/bannerpackage.h"
#include "tests/html5/page_fixture.h"
#include "tests/support/read_zip.h"
#include "tests/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class BannerPackage : public PageTest {
 protected:
  // A 300 x 250 banner of 24 frames: a square moving right, a text.
  void SetUp() override {
    editor.m_nMovieWidth = 300, editor.m_nMovieHeight = 250;
    editor.m_strURL = "https://landing.example/sale";
    Keys(0, 24, {1, 24}, true);
    AddPath(1, 0, {TOOL_RECT, 240, 300, 20, 20, RGB(255, 0, 0), RGB(255, 0, 0)});
    AddPath(24, 0, {TOOL_RECT, 440, 300, 20, 20, RGB(255, 0, 0), RGB(255, 0, 0)});
    Keys(1, 24, {1});
    AddText(1, 1, "Sale now", "Arial", 18, 230, 220, RGB(0, 0, 160));
    Regenerate();
  }
  std::vector<std::string> Folder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string In(const char* name) const { return (dir.path / name).string(); }
  static QSize PictureSize(const std::string& bytes) {
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
    return img.size();
  }
  ScratchDir dir{"package"};
};

TEST_F(BannerPackage, each_network_gets_index_html_at_the_root_its_clicktag_and_its_backup_image_in_its_place) {
  for (const delivery::AdNetwork& network : delivery::adNetworks()) {
    SCOPED_TRACE(std::string(network.name));
    for (const std::string& f : Folder()) fs::remove(dir.path / f);
    const std::string zip = In("banner.zip");
    auto report = ExportPackage(editor, zip, network, editor.EndFrame());
    ASSERT_TRUE(report.ok()) << report.error();
    const json got = ReadZipBack(zip);
    ASSERT_TRUE(got.is_object());
    EXPECT_TRUE(got["bad"].is_null());
    const bool inside = network.backup == delivery::BackupImage::InsideZip;
    std::vector<std::string> names;
    for (const auto& e : got["entries"]) names.push_back(e["name"]);
    using Names = std::vector<std::string>;
    EXPECT_EQ(names, (inside ? Names{"index.html", "backup.png"} : Names{"index.html"}));
    EXPECT_EQ(Folder(), (inside ? Names{"banner.zip"} : Names{"banner-backup.png", "banner.zip"}));
    const std::string page = FromHex(got["entries"][0]["hex"]);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    const std::size_t declared = page.find("var clickTag = \"https://landing.example/sale\";");
    EXPECT_EQ(declared != std::string::npos, network.declaresClickTag);
    if (declared != std::string::npos) { EXPECT_LT(declared, page.find("</head>")); }
    EXPECT_NE(page.find("<title>banner</title>"), std::string::npos);
    const std::string picture = inside ? FromHex(got["entries"][1]["hex"]) : ReadFile(dir.path / "banner-backup.png");
    EXPECT_EQ(PictureSize(picture), QSize(300, 250));
    EXPECT_EQ(picture, std::string(report->backup.bytes.begin(), report->backup.bytes.end()));
    // The report is the archive's own.
    EXPECT_EQ(report->zip.size, fs::file_size(zip));
    ASSERT_EQ(report->zip.entries.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(report->zip.entries[i].size, got["entries"][i]["size"]);
      EXPECT_EQ(report->zip.entries[i].storedSize, got["entries"][i]["stored"]);
    }
    EXPECT_EQ(report->warnings.size(), 2u) << "it plays for ever: two play-time warnings, no size warning";
    std::printf("[ figures  ] %s\n", PackageStatus(zip, network, *report).c_str());
  }
}

TEST_F(BannerPackage, the_status_names_the_network_the_sizes_and_the_backup_and_warns_past_the_limits) {
  editor.m_nPlays = 1;  // 2 s: nothing to say of the play time
  auto report = ExportPackage(editor, In("a.zip"), delivery::defaultAdNetwork(), 24);
  ASSERT_TRUE(report.ok());
  EXPECT_TRUE(report->warnings.empty());
  const std::string status = PackageStatus(In("a.zip"), delivery::defaultAdNetwork(), *report);
  EXPECT_EQ(status.rfind("Exported a.zip for IAB: ", 0), 0u) << status;
  EXPECT_NE(status.find("(index.html "), std::string::npos) << status;
  EXPECT_NE(status.find("; backup.png "), std::string::npos) << status;
  EXPECT_NE(status.find(", the backup image 300 x 250 pixels of frame 24"), std::string::npos) << status;
  EXPECT_TRUE(status.ends_with("of frame 24")) << "nothing to warn of: " << status;
  const auto gam = delivery::findAdNetwork("gam");
  report = ExportPackage(editor, In("b.zip"), *gam, 24);
  ASSERT_TRUE(report.ok());
  EXPECT_NE(PackageStatus(In("b.zip"), *gam, *report).find("of frame 24 beside it as b-backup.png ("),
            std::string::npos);

  // A photograph of noise weighs more than any of the 150 KB networks takes:
  // written, with the warning; its backup is the smaller JPEG.
  QImage noise(500, 400, QImage::Format_RGB32);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xFF000000u);
  noise.save(QString::fromStdString(In("noise.jpg")), "JPG", 90);
  AddPicture(1, 1, In("noise.jpg"), 200, 200, 0, 1);
  Regenerate();
  report = ExportPackage(editor, In("heavy.zip"), delivery::defaultAdNetwork(), 1);
  ASSERT_TRUE(report.ok()) << report.error();
  ASSERT_EQ(report->warnings.size(), 1u);
  EXPECT_EQ(report->warnings[0].rfind("the package weighs ", 0), 0u) << report->warnings[0];
  EXPECT_NE(report->warnings[0].find(", over the 150 KB limit for IAB"), std::string::npos) << report->warnings[0];
  EXPECT_TRUE(fs::exists(In("heavy.zip")));
  EXPECT_EQ(report->backup.format, PictureFormat::Jpeg);
  EXPECT_EQ(report->backupName, "backup.jpg");
}

TEST_F(BannerPackage, a_package_that_cannot_be_written_leaves_the_zip_and_the_picture_beside_it_as_they_were) {
  const auto cm360 = delivery::findAdNetwork("cm360");
  WriteFile(In("banner.zip"), "old package");
  WriteFile(In("banner-backup.png"), "old picture");
  // Room for the picture, not for the page's ZIP.
  auto report = WithDiskFullAfter(4000, [&] { return ExportPackage(editor, In("banner.zip"), *cm360, 1); });
  ASSERT_FALSE(report.ok());
  EXPECT_NE(report.error().find("File too large"), std::string::npos) << report.error();
  EXPECT_EQ(ReadFile(In("banner.zip")), "old package");
  EXPECT_EQ(ReadFile(In("banner-backup.png")), "old picture");
  EXPECT_EQ(Folder(), (std::vector<std::string>{"banner-backup.png", "banner.zip"}));
  auto nowhere = ExportPackage(editor, In("none/banner.zip"), *cm360, 1);
  ASSERT_FALSE(nowhere.ok());
  EXPECT_NE(nowhere.error().find("No such file or directory"), std::string::npos) << nowhere.error();
  editor.m_nMovieHeight = 0;
  auto flat = ExportPackage(editor, In("flat.zip"), *cm360, 1);
  ASSERT_FALSE(flat.ok());
  EXPECT_NE(flat.error().find("the movie is 300 x 0 pixels"), std::string::npos) << flat.error();
  EXPECT_EQ(Folder(), (std::vector<std::string>{"banner-backup.png", "banner.zip"}));
}

TEST_F(BannerPackage, the_command_asks_for_the_network_then_the_file_and_remembers_the_network) {
  const std::string zip = In("ad.zip");
  host.dialogs.choices.push_back(4);  // dv360
  host.dialogs.files.push_back(zip);
  OnExportPackage(editor);
  ASSERT_EQ(host.dialogs.choicesAsked.size(), 1u);
  const auto& asked = host.dialogs.choicesAsked[0];
  ASSERT_EQ(asked.items.size(), delivery::adNetworks().size());
  EXPECT_EQ(asked.items[0], "IAB: 150 KB, 10 files, clickTag declared, backup image in the ZIP");
  EXPECT_EQ(asked.items[1], "Google Ads: 150 KB, 40 files, backup image beside the ZIP");
  EXPECT_EQ(asked.items[4], "Display & Video 360: 5 MB, 100 files, clickTag declared, backup image beside the ZIP");
  ASSERT_EQ(host.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(host.dialogs.fileRequests[0].initialName, "1.zip") << "an untitled drawing's";
  EXPECT_EQ(host.dialogs.fileRequests[0].defaultExt, "zip");
  EXPECT_EQ(Folder(), (std::vector<std::string>{"ad-backup.png", "ad.zip"}));
  EXPECT_EQ(host.dialogs.statuses.back().rfind("Exported ad.zip for Display & Video 360: ", 0), 0u)
      << host.dialogs.statuses.back();
  // The next package offers the same network; a cancel writes nothing.
  OnExportPackage(editor);
  ASSERT_EQ(host.dialogs.choicesAsked.size(), 2u);
  EXPECT_EQ(host.dialogs.choicesAsked[1].chosen, 4);
  EXPECT_EQ(host.dialogs.fileRequests.size(), 1u);
  // The picture beside is not replaced unasked: No leaves both files.
  WriteFile(In("ad-backup.png"), "the user's own picture");
  host.dialogs.choices.push_back(4);
  host.dialogs.files.push_back(zip);
  host.dialogs.yesNo.push_back(IDNO);
  OnExportPackage(editor);
  ASSERT_EQ(host.dialogs.questions.size(), 1u);
  EXPECT_NE(host.dialogs.questions[0].find("ad-backup.png is there already"), std::string::npos);
  EXPECT_EQ(ReadFile(In("ad-backup.png")), "the user's own picture");
}

TEST_F(BannerPackage, its_page_plays_its_plays_and_opens_the_declared_clicktag_in_chromium) {
  editor.m_nPlays = 2;
  auto report = ExportPackage(editor, In("play.zip"), delivery::defaultAdNetwork(), editor.EndFrame());
  ASSERT_TRUE(report.ok());
  const json got = ReadZipBack(In("play.zip"));
  swftools::PageJob job = Job({1, 48, 49, 60}, FromHex(got["entries"][0]["hex"]));
  job.probe = "window.clickTag";
  job.click = swftools::Click{150, 100, 60};
  const swftools::Playback played = swftools::play(job);
  EXPECT_EQ(played.shown, (std::map<int, int>{{1, 1}, {48, 24}, {49, 24}, {60, 24}}));
  EXPECT_EQ(played.probed, "https://landing.example/sale");
  EXPECT_EQ(played.popups, std::vector<std::string>{"https://landing.example/sale"});
  EXPECT_EQ(played.requests, std::vector<std::string>{});
  EXPECT_EQ(played.console, std::vector<std::string>{});
}

}  // namespace
