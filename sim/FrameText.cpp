/*
 * Turns a frame and its answer into the decoded text of the frame log. DescribeFrame checks the
 * frame's length against what its start byte requires, then dispatches on that byte. The port byte
 * decides whether a command names an axis chip or one of the fixed ports. DescribeAnswer reads an
 * answer according to the kind of frame that caused it, reporting short answers and wrong
 * checksums.
 */
#include "FrameText.h"

#include "NumberText.h"
#include "WireBytes.h"

namespace sim {

namespace {

const char* const AxisLetters[] = {"X", "Y", "Z", "A"};

std::string CommandName(uint8_t command) {
    switch (command) {
        case 0: return "reset";
        case 1: return "start";
        case 2: return "define home";
        case 3: return "set index position";
        case 4: return "update filter";
        case 9: return "read index position";
        case 26: return "load stop error";
        case 27: return "load error flag limit";
        case 29: return "reset interrupts";
        case 30: return "load filter";
        case 31: return "load trajectory";
        // Command codes without a name are shown as their number, for example "command 7".
        default: return "command " + IntToStr(command);
    }
}

std::string PortCommandText(uint8_t port, uint8_t command) {
    // Below AxisPortsEnd an even port takes commands and the odd port after it takes data, both
    // for axis port/2: port 2 is "Y chip", port 3 "Y data".
    if (port < AxisPortsEnd && port % 2 == 0)
        return std::string(AxisLetters[port / 2]) + " chip: " + CommandName(command);
    if (port == 8) return "config port: " + IntToStr(command);
    if (port == 12) return "wheel reset port: " + IntToStr(command);
    if (port == 14) return "spindle speed byte " + IntToStr(command);
    return "port " + IntToStr(port) + " (no device): " + IntToStr(command);
}

std::string DataTarget(uint8_t port) {
    if (port < AxisPortsEnd && port % 2 == 1) return std::string(AxisLetters[port / 2]) + " data: ";
    return "port " + IntToStr(port) + " (no device) data: ";
}

// Status frame layout: sub byte at 2, then 10 bytes per axis with the 32-bit speed at 3+10n and
// the target at 7+10n (Z: 23 and 27), and the outputs byte at 43.
std::string StatusFrameText(const std::string& f) {
    std::string text = "status exchange sub " + IntToStr(ByteAt(f, 2));
    for (int n = 0; n < AxisCount; ++n) {
        text += "; ";
        text += AxisLetters[n];
        text += " speed " + IntToStr(Int32At(f, 3 + 10 * n)) + " target " + IntToStr(Int32At(f, 7 + 10 * n));
    }
    return text + "; outputs " + IntToStr(ByteAt(f, 43));
}

// Status answer layout: per axis two 32-bit values at 2+10n and 6+10n and a status byte at 10+10n,
// then three input bytes at 42, 43 and 44.
std::string StatusAnswerText(const std::string& a) {
    std::string text;
    for (int n = 0; n < AxisCount; ++n) {
        if (n > 0) text += "; ";
        text += AxisLetters[n];
        text += " " + IntToStr(Int32At(a, 2 + 10 * n)) + "/" + IntToStr(Int32At(a, 6 + 10 * n)) + " status " +
                IntToStr(ByteAt(a, 10 + 10 * n));
    }
    return text + "; inputs " + IntToStr(ByteAt(a, 42)) + " " + IntToStr(ByteAt(a, 43)) + " " +
           IntToStr(ByteAt(a, 44));
}

}  // namespace

std::string DescribeFrame(const std::string& f) {
    if (f.empty()) return "empty";
    const uint8_t start = ByteAt(f, 0);
    // A single byte whose length does not match, such as a start byte that names no frame, is one
    // that FrameSplitter skipped; any other mismatch is malformed.
    if (FrameLength(start) != f.size()) {
        return f.size() == 1 ? "stray byte skipped" : "malformed frame";
    }
    switch (start) {
        case CommandStart: return PortCommandText(ByteAt(f, 1), ByteAt(f, 2));
        case DataWordStart: return DataTarget(ByteAt(f, 1)) + "word " + IntToStr(Word16At(f, 2));
        case DataLongStart: return DataTarget(ByteAt(f, 1)) + "long " + IntToStr(Int32At(f, 2));
        case ReadDataLongStart: return "read long: " + PortCommandText(ByteAt(f, 1), ByteAt(f, 2));
        case ReadPortByteStart: return "read port " + IntToStr(ByteAt(f, 1));
        // Any nonzero byte 2 reads as on.
        case DirectModeStart: return ByteAt(f, 2) ? "direct mode on" : "direct mode off";
        case StatusStart: return StatusFrameText(f);
        default: return "unknown";
    }
}

std::string DescribeAnswer(const std::string& f, const std::string& a) {
    if (a.empty()) return "no answer";
    // Without the frame, the answer's kind cannot be known.
    if (f.empty()) return "";
    const uint8_t start = ByteAt(f, 0);
    // Byte 0 of status and read-long answers holds an 8-bit sum of the bytes after it; each sum is
    // computed only when the answer is long enough, so a short answer is never read past its end.
    const bool sum_ok_status = a.size() >= StatusAnswerLength && Sum8(a, 1, 44) == ByteAt(a, 0);
    const bool sum_ok_long = a.size() >= ReadDataLongAnswerLength && Sum8(a, 1, 5) == ByteAt(a, 0);
    switch (start) {
        case StatusStart:
            if (a.size() < StatusAnswerLength) return "short answer";
            return StatusAnswerText(a) + (sum_ok_status ? "" : " (wrong checksum)");
        case ReadDataLongStart:
            if (a.size() < ReadDataLongAnswerLength) return "short answer";
            return "value " + IntToStr(Int32At(a, 2)) + (sum_ok_long ? "" : " (wrong checksum)");
        case ReadPortByteStart:
            if (a.size() < PortByteAnswerLength) return "short answer";
            return "value " + IntToStr(ByteAt(a, 2));
        // Answers to other frames are not decoded: any non-empty answer counts as an
        // acknowledgement.
        default: return "acknowledged";
    }
}

}  // namespace sim
