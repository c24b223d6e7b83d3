/*
 * Passes a warning to the host as a terminated copy of at most 511 characters.
 */
#include "mex/lib/bridge.h"
#include "mex/lib/message_text.h"

void bridge::mexWarnMsgTxt(const char* text, std::size_t len) {
    const message_text message(text, len);
    ::mexWarnMsgTxt(message.text);
}
