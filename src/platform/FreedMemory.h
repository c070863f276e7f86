#pragma once

// Hands the memory the allocator keeps after large frees back to the system.
// A parsed unit of a few hundred headers frees a hundred megabytes in one
// go; the allocator keeps them in the arena of the thread that freed them,
// where the next unit, parsed on another thread, cannot reuse them, so that
// the process grew by the sum of its units instead of the largest of them.
void GiveBackFreedMemory();
