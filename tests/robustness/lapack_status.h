// LAPACK's QZ iterations and reorderings as the linked library does them,
// with a status that a test can report in their place: the drivers' status
// paths that no pair reaches with this LAPACK are reached so.  Linked into an
// executable that exports them, they serve the plug-ins it loads too.
#pragma once

#include "core/lapack_api.h"

namespace lapack_status {

enum class routine { zhgeqz, dhgeqz, ztgsen, dtgsen };

// From now on every call of `r` runs the linked routine and then reports
// `info` in place of its own status; the other routines report their own.
// Either way the count of calls starts again.
void arm(routine r, la_int info);
// Every routine reports its own status again.
void disarm();

// Calls of `r` since the last arm() or disarm().
int calls(routine r);

}  // namespace lapack_status
