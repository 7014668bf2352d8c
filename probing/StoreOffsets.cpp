// Storing the offsets window: every table edit normalised, the windows taken
// into the model, the parameter file written, the ticked work system applied
// and, when no program runs, the console's Reset. The whole store happens
// inside one direct-mode bracket, closed on every exit.
#include <variant>

#include "AxisStepRange.h"
#include "DirectMode.h"
#include "Errors.h"
#include "Offsets.h"
#include "OffsetExpression.h"
#include "ParameterKeyTable.h"

void TOffsets::StoreOffsets() {
    InDirectMode(Services(), [this] { StoreInsideDirectMode(); });
}

void TOffsets::StoreInsideDirectMode() {
    ProbingServices& services = Services();
    NormaliseStoredEdits();
    // The values go into a copy first: a text that is not a number, or a file
    // that cannot be written, leaves the model, the file and the active
    // offset as they were.
    TParameters model = services.Parameters();
    services.TakeWindowsInto(model);
    RefuseOffsetsBeyondTheAxes(model);
    // The ticked system is applied after the store: its offset, with the
    // tool length in force on Z, must fit before anything is stored.
    services.RefuseWorkOffsetInForce(model);
    services.WriteParameterFile(model);
    services.CommitParameters(model);
    services.ReselectWorkOffset();
    // Inside a run (M25, M98, G92) the program goes on: no Reset.
    if (!services.ProgramRunning()) services.ResetMachine();
    // A hidden window cannot take the focus; its store is done all the same.
    BitBtn1.SetFocus();
}

// Each edit in turn; a bad one stops here, the ones before it already show
// their normalised text. Text that is no number ("abc", "NaN", a blank)
// would sum to 0, or to part of what was typed: it is refused with the
// field named, as is a sum too large for any table.
void TOffsets::NormaliseStoredEdits() {
    for (int i = 0; i < kNormalisedEdits; ++i) {
        TEdit& edit = *bindings_[static_cast<size_t>(i)].edit;
        std::string normalised;
        try {
            normalised = EvaluateOffsetText(edit.Text());
        } catch (const EMathError&) {
            throw Exception(edit.Name() + " '" + edit.Text() + "' is too large");
        }
        const std::string why = OffsetTextRefusal(edit.Text());
        if (!why.empty()) throw Exception(edit.Name() + " '" + edit.Text() + "' " + why);
        edit.SetText(normalised);
    }
}

void TOffsets::BitBtn1Click() {
    StoreOffsets();
    if (edition_.okReturnsToMainWindow) Services().FocusMainWindow();
}

// An offset whose steps leave the controller's 32-bit range would wrap every
// target of its axis: it is refused with the model, the file and the offset
// in force left as they were.
void TOffsets::RefuseOffsetsBeyondTheAxes(const TParameters& model) {
    TParameters scratch = model;  // the key table's fields reach into a model they may change
    TDigitizeSettings unused;
    auto mm = [&](const OffsetsEditBinding& b) { return std::get<RealKey>(b.key->value).field(scratch, unused); };
    for (const OffsetsEditBinding& b : bindings_) {
        const ValueLimits& limits = std::get<RealKey>(b.key->value).limits;
        if (limits.stepsOfAxis < 0) continue;
        const std::string why = LimitsRefusal(limits, mm(b), model);
        if (!why.empty()) throw Exception(b.edit->Name() + " '" + b.edit->Text() + "' " + why);
    }
    // A work system's offset in force is its row plus the fixture offset.
    const Tgeneral& g = model.GeneralParams;
    for (int system = 0; system < kWorkSystemCount; ++system) {
        for (int a = 0; a < kAxisCount; ++a) {
            const long double sum = static_cast<long double>(g.OffsetTable[system + 1][a + 1]) + g.OffsetTable[0][a + 1];
            if (StepsInAxisRange(sum * model.Axis[a].N_Pulses_unit)) continue;
            const TEdit& work = WorkOffset(system, a);
            const TEdit& fixture = Fixture(a);
            throw Exception(work.Name() + " '" + work.Text() + "' with the fixture offset " + fixture.Name() + " '" +
                            fixture.Text() + "' is beyond the axis range");
        }
    }
}
