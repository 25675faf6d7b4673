#include "platform/memory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedMemoryReturnable() {
#if defined(__GLIBC__)
  mallopt(M_MXFAST, 0);  // no "fast bins" of unmerged small blocks
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);  // 0: no free pad is kept at the heap's end either
#endif
}
