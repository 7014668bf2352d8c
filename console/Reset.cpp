// The console's Reset: ends every running activity and puts the console, the
// interpreter and the windows back into their starting state. Every step
// runs even when an earlier one failed, so that the command buttons always
// come back; the first error is reported at the end.
#include <array>
#include <exception>
#include <functional>

#include "CheckedMath.h"
#include "ControlUnit.h"
#include "EventLoop.h"
#include "NumberText.h"
#include "Rounding.h"
#include "Offsets.h"
#include "VDigitize.h"
#include "VGraphicsXYZ.h"
#include "RunMDI.h"
#include "Vparameters.h"

namespace {

// Runs steps, keeping the first error for the end.
class ResetSteps {
public:
    void operator()(const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
            if (!firstError_) firstError_ = std::current_exception();
        }
    }
    void ReportFirstError() const {
        if (firstError_) std::rethrow_exception(firstError_);
    }

private:
    std::exception_ptr firstError_;
};

std::string PositionFormatFor(int32_t decimalPlaces) {
    switch (decimalPlaces) {
        case 1: return "#.0";
        case 2: return "#.00";
        case 3: return "#.000";
        case 4: return "#.0000";
        default: return {};
    }
}

// The buttons that Reset hides while it runs.
std::array<TButton*, 16> CommandButtons(TControl_Unit& c) {
    return {&c.Run_button, &c.Reset_button, &c.BConnect,  &c.BDisconnect, &c.F1_button,  &c.F2_button,
            &c.F3_Button,  &c.F4_Button,    &c.F5_Button, &c.F6_Button,   &c.F7_Button,  &c.F8_Button,
            &c.F9_Button,  &c.F10_Button,   &c.F11_Button, &c.F12_Button};
}

}  // namespace

void TControl_Unit::HideCommandButtons() {
    for (TButton* b : CommandButtons(*this)) b->Hide();
    for (int n = 0; n < kAxisCount; ++n) Offsets->MeasureButton(n)->Hide();
}

void TControl_Unit::ShowCommandButtons() {
    for (TButton* b : CommandButtons(*this)) b->Show();
    for (int n = 0; n < kAxisCount; ++n) Offsets->MeasureButton(n)->Show();
    Show();
}

