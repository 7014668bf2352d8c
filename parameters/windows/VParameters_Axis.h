#pragma once
// The per-axis dialog: the parameters of one axis, shown exactly as the
// model holds them (thousandths of a millimetre, steps, pulses per mm). The
// parameters window fills it, shows it modally and copies it back on OK
// when the settings password is right. The two jog-key buttons take the
// shortcut of the key pressed on them as their caption.
#include <array>
#include <string>

#include "Controls.h"
#include "ParameterModel.h"
#include "ParametersWindowServices.h"

class TVParameters_Axis : public TForm {
public:
    // The services hold the model whose axis records the dialog edits.
    explicit TVParameters_Axis(ParametersWindowServices& services);

    TEdit Key_dir{this, "Key_dir"}, Axis_Dir{this, "Axis_Dir"}, Home_Dir{this, "Home_Dir"},
        Home_Vel{this, "Home_Vel"}, In_Pos_Error{this, "In_Pos_Error"}, Moving_Error{this, "Moving_Error"};
    TEdit N_Pulses_unit{this, "N_Pulses_unit"};
    TLabel PulsesLabel{this, "PulsesLabel"};  // names N_Pulses_unit: "# Pulses/mm"
    TEdit Pos_Constant{this, "Pos_Constant"}, Vel_Constant{this, "Vel_Constant"},
        Integral_Constant{this, "Integral_Constant"};
    TEdit Convert{this, "Convert"};
    TEdit Limit_pos{this, "Limit_pos"}, Limit_Neg{this, "Limit_Neg"}, Backlash{this, "Backlash"};
    TEdit Letter_Ident{this, "Letter_Ident"};
    TEdit Key_Code_For{this, "Key_Code_For"}, Key_Code_Rev{this, "Key_Code_Rev"};
    TButton Key_Dir_Pos{this, "Key_Dir_Pos"}, Key_Dir_Neg{this, "Key_Dir_Neg"};
    TButton BitBtn1{this, "BitBtn1"};  // OK
    TButton BitBtn2{this, "BitBtn2"};  // Cancel

    // The axis edited, 0 to 3 (X, Y, Z, A); set before the dialog is filled.
    int32_t Axis_Number = 0;

    // Params.Axis[Axis_Number] into the controls.
    void Variables_to_Parameters();
    // The controls into Params.Axis[Axis_Number], all or nothing: a value
    // that breaks its key's limits (a direction other than -1, 0 or 1, an
    // error, N_Pulses_unit, Convert or Home_Vel not above 0, a gain beyond
    // the chip's word, a number that is none or overflows) or that does not
    // work with the axis's other values and the rapid speed is refused with
    // the field's name; the record is then unchanged.
    void Parameters_to_Variables();
    // The controls into a copy of `axis`, checked as above.
    Taxis_par TakenInto(Taxis_par axis);
    // The label shown beside the edit.
    std::string FieldLabel(const TEdit& edit) const;

    void Key_Dir_KeyDown(TComponent& sender, const TShortCut& key);
    // OK closes only when every value can be taken.
    void BitBtn1Click();

    std::array<TEdit*, 17> Edits();

private:
    // Raises "<label> '<text>' <why>" for the edit of `key`.
    [[noreturn]] void Refuse(const std::string& key, const std::string& why);
    void SetCaptions();
    void WireHandlers();
    ParametersWindowServices& services_;
};

extern TVParameters_Axis* VParameters_Axis;
