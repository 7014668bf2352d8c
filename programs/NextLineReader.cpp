// Read-ahead of the next block (queue line 1) into the "Next" registers. Its
// end point is the look-ahead of the active block, so only G90/G91 act here,
// in a mode of the next line's own; G53, G28, G92, G192 and G54..G58 are the
// next block's business when it becomes active.
#include "BlockDecoder.h"
#include "NumberText.h"
#include "RunMDI.h"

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

}  // namespace

namespace decoder {

void ReadAheadNextLine(TVRunMDI& mdi) {
    const std::string line = mdi.NextLine.Text();
    bool inComment = false;
    bool absolute = mdi.AbsoluteMode;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i > 0 && line[i - 1] == ')') inComment = false;
        if (line[i] == '(') inComment = true;
        if (inComment) continue;
        const char c = line[i];
        const int letterPos = static_cast<int>(i) + 1;
        if (TEdit* reg = NextWordRegister(mdi, c)) {
            const std::string value = mdi.ReadWordValue(line, letterPos);
            reg->SetText(value);
            if (c == 'G') {
                const int64_t code = RoundedCode(value);
                if (code == 90) absolute = true;
                if (code == 91) absolute = false;
            }
            continue;
        }
        if (const int axis = AxisOfLetter(c); axis >= 0) {
            const std::string value = mdi.ReadWordValue(line, letterPos);
            // Incremental: the next block starts where the active one ends.
            mdi.AxisNext(axis)->SetText(
                absolute ? value
                         : FloatToStr(static_cast<long double>(StrToFloat(value)) + StrToFloat(mdi.AxisWord(axis)->Text())));
        }
    }
}

}  // namespace decoder
