// Populating pages ahead with madvise(MADV_POPULATE_WRITE), Linux 5.14 and later; releasing them with
// MADV_DONTNEED.
#include "engine/platform/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <thread>
#include <utility>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace engine {

namespace {

// The whole pages inside [data, data + bytes): {from, to}, empty when to <= from.
std::pair<std::uintptr_t, std::uintptr_t> WholePages(void* data, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  return {(begin + page - 1) / page * page, (begin + bytes) / page * page};
}

}  // namespace

void PopulatePagesInBackground(void* data, std::size_t bytes) {
  const auto pages = WholePages(data, bytes);
  const std::uintptr_t from = pages.first, to = pages.second;  // named: clang 14 (the fuzz build) cannot capture structured bindings
  if (to <= from) return;
  // A detached worker: nobody waits for it, and its only effect is on the page tables.
  std::thread([from, to] {
    (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
  }).detach();
}

void ReleasePages(void* data, std::size_t bytes) {
  const auto [from, to] = WholePages(data, bytes);
  if (to > from) (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

}  // namespace engine
