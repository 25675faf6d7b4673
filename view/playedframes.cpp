#include "view/playedframes.h"

#include <algorithm>

const CPlayedFrames::Frame* CPlayedFrames::Find(const std::string& key) {
  const auto it = m_frames.find(key);
  if (it == m_frames.end()) return nullptr;
  ++m_hits;
  return &it->second;
}

bool CPlayedFrames::Keep(const std::string& key, Frame frame) {
  if (!frame.changes || m_frames.count(key)) return false;
  const std::size_t cost = frame.changes->Bytes() + key.size();
  if (cost > m_budget - std::min(m_bytes, m_budget)) return false;
  m_bytes += cost;
  m_frames.emplace(key, std::move(frame));
  return true;
}

void CPlayedFrames::Clear() {
  std::unordered_map<std::string, Frame>().swap(m_frames);
  m_bytes = 0;
  m_hits = 0;
}
