// The array forms of the global operator new and delete of the storage fault
// test, replaced by malloc and free.  Linked into an executable that exports
// them, they serve the plug-ins it loads too, so that the k-th work array a
// command asks for can be refused.
#pragma once

#include <cstddef>

namespace failing_new {

// From now on the k-th non-throwing array allocation (counting from 1) gives
// NULL; 0 withdraws it.  Either way the count starts again.
void arm(std::size_t k);

// Non-throwing array allocations since the last arm().
std::size_t allocations();

// Whether the armed allocation was asked for, and refused.
bool refused();

// Arrays obtained from any replaced form and not yet released.
std::size_t live();

}  // namespace failing_new
