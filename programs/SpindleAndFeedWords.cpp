// The S word sets the spindle speed (the next machine cycle sends its byte);
// the F word is checked before it is kept.
#include <cstdint>

#include "BlockCheck.h"
#include "BlockDecoder.h"
#include "CheckedMath.h"
#include "Errors.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace decoder {

void ActOnSpindleWord(TVRunMDI& mdi, MachineInterface& machine, const std::string& value) {
    mdi.Scode.SetText(value);
    const int32_t maxSpeed = machine.Parameters().GeneralParams.Max_Spindle_Speed;
    const int32_t speed = StrToInt(value);
    // A negative speed would wrap to a full-speed byte: it means no speed.
    if (speed < 0) mdi.Scode.SetText("0");
    else if (speed > maxSpeed) mdi.Scode.SetText(IntToStr(maxSpeed));
    machine.ShowSpindleSpeed(mdi.Scode.Text());
    const double rpm = mdi.Scode.Number();
    const long double byte = CheckedDiv(static_cast<long double>(rpm) * 255, maxSpeed);
    machine.SetSpindleSpeed(rpm, static_cast<uint8_t>(RoundHalfEven(byte) & 0xFF));
}

// A negative feed would give negative speed words and a look-ahead point
// behind the axes: the block is refused and the register keeps its feed.
// A text that is not a number fails where the executor converts it.
void ActOnFeedWord(TVRunMDI& mdi, const std::string& value) {
    double feed = 0;
    const bool number = TryStrToFloat(value, feed);
    if (number && feed < 0) throw Exception(ShortWord("F" + value.substr(0, kQuotedWordLength)) + " is a negative feed");
    if (number) {
        mdi.Fcode.SetTextOfNumber(value, feed);
    } else {
        mdi.Fcode.SetText(value);
    }
}

}  // namespace decoder
