/*
 * Builds the earlier edition's parameter-file layout once, by starting from the current layout and
 * changing it. It sets another file name and clears the legacy file name and the missing-file
 * message. It removes the rack-row, current-tool and probe keys and the table keys of tools above
 * kKolvarToolCount from the parameter section. It then gives the general, digitizing and per-axis
 * keys defaults of their own. The result is built on first use and kept for the program's life.
 */
#include "KolvarParameterFile.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> KeysAbsentFromKolvar() {
    std::vector<std::string> names = {"Current_tool", "RowOffsetX", "RowOffsetY", "MaxToolRow1", "MaxToolRow2",
                                      "ZDeep",        "SideDist",   "SensorFeed"};
    // Each of the four tool tables loses one key per tool from kKolvarToolCount + 1 up to
    // kToolCount, such as "long11".
    for (const char* table : {"long", "rad", "Var", "Time"})
        for (int tool = kKolvarToolCount + 1; tool <= kToolCount; ++tool) names.push_back(table + std::to_string(tool));
    return names;
}

void SetGeneralDefaults(ParameterFileLayout& layout) {
    const std::string& s = kParameterSection;
    SetParameterDefault(layout, s, "Lubrication_Time", int32_t{1000});
    SetParameterDefault(layout, s, "Time_between_lub", int32_t{5000000});
    SetParameterDefault(layout, s, "Acceleration", int32_t{5000});
    SetParameterDefault(layout, s, "Max_Spindle_Speed", int32_t{16000});
    SetParameterDefault(layout, s, "Max_G00_Vel", int32_t{6000});
    SetParameterDefault(layout, s, "G83_Dist", 0.2);
    SetParameterDefault(layout, s, "Wheel_Div", int32_t{-4});
    SetParameterDefault(layout, s, "K_Arc", 6e-07);
    SetParameterDefault(layout, s, "K_maxPun", 0.2);
    SetParameterDefault(layout, s, "ComPort", int32_t{-1});
    for (const char* key : {"ToolHomeX", "ToolHomeY", "ToolHomeZ", "ToolOffsetY", "ToolOffsetZ"})
        SetParameterDefault(layout, s, key, 0.0);
    for (const char* key : {"CReset", "CSpl_Stop", "CRun_Prog", "CStop_Prog", "CCoolant_on", "CCoolant_Off"})
        SetParameterDefault(layout, s, key, int32_t{0});
    // Only tools 1 to 7 get a length default here; the other length keys keep the default the
    // current layout gives them.
    for (int tool = 1; tool <= 7; ++tool) SetParameterDefault(layout, s, "long" + std::to_string(tool), 0.0);
    for (const char* row : {"G54", "G55", "G56", "G57", "G58"})
        for (const char* axis : {"X", "Y", "Z", "A"}) SetParameterDefault(layout, s, std::string(row) + axis, 0.0);
}

void SetDigitizingDefaults(ParameterFileLayout& layout) {
    const std::string& s = kParameterSection;
    const struct {
        const char* key;
        double fallback;
    } defaults[] = {{"PointDist", 1},  {"AproachDist", 0.5}, {"LineDist", 2},  {"Xsize", 20},   {"Ysize", 20},
                    {"Zmin", 0},       {"Zsafe", 30},        {"ProveFeed", 100}, {"ToolDia", 10}};
    for (const auto& d : defaults) SetParameterDefault(layout, s, d.key, d.fallback);
}

void SetAxisDefaults(ParameterFileLayout& layout, int axis) {
    const std::string s = AxisSection(axis);
    // The jog shortcuts and the letter default to the axis's own letter.
    const std::string letter(1, "XYZAB"[axis]);
    // letter is one character of "XYZAB" picked by axis, so axis 0 gets "X" and axis 3 gets "A";
    // this holds only for axis 0 to 4.
    for (const char* key : {"Key_Dir_Pos", "Key_Dir_Neg", "Letter_Ident"}) SetParameterDefault(layout, s, key, letter);
    SetParameterDefault(layout, s, "In_Pos_Error", int32_t{100});
    SetParameterDefault(layout, s, "Moving_Error", int32_t{500});
    SetParameterDefault(layout, s, "N_Pulses_unit", 1000.0);
    SetParameterDefault(layout, s, "Pos_Constant", int32_t{20});
    SetParameterDefault(layout, s, "Vel_Constant", int32_t{200});
    SetParameterDefault(layout, s, "Integral_Constant", int32_t{10});
    SetParameterDefault(layout, s, "Key_Code_For", int32_t{0});
    SetParameterDefault(layout, s, "Key_Code_Rev", int32_t{0});
}

ParameterFileLayout BuildKolvarLayout() {
    // Starting from the current layout keeps every key that is neither removed nor given a new
    // default below exactly as the current console has it.
    ParameterFileLayout layout = CurrentParameterFileLayout();
    layout.fileName = "Mirenta.ini";
    layout.legacyFileName = "";
    layout.missingFileMessage = "";
    RemoveParameterKeys(layout, kParameterSection, KeysAbsentFromKolvar());
    SetGeneralDefaults(layout);
    SetDigitizingDefaults(layout);
    for (int axis = 0; axis < kAxisCount; ++axis) SetAxisDefaults(layout, axis);
    return layout;
}

}  // namespace

const ParameterFileLayout& KolvarParameterFileLayout() {
    // A function-local static: it is built on the first call, and every later call returns the
    // same object.
    static const ParameterFileLayout layout = BuildKolvarLayout();
    return layout;
}
