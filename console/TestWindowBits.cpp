// The test window's bit patterns; refreshed on every tick, shown or not.
#include "BitsToText.h"
#include "ControlUnit.h"
#include "forms/Vtest.h"

// A text is made again only for a byte that changed since it was shown.
void TControl_Unit::ShowTestWindowBits() {
    TVtest& window = *Vtest;
    TLabel* const labels[8] = {&window.Data_in1,           &window.Data_in2,           &window.data_in3,
                               &window.Data_out,           window.AxisStatusLabel(0), window.AxisStatusLabel(1),
                               window.AxisStatusLabel(2), window.AxisStatusLabel(3)};
    const int32_t bytes[8] = {InputA, InputB, InputC, Outputs, AxisStatus[0], AxisStatus[1], AxisStatus[2], AxisStatus[3]};
    for (int i = 0; i < 8; ++i) {
        if (bytes[i] == shownTestBits_[i]) continue;
        labels[i]->SetCaption(BitsToText(bytes[i]));
        shownTestBits_[i] = bytes[i];
    }
}
