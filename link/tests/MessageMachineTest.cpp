/*
 * Feeds byte sequences one byte at a time to a MessageMachine and checks which framed messages it
 * completes and what its buffer holds. Feed takes the framing on every call and returns true when
 * a message has just finished. At that point Message() holds the message from its start character
 * through its appended characters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MessageMachine.h"
#include "PtyPair.h"

namespace {

struct MachineCase {
    const char* name;
    MessageFraming framing;
    std::string bytes;
    std::vector<std::string> messages;
};

// Collects Message() at each byte for which Feed reports completion, in arrival order; bytes that
// finish nothing add nothing.
std::vector<std::string> FeedAll(MessageMachine& machine, const MachineCase& c) {
    std::vector<std::string> delivered;
    for (char byte : c.bytes)
        if (machine.Feed(byte, c.framing)) delivered.push_back(machine.Message());
    return delivered;
}

TEST(MessageMachineTest, DeliversTheFramedMessagesOfEachSequence) {
    const MessageFraming stxEtx{2, 3, 0};
    const MessageFraming stxEtxPlus2{2, 3, 2};
    const MachineCase cases[] = {
        {"appended characters follow the end character; bytes outside are dropped", stxEtxPlus2,
         Bytes({0x41, 0x02, 0x31, 0x32, 0x03, 0x07, 0x08, 0x09}),
         {Bytes({0x02, 0x31, 0x32, 0x03, 0x07, 0x08})}},
        {"without appended characters the end character finishes", stxEtx,
         Bytes({0x02, 0x41, 0x03, 0x42}), {Bytes({0x02, 0x41, 0x03})}},
        {"a second start character restarts the message", stxEtx,
         Bytes({0x02, 0x41, 0x02, 0x42, 0x03}), {Bytes({0x02, 0x42, 0x03})}},
        {"an end character with no message begun is dropped", stxEtx,
         Bytes({0x03, 0x41, 0x02, 0x43, 0x03, 0x03}), {Bytes({0x02, 0x43, 0x03})}},
        {"appended characters are taken whatever they are", stxEtxPlus2,
         Bytes({0x02, 0x03, 0x02, 0x03}), {Bytes({0x02, 0x03, 0x02, 0x03})}},
        {"two messages in a row", stxEtx, Bytes({0x02, 0x31, 0x03, 0x02, 0x32, 0x03}),
         {Bytes({0x02, 0x31, 0x03}), Bytes({0x02, 0x32, 0x03})}},
        {"an empty message", stxEtx, Bytes({0x02, 0x03}), {Bytes({0x02, 0x03})}},
        {"start equal to end: every occurrence starts anew, nothing finishes", {'|', '|', 0},
         "|ab|cd|", {}},
        {"bytes above 0x7F and zero bytes are message bytes", stxEtx,
         Bytes({0x02, 0x00, 0xFF, 0x80, 0x03}), {Bytes({0x02, 0x00, 0xFF, 0x80, 0x03})}},
    };
    // A fresh machine per case, so no half-built message carries from one case into the next.
    for (const MachineCase& c : cases) {
        MessageMachine machine;
        EXPECT_EQ(FeedAll(machine, c), c.messages) << c.name;
    }
}

// After the message finishes, the stray 0x42 and 0x03 leave the buffer as it was. Only the next
// start character clears it, leaving just that byte.
TEST(MessageMachineTest, AFinishedMessageStaysUntilTheNextStart) {
    MessageMachine machine;
    const MessageFraming framing{2, 3, 0};
    for (char byte : Bytes({0x02, 0x41, 0x03, 0x42, 0x03})) machine.Feed(byte, framing);
    EXPECT_EQ(machine.Message(), Bytes({0x02, 0x41, 0x03}));
    machine.Feed(0x02, framing);
    EXPECT_EQ(machine.Message(), Bytes({0x02}));
}

}  // namespace
