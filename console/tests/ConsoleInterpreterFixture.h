#pragma once
// The console's windows without the first activation (no parameter file, no
// port, no Reset waits), four present metric axes of 1000 steps per mm, the
// parameter defaults the moves use, and the interpreter's registers at the
// work zero as a Reset leaves them: the interpreter on the console itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "Offsets.h"
#include "RunMDI.h"

class ConsoleInterpreterFixture : public ConsoleFixture {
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
        Tgeneral& g = c->Params.GeneralParams;
        g.Max_Spindle_Speed = 24000;
        g.K_PunPun = 0.000005;
        g.Dist_to_end_line = 0.1;
        g.Max_G00_Vel = 5000;
        c->Overrides.SetCuttingFeed(100);
        c->Overrides.SetRapid(100);
        // The tables as the first activation leaves them for an all-zero model.
        for (int i = 0; i < TOffsets::kNormalisedEdits; ++i) Offsets->Bindings()[static_cast<size_t>(i)].edit->SetText("0");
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

    // Decodes and executes `line` as the active block.
    void Execute(const std::string& line) {
        mdi->editMDI.Lines().Clear();
        mdi->editMDI.Lines().Add(line);
        mdi->DecodeBlock();
    }

    // Decodes `line` as the block search does: nothing is executed.
    void DecodeOnly(const std::string& line) {
        auto click = std::move(mdi->Search_Window_Check.OnClick);
        mdi->Search_Window_Check.OnClick = nullptr;
        mdi->Search_Window_Check.SetChecked(true);
        Execute(line);
        mdi->Search_Window_Check.SetChecked(false);
        mdi->Search_Window_Check.OnClick = std::move(click);
    }

    // Puts the program's queue in place and marks a run with an active move.
    void RunningWithQueue(const std::vector<std::string>& lines) {
        mdi->editMDI.Lines().Clear();
        for (const std::string& line : lines) mdi->editMDI.Lines().Add(line);
        c->Run.Change(RunEvent::ProgramStarts);
        c->Run.Change(RunEvent::MoveGoes);
    }

    // Every present axis stands at its end point and reports its move complete.
    void AxesArrived() {
        for (int n = 0; n < 4; ++n) {
            c->Axes[n].Position = c->Axes[n].EndTarget;
            c->Session.StoreAxisStatus(n, 0x04);
        }
    }

    TControl_Unit* c = nullptr;
    TVRunMDI* mdi = nullptr;
};
