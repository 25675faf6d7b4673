// The command line's batch export, run as the user runs it: the zolt program
// with no display at all. Its movie is byte for byte the menu command's, the
// independent parser and the player take it, and every failure ends with a
// non-zero status and one line on stderr.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "document/fatfile.h"
#include "html5/htmlexport.h"
#include "tests/document/document_fixture.h"
#include "tests/support/read_zip.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

class Cli : public DocumentTest {
 protected:
  // The program with no display and no platform named, as on a server.
  Outcome Zolt(const std::string& args) {
    const std::string out = In("stdout"), err = In("stderr");
    // A run that blocks ends after a minute, and fails.
    const std::string command = "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" ZOLT_BINARY "' " + args +
                                " >'" + out + "' 2>'" + err + "' </dev/null";
    Outcome r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(out), r.err = ReadFile(err);
    fs::remove(out), fs::remove(err);
    return r;
  }
  static int Lines(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }

  // Two layers, a tween, a gradient, a text and a picture.
  void MakeDrawing() {
    SetSpan(0, 12, {1, 12});
    for (int f = 1; f < 12; ++f) view.GetCell(0, f).m_bTween = 1;
    AddPath(1, 0, 250, 260)->ApplyGradientPreset(CPathObject::Gradient::Radial, FPoint(255.0f, 262.0f));
    AddPath(12, 0, 450, 400);
    CTextObject* t = AddText(1, 1, "Hello");
    t->m_x = 300, t->m_y = 300, t->m_strFont = "DejaVu Sans";
    WriteJpeg(In("pics/logo.jpg"), Qt::red);
    auto im = std::make_unique<CImageObject>(In("pics/logo.jpg"));
    im->m_nDepth = 150, im->m_x = 210, im->m_y = 210;
    InsertByDepth(List(1), std::move(im));
    for (int l : {0, 1}) {
      for (int k : {1, 12}) view.UpdateEmptyFlag(l, k);
      view.UpdateFrames(l, 1);
    }
    view.m_nCompression = 9;
    view.m_nPlays = 1;  // a second: no play-time warning
    ASSERT_TRUE(SaveFatFile(view, In("banner.fat")).ok());
  }
};

TEST_F(Cli, export_writes_the_movie_the_menu_command_writes_and_both_tools_accept_it) {
  MakeDrawing();
  // The menu command on the drawing as the editor has it.
  host.dialogs.files.push_back(In("menu.swf"));
  OnExportSwf(view);
  ASSERT_TRUE(fs::exists(In("menu.swf")));

  const Outcome r = Zolt("--export '" + In("cli.swf") + "' '" + In("banner.fat") + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFile(In("cli.swf")), ReadFile(In("menu.swf")));

  const auto movie = swftools::parseFile(In("cli.swf"));
  EXPECT_EQ(movie.at("header").at("frameCount"), 1);
  swftools::PlayJob job;
  const std::string bytes = ReadFile(In("cli.swf"));
  job.swf.assign(bytes.begin(), bytes.end());
  job.frames = {1, 6};
  const swftools::Playback shown = swftools::play(job);
  // The picture's red corner and the gradient path both show.
  const QColor corner = shown.frame(1).pixelColor(14, 14);
  EXPECT_GT(corner.red(), 200);
  EXPECT_LT(corner.green(), 80);
  EXPECT_NE(shown.frame(1).pixelColor(50, 60), QColor(Qt::white));
}

TEST_F(Cli, export_html_writes_the_page_the_menu_command_writes) {
  MakeDrawing();
  // The page's title is its file's name: the same name in three folders.
  for (const char* dir : {"menu", "cli", "both"}) fs::create_directories(In(dir));
  host.dialogs.files.push_back(In("menu/banner.html"));
  OnExportHtml(view);
  ASSERT_TRUE(fs::exists(In("menu/banner.html")));

  const Outcome r = Zolt("--export-html '" + In("cli/banner.html") + "' '" + In("banner.fat") + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFile(In("cli/banner.html")), ReadFile(In("menu/banner.html")));

  // Both exports in one run.
  const Outcome both = Zolt("--export '" + In("both/banner.swf") + "' --export-html '" + In("both/banner.html") +
                            "' '" + In("banner.fat") + "'");
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_EQ(ReadFile(In("both/banner.html")), ReadFile(In("menu/banner.html")));
  EXPECT_TRUE(fs::exists(In("both/banner.swf")));
}

