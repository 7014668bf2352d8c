/*
 * Flattens a model and its digitizing settings into a list of named text values, so two loaded
 * models compare with a single vector equality. Every field is appended in a fixed order under its
 * own name. Doubles go through to_chars, integers through to_string, and text is quoted. The slots
 * that hold nothing are left out of the list and checked by UnusedSlotsAreZero instead.
 */
#pragma once
// Every field of the model and the digitizing settings, listed by hand (not
// from the key table), so tests can check that the table reaches each field
// exactly once. Numbers are given in their shortest exact text.
#include <charconv>
#include <string>
#include <vector>

#include "ParameterModel.h"

// Name and text are compared together, so a value that lands in the wrong field shows as a
// difference even when the numbers agree.
struct FieldValue {
    std::string name;
    std::string value;
    bool operator==(const FieldValue&) const = default;
};

namespace model_fields_detail {
// to_chars without a format gives the shortest text that reads back as the same double. For
// example, 0.1 gives "0.1" and 0.1+0.2 gives "0.30000000000000004", so any change in the double
// changes the text. 64 characters hold the longest such text.
inline std::string Exact(double v) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}
inline std::string Exact(int32_t v) { return std::to_string(v); }
// The quotes keep leading and trailing blanks visible and keep text apart from a number written as
// text.
inline std::string Exact(const std::string& v) { return "\"" + v + "\""; }
}  // namespace model_fields_detail

