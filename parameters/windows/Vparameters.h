#pragma once
// The parameters window: the general machine parameters and the pendant key
// codes, each edit named after its parameter-file key and starting with that
// key's default; the per-axis dialog, the unit switch, the COM ports found
// at start, the tool-1 rack position from the machine, and the settings
// password that gates OK, the per-axis values and the unit switch. It also
// holds the transfers between the windows and the model. Shown modally by
// the console's parameters road, which takes its values on OK; what it needs
// of the console and the offsets window comes through its services.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "PageControl.h"
#include "ParameterModel.h"
#include "ParametersWindowEdition.h"
#include "ParametersWindowServices.h"

struct ParameterKey;

class TVparameters : public TForm {
public:
    // The edition decides how the COM port is shown and taken.
    TVparameters(ParametersWindowServices& services, const ParametersWindowEdition& edition);

    static constexpr const char* kPassword = "5291";

    TPageControl Tparameters{this, "Tparameters"};
    TTabSheet TabSheet1{Tparameters, "TabSheet1"};  // "General"
    TTabSheet TabSheet2{Tparameters, "TabSheet2"};  // "Gen. Inputs"

    // General page.
    TEdit Program_Name{&TabSheet1, "Program_Name"};
    TEdit Lubrication_Time{&TabSheet1, "Lubrication_Time"}, Lubrication_Distance{&TabSheet1, "Lubrication_Distance"},
        Time_between_lub{&TabSheet1, "Time_between_lub"}, Decimal_Places{&TabSheet1, "Decimal_Places"},
        Acceleration{&TabSheet1, "Acceleration"}, Max_Spindle_Speed{&TabSheet1, "Max_Spindle_Speed"},
        Max_G00_Vel{&TabSheet1, "Max_G00_Vel"};
    TEdit G83_Dist{&TabSheet1, "G83_Dist"}, Wheel_Div{&TabSheet1, "Wheel_Div"}, KeyPort{&TabSheet1, "KeyPort"};
    TEdit K_Arc{&TabSheet1, "K_Arc"}, K_PunPun{&TabSheet1, "K_PunPun"}, K_maxPun{&TabSheet1, "K_maxPun"},
        Dist_to_end_line{&TabSheet1, "Dist_to_end_line"};
    TComboBox ComPort{&TabSheet1, "ComPort"};  // "None" is port 0
    // The earlier edition's plain COM number (-1 none); hidden otherwise.
    TEdit ComPortNumber{&TabSheet1, "ComPortNumber"};
    TLabel Units{&TabSheet1, "Units"};
    TButton Metric_units{&TabSheet1, "Metric_units"}, Inches_units{&TabSheet1, "Inches_units"};
    // Tool rack, millimetres; the A edits are carried but never shown.
    TButton Button1{&TabSheet1, "Button1"};  // "Home Tool measure"
    TEdit ToolHomeX{&TabSheet1, "ToolHomeX"}, ToolHomeY{&TabSheet1, "ToolHomeY"}, ToolHomeZ{&TabSheet1, "ToolHomeZ"},
        ToolHomeA{&TabSheet1, "ToolHomeA"};
    TEdit ToolOffsetX{&TabSheet1, "ToolOffsetX"}, ToolOffsetY{&TabSheet1, "ToolOffsetY"},
        ToolOffsetZ{&TabSheet1, "ToolOffsetZ"}, ToolOffsetA{&TabSheet1, "ToolOffsetA"};
    TEdit RowOffsetX{&TabSheet1, "RowOffsetX"}, RowOffsetY{&TabSheet1, "RowOffsetY"};
    TEdit MaxToolRow1{&TabSheet1, "MaxToolRow1"}, MaxToolRow2{&TabSheet1, "MaxToolRow2"};
    TButton BitBtn3{&TabSheet1, "BitBtn3"};  // shows a message only
    // The rack edit (ToolHome.., ToolOffset.., RowOffset.., MaxToolRow1, MaxToolRow2) named `key`, or null.
    TEdit* RackEdit(const std::string& key);

    // Inputs page: the pendant key codes CReset .. CDoor_Int, in the model's order.
    static constexpr int kKeyCodes = 31;
    TEdit& KeyCode(int index) { return *keyCodes_[static_cast<size_t>(index)]; }

    // Beside the pages.
    TButton Axis_0{this, "Axis_0"}, Axis_1{this, "Axis_1"}, Axis_2{this, "Axis_2"}, Axis_3{this, "Axis_3"};
    TEdit Password{this, "Password"};  // plain text
    TButton BitBtn1{this, "BitBtn1"};  // OK, after the password
    TButton BitBtn2{this, "BitBtn2"};  // Cancel

    TButton* AxisButton(int axis);

    // ---- handlers (ParametersWindow.cpp) ----
    // The COM ports found, where the edition lists them.
    void FormCreate();
    void BitBtn1Click();
    void Axis_Click(TComponent& sender);
    void Metric_unitsClick();
    void Inches_unitsClick();
    void Button1Click();
    void BitBtn3Click();
    // The Password text is the settings password, exactly.
    bool PasswordRight() const { return Password.Text() == kPassword; }

    // ---- transfers (ParameterTransfers.cpp; the services hold the model) ----
    // This window's edits, the main window's Current_tool label and the
    // offsets window's tables into the model, in their fixed order; a real
    // edit that is no number stops at its step with the conversion error,
    // the steps before it already taken. Nothing is written to the file.
    void Window_to_Variables();
    // The same into `model` (for example a copy of the machine's).
    void Window_to_Variables(TParameters& model);
    // The model into this window's edits and the main window's tool fields,
    // then Variables_to_Offsets.
    void Variables_to_Window();
    // The model into this window's own edits only: what a Cancel leaves
    // typed must not reach the model by a later transfer.
    void ParameterEditsFromModel(TParameters& model);
    // The model into the offsets window's tables, in program units.
    void Variables_to_Offsets();
    // Raises the conversion error of the first real edit of this window
    // that is no number, or the refusal of the first value that breaks its
    // key's limits (a speed or the acceleration not above 0, or no number, a
    // rapid speed whose speed word overflows on a fitted axis);
    // changes nothing.
    void CheckOwnEdits();
    // The label shown beside an edit whose value has limits; else its name.
    std::string FieldLabel(const TEdit& edit) const;

private:
    struct KeyedEdit {
        TEdit* edit;
        const ParameterKey* key;
    };
    void CreateKeyCodeEdits();
    void BindKeys();
    void SetDefaultTexts();
    void SetCaptions();
    void WireHandlers();
    void SwitchUnits(double convert, const char* decimalPlaces, const char* caption);
    void ShowComPort(int32_t port);
    int32_t TakenComPort() const;
    ParametersWindowServices& services_;
    const ParametersWindowEdition edition_;
    std::array<std::unique_ptr<TEdit>, kKeyCodes> keyCodes_;
    // The edits taken before the port and the tool, and after them.
    std::vector<KeyedEdit> beforePort_, afterTool_;
};

extern TVparameters* Vparameters;
