// The real console against the simulated controller: start-up, Connect with
// its exact chip frames, positions, a silent controller, bad status answers,
// Reset and Disconnect.
#include <gtest/gtest.h>

#include "NamedCases.h"
#include "SimulatedMachine.h"
#include "WireBytes.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using Console = SimulatedMachine;

// Packs the low 16 bits of `value` most significant byte first, so higher bits are dropped. For
// example, Word(0x010F) gives the bytes 01 0F and Word(200) gives 00 C8.
std::string Word(int value) {
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

// Four bytes, most significant first. The cast to uint32_t makes a negative value come out in
// two's complement, and each shift keeps only its low byte when narrowed to char. For example,
// Long(10000) gives 00 00 27 10.
std::string Long(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Written from the controller's command table, independently of the console.
std::vector<std::string> ChipInitialisation(int integrationLimit) {
    // The chip frames open with 03 00 01 and close with 03 00 00, the same brackets that
    // MotorsOffFrames puts round its frames.
    std::vector<std::string> frames = {Hex("03 00 01")};
    for (int n = 0; n < 4; ++n) {
        // Chip n is addressed at 2n in its 'e' frames and at 2n+1 in its 'f' and 'g' frames. For
        // example, chip 2 uses 4 and 5.
        const char cmd = static_cast<char>(2 * n), data = static_cast<char>(2 * n + 1);
        // An 'e' frame is three bytes: 'e', the chip's even address and one command byte. An 'f'
        // frame is four bytes: 'f', the odd address and a two-byte Word. The 'g' frame below
        // carries a four-byte Long instead.
        auto command = [&](int c) { return std::string{'e', cmd, static_cast<char>(c)}; };
        auto word = [&](int w) { return std::string{'f', data} + Word(w); };
        frames.push_back(command(31));
        frames.push_back(word(0x0020));
        frames.push_back(std::string{'g', data} + Long(10000));  // Acceleration
        frames.push_back(command(1));
        frames.push_back(command(30));
        frames.push_back(word(0x010F));
        frames.push_back(word(200));   // Pos_Constant
        frames.push_back(word(5));     // Integral_Constant
        frames.push_back(word(2000));  // Vel_Constant
        // This is the only value the caller chooses. Connect's expected sequence is two passes of
        // these frames, 0 first and 200 second, so the passes differ only in this word.
        frames.push_back(word(integrationLimit));
        frames.push_back(command(4));
        frames.push_back(command(29));
        frames.push_back(word(4));
    }
    frames.push_back(Hex("03 00 00"));
    frames.push_back(Hex("03 00 01"));
    // A second bracketed block follows, with two command and word pairs per chip, commands 27 and
    // 26, both carrying 1440.
    for (int n = 0; n < 4; ++n) {
        const char cmd = static_cast<char>(2 * n), data = static_cast<char>(2 * n + 1);
        // 1000 thousandths of a mm at 1440 steps per mm: 1440 = 05 A0.
        frames.push_back(std::string{'e', cmd, 27});
        frames.push_back(std::string{'f', data} + Hex("05 A0"));
        frames.push_back(std::string{'e', cmd, 26});
        frames.push_back(std::string{'f', data} + Hex("05 A0"));
    }
    frames.push_back(Hex("65 08 02"));
    frames.push_back(Hex("03 00 00"));
    return frames;
}

// Each chip gets command 31 followed by the word 01 00. ChipInitialisation also begins each chip
// with command 31, but follows it with 0x0020.
std::vector<std::string> MotorsOffFrames() {
    std::vector<std::string> frames = {Hex("03 00 01")};
    for (int n = 0; n < 4; ++n) {
        frames.push_back(std::string{'e', static_cast<char>(2 * n), 31});
        frames.push_back(std::string{'f', static_cast<char>(2 * n + 1)} + Hex("01 00"));
    }
    frames.push_back(Hex("03 00 00"));
    return frames;
}

TEST_F(Console, StartUpOpensThePortSwitchesTheMotorsOffAndRunsTheCycle) {
    WriteParameters();
    TControl_Unit& c = Start();
    EXPECT_EQ(c.Edit1.Text(), "Press <Connect> to activate servos");
    EXPECT_TRUE(c.PortOpen());
    EXPECT_TRUE(c.Timer_Update.Enabled());
    EXPECT_EQ(c.Timer_Update.Interval(), 15);
    // The count starts after Start returns, so the five exchanges awaited are new ones.
    const int64_t before = StatusExchanges();
    ASSERT_TRUE(PumpUntil([&] { return StatusExchanges() >= before + 5; }));
    // The first cycle sent the motors-off request of the start-up disconnect.
    const auto chip = ChipFrames();
    // This check keeps chip.begin() plus the block size within the vector before the prefix is
    // compared.
    ASSERT_GE(chip.size(), MotorsOffFrames().size());
    // Only the first frames are compared, because later cycles may have sent more frames after the
    // motors-off block.
    EXPECT_EQ(Hexes({chip.begin(), chip.begin() + MotorsOffFrames().size()}), Hexes(MotorsOffFrames()));
    EXPECT_FALSE(c.Outputs.MotorsOffOwed());
    EXPECT_EQ(c.Session.InputB(), model.InputB());
    EXPECT_EQ(c.ComStatus.Caption(), "ComStatus");
}

// A parameter file saved by an editor that puts a byte-order mark first and
// ends lines with CR alone, with a decimal comma in one scale: the console
// still finds its port in [Parameter] and opens the line, and says once
// which value it could not read.
TEST_F(Console, AnEditorsParameterFileOpensTheLineAndNamesTheValueNotRead) {
    dir.Write("sample.nc", "G00 X10 Y10\rM30\r");
    std::string text = "\xEF\xBB\xBF[Parameter]\rProgram_Name=" + dir.File("sample.nc") + "\rComPort=1\r";
    const char* letters[] = {"X", "Y", "Z", "A"};
    // Only [Axis_0] gets N_Pulses_unit, written with a decimal comma. The other axes leave it out,
    // so the dialog names one value only.
    for (int n = 0; n < 4; ++n)
        text += "[Axis_" + std::to_string(n) + "]\rLetter_Ident=" + letters[n] + "\r" +
                (n == 0 ? "N_Pulses_unit=1,000\r" : "");
    dir.Write("Tavrel_Parameters.ini", text);
    TControl_Unit& c = Start();
    // Exactly one dialog is shown, and its text lists the single unreadable value together with
    // the 1440 put in its place.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "Values in Tavrel_Parameters.ini that could not be read:\r\n"
              "N_Pulses_unit in [Axis_0]: '1,000' is not a number, 1440 used");
    EXPECT_TRUE(c.PortOpen());
    const int64_t before = StatusExchanges();
    EXPECT_TRUE(PumpUntil([&] { return StatusExchanges() >= before + 3; }));
    // The caption comes from Letter_Ident in [Axis_3], so the CR-only sections were read past the
    // first one.
    EXPECT_EQ(c.Laxis3.Caption(), "A");
    EXPECT_EQ(c.Program_list.Lines().All(), (std::vector<std::string>{"G00 X10 Y10", "M30"}));
    EXPECT_EQ(c.Edit1.Text(), "Press <Connect> to activate servos");
}

TEST_F(Console, ConnectIsRefusedWithoutTheMachineReadyInput) {
    WriteParameters();
    model.SetMachineReady(false);
    TControl_Unit& c = Start();
    ASSERT_TRUE(PumpUntil([&] { return StatusExchanges() >= 3; }));
    // The log is cleared after start-up, so ChipFrames at the end holds only what Connect sent. An
    // empty result means the refusal came before any chip frame.
    model.Log().Clear();
    c.BConnect.Click();
    EXPECT_EQ(c.Edit1.Text(), "External machine error, input 06 (no connection)");
    EXPECT_EQ(c.ShowList.Lines().Line(0), "External error, input 06");
    EXPECT_FALSE(c.Session.Connected());
    EXPECT_TRUE(ChipFrames().empty());
}

TEST_F(Console, ConnectLoadsEveryChipTwiceAndEnablesTheServos) {
    WriteParameters();
    TControl_Unit& c = Start();
    // Waiting for the start-up motors-off request to be sent keeps its frames out of the log,
    // which is cleared just below and then compared with Connect's frames alone.
    ASSERT_TRUE(PumpUntil([&] { return !c.Outputs.MotorsOffOwed() && StatusExchanges() >= 3; }));
    model.Log().Clear();
    c.BConnect.Click();
    // The Reset that Connect begins with clears the handwheel counter.
    std::vector<std::string> expected{Hex("65 0C 00")};
    // The two passes, integration limit 0 and then 200, follow the Reset frame in this order.
    for (const std::string& frame : ChipInitialisation(0)) expected.push_back(frame);
    for (const std::string& frame : ChipInitialisation(200)) expected.push_back(frame);
    EXPECT_EQ(Hexes(ChipFrames()), Hexes(expected));
    EXPECT_TRUE(c.Session.Connected());
    EXPECT_EQ(c.Connect_Status.Caption(), "Connected");
    EXPECT_EQ(c.Views.WindowColor(), clTeal);
    EXPECT_EQ(c.Edit1.Text(), "Init Control, Check Spindle for correct tool");
    // The console's output byte has bit 0 set at once. The model sees it only after a later
    // exchange, hence the pump that follows.
    EXPECT_EQ(c.Outputs.Byte() & 0x01, 0x01);
    ASSERT_TRUE(PumpUntil([&] { return (model.Outputs() & 0x01) != 0; }));
    EXPECT_EQ(model.Chip(0).Gain(3), 200);
}

// One position case. `general` and `axisLines` go into the general and axis sections of the
// parameter file, `targetSteps` is the X target, and `work` and `error` are the exact captions
// expected. `name` names the case.
struct UnitCase {
    const char* name;
    const char* axisLines;
    const char* general;
    int32_t targetSteps;
    const char* work;
    const char* error;
};

class ConsolePositions : public SimulatedMachine, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(ConsolePositions, MovedPositionsAppearInTheLabelsInProgramUnits) {
    // Reset selects G54: without an X offset, work and machine positions agree.
    WriteParameters(std::string(GetParam().general) + "G54X=0\r\n", GetParam().axisLines);
    TControl_Unit& c = Start();
    ASSERT_TRUE(PumpUntil([&] { return StatusExchanges() >= 3; }));
    c.ConnectMachine();
    ASSERT_TRUE(c.Session.Connected());
    c.Axes[0].Speed = 400000;
    c.Axes[0].Target = GetParam().targetSteps;
    // Up to 10000 is allowed for the move to reach its target.
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].MachinePosition == GetParam().targetSteps; }, 10000));
    c.Pendant.TickTaken();
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].WorkLabel->Caption() == GetParam().work; }));
    EXPECT_EQ(c.Axes[0].MachineLabel->Caption(), GetParam().work);
    EXPECT_EQ(c.Axes[0].ErrorLabel->Caption(), GetParam().error);  // standing: no following error
}

