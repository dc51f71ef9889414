// Fresh memory costs a page fault per page at its first touch: 2000 of them for a 1080 x 1920 frame
// buffer, paid by the first frame. Faulting them in ahead moves that cost off the main thread. And memory
// copied away before it is freed can be handed back while the copy is made, so the copy never costs
// twice its size.
#pragma once

#include <cstddef>

namespace engine {

// Asks the kernel, from a worker thread, to map the whole pages of [data, data + bytes) writable
// now. Contents stay as they are, so the range may be written, freed or reused meanwhile (a populate
// over an unmapped range just fails). Does nothing where the kernel cannot populate ahead.
void PopulatePagesInBackground(void* data, std::size_t bytes);

// Hands the whole pages inside [data, data + bytes) back to the kernel now: they read as zeros
// afterwards. For the part of a buffer already copied elsewhere, shortly before the buffer is freed.
// The partial pages at either end are kept, since a heap block shares them with its neighbours and
// the allocator's own records.
void ReleasePages(void* data, std::size_t bytes);

}  // namespace engine
