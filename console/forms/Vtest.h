#pragma once
// The input/output test window: the raw input, output and axis status bytes
// as bit patterns, refreshed by the position display on every keyboard tick.
#include "Controls.h"
#include "ParameterModel.h"

class TVtest : public TForm {
public:
    TVtest();

    TLabel Label1{this, "Label1"};  // "Data in"
    TLabel Data_in1{this, "Data_in1"}, Data_in2{this, "Data_in2"}, data_in3{this, "data_in3"};
    TLabel Label2{this, "Label2"};  // "Data out"
    TLabel Data_out{this, "Data_out"};
    TLabel Label3{this, "Label3"}, Label4{this, "Label4"}, Label5{this, "Label5"}, Label6{this, "Label6"};
    TLabel axis_0_status{this, "axis_0_status"}, axis_1_status{this, "axis_1_status"},
        axis_2_status{this, "axis_2_status"}, axis_3_status{this, "axis_3_status"};
    TButton BitBtn1{this, "BitBtn1"};  // cancel-style: hides the window

    TLabel* AxisStatusLabel(int axis);
    TLabel* AxisHeading(int axis);

    void BitBtn1Click() { Hide(); }
};

extern TVtest* Vtest;
