// The test window's bit patterns; refreshed on every tick, shown or not.
#include "BitsToText.h"
#include "ControlUnit.h"
#include "forms/Vtest.h"

// A text is made again only for a byte that changed since it was shown.
void TControl_Unit::ShowTestWindowBits() {
    TVtest& window = *Vtest;
    constexpr int kBytes = ConsoleViews::kTestBytes;
    TLabel* const labels[kBytes] = {&window.Data_in1,          &window.Data_in2,          &window.data_in3,
                                    &window.Data_out,          window.AxisStatusLabel(0), window.AxisStatusLabel(1),
                                    window.AxisStatusLabel(2), window.AxisStatusLabel(3)};
    const int32_t bytes[kBytes] = {Session.InputA(),      Session.InputB(),      Session.InputC(),
                                   Outputs.Byte(),               Session.AxisStatus(0), Session.AxisStatus(1),
                                   Session.AxisStatus(2), Session.AxisStatus(3)};
    for (int i = 0; i < kBytes; ++i) {
        if (Views.TestByteChanged(i, bytes[i])) labels[i]->SetCaption(BitsToText(bytes[i]));
    }
}
