#pragma once
// The console's windows without the first activation (no parameter file, no
// port, no Reset waits), four present metric axes of 1000 steps per mm, and
// the interpreter's registers at the work zero as a Reset leaves them.
#include <gtest/gtest.h>

#include <memory>

#include "ConsoleFixture.h"
#include "RunMDI.h"

class InterpreterFixture : public ConsoleFixture {
protected:
    static constexpr double kStepsPerMm = 1000;

    void SetUp() override {
        windows = std::make_unique<ConsoleWindows>();
        c = &windows->Console();
        mdi = VRunMDI;
        for (int n = 0; n < 4; ++n) {
            c->Params.Axis[n].N_Pulses_unit = kStepsPerMm;
            c->Params.Axis[n].Convert = 1;
            c->Axes[n].Present = true;
        }
        c->Params.GeneralParams.Max_Spindle_Speed = 24000;
        for (TEdit* e : {&mdi->Gcode, &mdi->Ncode, &mdi->Fcode, &mdi->Scode, &mdi->Tcode, &mdi->Rcode,
                         &mdi->Qcode, &mdi->Icode, &mdi->Jcode, &mdi->Pcode, &mdi->Hcode, &mdi->Dcode})
            e->SetText("0");
        mdi->Kcode.SetText("0.5");
        mdi->Mcode.SetText("999");
        for (int n = 0; n < 4; ++n) {
            mdi->AxisWord(n)->SetText("0");
            mdi->AxisNext(n)->SetText("0");
        }
    }

    TControl_Unit* c = nullptr;
    TVRunMDI* mdi = nullptr;
};

// Ticks or unticks "Check to search" without starting a search.
inline void SetSearchMode(TVRunMDI& mdi, bool on) {
    auto click = std::move(mdi.Search_Window_Check.OnClick);
    mdi.Search_Window_Check.OnClick = nullptr;
    mdi.Search_Window_Check.SetChecked(on);
    mdi.Search_Window_Check.OnClick = std::move(click);
}
