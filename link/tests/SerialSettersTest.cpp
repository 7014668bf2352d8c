// Which setters reopen an open port (closing purges the waiting input, so a
// reopen shows as lost input) and which only store; Baudrate validation.
#include <gtest/gtest.h>

#include "PtyPair.h"

namespace {

// Works out whether a setter reopened the port from whether the waiting input survived it.
class SerialSettersTest : public SerialFixture {
protected:
    // Leaves input waiting, runs the setter and tells whether the port was
    // closed and opened again.
    bool Reopens(const std::function<void(TSerial&)>& setter) {
        // Opens only on the first use. Later cases run on the port the previous case left open.
        if (!serial->GetActive()) serial->SetActive(true);
        std::string drop;
        // Drains leftovers from the previous case, so the count starts at zero.
        serial->ReadString(drop);
        pty.Write("abc");
        EXPECT_TRUE(WaitForRxWaiting(3));
        setter(*serial);
        EXPECT_TRUE(serial->GetActive());
        // After a reopen the purge leaves 0 waiting; a setter that only stores leaves the 3 bytes
        // "abc".
        return serial->GetRxWaiting() == 0;
    }
};

TEST_F(SerialSettersTest, SettersReopenWhenTheValueChangesQueueSizesAlways) {
    // Port 4 links to the same slave, so switching ports reopens onto the same line and the
    // written bytes still reach the component.
    pty.LinkPort(kPort + 1);  // a second number for the same line
    struct Case {
        const char* name;
        std::function<void(TSerial&)> set;
        bool reopens;
    };
    // The cases run in order on one component, and each leaves its value for the next. "other
    // port" leaves port 4, and "other baud rate" leaves 57600, which "refused baud rate" keeps
    // without reopening.
    const Case cases[] = {
        {"same port", [](TSerial& s) { s.SetPort(kPort); }, false},
        {"other port", [](TSerial& s) { s.SetPort(kPort + 1); }, true},
        {"same baud rate", [](TSerial& s) { s.SetBaudrate(s.GetBaudrate()); }, false},
        {"other baud rate", [](TSerial& s) { s.SetBaudrate(57600); }, true},
        {"refused baud rate", [](TSerial& s) { s.SetBaudrate(100000); }, false},
        {"same parity", [](TSerial& s) { s.SetParity(s.GetParity()); }, false},
        {"other parity", [](TSerial& s) { s.SetParity(paEven); }, true},
        {"same data bits", [](TSerial& s) { s.SetDataBits(s.GetDataBits()); }, false},
        {"other data bits", [](TSerial& s) { s.SetDataBits(d7bit); }, true},
        {"same stop bits", [](TSerial& s) { s.SetStopBits(s.GetStopBits()); }, false},
        {"other stop bits", [](TSerial& s) { s.SetStopBits(st2bit); }, true},
        {"same flow mode", [](TSerial& s) { s.SetFlowMode(s.GetFlowMode()); }, false},
        {"other flow mode", [](TSerial& s) { s.SetFlowMode(fcDTR_DSR); }, true},
        {"same parity check", [](TSerial& s) { s.SetCheckParity(s.GetCheckParity()); }, false},
        {"other parity check", [](TSerial& s) { s.SetCheckParity(!s.GetCheckParity()); }, true},
        {"same timeout", [](TSerial& s) { s.SetTimeout(s.GetTimeout()); }, false},
        {"other timeout", [](TSerial& s) { s.SetTimeout(500); }, true},
        {"same receive queue size", [](TSerial& s) { s.SetRxQueueSize(s.GetRxQueueSize()); }, true},
        {"same send queue size", [](TSerial& s) { s.SetTxQueueSize(s.GetTxQueueSize()); }, true},
        {"open again", [](TSerial& s) { s.SetActive(true); }, true},
        {"stored: notify mode", [](TSerial& s) { s.SetNotifyErrors(neNone); }, false},
        {"stored: event mode", [](TSerial& s) { s.SetRxEventMode(rxMessage); }, false},
        {"stored: message framing",
         [](TSerial& s) {
             s.SetMessageStartChar('<');
             s.SetMessageEndChar('>');
             s.SetMessageAppendCount(4);
         },
         false},
        {"stored: write options",
         [](TSerial& s) {
             s.SetWaitOnTxFull(false);
             s.SetWaitTxComplete(false);
         },
         false},
    };
    // The case name labels any mismatch.
    for (const Case& c : cases) EXPECT_EQ(Reopens(c.set), c.reopens) << c.name;
    // The settings changed in the cases stay in force after the loop.
    EXPECT_EQ(serial->GetPort(), kPort + 1);
    EXPECT_EQ(serial->GetBaudrate(), 57600);
}

TEST_F(SerialSettersTest, OnAClosedPortSettersOnlyStoreAndTheNextOpenAppliesThem) {
    // On a closed port these only store. Nothing opens, as the next check shows.
    serial->SetBaudrate(38400);
    serial->SetRxQueueSize(64);
    EXPECT_FALSE(serial->GetActive());
    EXPECT_EQ(serial->GetBaudrate(), 38400);
    Open();
    // OutputBaudRate uses termios2 on the master and sees the 38400 that the open applied to the
    // line.
    EXPECT_EQ(OutputBaudRate(pty.Master()), 38400u);
}

TEST_F(SerialSettersTest, BaudrateTakesOnlyTheAcceptedRatesWhateverTheNotifyMode) {
    // Even with neNone, a refused rate is still reported by a dialog.
    serial->SetNotifyErrors(neNone);
    serial->SetBaudrate(115200);
    EXPECT_EQ(serial->GetBaudrate(), 115200);
    EXPECT_TRUE(dialogs.shown.empty());
    // Out of range, zero, negative, a near miss and a rate outside the accepted set are each
    // refused, and 115200 stays.
    for (int refused : {100000, 0, -9600, 9601, 230400}) {
        serial->SetBaudrate(refused);
        EXPECT_EQ(serial->GetBaudrate(), 115200) << refused;
    }
    // One dialog for each of the five refused rates. The assertion stops the test before the loop
    // if the count differs.
    ASSERT_EQ(dialogs.shown.size(), 5u);
    for (const auto& shown : dialogs.shown) {
        EXPECT_EQ(shown.text, "Baudrate is not valid");
        EXPECT_EQ(shown.type, MsgType::Error);
        EXPECT_EQ(shown.buttons, unsigned{mbOK});
    }
}

}  // namespace
