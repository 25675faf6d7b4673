// Giving memory back to the system. The allocator keeps the memory of freed
// blocks for the program's next requests and returns only what lies at the
// end of its heaps: after a large drawing or the pictures of a playback have
// gone, most of what they took would stay with the editor, scattered between
// the blocks still in use.
#pragma once

// At start, before the editor allocates much: small blocks freed are merged
// with their free neighbours at once, instead of waiting unmerged in the
// allocator's lists for blocks of their size. A drawing read on several
// threads lies in the heaps of those threads; without this, once it is freed
// those heaps hold unmerged blocks whose pages cannot be given back (the
// allocator's per-thread caches keep small requests as fast).
void KeepFreedMemoryReturnable();

// Returns every page the allocator holds free to the system. It takes a few
// milliseconds after hundreds of megabytes were freed, so it is for the ends
// of commands that let much go (a stopped playback, a new drawing), not for
// every redraw.
void ReturnFreedMemory();
