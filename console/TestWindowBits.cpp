// The test window's bit patterns; refreshed on every tick, shown or not.
#include "BitsToText.h"
#include "ControlUnit.h"
#include "forms/Vtest.h"

void TControl_Unit::ShowTestWindowBits() {
    TVtest& window = *Vtest;
    window.Data_in1.SetCaption(BitsToText(InputA));
    window.Data_in2.SetCaption(BitsToText(InputB));
    window.data_in3.SetCaption(BitsToText(InputC));
    window.Data_out.SetCaption(BitsToText(Outputs));
    for (int n = 0; n < kAxisCount; ++n) window.AxisStatusLabel(n)->SetCaption(BitsToText(AxisStatus[n]));
}
