/*
 * Captions the I/O test window, heads each axis column "Axis n" from zero, and makes the
 * cancel-style button hide the window.
 */
#include "Vtest.h"

#include <string>

TVtest* Vtest = nullptr;

TVtest::TVtest() : TForm("Vtest", "Vtest") {
    Label1.SetCaption("Data in");
    Label2.SetCaption("Data out");
    for (int n = 0; n < kAxisCount; ++n) AxisHeading(n)->SetCaption("Axis " + std::to_string(n));
    BitBtn1.SetCaption("Cancel");
    BitBtn1.SetCancel(true);
    BitBtn1.OnClick = [this](TComponent&) { BitBtn1Click(); };
}

// axis must be 0 to 3, as both lookups hold four labels.
TLabel* TVtest::AxisStatusLabel(int axis) {
    TLabel* labels[] = {&axis_0_status, &axis_1_status, &axis_2_status, &axis_3_status};
    return labels[axis];
}

TLabel* TVtest::AxisHeading(int axis) {
    TLabel* labels[] = {&Label3, &Label4, &Label5, &Label6};
    return labels[axis];
}
