// An editor on a real Qt surface whose drawing is exported as a banner page
// and played in headless Chromium.
#pragma once
#include <string>
#include <vector>

#include "html5/bannerfromview.h"
#include "html5/bannerpage.h"
#include "tests/support/surface_editor.h"
#include "tests/support/swftools.h"

class PageTest : public SurfaceEditorTest {
 protected:
  std::string Page() {
    std::vector<std::string> warnings;
    const html5::BannerData banner = html5::BannerFromView(editor, warnings);
    for (const auto& w : warnings) ADD_FAILURE() << "export warning: " << w;
    return html5::BannerPage(banner, "test");
  }

  // The page of the drawing, or the one given.
  swftools::PageJob Job(std::vector<int> frames, const std::string& html = {}) {
    swftools::PageJob job;
    job.html = html.empty() ? Page() : html;
    job.rate = CZoltView::PlayedRate(editor.m_nRate);
    job.width = editor.m_nMovieWidth;
    job.height = editor.m_nMovieHeight;
    job.frames = std::move(frames);
    return job;
  }
};
