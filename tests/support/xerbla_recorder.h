// LAPACK's error handler, recording instead of stopping the process, as
// LAPACK's own test suite does.  Linking this support library into a test
// executable replaces the handler of the linked LAPACK for the whole process.
#pragma once

#include <string>

#include "core/lapack_api.h"

namespace xerbla_recorder {

struct record {
    int calls = 0;           // calls since the last reset
    std::string routine;     // name of the last call, trailing blanks kept
    la_int argument = 0;     // argument number of the last call
};

void reset();
const record& last();

}  // namespace xerbla_recorder
