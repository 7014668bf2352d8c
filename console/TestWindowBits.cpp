// The test window's bit patterns; refreshed on every tick, shown or not.
#include "BitsToText.h"
#include "ControlUnit.h"
#include "forms/Vtest.h"

// A text is made again only for a byte that changed since it was shown.
void TControl_Unit::ShowTestWindowBits() {
    TVtest& window = *Vtest;
    auto show = [this](int i, TLabel& label, int32_t byte) {
        if (Views.TestByteChanged(i, byte)) label.SetCaption(BitsToText(byte));
    };
    show(0, window.Data_in1, Session.InputA());
    show(1, window.Data_in2, Session.InputB());
    show(2, window.data_in3, Session.InputC());
    show(3, window.Data_out, Outputs.Byte());
    for (int n = 0; n < kAxisCount; ++n)
        show(ConsoleViews::kTestPortBytes + n, *window.AxisStatusLabel(n), Session.AxisStatus(n));
}