// Index 0 of the tool tables and column 0 of OffsetTable are not listed.
inline std::vector<FieldValue> AllFields(const TParameters& p, const TDigitizeSettings& d) {
    using model_fields_detail::Exact;
    std::vector<FieldValue> f;
    // The generic lambda deduces each field's type, so every field goes through the Exact overload
    // for that type.
    auto add = [&f](const std::string& name, const auto& v) { f.push_back({name, Exact(v)}); };
    const Tgeneral& g = p.GeneralParams;
    add("Program_Name", g.Program_Name);
    // Tool tables start at index 1. The names used here are the model's field names, such as
    // "ToolLength1", not the file's keys.
    for (int i = 1; i <= kToolCount; ++i) {
        add("ToolLength" + std::to_string(i), g.ToolLength[i]);
        add("ToolRadius" + std::to_string(i), g.ToolRadius[i]);
        add("Variable" + std::to_string(i), g.Variable[i]);
        add("ToolTime" + std::to_string(i), g.ToolTime[i]);
    }
    // Row 0 is the fixture offset and rows 1..5 are G54..G58. The name joins row and column, so
    // row 2, column 1 is "OffsetTable21", the field the key G55X fills.
    for (int row = 0; row < kOffsetRows; ++row)
        for (int col = 1; col <= kAxisCount; ++col)
            add("OffsetTable" + std::to_string(row) + std::to_string(col), g.OffsetTable[row][col]);
    add("Lubrication_Time", g.Lubrication_Time);
    add("Lubrication_Distance", g.Lubrication_Distance);
    add("Time_between_lub", g.Time_between_lub);
    add("Decimal_Places", g.Decimal_Places);
    add("Acceleration", g.Acceleration);
    add("Max_Spindle_Speed", g.Max_Spindle_Speed);
    add("Max_G00_Vel", g.Max_G00_Vel);
    add("G83_Dist", g.G83_Dist);
    add("Wheel_Div", g.Wheel_Div);
    add("KeyPort", g.KeyPort);
    add("K_Arc", g.K_Arc);
    add("K_PunPun", g.K_PunPun);
    add("K_maxPun", g.K_maxPun);
    add("Dist_to_end_line", g.Dist_to_end_line);
    add("ComPort", g.ComPort);
    add("Current_tool", g.Current_tool);
    add("ToolHomeX", g.ToolHomeX);
    add("ToolHomeY", g.ToolHomeY);
    add("ToolHomeZ", g.ToolHomeZ);
    add("ToolHomeA", g.ToolHomeA);
    add("ToolOffsetX", g.ToolOffsetX);
    add("ToolOffsetY", g.ToolOffsetY);
    add("ToolOffsetZ", g.ToolOffsetZ);
    add("ToolOffsetA", g.ToolOffsetA);
    add("RowOffsetX", g.RowOffsetX);
    add("RowOffsetY", g.RowOffsetY);
    add("MaxToolRow1", g.MaxToolRow1);
    add("MaxToolRow2", g.MaxToolRow2);
    add("CReset", g.CReset);
    add("CSpl_Fwd", g.CSpl_Fwd);
    add("CSpl_Rev", g.CSpl_Rev);
    add("CSpl_Stop", g.CSpl_Stop);
    add("CMan_Vel_Inc", g.CMan_Vel_Inc);
    add("CMan_Vel_Dec", g.CMan_Vel_Dec);
    add("CMan_Step_Inc", g.CMan_Step_Inc);
    add("CMan_Step_Dec", g.CMan_Step_Dec);
    add("CWheel_On", g.CWheel_On);
    add("CWheel_Off", g.CWheel_Off);
    add("CRun_Prog", g.CRun_Prog);
    add("CStop_Prog", g.CStop_Prog);
    add("CCoolant_on", g.CCoolant_on);
    add("CCoolant_Off", g.CCoolant_Off);
    add("CHome_On", g.CHome_On);
    add("CHome_Off", g.CHome_Off);
    add("CSpl_Inc", g.CSpl_Inc);
    add("CSpl_Dec", g.CSpl_Dec);
    add("COut_6_ON", g.COut_6_ON);
    add("COut_6_OFF", g.COut_6_OFF);
    add("COut_7_ON", g.COut_7_ON);
    add("COut_7_OFF", g.COut_7_OFF);
    add("COut_8_ON", g.COut_8_ON);
    add("COut_8_OFF", g.COut_8_OFF);
    add("CConnect", g.CConnect);
    add("CDisconnect", g.CDisconnect);
    add("CFeed_Inc", g.CFeed_Inc);
    add("CFeed_Dec", g.CFeed_Dec);
    add("CRapid_Inc", g.CRapid_Inc);
    add("CRapid_Dec", g.CRapid_Dec);
    add("CDoor_Int", g.CDoor_Int);
    add("ZDeep", g.ZDeep);
    add("SideDist", g.SideDist);
    add("SensorFeed", g.SensorFeed);
    // The prefix "Axis0." and so on keeps the same member of different axes apart.
    for (int n = 0; n < kAxisCount; ++n) {
        const Taxis_par& a = p.Axis[n];
        const std::string axis = "Axis" + std::to_string(n) + ".";
        add(axis + "Key_Dir_Pos", a.Key_Dir_Pos);
        add(axis + "Key_Dir_Neg", a.Key_Dir_Neg);
        add(axis + "Letter_Ident", a.Letter_Ident);
        add(axis + "Key_dir", a.Key_dir);
        add(axis + "Axis_Dir", a.Axis_Dir);
        add(axis + "Home_Dir", a.Home_Dir);
        add(axis + "Home_Vel", a.Home_Vel);
        add(axis + "In_Pos_Error", a.In_Pos_Error);
        add(axis + "Moving_Error", a.Moving_Error);
        add(axis + "N_Pulses_unit", a.N_Pulses_unit);
        add(axis + "Pos_Constant", a.Pos_Constant);
        add(axis + "Vel_Constant", a.Vel_Constant);
        add(axis + "Integral_Constant", a.Integral_Constant);
        add(axis + "Convert", a.Convert);
        add(axis + "Limit_pos", a.Limit_pos);
        add(axis + "Limit_Neg", a.Limit_Neg);
        add(axis + "Backlash", a.Backlash);
        add(axis + "Key_Code_For", a.Key_Code_For);
        add(axis + "Key_Code_Rev", a.Key_Code_Rev);
    }
    // The digitizing settings live outside TParameters but in the same file, so they close the
    // list.
    add("PointDist", d.PointDist);
    add("AproachDist", d.AproachDist);
    add("LineDist", d.LineDist);
    add("Xsize", d.Xsize);
    add("Ysize", d.Ysize);
    add("Zmin", d.Zmin);
    add("Zsafe", d.Zsafe);
    add("ProveFeed", d.ProveFeed);
    add("ToolDia", d.ToolDia);
    return f;
}

// The slots that hold nothing must stay zero.
inline bool UnusedSlotsAreZero(const TParameters& p) {
    const Tgeneral& g = p.GeneralParams;
    // Checks index 0 of each of the four tool tables.
    bool zero = g.ToolLength[0] == 0 && g.ToolRadius[0] == 0 && g.Variable[0] == 0 && g.ToolTime[0] == 0;
    // Checks column 0 of every OffsetTable row. A table entry pointing at the wrong index would
    // show up here as a nonzero slot.
    for (int row = 0; row < kOffsetRows; ++row) zero = zero && g.OffsetTable[row][0] == 0;
    return zero;
}
