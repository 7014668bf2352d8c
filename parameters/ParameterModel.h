#pragma once
// The machine configuration of the console: plain records without operations.
// Every field starts at zero or empty; the defaults live in the parameter-file
// key table and are applied only by the file reader, so a model that was never
// read stays all zero.
//
// Lengths are millimetres. Index 0 of every tool table and column 0 of
// OffsetTable hold nothing: tool n is at index n, axis X..A at columns 1..4.
#include <cstdint>
#include <string>

constexpr int kToolCount = 15;       // tools 1..15
constexpr int kAxisCount = 4;        // X, Y, Z, A
constexpr int kWorkSystemCount = 5;  // G54..G58
constexpr int kFixtureRow = 0;       // the OffsetTable row of the fixture offset; G54..G58 follow it
constexpr int kOffsetRows = kFixtureRow + 1 + kWorkSystemCount;

struct Tgeneral {
    std::string Program_Name{};
    double ToolLength[kToolCount + 1]{};
    double ToolRadius[kToolCount + 1]{};
    double Variable[kToolCount + 1]{};
    double ToolTime[kToolCount + 1]{};  // days
    double OffsetTable[kOffsetRows][kAxisCount + 1]{};
    int32_t Lubrication_Time{};  // ms
    int32_t Lubrication_Distance{};
    int32_t Time_between_lub{};  // s
    int32_t Decimal_Places{};
    int32_t Acceleration{};
    int32_t Max_Spindle_Speed{};  // rpm
    int32_t Max_G00_Vel{};
    double G83_Dist{};  // mm
    int32_t Wheel_Div{};
    int32_t KeyPort{};
    double K_Arc{};
    double K_PunPun{};
    double K_maxPun{};
    double Dist_to_end_line{};
    int32_t ComPort{};
    int32_t Current_tool{};
    double ToolHomeX{}, ToolHomeY{}, ToolHomeZ{}, ToolHomeA{};
    double ToolOffsetX{}, ToolOffsetY{}, ToolOffsetZ{}, ToolOffsetA{};
    double RowOffsetX{}, RowOffsetY{};
    int32_t MaxToolRow1{}, MaxToolRow2{};
    // Pendant key codes.
    int32_t CReset{}, CSpl_Fwd{}, CSpl_Rev{}, CSpl_Stop{};
    int32_t CMan_Vel_Inc{}, CMan_Vel_Dec{}, CMan_Step_Inc{}, CMan_Step_Dec{};
    int32_t CWheel_On{}, CWheel_Off{}, CRun_Prog{}, CStop_Prog{};
    int32_t CCoolant_on{}, CCoolant_Off{}, CHome_On{}, CHome_Off{};
    int32_t CSpl_Inc{}, CSpl_Dec{};
    int32_t COut_6_ON{}, COut_6_OFF{}, COut_7_ON{}, COut_7_OFF{}, COut_8_ON{}, COut_8_OFF{};
    int32_t CConnect{}, CDisconnect{}, CFeed_Inc{}, CFeed_Dec{}, CRapid_Inc{}, CRapid_Dec{};
    int32_t CDoor_Int{};
    // Probe settings.
    double ZDeep{};       // mm
    double SideDist{};    // mm
    double SensorFeed{};  // millimetre feed units
};

struct Taxis_par {
    std::string Key_Dir_Pos{};
    std::string Key_Dir_Neg{};
    std::string Letter_Ident{};
    int32_t Key_dir{};
    int32_t Axis_Dir{};  // 0: axis not fitted
    int32_t Home_Dir{};
    int32_t Home_Vel{};
    int32_t In_Pos_Error{};  // thousandths of a millimetre
    int32_t Moving_Error{};  // thousandths of a millimetre
    double N_Pulses_unit{};  // encoder steps per millimetre
    int32_t Pos_Constant{};
    int32_t Vel_Constant{};
    int32_t Integral_Constant{};
    double Convert{};      // millimetres per program unit
    int32_t Limit_pos{};   // thousandths of a millimetre
    int32_t Limit_Neg{};   // thousandths of a millimetre
    int32_t Backlash{};    // encoder steps
    int32_t Key_Code_For{};
    int32_t Key_Code_Rev{};
};

struct TParameters {
    Tgeneral GeneralParams{};
    Taxis_par Axis[kAxisCount]{};
};

// The digitizing window's stored settings; the window holds them, the
// parameter file reads and writes them.
struct TDigitizeSettings {
    double PointDist{};
    double AproachDist{};
    double LineDist{};
    double Xsize{};
    double Ysize{};
    double Zmin{};
    double Zsafe{};
    double ProveFeed{};
    double ToolDia{};
};

// Pause between two lubrications. Computed in 64 bits: a large setting in
// seconds overflows 32 bits once turned into milliseconds.
inline int64_t LubricationIntervalMs(const Tgeneral& general) {
    return static_cast<int64_t>(general.Time_between_lub) * 1000;
}
