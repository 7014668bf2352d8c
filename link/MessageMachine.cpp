#include "MessageMachine.h"

bool MessageMachine::Feed(char c, const MessageFraming& framing) {
    if (state_ == Appending) {  // trailing characters are taken whatever they are
        buffer_ += c;
        return --remaining_ == 0 ? Finish() : false;
    }
    // The start character wins over the end character: when both are the
    // same, every occurrence starts a new message.
    if (c == framing.start) {
        state_ = InMessage;
        buffer_.assign(1, c);
        return false;
    }
    if (state_ != InMessage) return false;  // outside a message: dropped
    buffer_ += c;
    if (c != framing.end) return false;
    if (framing.appendCount == 0) return Finish();
    state_ = Appending;
    remaining_ = framing.appendCount;
    return false;
}

bool MessageMachine::Finish() {
    state_ = Done;
    return true;
}