void TControl_Unit::ResetMachine() {
    Run.ResetBegins();
    struct ResetEnded {
        ConsoleRun& run;
        ~ResetEnded() { run.ResetEnds(); }
    } resetEnded{Run};
    ResetSteps step;
    TVRunMDI& mdi = *VRunMDI;
    step([&] {
        HideCommandButtons();
        Run.Change(RunEvent::ToolChangeEnds);
        // A held "Unclamp" whose release never arrived must not go on
        // releasing the tool after the Reset clamped it.
        Tool_Release_Timer.SetEnabled(false);
    });
    if (Run.ProgramRunning()) step([&] { Delay(20); });
    step([&] {
        Home_Act.SetChecked(false);
        Service.Withdraw();
        SpindleStop();
        Run.Change(RunEvent::ProgramEnds);
        mdi.StopCycle();
        CoolantOff();
    });
    step([&] { PauseService(); });
    step([&] {
        Timer_Update.SetInterval(15);
        Timer_Update.SetEnabled(true);
    });
    step([&] {
        Run.MarkResetRunning();
        for (int n = 0; n < kAxisCount; ++n) HomeMark(n)->Hide();
    });
    if (Edition.ResetSettleMs() > 0) step([&] { Delay(Edition.ResetSettleMs()); });
    for (int n = 0; n < kAxisCount; ++n) {
        if (!Axes[n].Present) continue;
        step([&, n] {
            TAxisState& axis = Axes[n];
            axis.Target = axis.Position;
            const double mm = static_cast<double>(CheckedDiv(axis.Position, Params.Axis[n].N_Pulses_unit));
            mdi.PlaceEndPointsAt(n, mm);
            if (axis.Homed) HomeMark(n)->Show();
        });
    }
    step([&] {
        ProcessMessages();
        SpindleStop();
        CoolantOff();
    });
    step([&] {
        Handwheel.OweRefresh();
        Output6Off();
        Relay7Off();
        Relay8Off();
        mdi.ResetModalState();
        mdi.StopPathStepping();
        Handwheel.ForgetAxis();
        Tool.SetLengthOffset(0);
        Run.Change(RunEvent::ProgramEnds);
        Run.Change(RunEvent::MoveStops);
        Run.Change(RunEvent::PositioningEnds);
        Jog.WithdrawHomeDefinitions();
    });
    step([&] {
        Program_list.Show();
        Measure_enable.SetChecked(false);
        Measure_tool_length.SetEnabled(false);
    });
    step([&] { mdi.ResetWordRegisters(); });
    step([&] {
        Label11.SetCaption("Error");
        VGraphicsXYZ->RichEditMCL.Hide();
        Touch.NoteTouched(true);
        Run.Change(RunEvent::ProbingEnds);
        VDigitize->ContourRunning = false;
        VDigitize->SurfaceRunning = false;
        VDigitize->MultipleRunning = false;
        Outputs.NoteSpindleOff();
        Jog.ForgetHomingAxis();
        Pendant.ForgetRunKey();
        // A block search keeps the line the run restarts from.
        if (!mdi.TakeSearchRestart()) Run.SetProgramLine(0);
    });
    step([&] { ResetUnitDisplays(); });
    step([&] { CloseContourText(); });
    step([&] {
        const double convert = Params.Axis[0].Convert;
        const char* units = "Unknoun System";
        if (convert == 1.0) units = "Metric mm";
        else if (convert > 25.3999L && convert < 25.400001L) units = "Inches";
        LabelUnits.SetCaption(units);
        Vparameters->Units.SetCaption(units);
    });
    step([&] { Edition.ShowJogLegends(*this); });
    step([&] {
        for (int n = 0; n < kAxisCount; ++n) {
            if (!Axes[n].Present) continue;
            AxisLetterLabel(n)->SetCaption(Params.Axis[n].Letter_Ident);
            AxisLetterLabel(n)->Show();
        }
    });
    for (int n = 0; n < kAxisCount; ++n) {
        step([&, n] {
            const Taxis_par& p = Params.Axis[n];
            const std::string text = FloatToStr(
                CheckedDiv(Axes[n].Position, static_cast<long double>(p.N_Pulses_unit) * p.Convert));
            mdi.ShowAxisRegisters(n, text);
        });
    }
    step([&] { mdi.ResetCodeRegisters(); });
    step([&] { ReselectWorkOffset(); });
    step([&] {
        Offsets->SensorProgress.SetCaption("Iddle");
        if (Offsets->SensorCheck.Checked()) Offsets->ShowProbeControls();
    });
    step([&] { ClampTool(); });
    step([&] {
        Edit1.SetText("Reset");
        Run.ClearResetRunning();
        Run.EndTimedWaits();
    });
    step([&] { ShowCommandButtons(); });
    step([&] { Delay(500); });
    step.ReportFirstError();
}

// Jog unit, manual step and velocity texts and the position format, from
// X's unit factor and the parameters.
void TControl_Unit::ResetUnitDisplays() {
    const long double convert = Params.Axis[0].Convert;
    // Extended-precision bounds: a stored 25.4 lies below 25.4L, so it counts as inch.
    Jog.SetUnitFactor((convert > 25.3L && convert < 25.4L) ? 2.54 : 1.0);
    if (Jog.ManualStep() > 1000) {
        Tman_step.SetText("Cont.");
    } else {
        const int64_t step = RoundHalfEven(CheckedDiv(Jog.ManualStep() * 0.001L * 100000 * Jog.UnitFactor(), convert));
        Tman_step.SetText(FloatToStr(step / 100000.0L));
    }
    Tman_vel.SetText(FloatToStr(RoundHalfEven(CheckedDiv(Jog.ManualVelocity() * 100.0L, convert)) / 100.0L));
    const std::string format = PositionFormatFor(Params.GeneralParams.Decimal_Places);
    Views.TakePositionFormat(format);
}

// The plot window's contour text, while "Make MCL file" is ticked, is closed
// and saved as the program's name with ".MCL".
void TControl_Unit::CloseContourText() {
    VGraphicsXYZ->SaveContourTextAtReset(Params.GeneralParams.Program_Name + ".MCL");
}

// The first ticked work-system box is selected again.
void TControl_Unit::ReselectWorkOffset() {
    for (int system = 0; system < kWorkSystemCount; ++system) {
        if (Offsets->WorkSystemBox(system)->Checked()) {
            SelectWorkOffset(system);
            return;
        }
    }
}
