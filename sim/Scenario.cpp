/*
 * Reads a scenario INI file into a ControllerModel in a fixed order: the machine time step, the
 * axes, the inputs and pendant, the solids, then the timed input changes. Axis settings and
 * pendant fields start from the model's present values, so an absent key leaves that setting as it
 * was. The first failing section stops loading, and settings applied before it stay in the model.
 * Solids and changes are appended to the model one section at a time.
 */
#include "Scenario.h"

#include <unistd.h>

#include <cctype>
#include <string>
#include <utility>

#include "IniFile.h"
#include "NumberText.h"

namespace sim {

namespace {

template <typename T>
void ReadOptionalInt(const TIniFile& ini, const std::string& section, const char* key, std::optional<T>& field) {
    // The field is set only when the key is present, so an absent key leaves the optional empty;
    // the value is converted to the field's type with static_cast.
    if (ini.ValueExists(section, key)) field = static_cast<T>(ini.ReadInteger(section, key, 0));
}

bool LoadMachine(const TIniFile& ini, ControllerModel& model, std::string& error) {
    // TimeStepMs is applied only when present, and zero or negative values are refused here before
    // they reach the model.
    if (ini.ValueExists("Machine", "TimeStepMs")) {
        const int ms = ini.ReadInteger("Machine", "TimeStepMs", 15);
        if (ms < 1) {
            error = "[Machine] TimeStepMs must be at least 1";
            return false;
        }
        model.SetTimeStepMs(ms);
    }
    return true;
}

bool LoadAxes(const TIniFile& ini, ControllerModel& model, std::string& error) {
    for (int n = 0; n < AxisCount; ++n) {
        const std::string s = "Axis_" + IntToStr(n);
        // A missing Axis_<n> section is skipped, and that axis keeps the settings the model
        // already has.
        if (!ini.SectionExists(s)) continue;
        AxisSettings a = model.AxisSettingsOf(n);
        a.steps_per_mm = ini.ReadFloat(s, "StepsPerMm", static_cast<double>(a.steps_per_mm));
        a.power_on_steps = ini.ReadInteger(s, "PowerOnSteps", static_cast<int32_t>(a.power_on_steps));
        // The presence of HomeSwitchSteps alone decides whether a switch is fitted. Without it the
        // switch position is set to 0, whatever it was before.
        a.home_switch.fitted = ini.ValueExists(s, "HomeSwitchSteps");
        a.home_switch.position_steps = ini.ReadInteger(s, "HomeSwitchSteps", 0);
        a.home_switch.side = ini.ReadInteger(s, "HomeSwitchSide", a.home_switch.side);
        a.index.pitch_steps = ini.ReadInteger(s, "IndexPitchSteps", static_cast<int32_t>(a.index.pitch_steps));
        a.index.offset_steps = ini.ReadInteger(s, "IndexOffsetSteps", static_cast<int32_t>(a.index.offset_steps));
        // SetAxisSettings does the checking; a refused section stops the loading of the axes after
        // it.
        if (!model.SetAxisSettings(n, a)) {
            error = "[" + s + "]: StepsPerMm must be above 0, IndexPitchSteps not negative, HomeSwitchSide 1 or -1";
            return false;
        }
    }
    return true;
}

void LoadInputs(const TIniFile& ini, ControllerModel& model) {
    if (ini.ValueExists("Inputs", "InputA")) model.SetInputA(static_cast<uint8_t>(ini.ReadInteger("Inputs", "InputA", 0)));
    if (ini.ValueExists("Inputs", "InputC")) model.SetInputC(static_cast<uint8_t>(ini.ReadInteger("Inputs", "InputC", 0)));
    // Unlike InputA and InputC, MachineReady and WheelAxis are always set: absent keys give ready
    // (1) and wheel axis 0.
    model.SetMachineReady(ini.ReadInteger("Inputs", "MachineReady", 1) != 0);
    model.SetWheelAxis(ini.ReadInteger("Inputs", "WheelAxis", 0));
    Pendant p = model.PendantState();
    p.key_port = static_cast<uint8_t>(ini.ReadInteger("Pendant", "KeyPort", p.key_port));
    p.key_code = static_cast<uint8_t>(ini.ReadInteger("Pendant", "Key", p.key_code));
    // The mask keeps two bits, so Multiplier=5 is stored as 1.
    p.multiplier = static_cast<uint8_t>(ini.ReadInteger("Pendant", "Multiplier", p.multiplier) & 3);
    p.door_code = static_cast<uint8_t>(ini.ReadInteger("Pendant", "DoorCode", p.door_code));
    p.door_closed = ini.ReadInteger("Pendant", "DoorClosed", p.door_closed ? 1 : 0) != 0;
    model.SetPendant(p);
}

bool LoadSolids(const TIniFile& ini, ControllerModel& model, std::string& error) {
    // Sections are read as Solid1, Solid2 and so on up to the first one missing. After a gap,
    // Solid3 is never read if Solid2 is absent.
    for (int i = 1;; ++i) {
        const std::string s = "Solid" + IntToStr(i);
        if (!ini.SectionExists(s)) return true;
        Solid solid;
        if (!SolidKindFromName(ini.ReadString(s, "Type", ""), solid.kind)) {
            error = "[" + s + "]: Type must be flat, box, boss, bore or sensor";
            return false;
        }
        // Every coordinate defaults to 0.0 mm and is read whatever the kind, so keys that do not
        // fit the type are still stored.
        auto mm = [&](const char* key) { return static_cast<long double>(ini.ReadFloat(s, key, 0.0)); };
        solid.x1 = mm("X1"), solid.x2 = mm("X2"), solid.y1 = mm("Y1"), solid.y2 = mm("Y2");
        solid.z1 = mm("Z1"), solid.z2 = mm("Z2");
        solid.cx = mm("CenterX"), solid.cy = mm("CenterY"), solid.radius = mm("Radius");
        solid.top = mm("Top"), solid.bottom = mm("Bottom"), solid.depth = mm("Depth");
        model.AddSolid(solid);
    }
}

bool FaultKindFromName(const std::string& name, FaultKind& kind) {
    const std::pair<const char*, FaultKind> kinds[] = {{"NoAnswer", FaultKind::NoAnswer},
                                                       {"LostFrame", FaultKind::LostFrame},
                                                       {"LateAnswer", FaultKind::LateAnswer},
                                                       {"ShortAnswer", FaultKind::ShortAnswer},
                                                       {"WrongChecksum", FaultKind::WrongChecksum}};
    for (const auto& [text, k] : kinds) {
        // The match is exact and case-sensitive, so "noanswer" is refused.
        if (name == text) {
            kind = k;
            return true;
        }
    }
    return false;
}

// "65 00 02" -> the bytes; false for anything but pairs of hex digits.
bool BytesFromHex(const std::string& text, std::string& bytes) {
    bytes.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        // Spaces are skipped only between pairs. "6 5" fails because the digit after '6' is a
        // space.
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // A trailing lone digit or any non-hex character fails. Empty text succeeds with no bytes.
        if (i + 1 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
            return false;
        // Two checked hex digits always parse, giving 0x00..0xFF; "65" becomes the byte 0x65.
        bytes.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return true;
}

// The fault a change adds, if it names one.
bool LoadChangeFault(const TIniFile& ini, const std::string& s, InputChange& c, std::string& error) {
    // Without a Fault key the change carries no fault and loading goes on.
    if (!ini.ValueExists(s, "Fault")) return true;
    AnswerFault f;
    if (!FaultKindFromName(ini.ReadString(s, "Fault", ""), f.kind)) {
        error = "[" + s + "]: Fault must be NoAnswer, LostFrame, LateAnswer, ShortAnswer or WrongChecksum";
        return false;
    }
    // An absent FaultFrame reads as "" and passes with no bytes.
    if (!BytesFromHex(ini.ReadString(s, "FaultFrame", ""), f.only_frame)) {
        error = "[" + s + "]: FaultFrame must be bytes in hex, such as 65 00 02";
        return false;
    }
    f.frames = ini.ReadInteger(s, "FaultFrames", 1);
    f.for_ms = ini.ReadInteger(s, "FaultForMs", 0);
    f.late_ms = ini.ReadInteger(s, "FaultLateMs", 0);
    // A negative FaultForMs is refused. When FaultForMs is 0, FaultFrames must be 1 or more, or
    // FaultForever. When FaultForMs is above 0, FaultFrames is not checked: FaultFrames=0 with
    // FaultForMs=0 fails, but with FaultForMs=500 it passes.
    if (f.for_ms < 0 || (f.for_ms == 0 && f.frames != FaultForever && f.frames < 1)) {
        error = "[" + s + "]: FaultFrames must be 1 or more (-1: for ever), FaultForMs 0 or more";
        return false;
    }
    c.fault = f;
    return true;
}

bool LoadChanges(const TIniFile& ini, ControllerModel& model, std::string& error) {
    for (int i = 1;; ++i) {
        const std::string s = "Change" + IntToStr(i);
        if (!ini.SectionExists(s)) return true;
        InputChange c;
        c.exchange = ini.ReadInteger(s, "Exchange", 0);
        if (ini.ValueExists(s, "AtMs")) c.at_ms = ini.ReadInteger(s, "AtMs", -1);
        // With AtMs set, only AtMs is checked (0 or more) and Exchange may stay 0. Without it,
        // Exchange must be 1 or more.
        if (c.at_ms ? *c.at_ms < 0 : c.exchange < 1) {
            error = "[" + s + "]: Exchange must be 1 or more, or AtMs 0 or more";
            return false;
        }
        ReadOptionalInt(ini, s, "InputA", c.input_a);
        ReadOptionalInt(ini, s, "InputC", c.input_c);
        ReadOptionalInt(ini, s, "Key", c.key_code);
        ReadOptionalInt(ini, s, "Multiplier", c.multiplier);
        ReadOptionalInt(ini, s, "WheelAxis", c.wheel_axis);
        ReadOptionalInt(ini, s, "WheelCounts", c.wheel_counts);
        // Flags are read as integers and any nonzero value means true.
        std::optional<int> flag;
        ReadOptionalInt(ini, s, "DoorClosed", flag);
        if (flag) c.door_closed = *flag != 0;
        // ReadOptionalInt leaves the optional untouched when its key is absent, so without this
        // reset the DoorClosed value would carry over into MachineReady.
        flag.reset();
        ReadOptionalInt(ini, s, "MachineReady", flag);
        if (flag) c.machine_ready = *flag != 0;
        for (int n = 0; n < AxisCount; ++n) {
            flag.reset();
            ReadOptionalInt(ini, s, ("Stall_" + IntToStr(n)).c_str(), flag);
            if (flag) c.stalled[n] = *flag != 0;
        }
        // A bad fault returns before AddInputChange, so the failing change is not added.
        if (!LoadChangeFault(ini, s, c, error)) return false;
        model.AddInputChange(c);
    }
}

}  // namespace

bool LoadScenario(const std::string& path, ControllerModel& model, std::string& error) {
    // Readability is checked before any setting changes, so a missing file fails with this message
    // and the model is left untouched.
    if (::access(path.c_str(), R_OK) != 0) {
        error = "cannot read scenario " + path;
        return false;
    }
    const TIniFile ini(path);
    // Short-circuiting stops at the first failing loader, so later sections are not applied.
    if (!LoadMachine(ini, model, error) || !LoadAxes(ini, model, error)) return false;
    LoadInputs(ini, model);
    return LoadSolids(ini, model, error) && LoadChanges(ini, model, error);
}

}  // namespace sim