// With 1000 steps per mm, 25400 steps is 25.4 mm, shown as 25.400. With Convert=25.4 it shows as
// 1.000. In the four-decimal case, 12700 steps is 12.7 mm, which divided by 25.4 gives 0.5, shown
// as .5000 with no leading zero, like the error .0000.
INSTANTIATE_TEST_SUITE_P(
    Units, ConsolePositions,
    ::testing::Values(
        UnitCase{"MetricThreeDecimals", "N_Pulses_unit=1000\r\n", "Decimal_Places=3\r\n", 25400, "25.400", ".000"},
        UnitCase{"InchThreeDecimals", "N_Pulses_unit=1000\r\nConvert=25.4\r\n", "Decimal_Places=3\r\n", 25400,
                 "1.000", ".000"},
        UnitCase{"InchFourDecimals", "N_Pulses_unit=1000\r\nConvert=25.4\r\n", "Decimal_Places=4\r\n", 12700,
                 ".5000", ".0000"}),
    CaseName{});

TEST_F(Console, ASilentControllerShowsTheLinkMessagesAndConnectEndsDisconnected) {
    WriteParameters();
    TControl_Unit& c = Start();
    ASSERT_TRUE(PumpUntil([&] { return StatusExchanges() >= 3; }));
    // From now on the model gives no answer at all.
    model.AddAnswerFault({sim::FaultKind::NoAnswer, sim::FaultForever, 0, 0});
    EXPECT_TRUE(PumpUntil([&] { return c.ComStatus.Caption() == "USB com error"; }));
    EXPECT_EQ(c.Edit1.Text(), "USB comunication error");
    // Connect is tried while the link is down. It must leave the session disconnected with output
    // bit 0 clear.
    c.ConnectMachine();
    EXPECT_FALSE(c.Session.Connected());
    EXPECT_EQ(c.Outputs.Byte() & 0x01, 0);
    EXPECT_EQ(c.Connect_Status.Caption(), "Disconnected");
    EXPECT_EQ(c.Edit1.Text(), "Controller did not answer, DISCONNECTED");
}

