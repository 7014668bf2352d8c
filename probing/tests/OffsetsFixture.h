#pragma once
// The real console windows after their first activation, without a port, in
// a temporary program directory: what the offsets window's store and
// measuring run against. Inside a run a store ends without the console's
// Reset, so most tests store as M25 does, with a program running.
#include <string>

#include "ConsoleFixture.h"
#include "Offsets.h"
#include "ParameterFile.h"
#include "KeyText.h"

class OffsetsFixture : public ConsoleFixture {
protected:
    // Axes of 1000 steps per mm; `axisX` adds lines to X's section.
    TControl_Unit& StartConsole(const std::string& general = {}, const std::string& axisX = {}) {
        WriteParameters(general, "N_Pulses_unit=1000\r\n" + axisX);
        TControl_Unit& c = Start();
        for (int n = 1; n < 4; ++n) c.Params.Axis[n].N_Pulses_unit = 1000;
        return c;
    }

    std::string FileText() { return dir.Read("Tavrel_Parameters.ini"); }

    // The model as "key=value" lines of the section "Parameter", reals with
    // the file's 15 digits, so that two models compare as the file holds them.
    static std::string ModelText(TParameters model) {
        std::string text;
        for (const ParameterKey& key : CurrentParameterFileLayout().keys) {
            if (key.section == kParameterSection) text += key.key + "=" + KeyText(key, model) + "\n";
        }
        return text;
    }

    // The parameter file read back into a model of its own.
    TParameters FileModel() {
        TParameters params{};
        TDigitizeSettings digitize{};
        Read_Parameter_File(params, digitize, dir.File("Tavrel_Parameters.ini"), CurrentParameterFileLayout(), [] {});
        return params;
    }

    // The message the error boundary showed last, or "".
    std::string LastError() const {
        for (auto it = dialogs.shown.rbegin(); it != dialogs.shown.rend(); ++it) {
            if (it->type == MsgType::Error) return it->text;
        }
        return "";
    }
};