TEST_F(Cli, every_failure_exits_non_zero_with_one_line_and_writes_nothing) {
  MakeDrawing();
  WriteFile(In("bad.fat"), "{\"format\": \"zolt-drawing\", \"version\": [3, 1]}\n");
  ASSERT_EQ(::mkfifo(In("pipe.fat").c_str(), 0600), 0);
  fs::remove(In("pics/logo.jpg"));
  struct Case {
    const char* name;
    std::string args, output, phrase;
  } cases[] = {
      {"no such drawing", "--export '" + In("a.swf") + "' '" + In("none.fat") + "'", In("a.swf"), "none.fat': No such file"},
      {"a bad drawing", "--export '" + In("b.swf") + "' '" + In("bad.fat") + "'", In("b.swf"), "newer Zolt (format 3.1)"},
      {"a device as the drawing", "--export '" + In("h.swf") + "' /dev/zero", In("h.swf"), "'/dev/zero': it is not a regular file"},
      {"a pipe as the drawing", "--export-html '" + In("i.html") + "' '" + In("pipe.fat") + "'", In("i.html"), "pipe.fat': it is not a regular file"},
      {"a missing picture", "--export '" + In("c.swf") + "' '" + In("banner.fat") + "'", In("c.swf"), "pictures are missing: " + In("pics/logo.jpg")},
      {"an output folder that is not there", "--export '" + In("no/d.swf") + "' '" + In("bad.fat") + "'", In("no/d.swf"), "zolt: "},
      {"no drawing named", "--export '" + In("e.swf") + "'", In("e.swf"), "needs the drawing"},
      {"the drawing as the output", "--export '" + In("bad.fat") + "' '" + In("bad.fat") + "'", "", "is the drawing itself"},
      {"no output named", "--export", "", "Missing value after '--export'"},
      {"two drawings", "--export x.swf a.fat b.fat", "", "Only one drawing"},
      {"an unknown option", "--export x.swf --frobnicate a.fat", "", "frobnicate"},
      {"a page of a bad drawing", "--export-html '" + In("f.html") + "' '" + In("bad.fat") + "'", In("f.html"), "newer Zolt (format 3.1)"},
      {"an empty movie name", "--export '' '" + In("banner.fat") + "'", "", "--export needs a file name"},
      {"an empty page name", "--export-html '' '" + In("banner.fat") + "'", "", "--export-html needs a file name"},
      {"both to one file", "--export '" + In("j.out") + "' --export-html '" + In("j.out") + "' '" + In("banner.fat") + "'", In("j.out"), "name the same file"},
      {"both to one file named two ways", "--export '" + In("k.out") + "' --export-html '" + In("pics/../k.out") + "' '" + In("banner.fat") + "'", In("k.out"), "name the same file"},
      {"a page with no drawing named", "--export-html '" + In("g.html") + "'", In("g.html"), "--export-html needs the drawing"},
      {"a package of a missing picture", "--export-zip '" + In("l.zip") + "' --network gam '" + In("banner.fat") + "'", In("l.zip"), "pictures are missing"},
      {"a package into no folder", "--export-zip '" + In("no/m.zip") + "' '" + In("bad.fat") + "'", In("no/m.zip"), "newer Zolt"},
      {"a backup of a bad drawing", "--export-backup '" + In("n.png") + "' '" + In("bad.fat") + "'", In("n.png"), "newer Zolt"},
      {"an unknown network", "--export-zip '" + In("o.zip") + "' --network adsense '" + In("banner.fat") + "'", In("o.zip"), "unknown ad network 'adsense': choose one of iab, google-ads, gam, cm360, dv360, xandr"},
      {"a frame past the timeline", "--export-backup '" + In("p.png") + "' --frame 500 '" + In("banner.fat") + "'", In("p.png"), "--frame takes a frame from 1 to 499; got '500'"},
      {"a frame in words", "--export-zip '" + In("q.zip") + "' --frame last '" + In("banner.fat") + "'", In("q.zip"), "got 'last'"},
      {"a backup of no picture kind", "--export-backup '" + In("r.gif") + "' '" + In("banner.fat") + "'", In("r.gif"), "--export-backup names a .png, .jpg or .jpeg file"},
      {"a network with no package", "--export-backup '" + In("s.png") + "' --network gam '" + In("banner.fat") + "'", In("s.png"), "--network goes with --export-zip"},
      {"a frame with no picture", "--export-html '" + In("t.html") + "' --frame 3 '" + In("banner.fat") + "'", In("t.html"), "--frame goes with --export-backup or --export-zip"},
      {"the backup and the package to one file", "--export-backup '" + In("u.png") + "' --export-zip '" + In("u.png") + "' '" + In("banner.fat") + "'", In("u.png"), "--export-backup and --export-zip name the same file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = Zolt(c.args);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("zolt: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.phrase), std::string::npos) << r.err;
    if (!c.output.empty()) { EXPECT_FALSE(fs::exists(c.output)); }
  }
  EXPECT_EQ(ReadFile(In("bad.fat")).substr(0, 10), "{\"format\":");
  // A picture back in place: the same drawing exports, into an unwritable place it fails.
  WriteJpeg(In("pics/logo.jpg"), Qt::red);
  const Outcome r = Zolt("--export /proc/zolt.swf '" + In("banner.fat") + "'");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("cannot save '/proc/zolt.swf'"), std::string::npos) << r.err;
}

