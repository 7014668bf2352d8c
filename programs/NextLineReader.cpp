// Read-ahead of the next block (queue line 1) into the "Next" registers. Its
// end point is the look-ahead of the active block, so only G90/G91 act here,
// in a mode of the next line's own; G53, G28, G92, G192 and G54..G58 are the
// next block's business when it becomes active. The look further down the
// queue, for the corner and the hand-over at the active block's end, reads
// the same way.
#include <cmath>

#include "BlockDecoder.h"

#include "BlockCheck.h"
#include "InterpreterRules.h"
#include "BlockQueue.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"
#include "WordReader.h"

namespace {

TEdit* NextWordRegister(TVRunMDI& mdi, char letter) {
    switch (letter) {
        case 'N': return &mdi.Nnext;
        case 'G': return &mdi.Gnext;
        case 'F': return &mdi.Fnext;
        case 'M': return &mdi.Mnext;
        case 'T': return &mdi.Tnext;
        case 'D': return &mdi.Dnext;
        case 'S': return &mdi.Snext;
        case 'R': return &mdi.Rnext;
        case 'Q': return &mdi.Qnext;
        case 'P': return &mdi.Pnext;
        case 'H': return &mdi.Hnext;
        case 'I': return &mdi.Inext;
        case 'J': return &mdi.Jnext;
        case 'K': return &mdi.Knext;
        default: return nullptr;
    }
}

// A G value as a code, or none when it is not a plain number of code size.
std::optional<int64_t> CodeOf(const std::string& valueText) {
    double value = 0;
    if (!TryStrToFloat(valueText, value) || !(std::fabs(value) < 1e9)) return std::nullopt;
    return RoundHalfEven(value);
}

}  // namespace

namespace decoder {

void ReadAheadNextLine(TVRunMDI& mdi) {
    const std::string line = mdi.NextLine.Text();
    if (BlockRefusal(line, ReadingOf(mdi))) {
        // It will move nothing: the active block's look-ahead sees its path
        // end where the active block ends.
        for (int n = 0; n < kAxisCount; ++n) mdi.AxisNext(n)->SetText(mdi.AxisWord(n)->Text());
        return;
    }
    bool inComment = false;
    DistanceMode distance = mdi.Modal.distance;
    const bool comments = mdi.Rules().CommentsRecognised();
    const size_t end = BlockEnd(line, comments);
    for (size_t i = 0; i < end; ++i) {
        if (comments && i > 0 && line[i - 1] == ')') inComment = false;
        if (comments && line[i] == '(') inComment = true;
        if (inComment) continue;
        const char c = line[i];
        const int letterPos = static_cast<int>(i) + 1;
        if (TEdit* reg = NextWordRegister(mdi, c)) {
            const std::string value = mdi.ReadWordValue(line, letterPos);
            reg->SetText(value);
            if (c == 'G') {
                if (const std::optional<DistanceMode> mode = DistanceModeOfCode(RoundedCode(value))) distance = *mode;
            }
            continue;
        }
        if (const int axis = AxisOfLetter(c); axis >= 0) {
            const std::string value = mdi.ReadWordValue(line, letterPos);
            // Incremental: the next block starts where the active one ends.
            mdi.AxisNext(axis)->SetText(
                distance == DistanceMode::Absolute
                    ? value
                    : FloatToStr(static_cast<long double>(StrToFloat(value)) + mdi.AxisWord(axis)->Number()));
        }
    }
}

}  // namespace decoder

namespace decoder {

QueueAhead ReadQueueAhead(TVRunMDI& mdi) {
    QueueAhead ahead;
    ahead.nextMotionMode = mdi.Modal.motion;
    double activeEnd[kAxisCount] = {};
    for (int n = 0; n < kAxisCount; ++n) mdi.AxisWord(n)->TryNumber(activeEnd[n]);
    const TRichLines& queue = mdi.editMDI.Lines();
    DistanceMode distance = mdi.Modal.distance;
    const BlockReading reading = ReadingOf(mdi);
    MotionMode motion = mdi.Modal.motion;
    Plane plane = mdi.Modal.plane;
    for (int index = 1; index < queue.Count(); ++index) {
        const std::string& line = queue.LineRef(index);
        if (BlockRefusal(line, reading)) break;
        double point[kAxisCount] = {activeEnd[0], activeEnd[1], activeEnd[2], activeEnd[3]};
        bool namesAxis = false;
        bool centreNamed[3] = {};  // I, J, K
        bool readable = true;
        ForEachCharacterOutsideComments(line, [&](char letter, int pos) {
            if (!readable) return;
            if (letter == 'I' || letter == 'J' || letter == 'K') {
                centreNamed[letter - 'I'] = true;
                return;
            }
            const int axis = AxisOfLetter(letter);
            if (letter != 'G' && axis < 0) return;
            const std::string value = CollectValueText(line, static_cast<size_t>(pos));
            if (letter == 'G') {
                const std::optional<int64_t> code = CodeOf(value);
                if (!code) {
                    readable = false;
                    return;
                }
                if (const std::optional<DistanceMode> mode = DistanceModeOfCode(*code)) distance = *mode;
                if (const std::optional<MotionMode> mode = MotionModeOfCode(*code)) {
                    motion = *mode;
                    if (index == 1) ahead.nextMotionMode = *mode;
                }
                if (const std::optional<Plane> p = PlaneOfCode(*code)) plane = *p;
                return;
            }
            double units = 0;
            if (!TryStrToFloat(value, units)) {
                readable = false;
                return;
            }
            namesAxis = true;
            // Incremental: from the active block's end, as the next line is read.
            point[axis] = distance == DistanceMode::Absolute ? units : units + activeEnd[axis];
        });
        if (!readable) break;
        const PlaneAxes axes = AxesOf(plane);
        if (!namesAxis && IsArc(motion) && (centreNamed[axes.first] || centreNamed[axes.second])) {
            namesAxis = true;
            ahead.circleWhereActiveEnds = true;
            ahead.circlePlane = plane;
        }
        if (namesAxis) {
            ahead.axisLine = index;
            for (int n = 0; n < kAxisCount; ++n) ahead.axisUnits[n] = point[n];
            break;
        }
    }
    return ahead;
}

}  // namespace decoder
