// Bytes through the port: unchanged both ways, reads that never wait, writes
// bounded by Timeout.
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "PtyPair.h"

namespace {

using SerialDataTest = SerialFixture;

// Values 0 to 255 in order, one byte each.
std::string AllByteValues() {
    std::string all;
    for (int v = 0; v < 256; ++v) all += static_cast<char>(v);
    return all;
}

TEST_F(SerialDataTest, EveryByteValuePassesUnchangedBothWays) {
    // Control characters a cooked terminal would act on come first.
    const std::string data = Bytes({0x00, 0x03, 0x0A, 0x0D, 0x11, 0x13, 0x04, 0x1A, 0x7F, 0xFF}) +
                             AllByteValues();
    Open();
    serial->SendString(data);
    // Read waits at most 5 s, so lost bytes show up as a shorter string and not as a hang.
    EXPECT_EQ(pty.Read(data.size()), data);

    pty.Write(data);
    std::string received;
    // ReadString returns only what is already waiting, so the data comes in pieces. 500 rounds of
    // up to 10 ms each bound the loop to about 5 s.
    for (int rounds = 0; received.size() < data.size() && rounds < 500; ++rounds) {
        serial->WaitForInput(10);
        std::string part;
        serial->ReadString(part);
        received += part;
    }
    EXPECT_EQ(received, data);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SerialDataTest, ReadsOnEmptyInputGiveNothingAtOnce) {
    Open();
    std::string s = "stale";
    // With nothing waiting, ReadString returns 0 and also empties the string it was given.
    EXPECT_EQ(serial->ReadString(s), 0);
    EXPECT_EQ(s, "");
    uint8_t b = 0x55;
    // ReadByte leaves its argument untouched when nothing waits.
    EXPECT_EQ(serial->ReadByte(b), 0);
    EXPECT_EQ(b, 0x55);
    EXPECT_FALSE(serial->WaitForInput(0));
    EXPECT_EQ(serial->GetRxWaiting(), 0);
}

TEST_F(SerialDataTest, RxWaitingCountsWhatWaitsAndReadByteTakesOne) {
    Open();
    pty.Write(Bytes({0x10, 0x20, 0x30, 0x40, 0x50}));
    ASSERT_TRUE(WaitForRxWaiting(5));
    uint8_t b = 0;
    EXPECT_EQ(serial->ReadByte(b), 1);
    EXPECT_EQ(b, 0x10);
    // One byte taken from five leaves four waiting.
    EXPECT_EQ(serial->GetRxWaiting(), 4);
    EXPECT_TRUE(serial->WaitForInput(0));
    // Closing the port purges the waiting input, so the count drops to 0.
    serial->SetActive(false);
    EXPECT_EQ(serial->GetRxWaiting(), 0);
    EXPECT_FALSE(serial->WaitForInput(0));
}

TEST_F(SerialDataTest, ReadStringTakesAtMostRxQueueSizePlusOne) {
    // A queue size of 9 lets one ReadString take 10 bytes, so the 20 bytes written come back as
    // two reads of 10.
    serial->SetRxQueueSize(9);
    Open();
    pty.Write("abcdefghijklmnopqrst");
    ASSERT_TRUE(WaitForRxWaiting(20));
    std::string s;
    EXPECT_EQ(serial->ReadString(s), 10);
    EXPECT_EQ(s, "abcdefghij");
    EXPECT_EQ(serial->ReadString(s), 10);
    EXPECT_EQ(s, "klmnopqrst");
}

TEST_F(SerialDataTest, WaitForInputWakesWhenABytesArrives) {
    Open();
    std::thread sender([&] {
        // The 20 ms delay makes WaitForInput already be blocked when the byte arrives. The 5000 ms
        // bound only keeps a failure from hanging.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pty.Write("x");
    });
    bool arrived = serial->WaitForInput(5000);
    sender.join();
    EXPECT_TRUE(arrived);
    uint8_t b = 0;
    EXPECT_EQ(serial->ReadByte(b), 1);
    EXPECT_EQ(b, 'x');
}

TEST_F(SerialDataTest, AWriteTheLineCannotTakeEndsAfterTimeoutAndIsReported) {
    serial->SetTimeout(100);
    serial->SetNotifyErrors(neEvent);
    int errors = 0;
    serial->OnError = [&](TSerial&) { ++errors; };
    Open();
    // Nobody reads the master: the terminal's buffers fill and stay full.
    serial->SendString(std::string(1 << 20, 'x'));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(serial->GetErrorCode(), ETIMEDOUT);
    EXPECT_TRUE(serial->GetActive());
    // Destroyed while `errors`, which OnError captures by reference, still exists.
    serial.reset();
}

TEST_F(SerialDataTest, ALongWriteCompletesWhileTheFarEndReads) {
    const std::string data(1 << 18, 'y');
    Open();
    std::string received;
    // The far end must read at the same time. Without it the 256 KiB would fill the buffers as in
    // the previous test.
    std::thread reader([&] { received = pty.Read(data.size()); });
    serial->SendString(data);
    reader.join();
    EXPECT_EQ(received.size(), data.size());
    EXPECT_EQ(received, data);
    EXPECT_EQ(serial->GetErrorCode(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