struct BadAnswer {
    const char* name;
    sim::FaultKind kind;
};

class ConsoleBadAnswers : public SimulatedMachine, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(ConsoleBadAnswers, AShortOrCorruptStatusAnswerChangesNothingAndIsALinkError) {
    // Backlash=9 goes into every axis section, so a wrongly taken answer on a plus move would show
    // up in the positions.
    WriteParameters({}, "Backlash=9\r\n");
    TControl_Unit& c = Start();
    ASSERT_TRUE(PumpUntil([&] { return StatusExchanges() >= 3; }));
    c.ConnectMachine();
    ASSERT_TRUE(c.Session.Connected());
    c.Axes[1].Speed = 400000;
    c.Axes[1].Target = 3000;
    // Axis 1 is stopped partway, at 1500 steps or more, on its way to 3000.
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[1].MachinePosition >= 1500; }, 10000));
    // With the timer off, only the explicit MachineCycle calls exchange with the model, so the one
    // faulty answer lands on the next call.
    c.Timer_Update.SetEnabled(false);
    // The marker proves that the faulty cycle itself wrote the link-error message.
    c.Edit1.SetText("before");
    c.Axes[1].Target = 90000;  // moving plus: a stored answer would take the backlash off
    // This copy of the axis, taken before the faulty cycle, is what the positions are compared
    // against.
    const TAxisState axis = c.Axes[1];
    const int32_t inputB = c.Session.InputB();
    const uint8_t status = c.Session.AxisStatus(1);
    // The fault affects one answer, starting at sim::StatusStart.
    model.AddAnswerFault({GetParam().kind, 1, sim::StatusStart, 0});
    c.MachineCycle();
    EXPECT_EQ(c.Axes[1].Position, axis.Position);
    EXPECT_EQ(c.Axes[1].MachinePosition, axis.MachinePosition);
    EXPECT_EQ(c.Session.InputB(), inputB);
    EXPECT_EQ(c.Session.AxisStatus(1), status);
    // Bytes came, but no valid answer: a link error all the same.
    EXPECT_EQ(c.Edit1.Text(), "USB comunication error");
    EXPECT_EQ(c.ComStatus.Caption(), "USB com error");
    // The axis is still heading for 90000, so a valid answer must move its machine position.
    c.MachineCycle();  // a good answer again
    EXPECT_NE(c.Axes[1].MachinePosition, axis.MachinePosition);
}