TEST_F(Cli, a_command_line_it_does_not_understand_exits_2_with_one_line_and_no_display) {
  MakeDrawing();
  struct Case {
    const char* name;
    std::string args, phrase;
  } cases[] = {
      {"an unknown option", "--frobnicate", "Unknown option 'frobnicate'"},
      {"the toolkit's help, which needs its display", "--help-all", "Unknown option 'help-all'"},
      {"an unknown option after the toolkit's own", "-style fusion --frobnicate '" + In("banner.fat") + "'", "frobnicate"},
      {"two drawings", "a.fat b.fat", "Only one drawing"},
      {"an empty movie name", "--export '' '" + In("banner.fat") + "'", "--export needs a file name"},
      {"both outputs to one file", "--export o.swf --export-html o.swf '" + In("banner.fat") + "'", "name the same file"},
      {"an unknown network", "--export-zip o.zip --network adsense '" + In("banner.fat") + "'", "unknown ad network"},
      {"a frame of nothing", "--frame 2 '" + In("banner.fat") + "'", "--frame goes with an export"},
      {"a backup of no picture kind", "--export-backup o.bmp '" + In("banner.fat") + "'", ".png, .jpg or .jpeg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = Zolt(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("zolt: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.phrase), std::string::npos) << r.err;
  }
  for (const char* name : {"o.swf", "o.zip", "o.bmp"}) EXPECT_FALSE(fs::exists(name)) << name;
  // The window itself needs a display: said in one line, not an abort.
  const Outcome window = Zolt("'" + In("banner.fat") + "'");
  EXPECT_EQ(window.status, 1);
  EXPECT_EQ(Lines(window.err), 1) << window.err;
  EXPECT_NE(window.err.find("zolt: there is no display"), std::string::npos) << window.err;
}

