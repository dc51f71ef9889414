// Populating pages ahead with madvise(MADV_POPULATE_WRITE), Linux 5.14 and later.
#include "engine/platform/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace engine {

void PopulatePagesInBackground(void* data, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto from = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  const auto to = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
  if (to <= from) return;
  // A detached worker: nobody waits for it, and its only effect is on the page tables.
  std::thread([from, to] {
    (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
  }).detach();
}

}  // namespace engine