INSTANTIATE_TEST_SUITE_P(Faults, ConsoleBadAnswers,
                         ::testing::Values(BadAnswer{"short", sim::FaultKind::ShortAnswer},
                                           BadAnswer{"checksum", sim::FaultKind::WrongChecksum}),
                         CaseName{});

enum class State { Disconnected, Connected, AfterHardReset };

std::string StateName(State state) {
    switch (state) {
        case State::Disconnected: return "Disconnected";
        case State::Connected: return "Connected";
        case State::AfterHardReset: return "AfterHardReset";
    }
    // This is reached only for a value outside the three enumerators.
    return {};
}

// This lets gtest print a State by its name in failure messages.
void PrintTo(State state, std::ostream* out) { *out << StateName(state); }

class ConsoleReset : public SimulatedMachine, public ::testing::WithParamInterface<State> {};

TEST_P(ConsoleReset, ResetTwiceThenDisconnectAndConnectAgain) {
    WriteParameters();
    TControl_Unit& c = Start();
    ASSERT_TRUE(PumpUntil([&] { return StatusExchanges() >= 3; }));
    // Only the Connected case ends connected. AfterHardReset connects and is then hard-reset, and
    // the assertion below expects it disconnected.
    if (GetParam() != State::Disconnected) c.ConnectMachine();
    if (GetParam() == State::AfterHardReset) c.HardResetMachine();
    const bool connected = GetParam() == State::Connected;
    ASSERT_EQ(c.Session.Connected(), connected);
    // Each of two Reset clicks must leave the connection state, both buttons and the update timer
    // as they were, with no reset still running.
    for (int round = 0; round < 2; ++round) {
        c.Reset_button.Click();
        EXPECT_EQ(c.Edit1.Text(), "Reset");
        EXPECT_TRUE(c.Reset_button.Visible());
        EXPECT_TRUE(c.BConnect.Visible());
        EXPECT_FALSE(c.Run.ResetRunning());
        EXPECT_EQ(c.Session.Connected(), connected);
        EXPECT_TRUE(c.Timer_Update.Enabled());
    }
    c.BDisconnect.Click();
    EXPECT_EQ(c.Edit1.Text(), "DISCONNECTED");
    // Disconnect only marks the motors-off request as owed, and a later cycle sends it. Clearing
    // the log here therefore still captures exactly one motors-off block.
    model.Log().Clear();
    ASSERT_TRUE(PumpUntil([&] { return !c.Outputs.MotorsOffOwed(); }));
    EXPECT_EQ(Hexes(ChipFrames()), Hexes(MotorsOffFrames()));
    EXPECT_EQ(model.Outputs(), 0);
    c.BConnect.Click();
    EXPECT_TRUE(c.Session.Connected());
    ASSERT_TRUE(PumpUntil([&] { return (model.Outputs() & 0x01) != 0; }));
}

INSTANTIATE_TEST_SUITE_P(States, ConsoleReset,
                         ::testing::Values(State::Disconnected, State::Connected, State::AfterHardReset),
                         [](const auto& info) { return StateName(info.param); });

}  // namespace
