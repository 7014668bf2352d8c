#include "Vparameters.h"

#include <stdexcept>

#include "KeyText.h"

TVparameters* Vparameters = nullptr;

namespace {

const ParameterKey& KeyNamed(const std::string& name) {
    const ParameterKey* key = FindParameterKey(CurrentParameterFileLayout(), kParameterSection, name);
    if (!key) throw std::logic_error("no parameter key " + name);
    return *key;
}

}  // namespace

TVparameters::TVparameters() : TForm("Vparameters", "Vparameters") {
    CreateKeyCodeEdits();
    BindKeys();
    SetDefaultTexts();
    Units.SetCaption("Metric");
}

// Named like their keys, which follow each other in the key table.
void TVparameters::CreateKeyCodeEdits() {
    const std::vector<ParameterKey>& keys = CurrentParameterFileLayout().keys;
    size_t at = static_cast<size_t>(&KeyNamed("CReset") - keys.data());
    for (auto& edit : keyCodes_) edit = std::make_unique<TEdit>(this, keys.at(at++).key);
}

// In the order in which Window_to_Variables takes them.
void TVparameters::BindKeys() {
    for (TEdit* e : {&Program_Name, &Lubrication_Time, &Lubrication_Distance, &Time_between_lub, &Decimal_Places,
                     &Acceleration, &Max_Spindle_Speed, &Max_G00_Vel, &G83_Dist, &Wheel_Div, &KeyPort, &K_Arc,
                     &K_PunPun, &K_maxPun, &Dist_to_end_line})
        beforePort_.push_back({e, &KeyNamed(e->Name())});
    for (TEdit* e : {&ToolHomeX, &ToolHomeY, &ToolHomeZ, &ToolHomeA, &ToolOffsetX, &ToolOffsetY, &RowOffsetX,
                     &RowOffsetY, &MaxToolRow1, &MaxToolRow2, &ToolOffsetZ, &ToolOffsetA})
        afterTool_.push_back({e, &KeyNamed(e->Name())});
    for (auto& e : keyCodes_) afterTool_.push_back({e.get(), &KeyNamed(e->Name())});
}

// Until the first activation fills them, the edits hold the defaults of
// their keys, so that a transfer before it takes the defaults.
void TVparameters::SetDefaultTexts() {
    for (const auto& edits : {beforePort_, afterTool_}) {
        for (const KeyedEdit& e : edits) e.edit->SetText(KeyDefaultText(*e.key));
    }
    ComPort.SetText("None");
}
