// The ad networks a banner package is made for, each with the rules its
// upload checks apply, in one table: what the package may weigh and how many
// files it may hold, whether the page declares the clickTag variable the
// network's ad server fills in, and whether the backup image travels inside
// the ZIP or is uploaded beside it. adnetwork.cpp says where each figure
// comes from.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "delivery/zipwriter.h"

namespace delivery {

enum class BackupImage {
  InsideZip,  // one of the package's files
  BesideZip,  // a file of its own next to the ZIP, uploaded on its own
};

struct AdNetwork {
  std::string_view name;   // as chosen on the command line: "google-ads"
  std::string_view title;  // as a user reads it: "Google Ads"
  std::uint64_t sizeLimit = 0;  // bytes the package may weigh for its initial load
  std::size_t fileLimit = 0;    // files the package may hold
  // The page declares `var clickTag = "<address>";` in its head, for the
  // network's ad server to find and replace.
  bool declaresClickTag = false;
  BackupImage backup = BackupImage::InsideZip;
};

// Every network, the default first: IAB's guidelines, for any other ad
// server.
std::span<const AdNetwork> adNetworks();
const AdNetwork& defaultAdNetwork();

// "iab, google-ads, gam, cm360, dv360, xandr"
std::string adNetworkNames();

// The network of that name (case is ignored), or an error listing the names.
Result<AdNetwork> findAdNetwork(std::string_view name);

// What a user should be told about a package for that network: one warning
// when it weighs more than the network takes, one when it holds more files.
// Such a package is still written; the network may refuse it. The weight
// compared is the ZIP's, as the networks' upload checks measure it.
std::vector<std::string> packageWarnings(const AdNetwork& network, const ZipReport& package);

}  // namespace delivery
