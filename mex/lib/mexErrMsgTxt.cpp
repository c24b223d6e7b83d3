#include "mex/lib/bridge.h"
#include "mex/lib/message_text.h"

#include <cstdlib>

void bridge::mexErrMsgTxt(const char* text, std::size_t len) {
    const message_text message(text, len);
    ::mexErrMsgTxt(message.text);
    std::abort();  // not reached: the host's error call ends the command
}