TEST_F(Cli, export_backup_draws_the_end_frame_or_the_one_asked_for_with_no_display) {
  MakeDrawing();
  const Outcome end = Zolt("--export-backup '" + In("end.png") + "' '" + In("banner.fat") + "'");
  EXPECT_EQ(end.status, 0) << end.err;
  EXPECT_EQ(end.err, "") << "nothing but the zolt: lines";
  EXPECT_EQ(end.out.rfind("Exported end.png: 400 x 300 pixels, ", 0), 0u) << end.out;
  EXPECT_NE(end.out.find(", frame 12 (the end frame)\n"), std::string::npos) << end.out;
  const Outcome first = Zolt("--export-backup '" + In("first.jpg") + "' --frame 1 '" + In("banner.fat") + "'");
  EXPECT_EQ(first.status, 0) << first.err;
  const QImage atEnd(QString::fromStdString(In("end.png"))), atFirst(QString::fromStdString(In("first.jpg")));
  ASSERT_EQ(atEnd.size(), QSize(400, 300));
  ASSERT_EQ(atFirst.size(), QSize(400, 300));
  // The picture's red corner in both; the tweened path has moved on.
  EXPECT_GT(QColor(atEnd.pixel(14, 14)).red(), 200);
  EXPECT_GT(QColor(atFirst.pixel(14, 14)).red(), 200);
  EXPECT_NE(atEnd.pixel(250, 200), atFirst.pixel(250, 200));
  EXPECT_EQ(ReadFile(In("first.jpg")).substr(0, 2), "\xFF\xD8");
}

TEST_F(Cli, export_zip_writes_the_package_for_the_network_and_reports_its_sizes_and_warnings) {
  MakeDrawing();
  const Outcome iab = Zolt("--export-zip '" + In("iab.zip") + "' '" + In("banner.fat") + "'");
  EXPECT_EQ(iab.status, 0) << iab.err;
  EXPECT_EQ(iab.err, "");
  EXPECT_EQ(iab.out.rfind("Exported iab.zip for IAB: ", 0), 0u) << iab.out;
  EXPECT_EQ(Lines(iab.out), 1);
  const auto zip = ReadZipBack(In("iab.zip"));
  ASSERT_TRUE(zip.is_object());
  ASSERT_EQ(zip["entries"].size(), 2u);
  EXPECT_EQ(zip["entries"][0]["name"], "index.html");
  EXPECT_EQ(zip["entries"][1]["name"], "backup.png");
  // For Xandr: the picture beside, no declaration, and the page as the menu's HTML5 export makes it.
  const Outcome xandr = Zolt("--export-zip '" + In("x.zip") + "' --network XANDR --frame 3 '" + In("banner.fat") + "'");
  EXPECT_EQ(xandr.status, 0) << xandr.err;
  EXPECT_NE(xandr.out.find("of frame 3 beside it as x-backup.png"), std::string::npos) << xandr.out;
  const auto beside = ReadZipBack(In("x.zip"));
  ASSERT_EQ(beside["entries"].size(), 1u);
  fs::create_directories(In("menu"));
  host.dialogs.files.push_back(In("menu/x.html"));
  OnExportHtml(view);
  EXPECT_EQ(FromHex(beside["entries"][0]["hex"]), ReadFile(In("menu/x.html")));
  EXPECT_EQ(QImage(QString::fromStdString(In("x-backup.png"))).size(), QSize(400, 300));

  // A banner that loops for ever is written, with both warnings.
  view.m_nPlays = 0;
  ASSERT_TRUE(SaveFatFile(view, In("forever.fat")).ok());
  for (const std::string& option : {"--export-zip '" + In("f.zip") + "'", "--export-html '" + In("f.html") + "'"}) {
    const Outcome r = Zolt(option + " '" + In("forever.fat") + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "zolt: warning: the banner plays forever; Google Ads and Display & Video 360 want the animation "
                     "to stop within 30 s\nzolt: warning: the banner plays forever; IAB's LEAN guidance wants the "
                     "animation to stop within 15 s\n");
  }
  EXPECT_TRUE(fs::exists(In("f.zip")) && fs::exists(In("f.html")));
}

TEST_F(Cli, help_and_version_need_no_window_either) {
  const Outcome help = Zolt("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: zolt [options] [drawing]"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--export <file>"), std::string::npos);
  EXPECT_NE(help.out.find("--export-html <file>"), std::string::npos);
  for (const char* option : {"--export-backup <file>", "--export-zip <file>", "--network <name>", "--frame <n>"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  for (const char* network : {"iab,", "google-ads,", "gam,", "cm360,", "dv360,", "xandr"})
    EXPECT_NE(help.out.find(network), std::string::npos) << network;
  const Outcome version = Zolt("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zolt " ZOLT_VERSION "\n");
}

}  // namespace
