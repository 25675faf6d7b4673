// Pictures of played frames, each under the key of every call that drew it
// (platform/drawkey.h): a frame that comes round again in the loop is shown
// from its picture where its calls come out the same, so what shows is what
// drawing it anew shows. Only where a frame differs from the bare canvas is
// kept. The pictures last while playback does, within a budget; a loop too
// long for the budget keeps its first frames and draws the others, which for
// frames that come round in order beats dropping the oldest (that would keep
// none by the time each comes round).
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dc.h"
#include "platform/drawkey.h"
#include "platform/picture.h"

class CPlayedFrames {
 public:
  struct Frame {
    std::unique_ptr<const CPictureChanges> changes;  // from the canvas drawn alone
    CDrawKeyDC::Selections selected;                 // what the frame's calls left selected
    std::vector<std::shared_ptr<const Picture>> pictures;  // those the key names, held
  };

  static constexpr std::size_t kDefaultBudget = std::size_t(128) << 20;
  explicit CPlayedFrames(std::size_t budgetBytes = kDefaultBudget) : m_budget(budgetBytes) {}

  // The frame kept under key, or null; a found one counts as a hit.
  const Frame* Find(const std::string& key);
  // Whether another frame may still be kept.
  bool HasRoom() const { return m_bytes < m_budget; }
  // Keeps frame under key while the budget has room for both; false if not.
  bool Keep(const std::string& key, Frame frame);
  void Clear();

  std::size_t size() const { return m_frames.size(); }
  std::size_t Bytes() const { return m_bytes; }
  std::size_t Hits() const { return m_hits; }
  void SetBudget(std::size_t budgetBytes) { m_budget = budgetBytes; }

 private:
  std::size_t m_budget;
  std::size_t m_bytes = 0;
  std::size_t m_hits = 0;
  std::unordered_map<std::string, Frame> m_frames;
};
