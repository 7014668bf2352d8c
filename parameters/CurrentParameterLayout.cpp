// The key table of the current console's "Tavrel_Parameters.ini". The keys are
// the names of the controls that show the values, so their spelling is
// irregular on purpose (CCoolant_on / CCoolant_Off, Limit_pos / Limit_Neg).
#include <array>

#include "ParameterKeyTable.h"

// Gives the section name of an axis by its index, so axis 0 is "Axis_0". The parameter file's
// cross checks call it to find the same sections again, so the keys written here and those looked
// up there always agree.
std::string AxisSection(int axis) { return "Axis_" + std::to_string(axis); }

namespace {

// Index of the Z axis. It matches the 'Z' at index 2 of the offset table's axis letters. Tool
// lengths are checked against this axis's step range.
constexpr int kZ = 2;

using ToolTable = double (Tgeneral::*)[kToolCount + 1];

// Binds one of the tool tables of Tgeneral and a tool number into a field locator. The loops below
// pass tools 1 to kToolCount only, so no key reaches entry 0 of the kToolCount + 1 entries.
ParameterField<double> ToolTableField(ToolTable table, int tool) {
    return [table, tool](TParameters& p, TDigitizeSettings&) -> double& {
        return (p.GeneralParams.*table)[tool];
    };
}

// Locates one cell of the offset table. AddOffsetTable passes the axis index plus one, so X is
// column 1, and no key of this table reaches column 0.
ParameterField<double> OffsetField(int row, int axisColumn) {
    return [row, axisColumn](TParameters& p, TDigitizeSettings&) -> double& {
        return p.GeneralParams.OffsetTable[row][axisColumn];
    };
}


// Each call appends one key to the table: its section, its name, the default that stands when the
// file lacks the value or it is refused, and its field. A trailing limits argument is optional;
// keys without one carry no limits of their own.
void AddGeneralKeys(ParameterTableBuilder& t) {
    const std::string& s = kParameterSection;
    t.Text(s, "Program_Name", "error", GeneralField(&Tgeneral::Program_Name));
    t.Integer(s, "Lubrication_Time", 500, GeneralField(&Tgeneral::Lubrication_Time));
    t.Integer(s, "Lubrication_Distance", 50000000, GeneralField(&Tgeneral::Lubrication_Distance));
    t.Integer(s, "Time_between_lub", 1000, GeneralField(&Tgeneral::Time_between_lub));
    t.Integer(s, "Decimal_Places", 3, GeneralField(&Tgeneral::Decimal_Places));
    // With AboveZero, a value of 0 or below in the file is refused and the default is used.
    // Max_G00_Vel is checked again once every key is read, against the steps per millimetre of the
    // axes.
    t.Integer(s, "Acceleration", 10000, GeneralField(&Tgeneral::Acceleration), AboveZero());
    t.Integer(s, "Max_Spindle_Speed", 18000, GeneralField(&Tgeneral::Max_Spindle_Speed), AboveZero());
    t.Integer(s, "Max_G00_Vel", 8000, GeneralField(&Tgeneral::Max_G00_Vel), AboveZero());
    t.Real(s, "G83_Dist", 0.1, GeneralField(&Tgeneral::G83_Dist));
    t.Integer(s, "Wheel_Div", 4, GeneralField(&Tgeneral::Wheel_Div));
    t.Integer(s, "KeyPort", 8, GeneralField(&Tgeneral::KeyPort));
    t.Real(s, "K_Arc", 0.000005, GeneralField(&Tgeneral::K_Arc));
    t.Real(s, "K_PunPun", 0.000005, GeneralField(&Tgeneral::K_PunPun));
    t.Real(s, "K_maxPun", 10, GeneralField(&Tgeneral::K_maxPun));
    t.Real(s, "Dist_to_end_line", 0.1, GeneralField(&Tgeneral::Dist_to_end_line));
    t.Integer(s, "ComPort", 0, GeneralField(&Tgeneral::ComPort));
    t.Integer(s, "Current_tool", 0, GeneralField(&Tgeneral::Current_tool));
    t.Real(s, "ToolHomeX", 1, GeneralField(&Tgeneral::ToolHomeX));
    t.Real(s, "ToolHomeY", 175, GeneralField(&Tgeneral::ToolHomeY));
    t.Real(s, "ToolHomeZ", -148.5, GeneralField(&Tgeneral::ToolHomeZ));
    t.Real(s, "ToolHomeA", 0, GeneralField(&Tgeneral::ToolHomeA));
    t.Real(s, "ToolOffsetX", 0, GeneralField(&Tgeneral::ToolOffsetX));
    t.Real(s, "ToolOffsetY", -30, GeneralField(&Tgeneral::ToolOffsetY));
    t.Real(s, "ToolOffsetZ", 50, GeneralField(&Tgeneral::ToolOffsetZ));
    t.Real(s, "ToolOffsetA", 0, GeneralField(&Tgeneral::ToolOffsetA));
    t.Real(s, "RowOffsetX", -25.98, GeneralField(&Tgeneral::RowOffsetX));
    t.Real(s, "RowOffsetY", -15, GeneralField(&Tgeneral::RowOffsetY));
    t.Integer(s, "MaxToolRow1", 8, GeneralField(&Tgeneral::MaxToolRow1));
    t.Integer(s, "MaxToolRow2", 7, GeneralField(&Tgeneral::MaxToolRow2));
}

// These pendant key codes share the [Parameter] section with the general keys. None of them
// carries limits of its own.
void AddPendantKeys(ParameterTableBuilder& t) {
    const std::string& s = kParameterSection;
    t.Integer(s, "CReset", 44, GeneralField(&Tgeneral::CReset));
    t.Integer(s, "CSpl_Fwd", 0, GeneralField(&Tgeneral::CSpl_Fwd));
    t.Integer(s, "CSpl_Rev", 0, GeneralField(&Tgeneral::CSpl_Rev));
    t.Integer(s, "CSpl_Stop", 48, GeneralField(&Tgeneral::CSpl_Stop));
    t.Integer(s, "CMan_Vel_Inc", 0, GeneralField(&Tgeneral::CMan_Vel_Inc));
    t.Integer(s, "CMan_Vel_Dec", 0, GeneralField(&Tgeneral::CMan_Vel_Dec));
    t.Integer(s, "CMan_Step_Inc", 0, GeneralField(&Tgeneral::CMan_Step_Inc));
    t.Integer(s, "CMan_Step_Dec", 0, GeneralField(&Tgeneral::CMan_Step_Dec));
    t.Integer(s, "CWheel_On", 0, GeneralField(&Tgeneral::CWheel_On));
    t.Integer(s, "CWheel_Off", 0, GeneralField(&Tgeneral::CWheel_Off));
    t.Integer(s, "CRun_Prog", 36, GeneralField(&Tgeneral::CRun_Prog));
    t.Integer(s, "CStop_Prog", 52, GeneralField(&Tgeneral::CStop_Prog));
    t.Integer(s, "CCoolant_on", 60, GeneralField(&Tgeneral::CCoolant_on));
    t.Integer(s, "CCoolant_Off", 56, GeneralField(&Tgeneral::CCoolant_Off));
    t.Integer(s, "CHome_On", 0, GeneralField(&Tgeneral::CHome_On));
    t.Integer(s, "CHome_Off", 0, GeneralField(&Tgeneral::CHome_Off));
    t.Integer(s, "CSpl_Inc", 0, GeneralField(&Tgeneral::CSpl_Inc));
    t.Integer(s, "CSpl_Dec", 0, GeneralField(&Tgeneral::CSpl_Dec));
    t.Integer(s, "COut_6_ON", 0, GeneralField(&Tgeneral::COut_6_ON));
    t.Integer(s, "COut_6_OFF", 0, GeneralField(&Tgeneral::COut_6_OFF));
    t.Integer(s, "COut_7_ON", 0, GeneralField(&Tgeneral::COut_7_ON));
    t.Integer(s, "COut_7_OFF", 0, GeneralField(&Tgeneral::COut_7_OFF));
    t.Integer(s, "COut_8_ON", 0, GeneralField(&Tgeneral::COut_8_ON));
    t.Integer(s, "COut_8_OFF", 0, GeneralField(&Tgeneral::COut_8_OFF));
    t.Integer(s, "CConnect", 0, GeneralField(&Tgeneral::CConnect));
    t.Integer(s, "CDisconnect", 0, GeneralField(&Tgeneral::CDisconnect));
    t.Integer(s, "CFeed_Inc", 0, GeneralField(&Tgeneral::CFeed_Inc));
    t.Integer(s, "CFeed_Dec", 0, GeneralField(&Tgeneral::CFeed_Dec));
    t.Integer(s, "CRapid_Inc", 0, GeneralField(&Tgeneral::CRapid_Inc));
    t.Integer(s, "CRapid_Dec", 0, GeneralField(&Tgeneral::CRapid_Dec));
    t.Integer(s, "CDoor_Int", 0, GeneralField(&Tgeneral::CDoor_Int));
}

// Each axis gets its own section with the same key names and the same defaults. Even Letter_Ident
// defaults to "Y" on every axis.
void AddAxisKeys(ParameterTableBuilder& t, int axis) {
    const std::string s = AxisSection(axis);
    t.Text(s, "Key_Dir_Pos", "Alt+Up", AxisField(axis, &Taxis_par::Key_Dir_Pos));
    t.Text(s, "Key_Dir_Neg", "Alt+Down", AxisField(axis, &Taxis_par::Key_Dir_Neg));
    t.Text(s, "Letter_Ident", "Y", AxisField(axis, &Taxis_par::Letter_Ident));
    t.Integer(s, "Key_dir", 1, AxisField(axis, &Taxis_par::Key_dir), DirectionOrNone());
    t.Integer(s, "Axis_Dir", 1, AxisField(axis, &Taxis_par::Axis_Dir), DirectionOrNone());
    t.Integer(s, "Home_Dir", 1, AxisField(axis, &Taxis_par::Home_Dir), DirectionOnly());
    t.Integer(s, "Home_Vel", 10000, AxisField(axis, &Taxis_par::Home_Vel), AboveZero());
    t.Integer(s, "In_Pos_Error", 1000, AxisField(axis, &Taxis_par::In_Pos_Error), AboveZero());
    t.Integer(s, "Moving_Error", 1000, AxisField(axis, &Taxis_par::Moving_Error), AboveZero());
    // Steps per millimetre enter the model here, while the table is read in order. That happens
    // before the tool and offset keys, whose StepsOfAxis limits need this value.
    t.Real(s, "N_Pulses_unit", 1440, AxisField(axis, &Taxis_par::N_Pulses_unit), StepCount());
    t.Integer(s, "Pos_Constant", 200, AxisField(axis, &Taxis_par::Pos_Constant), ChipWord());
    t.Integer(s, "Vel_Constant", 2000, AxisField(axis, &Taxis_par::Vel_Constant), ChipWord());
    t.Integer(s, "Integral_Constant", 5, AxisField(axis, &Taxis_par::Integral_Constant), ChipWord());
    t.Real(s, "Convert", 1, AxisField(axis, &Taxis_par::Convert), AboveZero());
    // Neither travel limit carries limits of its own here. Whether the negative limit lies below
    // the positive one, and whether the backlash fits the travel, is checked after the whole file
    // is read.
    t.Integer(s, "Limit_pos", 9999999, AxisField(axis, &Taxis_par::Limit_pos));
    t.Integer(s, "Limit_Neg", -9999999, AxisField(axis, &Taxis_par::Limit_Neg));
    t.Integer(s, "Backlash", 0, AxisField(axis, &Taxis_par::Backlash), ZeroOrAbove());
    t.Integer(s, "Key_Code_For", 20, AxisField(axis, &Taxis_par::Key_Code_For));
    t.Integer(s, "Key_Code_Rev", 24, AxisField(axis, &Taxis_par::Key_Code_Rev));
}

// Builds four tables of kToolCount keys each, named by a prefix and the tool number. For example,
// "long3", "rad3", "Var3" and "Time3" all belong to tool 3. Only the lengths are checked against
// an axis's step range, that of Z.
void AddToolTables(ParameterTableBuilder& t) {
    const std::string& s = kParameterSection;
    const std::array<double, 7> lengthDefaults = {-17.8562, -1.6132, -16.2814, -16.2729,
                                                  -22.866,  -13.6833, -4.0021};
    for (int tool = 1; tool <= kToolCount; ++tool) {
        // Only the first seven tools have length defaults. The tool <= 7 test keeps the index
        // inside lengthDefaults: tool 3 gets -16.2814, while tool 8 gets 0.0.
        const double fallback = tool <= 7 ? lengthDefaults[tool - 1] : 0.0;
        t.Real(s, "long" + std::to_string(tool), fallback, ToolTableField(&Tgeneral::ToolLength, tool),
               StepsOfAxis(kZ));
    }
    for (int tool = 1; tool <= kToolCount; ++tool)
        t.Real(s, "rad" + std::to_string(tool), 0, ToolTableField(&Tgeneral::ToolRadius, tool));
    for (int n = 1; n <= kToolCount; ++n)
        t.Real(s, "Var" + std::to_string(n), 0, ToolTableField(&Tgeneral::Variable, n));
    for (int tool = 1; tool <= kToolCount; ++tool)
        t.Real(s, "Time" + std::to_string(tool), 0, ToolTableField(&Tgeneral::ToolTime, tool));
}

// The key of each cell is its row name followed by the axis letter. For example, row 1 with axis 2
// gives "G54Z", with default 60, stored in OffsetTable[1][3]. Each cell is checked against its own
// axis's step range. ParameterFile's work-plus-fixture check rebuilds these same names, so the
// spelling must match there.
void AddOffsetTable(ParameterTableBuilder& t) {
    const std::string& s = kParameterSection;
    // These name and letter arrays are sized by kOffsetRows and kAxisCount, so they must hold one
    // entry per row and per axis.
    const char* const rowNames[kOffsetRows] = {"Comm", "G54", "G55", "G56", "G57", "G58"};
    const double defaults[kOffsetRows][kAxisCount] = {
        {0, 0, 0, 0},      {135, 90, 60, 0}, {40, 121, 77, 0},
        {200, 80, -30, 0}, {10, -5, -55, 0}, {200, -37, -28, 17},
    };
    const char axisLetters[kAxisCount] = {'X', 'Y', 'Z', 'A'};
    for (int row = 0; row < kOffsetRows; ++row)
        for (int axis = 0; axis < kAxisCount; ++axis)
            t.Real(s, rowNames[row] + std::string(1, axisLetters[axis]), defaults[row][axis],
                   OffsetField(row, axis + 1), StepsOfAxis(axis));
}

// All of these keys stand in [Parameter]. The first three fill general parameters, and the rest go
// into the digitizing settings through DigitizeField.
void AddProbeAndDigitizeKeys(ParameterTableBuilder& t) {
    const std::string& s = kParameterSection;
    t.Real(s, "ZDeep", 6, GeneralField(&Tgeneral::ZDeep));
    t.Real(s, "SideDist", 10, GeneralField(&Tgeneral::SideDist));
    t.Real(s, "SensorFeed", 500, GeneralField(&Tgeneral::SensorFeed));
    t.Real(s, "PointDist", 0.5, DigitizeField(&TDigitizeSettings::PointDist));
    t.Real(s, "AproachDist", 1, DigitizeField(&TDigitizeSettings::AproachDist));
    t.Real(s, "LineDist", 0.5, DigitizeField(&TDigitizeSettings::LineDist));
    t.Real(s, "Xsize", 15, DigitizeField(&TDigitizeSettings::Xsize));
    t.Real(s, "Ysize", 15, DigitizeField(&TDigitizeSettings::Ysize));
    t.Real(s, "Zmin", -15, DigitizeField(&TDigitizeSettings::Zmin));
    t.Real(s, "Zsafe", 5, DigitizeField(&TDigitizeSettings::Zsafe));
    t.Real(s, "ProveFeed", 50, DigitizeField(&TDigitizeSettings::ProveFeed));
    t.Real(s, "ToolDia", 4, DigitizeField(&TDigitizeSettings::ToolDia));
}

// The order of the calls below fixes the table's order, which is the order in which keys are read
// and written. The axis keys must come before the tool and offset tables, so that their steps per
// millimetre are already in the model when those limits are checked.
ParameterFileLayout BuildCurrentLayout() {
    ParameterFileLayout layout;
    layout.fileName = "Tavrel_Parameters.ini";
    // The reader looks for this relative name in the current directory. If the file is found, it
    // is moved over the parameter file before reading.
    layout.legacyFileName = "Mirenta.ini";
    // Because this message is not empty, the reader shows it, asks to close and reads nothing when
    // the parameter file is absent.
    layout.missingFileMessage =
        "Tavrel_Parameters.ini not found!\r\n"
        "\r\n"
        "Make sure the Tavrel_Parameters.ini file and the Tavrel-MC.exe are on the same directory\r\n"
        "To download the parameters file for your machine model visit the maker's web site";
    ParameterTableBuilder t(layout.keys);
    AddGeneralKeys(t);
    AddPendantKeys(t);
    for (int axis = 0; axis < kAxisCount; ++axis) AddAxisKeys(t, axis);
    AddToolTables(t);
    AddOffsetTable(t);
    AddProbeAndDigitizeKeys(t);
    return layout;
}

}  // namespace

// The table is built once, on the first call, as a function-local static. Every caller then shares
// the same layout, and references to it stay valid for the rest of the program.
const ParameterFileLayout& CurrentParameterFileLayout() {
    static const ParameterFileLayout layout = BuildCurrentLayout();
    return layout;
}
