// Test hook of the library's allocation, for tests only; the programs
// never set it.
#pragma once

// The n-th next tcua_alloc fails (1: the very next); 0 disarms.
void tcua_fail_allocation(int n);
