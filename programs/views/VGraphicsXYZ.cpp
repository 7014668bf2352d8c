/*
 * Runs the plot window: it converts the machine's step positions into program units and lets the
 * live trace and the program preview draw into one shared PlotDrawing. Timer1 traces a running
 * program while the window shows, and PreviewStart holds back a Show Progr click until a machine
 * cycle is over. As the preview's host, the window supplies program lines, waits, message
 * processing and the contour text box, and it disables registered preview buttons during a walk.
 * The border, centre and scale edits feed the drawing's frame in both directions.
 */
#include "VGraphicsXYZ.h"

#include <algorithm>

#include "CheckedMath.h"
#include "EventLoop.h"
#include "NumberText.h"

TVGraphicsXYZ* VGraphicsXYZ = nullptr;

namespace {

// Runs an action when the scope is left, however it is left.
class AtScopeEnd {
public:
    explicit AtScopeEnd(std::function<void()> action) : action_(std::move(action)) {}
    ~AtScopeEnd() { action_(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    std::function<void()> action_;
};

// How often a preview asked for inside a machine cycle looks whether the
// cycle is over.
constexpr int kPreviewStartCheckMs = 5;

}  // namespace

// ShowProg is registered so that every preview walk disables it until the walk ends.
TVGraphicsXYZ::TVGraphicsXYZ() : TForm("VGraphicsXYZ", "Graphics XYZ") {
    SetCaptions();
    WireHandlers();
    AddPreviewButton(ShowProg);
}

void TVGraphicsXYZ::SetCaptions() {
    XY.SetSize(365, 238);
    XZ.SetSize(365, 245);
    YZ.SetSize(360, 245);
    const std::pair<TEdit*, const char*> borders[] = {{&Max_X, "150"}, {&Min_X, "-150"}, {&Max_Y, "100"},
                                                      {&Min_Y, "-100"}, {&Max_Z, "100"}, {&Min_Z, "-100"}};
    for (const auto& [edit, text] : borders) edit->SetText(text);
    for (TEdit* edit : {&EditCenterX, &EditCenterY, &EditCenterZ, &EditScale}) edit->SetText(edit->Name());
    BCalculate.SetCaption("Center & Scale");
    Button1.SetCaption("Borders");
    Auto_Scale.SetCaption("Auto_Scale");
    Berrase.SetCaption("Errase");
    ShowProg.SetCaption("Show Progr");
    StopProg.SetCaption("Stop Progr");
    CheckMCL.SetCaption("Make MCL file");
    RichEditMCL.Lines().Add("RichEditMCL");
    RichEditMCL.Hide();
    BitBtn1.SetCaption("Cancel");
    BitBtn1.SetCancel(true);
    Timer1.SetInterval(50);
    Timer1.SetEnabled(false);  // until a program runs with the window shown
    PreviewStart.SetEnabled(false);
    PreviewStart.SetInterval(kPreviewStartCheckMs);
}

void TVGraphicsXYZ::WireHandlers() {
    OnActivate = [this](TComponent&) { FormActivate(); };
    BCalculate.OnClick = [this](TComponent&) { CentreFromBorders(); };
    Button1.OnClick = [this](TComponent&) { BordersFromCentres(); };
    Auto_Scale.OnClick = [this](TComponent&) { AutoScale(); };
    Berrase.OnClick = [this](TComponent&) { BerraseClick(); };
    ShowProg.OnClick = [this](TComponent&) { ShowProgClick(); };
    StopProg.OnClick = [this](TComponent&) { StopProgClick(); };
    CheckMCL.OnClick = [this](TComponent&) { CheckMCLClick(); };
    BitBtn1.OnClick = [this](TComponent&) { BitBtn1Click(); };
    Timer1.OnTimer = [this](TComponent&) { Timer1Timer(); };
    PreviewStart.OnTimer = [this](TComponent&) {
        if (machine_ && machine_->MachineCycleUnderWay()) return;
        // Switched off before the walk, which processes window messages and would otherwise keep
        // receiving this timer's ticks inside it.
        PreviewStart.SetEnabled(false);
        RunPreview();
    };
}

void TVGraphicsXYZ::RemovePreviewButton(TButton& button) {
    std::erase(previewButtons_, &button);
}

void TVGraphicsXYZ::WorkPosition(double& x, double& y, double& z) const {
    double* units[3] = {&x, &y, &z};
    for (int n = 0; n < 3; ++n) {
        *units[n] = 0;
        if (!machine_) continue;
        // Example: 4000 steps with N_Pulses_unit 400 and Convert 1 give 4000 / 400 = 10 program
        // units.
        const Taxis_par& p = machine_->Parameters().Axis[n];
        *units[n] = static_cast<double>(
            CheckedDiv(machine_->Position(n), static_cast<long double>(p.N_Pulses_unit) * p.Convert));
    }
}

void TVGraphicsXYZ::MoveToCurrent() {
    WorkPosition(Drawing.PenX, Drawing.PenY, Drawing.PenZ);
    // Places the pens without drawing a line, so the next traced or drawn line starts at the
    // machine.
    DrawMoveTo(Drawing.PenX, Drawing.PenY, Drawing.PenZ);
}

void TVGraphicsXYZ::TraceCurrent() {
    // The trace would overwrite the pens the preview draws from, so it waits for the walk to end.
    if (Preview.PreviewActive) return;
    WorkPosition(Drawing.PenX, Drawing.PenY, Drawing.PenZ);
    DrawLineTo(Drawing.PenX, Drawing.PenY, Drawing.PenZ);
}

void TVGraphicsXYZ::PrepareViews() {
    // Each walk starts in the XY plane, whatever plane the last one ended in.
    Preview.PreviewPlane = Plane::XY;
    Drawing.WriteCaptions();
    MoveToCurrent();
    // From here on, Auto_Scale fits only what is drawn after this reset.
    Drawing.Borders.Reset();
    Drawing.ShowViewsWithBlackPens();
}

// Each border is stored as soon as it is read: a bad edit stops the rest.
void TVGraphicsXYZ::CentreFromBorders() {
    PlotBorders& b = Drawing.Borders;
    const std::pair<TEdit*, double*> borders[] = {{&Max_X, &b.MaxX}, {&Min_X, &b.MinX}, {&Max_Y, &b.MaxY},
                                                  {&Min_Y, &b.MinY}, {&Max_Z, &b.MaxZ}, {&Min_Z, &b.MinZ}};
    for (const auto& [edit, field] : borders) {
        *field = StrToFloat(edit->Text());
        // Marks the borders as holding a point, which is the condition AutoScale checks; a bad
        // first edit throws before it is set.
        b.HoldAPoint = true;
    }
    Drawing.Frame = FrameFromBorders(b);
    EditCenterX.SetText(FloatToStr(Drawing.Frame.CentreX));
    EditCenterY.SetText(FloatToStr(Drawing.Frame.CentreY));
    EditCenterZ.SetText(FloatToStr(Drawing.Frame.CentreZ));
    EditScale.SetText(FloatToStr(Drawing.Frame.PlotScale));
    MoveToCurrent();
}

void TVGraphicsXYZ::BordersFromCentres() {
    PlotFrame& f = Drawing.Frame;
    // Fields are stored as they are read, so a bad edit keeps the earlier ones and stops the rest;
    // the border edits are not updated.
    f.CentreX = StrToFloat(EditCenterX.Text());
    f.CentreY = StrToFloat(EditCenterY.Text());
    f.CentreZ = StrToFloat(EditCenterZ.Text());
    f.PlotScale = StrToFloat(EditScale.Text());
    MoveToCurrent();
}

void TVGraphicsXYZ::AutoScale() {
    const PlotBorders& b = Drawing.Borders;
    // With nothing drawn or typed since the last reset, the frame and the edits stay as they were.
    if (!b.HoldAPoint) return;
    Drawing.Frame = AutoScaleFrame(b);
    EditCenterX.SetText(FloatToStr(Drawing.Frame.CentreX));
    EditCenterY.SetText(FloatToStr(Drawing.Frame.CentreY));
    EditCenterZ.SetText(FloatToStr(Drawing.Frame.CentreZ));
    EditScale.SetText(FloatToStr(Drawing.Frame.PlotScale));
    // The border edits take the borders that the frame was fitted to.
    Max_X.SetText(FloatToStr(b.MaxX));
    Max_Y.SetText(FloatToStr(b.MaxY));
    Max_Z.SetText(FloatToStr(b.MaxZ));
    Min_X.SetText(FloatToStr(b.MinX));
    Min_Y.SetText(FloatToStr(b.MinY));
    Min_Z.SetText(FloatToStr(b.MinZ));
}

void TVGraphicsXYZ::BerraseClick() {
    Drawing.EraseViews();
    // Erasing also resets the plane, captions, pens and borders, as at the start of a walk.
    PrepareViews();
}

void TVGraphicsXYZ::VisibleChanged() {
    TForm::VisibleChanged();
    TraceTheRun();
}

void TVGraphicsXYZ::TraceTheRun() { Timer1.SetEnabled(Visible() && machine_ && machine_->ProgramRunning()); }

// The trace draws one short line per tick from the last traced point: its
// work does not grow with the program.
// Once the program has ended the timer stops until the next RUN.
void TVGraphicsXYZ::Timer1Timer() {
    if (!machine_ || !machine_->ProgramRunning()) {
        // Stops itself once the program ends; TraceTheRun starts it again.
        Timer1.SetEnabled(false);
        return;
    }
    if (Visible()) TraceCurrent();
}

// A preview asked for inside a machine cycle would hold that cycle for the
// whole walk: no status exchange, no HOLD. It starts once the cycle is over,
// and runs the cycles nested in its own waits instead.
void TVGraphicsXYZ::ShowProgClick() {
    if (Preview.PreviewActive) return;
    if (machine_ && machine_->MachineCycleUnderWay()) {
        // Deferred: PreviewStart starts the walk once the cycle is over.
        PreviewStart.SetEnabled(true);
        return;
    }
    RunPreview();
}

void TVGraphicsXYZ::StopProgClick() {
    // Also drops a walk that is still waiting for its cycle to end.
    PreviewStart.SetEnabled(false);
    Preview.StopProgram();
}

void TVGraphicsXYZ::RunPreview() {
    EnablePreviewButtons(false);
    // Re-enables the buttons even when a refused line throws out of the walk.
    const AtScopeEnd enableAgain([this] { EnablePreviewButtons(true); });
    Preview.PreviewProgram();
}

void TVGraphicsXYZ::EnablePreviewButtons(bool enabled) {
    for (TButton* button : previewButtons_) button->SetEnabled(enabled);
}

void TVGraphicsXYZ::SaveContourTextAtReset(const std::string& path) {
    if (!CheckMCL.Checked()) return;
    // Closed before saving, so the file does not end inside an open block.
    ContourText.CloseBlock();
    CheckMCL.SetChecked(false);
    RichEditMCL.Lines().SaveToFile(path);
}

// Without a machine the program is empty, so a walk reads only empty lines.
int TVGraphicsXYZ::ProgramLineCount() { return machine_ ? machine_->LoadedLineCount() : 0; }

std::string TVGraphicsXYZ::ProgramLine(int index) { return machine_ ? machine_->ProgramText(index) : ""; }

ProgramUnit TVGraphicsXYZ::Unit() {
    return machine_ ? ProgramUnitOfConvert(machine_->Parameters().Axis[0].Convert) : ProgramUnit::Millimetre;
}

void TVGraphicsXYZ::ChordWait() {
    // Without a machine there is no pause, and arcs are drawn at once.
    if (machine_) machine_->Delay(100);
}

// The global qualifier calls the event loop's function rather than this member again.
void TVGraphicsXYZ::ProcessMessages() { ::ProcessMessages(); }
