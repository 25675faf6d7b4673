// Splitting work over a few threads: a large drawing's layers and keyframes
// are independent of each other while they are written, read and regenerated.
#pragma once
#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// Runs work(part) for part = 0 .. parts - 1, each on a thread of its own but
// the first, which runs on the calling thread; returns when all are done.
template <class Work>
void RunInParallel(std::size_t parts, const Work& work) {
  std::vector<std::thread> threads;
  threads.reserve(parts > 0 ? parts - 1 : 0);
  for (std::size_t p = 1; p < parts; ++p) threads.emplace_back([&work, p] { work(p); });
  if (parts > 0) work(std::size_t(0));
  for (std::thread& t : threads) t.join();
}

// How many parts to split count items into: one for small jobs, where a
// thread costs more than it saves.
inline std::size_t PartsFor(std::size_t count, std::size_t perPart) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(count / std::max<std::size_t>(perPart, 1), 1, std::min<std::size_t>(cores, 8));
}
