#pragma once
// The parameters window's edits, each named after its parameter-file key and
// starting with that key's default, and the transfers between the windows
// and the model. The window around the edits (pages, password, unit buttons,
// per-axis dialog) comes with the parameters work; the console's Reset
// writes its unit label.
#include <array>
#include <memory>
#include <vector>

#include "Controls.h"
#include "ParameterModel.h"

class TControl_Unit;
struct ParameterKey;

class TVparameters : public TForm {
public:
    TVparameters();

    // General page.
    TEdit Program_Name{this, "Program_Name"};
    TEdit Lubrication_Time{this, "Lubrication_Time"}, Lubrication_Distance{this, "Lubrication_Distance"},
        Time_between_lub{this, "Time_between_lub"}, Decimal_Places{this, "Decimal_Places"},
        Acceleration{this, "Acceleration"}, Max_Spindle_Speed{this, "Max_Spindle_Speed"},
        Max_G00_Vel{this, "Max_G00_Vel"};
    TEdit G83_Dist{this, "G83_Dist"}, Wheel_Div{this, "Wheel_Div"}, KeyPort{this, "KeyPort"};
    TEdit K_Arc{this, "K_Arc"}, K_PunPun{this, "K_PunPun"}, K_maxPun{this, "K_maxPun"},
        Dist_to_end_line{this, "Dist_to_end_line"};
    TComboBox ComPort{this, "ComPort"};  // "None" is port 0
    TLabel Units{this, "Units"};
    // Tool rack, millimetres; the A edits are carried but never shown.
    TEdit ToolHomeX{this, "ToolHomeX"}, ToolHomeY{this, "ToolHomeY"}, ToolHomeZ{this, "ToolHomeZ"},
        ToolHomeA{this, "ToolHomeA"};
    TEdit ToolOffsetX{this, "ToolOffsetX"}, ToolOffsetY{this, "ToolOffsetY"}, ToolOffsetZ{this, "ToolOffsetZ"},
        ToolOffsetA{this, "ToolOffsetA"};
    TEdit RowOffsetX{this, "RowOffsetX"}, RowOffsetY{this, "RowOffsetY"};
    TEdit MaxToolRow1{this, "MaxToolRow1"}, MaxToolRow2{this, "MaxToolRow2"};

    // Inputs page: the pendant key codes CReset .. CDoor_Int, in the model's order.
    static constexpr int kKeyCodes = 31;
    TEdit& KeyCode(int index) { return *keyCodes_[static_cast<size_t>(index)]; }

    // ---- transfers (the main window holds Params) ----
    // This window's edits, the main window's Current_tool label and the
    // offsets window's tables into the model, in their fixed order; a real
    // edit that is no number stops at its step with the conversion error,
    // the steps before it already taken. Nothing is written to the file.
    void Window_to_Variables(TControl_Unit& console);
    // The same into `model` (for example a copy of the console's).
    void Window_to_Variables(TControl_Unit& console, TParameters& model);
    // The model into this window's edits and the main window's tool fields,
    // then Variables_to_Offsets.
    void Variables_to_Window(TControl_Unit& console);
    // The model into the offsets window's tables, in program units.
    void Variables_to_Offsets();

private:
    struct KeyedEdit {
        TEdit* edit;
        const ParameterKey* key;
    };
    void CreateKeyCodeEdits();
    void BindKeys();
    void SetDefaultTexts();
    std::array<std::unique_ptr<TEdit>, kKeyCodes> keyCodes_;
    // The edits taken before the port and the tool, and after them.
    std::vector<KeyedEdit> beforePort_, afterTool_;
};

extern TVparameters* Vparameters;
