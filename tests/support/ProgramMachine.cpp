/*
 * Drives a connected console through runs of part programs and reads each run back out of the
 * simulator's frame log. StartConnected writes the parameters, starts the console and connects it.
 * Open and RunToTheEnd load and run a program, and the log is cleared first, so Exchanges,
 * DistinctTargets and RecordAfterHold see that run only. RecordAfterHold returns an index into the
 * same record list that Exchanges reads, so the two can be chained.
 */
#include "ProgramMachine.h"

#include <QTimer>

#include <algorithm>

#include "WireBytes.h"

TControl_Unit& ProgramMachine::StartConnected(const std::string& general, const std::string& pulses,
                                             const std::string& everyAxis) {
    // Four axes on each of six rows give 24 zero offsets. They follow `general`, so a key that
    // `general` sets comes first and wins.
    std::string offsets;
    for (const char* row : {"Comm", "G54", "G55", "G56", "G57", "G58"})
        for (const char* axis : {"X", "Y", "Z", "A"}) offsets += std::string(row) + axis + "=0\r\n";
    WriteParameters(general + offsets, "N_Pulses_unit=" + pulses + "\r\n" + everyAxis);
    TControl_Unit& c = Start();
    // The console's cycle must have taken three status exchanges with the simulator before
    // ConnectMachine is pressed.
    EXPECT_TRUE(PumpUntil([&] { return StatusExchanges() >= 3; }));
    c.ConnectMachine();
    EXPECT_TRUE(c.Session.Connected());
    return c;
}

void ProgramMachine::Open(TControl_Unit& c, const std::string& program) {
    dialogs.fileAnswers.push_back(dir.Write("part.nc", program));
    c.LoadFile1Click();
}

bool ProgramMachine::RunToTheEnd(TControl_Unit& c) {
    model.Log().Clear();
    c.Run_button.Click();
    // Gives up after 30 seconds and returns false if the program is still running.
    return PumpUntil([&] { return !c.Run.ProgramRunning(); }, 30000);
}

std::vector<Exchange> ProgramMachine::Exchanges(size_t fromRecord) {
    std::vector<Exchange> out;
    const std::vector<sim::FrameRecord> records = model.Log().Records();
    for (size_t i = fromRecord; i < records.size(); ++i) {
        const sim::FrameRecord& r = records[i];
        // Status frames are recognised by their length and first byte, and every other record is
        // skipped.
        if (r.frame.size() != sim::StatusFrameLength || sim::ByteAt(r.frame, 0) != sim::StatusStart) continue;
        Exchange e{};
        for (int n = 0; n < 4; ++n) {
            // Each axis takes 10 bytes, so for axis 2 the speed is read at byte 23 and the target
            // at byte 27.
            e.speed[n] = sim::Int32At(r.frame, 3 + 10 * n);
            e.chipTarget[n] = sim::Int32At(r.frame, 7 + 10 * n);
            // Answers of any other length leave the chip position at 0.
            e.chipPosition[n] = r.answer.size() == sim::StatusAnswerLength ? sim::Int32At(r.answer, 6 + 10 * n) : 0;
        }
        e.outputs = sim::ByteAt(r.frame, 43);
        out.push_back(e);
    }
    return out;
}

std::vector<int32_t> ProgramMachine::DistinctTargets(int axis) {
    std::vector<int32_t> targets;
    for (const Exchange& e : Exchanges())
        if (targets.empty() || targets.back() != e.chipTarget[axis]) targets.push_back(e.chipTarget[axis]);
    return targets;
}

std::vector<std::string> ProgramMachine::HoldFrames() {
    // One frame before, three for each of the four axes and one after make 14 frames in all.
    std::vector<std::string> hold = {Hex("03 00 01")};
    for (char n = 0; n < 4; ++n) {
        hold.push_back(std::string{'e', static_cast<char>(2 * n), 31});
        hold.push_back(std::string{'f', static_cast<char>(2 * n + 1)} + Hex("03 FC"));
        hold.push_back(std::string{'e', static_cast<char>(2 * n), 1});
    }
    hold.push_back(Hex("03 00 00"));
    return hold;
}

bool ProgramMachine::HoldSent() { return RecordAfterHold().has_value(); }

std::optional<size_t> ProgramMachine::RecordAfterHold() {
    const std::vector<std::string> hold = HoldFrames();
    const std::vector<std::string> frames = Frames();
    std::optional<size_t> after;
    // Scans on past every match and keeps the last one. A hold starting at record 5 gives 5 + 14 =
    // 19.
    for (auto at = frames.begin(); (at = std::search(at, frames.end(), hold.begin(), hold.end())) != frames.end();
         ++at)
        after = static_cast<size_t>(at - frames.begin()) + hold.size();
    return after;
}

void ProgramMachine::WhenThen(std::function<bool()> condition, std::function<void()> action) {
    // A std::list keeps earlier elements in place as more are added, so the lambda's reference to
    // its own function stays valid.
    std::function<void()>& look = looks_.emplace_back();
    look = [this, &look, condition = std::move(condition), action = std::move(action)] {
        if (!condition()) {
            // Re-arms itself every 2 ms until the condition holds. With `lookGuard_` as context,
            // Qt drops pending shots once the fixture is destroyed.
            QTimer::singleShot(2, &lookGuard_, look);
            return;
        }
        action();
    };
    QTimer::singleShot(2, &lookGuard_, look);
}
