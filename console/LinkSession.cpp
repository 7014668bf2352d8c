/*
 * Holds the port and the counts the machine cycle reads: a link-error look compares two running
 * counters, and a position-error note counts only repeated errors.
 */
#include "LinkSession.h"

TSerial& LinkSession::CreatePort() {
    serial_ = std::make_unique<TSerial>();
    return *serial_;
}

bool LinkSession::LinkErrorsSinceLastLook() {
    const bool since = linkErrors_ != linkErrorsLooked_;
    linkErrorsLooked_ = linkErrors_;
    return since;
}

void LinkSession::NotePositionError(int axis, bool error) {
    if (!error) {
        errorSeen_[axis] = false;
        errorCycles_[axis] = 0;
        return;
    }
    // Errors in three cycles in a row give counts 0, 1 and 2; one clear answer resets both fields.
    if (errorSeen_[axis]) ++errorCycles_[axis];
    errorSeen_[axis] = true;
}
