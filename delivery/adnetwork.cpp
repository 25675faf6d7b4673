#include "delivery/adnetwork.h"

#include <array>

#include "delivery/sizetext.h"

namespace delivery {

namespace {

using enum BackupImage;

// The figures are the networks' published HTML5 rules:
// - iab: the IAB New Standard Ad Unit Portfolio (2017): 150 KB initial load
//   for the common sizes, no more than ten file requests while loading. The
//   backup image travels in the ZIP: a package for any other ad server is
//   handed over as one file.
// - google-ads: uploaded HTML5 ads, a ZIP of at most 150 KB and 40 files,
//   clickable as a whole without a clickTag. An image is an ad of its own
//   there, so the backup stays out of the ZIP and its 150 KB.
// - gam: Ad Manager's HTML5 bundles, at most 50 files (its API's
//   FILES_TOO_MANY); the clickTag is declared in the primary HTML file. A
//   bundle holds the page and what it loads; a backup has no role in it.
// - cm360: up to 100 files in the ZIP, the ZIP only the HTML file and what
//   it references; the backup image is an asset of its own (BACKUP_IMAGE).
// - dv360: 5 MB downloaded in all, at most 100 HTTP calls; the backup image
//   is an asset of its own (ASSET_ROLE_BACKUP).
// - xandr: 200 KB; the hosted creative's file requests while loading are
//   limited to 15, and the ZIP holds only files index.html references; the
//   page reads the clickTag from its address's query.
// name, title, size limit, file limit, declares clickTag, backup image
constexpr std::array kNetworks{
    AdNetwork{"iab", "IAB", 150 * kKB, 10, true, InsideZip},
    AdNetwork{"google-ads", "Google Ads", 150 * kKB, 40, false, BesideZip},
    AdNetwork{"gam", "Google Ad Manager", 150 * kKB, 50, true, BesideZip},
    AdNetwork{"cm360", "Campaign Manager 360", 150 * kKB, 100, true, BesideZip},
    AdNetwork{"dv360", "Display & Video 360", 5 * kMB, 100, true, BesideZip},
    AdNetwork{"xandr", "Xandr", 200 * kKB, 15, false, BesideZip},
};

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::span<const AdNetwork> adNetworks() { return kNetworks; }

const AdNetwork& defaultAdNetwork() { return kNetworks.front(); }

std::string adNetworkNames() {
  std::string s;
  for (const AdNetwork& n : kNetworks) s += (s.empty() ? "" : ", ") + std::string(n.name);
  return s;
}

Result<AdNetwork> findAdNetwork(std::string_view name) {
  for (const AdNetwork& n : kNetworks)
    if (sameName(n.name, name)) return n;
  return Status::fail("unknown ad network '" + std::string(name) + "': choose one of " + adNetworkNames());
}

std::vector<std::string> packageWarnings(const AdNetwork& network, const ZipReport& package) {
  std::vector<std::string> warnings;
  const std::string title(network.title);
  if (package.size > network.sizeLimit)
    warnings.push_back("the package weighs " + formatSize(package.size) + ", over the " +
                       formatSize(network.sizeLimit) + " limit for " + title);
  if (package.entries.size() > network.fileLimit)
    warnings.push_back("the package holds " + plural(package.entries.size(), "file", "files") + ", over the limit of " +
                       std::to_string(network.fileLimit) + " for " + title);
  return warnings;
}

}  // namespace delivery
