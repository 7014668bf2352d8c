// The probe panel: its captions and settings, "Use Sensor" showing it, and
// the controls that a probe cycle hides while it runs.
#include <array>

#include "Offsets.h"

namespace {

// Exactly these are hidden and shown again; the headings and the progress
// label stay.
std::array<TControl*, 13> ProbeControls(TOffsets& w) {
    return {&w.InCenter, &w.OutCenter, &w.Label5,    &w.Label3,    &w.Label32,   &w.Feed, &w.PositiveX,
            &w.PositiveY, &w.NegativeX, &w.NegativeY, &w.NegativeZ, &w.LDist, &w.ZDeep};
}

}  // namespace

void TOffsets::WireProbePanel() {
    Label54.SetCaption("Auto Measure");
    Label53.SetCaption("Manual Measure");
    Label5.SetCaption("Feed");
    Label3.SetCaption("Down Dist");
    Label32.SetCaption("Side Dist");
    Feed.SetText("500");
    ZDeep.SetText("6");
    LDist.SetText("10");
    OutCenter.SetCaption("Outside");
    InCenter.SetCaption("Inside");
    PositiveX.SetCaption("X +");
    NegativeX.SetCaption("X -");
    PositiveY.SetCaption("Y +");
    NegativeY.SetCaption("Y-");
    NegativeZ.SetCaption("Z -");
    SensorProgress.SetCaption("Iddle");
    SensorCheck.SetCaption("Use Sensor");
    // The panel appears with "Use Sensor"; its buttons and edits with it.
    Panel3.Hide();
    for (TControl* control : ProbeControls(*this)) {
        if (control != &Label5 && control != &Label3 && control != &Label32) control->Hide();
    }
    SensorCheck.OnClick = [this](TComponent&) { SensorCheckClick(); };
    PositiveX.OnClick = [this](TComponent&) { PositiveXClick(); };
    NegativeX.OnClick = [this](TComponent&) { NegativeXClick(); };
    PositiveY.OnClick = [this](TComponent&) { PositiveYClick(); };
    NegativeY.OnClick = [this](TComponent&) { NegativeYClick(); };
    NegativeZ.OnClick = [this](TComponent&) { NegativeZClick(); };
    InCenter.OnClick = [this](TComponent&) { InCenterClick(); };
    OutCenter.OnClick = [this](TComponent&) { OutCenterClick(); };
}

void TOffsets::ShowProbeControls() {
    for (TControl* control : ProbeControls(*this)) control->Show();
}

void TOffsets::HideProbeControls() {
    for (TControl* control : ProbeControls(*this)) control->Hide();
}

// On the panel the controls show and hide with it; without it, one by one.
void TOffsets::SensorCheckClick() {
    const bool shown = SensorCheck.Checked();
    if (!edition_.probeControlsOnPanel) {
        if (shown) ShowProbeControls();
        else HideProbeControls();
    } else if (shown) {
        Panel3.Show();
        ShowProbeControls();
    } else {
        Panel3.Hide();
    }
}
