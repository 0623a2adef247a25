#pragma once

// Start-up's time goes mostly into first touches of fresh memory: the driver,
// the shader compiler, the textures and the 8 MB shadow map allocate tens of
// MB, and under a virtual machine each 4 kB page fault is costly. Lets the C
// heap grow in one large step backed by transparent huge pages and keep what
// is freed, so those allocations land on few, large pages. Call it first,
// before anything large is allocated. Changes nothing where the heap is not
// glibc's program-break heap (a sanitizer's allocator, for one).
void useLargePageHeap();
