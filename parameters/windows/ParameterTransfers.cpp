// The transfers between the windows and the model. The parameters window
// shows values as the model holds them; the offsets window, whose tables the
// services carry, shows lengths in program units.
#include "AxisValueChecks.h"
#include "Errors.h"
#include "KeyText.h"
#include "NumberText.h"
#include "Vparameters.h"

// This form takes the edits straight into the model the services hold.
void TVparameters::Window_to_Variables() { Window_to_Variables(services_.Model()); }

// The order is the edits before the port, the COM port, the tool from the main window, the edits
// after the tool, then the offsets tables. Each TakeKeyText checks only its own text, so a throw
// leaves the earlier fields already taken.
void TVparameters::Window_to_Variables(TParameters& model) {
    for (const KeyedEdit& e : beforePort_) TakeKeyText(*e.key, e.edit->Text(), model);
    model.GeneralParams.ComPort = TakenComPort();
    model.GeneralParams.Current_tool = StrToIntZero(services_.ToolInSpindleText());
    for (const KeyedEdit& e : afterTool_) TakeKeyText(*e.key, e.edit->Text(), model);
    services_.TakeOffsetsTables(model);
}

void TVparameters::CheckOwnEdits() {
    // A scratch model keeps the real one untouched while every edit is checked.
    TParameters scratch;
    for (const auto& edits : {beforePort_, afterTool_}) {
        for (const KeyedEdit& e : edits) {
            RefuseKeyText(*e.key, e.edit->Text(), scratch, FieldLabel(*e.edit));
            // Taking each text into scratch lets RapidSpeedRefusal below see the typed
            // Max_G00_Vel. The axes it is checked against come from the real model.
            TakeKeyText(*e.key, e.edit->Text(), scratch);
        }
    }
    // The rapid speed word on every fitted axis of the machine.
    const std::string why = RapidSpeedRefusal(scratch.GeneralParams.Max_G00_Vel, services_.Model());
    if (!why.empty()) throw Exception(FieldLabel(Max_G00_Vel) + " '" + Max_G00_Vel.Text() + "' " + why);
}

std::string TVparameters::FieldLabel(const TEdit& edit) const {
    const struct {
        const TEdit* edit;
        const char* label;
    } labels[] = {{&Acceleration, "Acceleration"},
                  {&Max_Spindle_Speed, "Max Spindle Speed"},
                  {&Max_G00_Vel, "Max G00 Velocity"}};
    // Only these three edits have written labels; any other is named by its control name.
    for (const auto& l : labels) {
        if (l.edit == &edit) return l.label;
    }
    return edit.Name();
}

void TVparameters::Variables_to_Window() {
    TParameters& model = services_.Model();
    // The edits come first, then the tool, then the offsets window, which reads the same model.
    ParameterEditsFromModel(model);
    services_.ShowToolInSpindle(IntToStr(model.GeneralParams.Current_tool));
    Variables_to_Offsets();
}

void TVparameters::ParameterEditsFromModel(TParameters& model) {
    for (const KeyedEdit& e : beforePort_) e.edit->SetText(KeyText(*e.key, model));
    ShowComPort(model.GeneralParams.ComPort);
    for (const KeyedEdit& e : afterTool_) e.edit->SetText(KeyText(*e.key, model));
}

void TVparameters::Variables_to_Offsets() { services_.ShowOffsetsTables(services_.Model()); }
