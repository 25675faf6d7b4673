// Results kept between drawings under a content key: the key spells out,
// bit for bit, every input the result depends on, so an edit that changes
// the result changes the key and no edit has to announce itself. Entries
// least recently used go first once the cache holds more than its budget.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

// Inputs appended as their bit patterns (0.0 and -0.0 are two keys; a NaN
// equals itself), so equal keys mean identical inputs.
class ContentKey {
 public:
  ContentKey() = default;
  // Room for `bytes` of content, so that building a long key allocates once.
  explicit ContentKey(std::size_t bytes) { m_bytes.reserve(bytes); }

  template <class T>
  ContentKey& Add(const T& value) {
    static_assert(IsPlain<T>, "add the fields one by one: padding bytes are not content");
    return AddBytes(&value, sizeof value);
  }
  template <class T>
  ContentKey& AddArray(const T* values, std::size_t count) {
    static_assert(IsPlain<T>, "add the fields one by one: padding bytes are not content");
    Add(count);
    return AddBytes(values, sizeof(T) * count);
  }
  ContentKey& AddBytes(const void* data, std::size_t size) {
    m_bytes.append(static_cast<const char*>(data), size);
    return *this;
  }
  const std::string& Bytes() const { return m_bytes; }
  friend bool operator==(const ContentKey&, const ContentKey&) = default;

  // A 64-bit hash over the bytes taken eight at a time.
  std::size_t Hash() const noexcept {
    const char* p = m_bytes.data();
    std::size_t n = m_bytes.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    auto mix = [&h](std::uint64_t v) {
      h ^= v;
      h *= 0xBF58476D1CE4E5B9ull;
      h ^= h >> 31;
    };
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t v;
      std::memcpy(&v, p, 8);
      mix(v);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    mix(tail);
    return std::size_t(h ^ (h >> 29));
  }

 private:
  template <class T>
  static constexpr bool IsPlain = std::is_floating_point_v<T> || std::has_unique_object_representations_v<T>;
  std::string m_bytes;
};

template <>
struct std::hash<ContentKey> {
  std::size_t operator()(const ContentKey& k) const noexcept { return k.Hash(); }
};

template <class Value>
class ContentCache {
 public:
  explicit ContentCache(std::size_t budgetBytes) : m_budget(budgetBytes) {}
  ContentCache(const ContentCache&) = delete;
  ContentCache& operator=(const ContentCache&) = delete;

  // The value kept under key, or null; a found entry counts as just used.
  Value* Find(const ContentKey& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return nullptr;
    m_order.splice(m_order.begin(), m_order, it->second.order);
    return &it->second.value;
  }

  // Keeps value under key at the given cost in bytes, then drops the least
  // recently used other entries while the total is over the budget. A value
  // costing more than the whole budget is not kept.
  Value* Insert(ContentKey key, Value value, std::size_t cost) {
    if (cost > m_budget) return nullptr;
    Erase(key);
    auto [it, inserted] = m_entries.emplace(std::move(key), Entry{std::move(value), cost, m_inserted++, {}});
    m_order.push_front(&it->first);
    it->second.order = m_order.begin();
    m_cost += cost;
    while (m_cost > m_budget && m_order.back() != &it->first) Erase(*m_order.back());
    return &it->second.value;
  }

  // Where the entries kept from now on begin, for EraseSince.
  std::uint64_t Mark() const { return m_inserted; }
  // Erases the entries kept since mark, however often used since; those kept
  // before stay.
  void EraseSince(std::uint64_t mark) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
      if (it->second.inserted < mark) {
        ++it;
        continue;
      }
      m_cost -= it->second.cost;
      m_order.erase(it->second.order);
      it = m_entries.erase(it);
    }
  }

  // Erases every entry, and the table's own memory with them.
  void Clear() {
    std::unordered_map<ContentKey, Entry>().swap(m_entries);
    m_order.clear();
    m_cost = 0;
  }
  std::size_t size() const { return m_entries.size(); }
  std::size_t Cost() const { return m_cost; }

 private:
  struct Entry {
    Value value;
    std::size_t cost;
    std::uint64_t inserted;  // how many entries were kept before it
    typename std::list<const ContentKey*>::iterator order;
  };

  void Erase(const ContentKey& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    m_cost -= it->second.cost;
    m_order.erase(it->second.order);
    m_entries.erase(it);
  }

  std::size_t m_budget;
  std::size_t m_cost = 0;
  std::uint64_t m_inserted = 0;  // entries kept so far
  std::unordered_map<ContentKey, Entry> m_entries;  // nodes stay put, so their keys can be pointed at
  std::list<const ContentKey*> m_order;             // most recently used first
};
