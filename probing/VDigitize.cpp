// The digitizing window: its controls as designed, the settings between the
// edits and the model, the rules of its check boxes, and Start, Stop/Save
// and Save Data.
#include "VDigitize.h"

#include "AxisMoves.h"
#include "MachineWaits.h"
#include "NumberText.h"
#include "Rounding.h"

// Starts null; nothing in this file assigns it.
TVDigitize* VDigitize = nullptr;

namespace {

// Indexes into the model's Axis array, naming whose Convert turns a setting between millimetres
// and program units.
constexpr int kX = 0, kY = 1, kZ = 2;

// A setting, the edit that shows it and the axis whose Convert applies.
struct SettingEdit {
    // A pointer to a member, applied to this window as (this->*edit), so one table serves every
    // edit.
    TEdit TVDigitize::*edit;
    double TDigitizeSettings::*setting;
    // Zmin and Zsafe use Z's Convert, Ysize uses Y's, and every other entry uses X's.
    int unitAxis;
};

// Drives both conversions, edits to settings and settings to edits. ProgName and InitAngle are not
// in it, so they are never converted or loaded from the settings.
constexpr SettingEdit kSettingEdits[] = {
    {&TVDigitize::PointDist, &TDigitizeSettings::PointDist, kX},
    {&TVDigitize::AproachDist, &TDigitizeSettings::AproachDist, kX},
    {&TVDigitize::LineDist, &TDigitizeSettings::LineDist, kX},
    {&TVDigitize::Xsize, &TDigitizeSettings::Xsize, kX},
    {&TVDigitize::Ysize, &TDigitizeSettings::Ysize, kY},
    {&TVDigitize::Zmin, &TDigitizeSettings::Zmin, kZ},
    {&TVDigitize::Zsafe, &TDigitizeSettings::Zsafe, kZ},
    {&TVDigitize::ProveFeed, &TDigitizeSettings::ProveFeed, kX},
    {&TVDigitize::ToolDia, &TDigitizeSettings::ToolDia, kX},
};

// Hands the running flags back however the pattern ends, errors included:
// no move of it is waited for any more, and the update timer runs the
// machine cycle again.
class PatternEnd {
public:
    // Raising underWay here is what lets a second Start see patternUnderWay_ and be refused while
    // this pattern runs.
    PatternEnd(TVDigitize& w, bool& underWay, AxisMoves& moves, MachineWaits& waits)
        : w_(w), underWay_(underWay), moves_(moves), waits_(waits) {
        underWay_ = true;
    }
    // Runs on every exit from StartClick, including an exception out of a pattern. It clears all
    // three running flags and both console move marks, then restarts the update timer.
    ~PatternEnd() {
        w_.ContourRunning = w_.SurfaceRunning = w_.MultipleRunning = false;
        underWay_ = false;
        moves_.MarkConsoleMove(ConsoleMove::Positioning, false);
        moves_.MarkConsoleMove(ConsoleMove::Probing, false);
        waits_.EnableUpdateTimer(true);
    }
    // A copy would run this destructor a second time.
    PatternEnd(const PatternEnd&) = delete;
    PatternEnd& operator=(const PatternEnd&) = delete;

private:
    TVDigitize& w_;
    bool& underWay_;
    AxisMoves& moves_;
    MachineWaits& waits_;
};

}  // namespace

// Pairs are in window order; SetCaptions relies on index n of its arrays matching
// LabelledEdits[n].
TVDigitize::TVDigitize()
    : TForm("VDigitize", "VDigitize"),
      LabelledEdits{{&Label1, &ProgName},   {&Label2, &PointDist}, {&Label3, &AproachDist}, {&Label4, &LineDist},
                    {&Label5, &Xsize},      {&Label6, &Ysize},     {&Label7, &Zmin},        {&Label8, &Zsafe},
                    {&Label9, &InitAngle},  {&Label10, &ProveFeed}, {&Label11, &ToolDia}} {
    // Each file ties its buffer to the check box that selects it and to its extension.
    files_ = std::make_unique<DigitizedFileWriter>(DigitizedFile{DataNC, CheckNC, ".NC"},
                                                   DigitizedFile{DataMCL, CheckMCL, ".MCL"},
                                                   DigitizedFile{DataDXF, CheckDXF, ".DXF"},
                                                   DigitizedFile{DataTXT, CheckTXT, ".TXT"});
    SetCaptions();
    WireHandlers();
}

void TVDigitize::SetCaptions() {
    const char* labels[kLabelledEdits] = {"Program name",  "Dist. betwen points", "Aproach distance",
                                          "Dist. betwen lines", "X Size", "Y Size", "Z min level",
                                          "Z safe level",  "Initial angle", "Prove feed", "Tool Diameter"};
    // Designed texts, for example PointDist "1" at index 1. At first activation
    // DigitizeSettingsToEdits replaces all but ProgName and InitAngle with the stored settings.
    const char* texts[kLabelledEdits] = {"ProgName", "1", "1", "2", "20", "20", "0", "30", "0", "50", "20"};
    for (int n = 0; n < kLabelledEdits; ++n) {
        LabelledEdits[n].label->SetCaption(labels[n]);
        LabelledEdits[n].edit->SetText(texts[n]);
    }
    PatternBox.SetCaption("Type of PATTERN");
    PlaneBox.SetCaption("Work Plane");
    DirectionBox.SetCaption("Direction ");
    LineDirectionBox.SetCaption("Line Direction");
    FileBox.SetCaption("Type of FILE");
    const std::pair<TCheckBox*, const char*> boxes[] = {
        {&CheckContour, "Contour "}, {&CheckSurface, "Surface"}, {&CheckMultiple, "Multiple Contour"},
        {&XY, "XY"},                 {&XZ, "XZ"},                {&YZ, "YZ"},
        {&CW, "CW"},                 {&CCW, "CCW"},              {&Xdir, "Xdir"},
        {&Ydir, "Ydir"},             {&CheckNC, "CheckNC"},      {&CheckMCL, "CheckMCL"},
        {&CheckDXF, "CheckDXF"},     {&CheckTXT, "CheckTXT"},    {&AddOffset, "Add Offset"}};
    for (const auto& [box, caption] : boxes) box->SetCaption(caption);
    // Ticked as designed, before any handler is wired.
    for (TCheckBox* box : {&CheckContour, &XY, &CW, &Xdir}) box->SetChecked(true);
    // Placeholder lines only; the first activation clears all four buffers.
    DataNC.Lines().Add("ProgramData");
    DataMCL.Lines().Add("DataMCL");
    DataDXF.Lines().Add("DataDXF");
    DataTXT.Lines().Add("DataTXT");
    Start.SetCaption("Start");
    Save.SetCaption("Stop/Save");
    SaveData.SetCaption("Save Data");
}

void TVDigitize::WireHandlers() {
    // Creation rearms the first-activation work in FormActivate.
    OnCreate = [this](TComponent&) { ActivatedOnce = false; };
    OnActivate = [this](TComponent&) { FormActivate(); };
    Start.OnClick = [this](TComponent&) { StartClick(); };
    Save.OnClick = [this](TComponent&) { SaveClick(); };
    SaveData.OnClick = [this](TComponent&) { SaveDataClick(); };
    CheckContour.OnClick = [this](TComponent&) { CheckContourClick(); };
    CheckSurface.OnClick = [this](TComponent&) { CheckSurfaceClick(); };
    CheckMultiple.OnClick = [this](TComponent&) { CheckMultipleClick(); };
    XY.OnClick = [this](TComponent&) { XYClick(); };
    XZ.OnClick = [this](TComponent&) { XZClick(); };
    YZ.OnClick = [this](TComponent&) { YZClick(); };
    CW.OnClick = [this](TComponent&) { CWClick(); };
    CCW.OnClick = [this](TComponent&) { CCWClick(); };
    Xdir.OnClick = [this](TComponent&) { XdirClick(); };
    Ydir.OnClick = [this](TComponent&) { YdirClick(); };
}

// ---- settings ----

void TVDigitize::DigitizeSettingsToEdits() {
    const TParameters& p = Services().Parameters();
    for (const SettingEdit& s : kSettingEdits) {
        // Millimetres become program units rounded half-even to four decimals. With Convert 1,
        // 1.23456 gives 12345.6, which rounds to 12346 and shows 1.2346. With Convert 25.4, 25.4
        // shows 1.
        const long double shown = RoundHalfEven(static_cast<long double>(Settings.*s.setting) * 10000 /
                                                p.Axis[s.unitAxis].Convert) /
                                  10000.0L;
        (this->*s.edit).SetText(FloatToStr(shown));
    }
}

void TVDigitize::EditsToDigitizeSettings() {
    const TParameters& p = Services().Parameters();
    for (const SettingEdit& s : kSettingEdits) {
        // StrToFloat raises on text that is no number. With Convert 25.4, an edit of 2 stores 50.8
        // mm.
        const long double units = StrToFloat((this->*s.edit).Text());
        Settings.*s.setting = static_cast<double>(units * p.Axis[s.unitAxis].Convert);
    }
}

// ---- activation and buttons ----

void TVDigitize::FormActivate() {
    // Later activations return here, and so do the calls from StartClick and SaveDataClick. The
    // layout is reapplied here only when Contour is the ticked pattern.
    if (ActivatedOnce) return;
    ActivatedOnce = true;
    if (CheckContour.Checked()) CheckContourClick();
    DigitizeSettingsToEdits();
    for (TRichEdit* buffer : {&DataNC, &DataMCL, &DataDXF, &DataTXT}) buffer->Lines().Clear();
}

bool TVDigitize::SettingsFitForWalking() {
    // Always returns false, so each check below can end the method with return refuse(...).
    auto refuse = [this](const TLabel& label, const TEdit& edit, const char* rule) {
        Services().ShowStatus(label.Caption() + " " + edit.Text() + " must be " + rule);
        return false;
    };
    // Written as !(x > 0) so that a NaN is refused too.
    if (!(Settings.PointDist > 0)) return refuse(Label2, PointDist, "above 0");
    if (!(Settings.AproachDist > 0)) return refuse(Label3, AproachDist, "above 0");
    // The probing feed as the moves use it, in whole millimetres per minute.
    if (!(ProbingFeed(1) > 0)) return refuse(Label10, ProveFeed, "above 0");
    // A contour walks a single outline, so only surface and multiple-contour patterns need a line
    // spacing.
    if (!CheckContour.Checked() && !(Settings.LineDist > 0)) return refuse(Label4, LineDist, "above 0");
    if (CheckSurface.Checked()) {
        // The sizes are checked only for the surface pattern, the only one whose layout shows
        // their edits.
        if (!(Settings.Xsize >= 0)) return refuse(Label5, Xsize, "0 or above");
        if (!(Settings.Ysize >= 0)) return refuse(Label6, Ysize, "0 or above");
    }
    // The pattern reads it again when a contour starts; a text that is no
    // number stops Start here, before anything moves.
    if (!CheckSurface.Checked()) StrToFloat(InitAngle.Text());
    return true;
}

void TVDigitize::StartClick() {
    ProbingServices& services = Services();
    FormActivate();  // the edits show the stored settings first
    if (patternUnderWay_) {
        services.ShowStatus("Digitizing under way: Start refused");
        return;
    }
    // The program's moves and the walk's would drive the same axes.
    if (services.RefuseWhileMachineBusy()) return;
    // A text that is no number raises here, before any check or move. The settings converted
    // before it keep their new values.
    EditsToDigitizeSettings();
    if (!SettingsFitForWalking()) return;
    // Stores the settings just taken, beside the unchanged machine model, before the walk starts.
    services.WriteParameterFile(services.Parameters());
    // Only the buffers of ticked files are emptied; unticked ones keep what they held.
    for (auto [box, buffer] : {std::pair{&CheckNC, &DataNC}, std::pair{&CheckMCL, &DataMCL},
                               std::pair{&CheckDXF, &DataDXF}, std::pair{&CheckTXT, &DataTXT}}) {
        if (box->Checked()) buffer->Lines().Clear();
    }
    // Built only after every refusal, so a refused Start leaves the running flags as they were.
    const PatternEnd end(*this, patternUnderWay_, Moves(), Waits());
    // Baselines for Stopped: a later Reset or HOLD raises the counts above these and ends the
    // walk.
    resetCountAtStart_ = Waits().ResetCount();
    holdCountAtStart_ = Waits().HoldCount();
    partLost_ = false;
    const ProbingSoftLimitWatch softLimits(services);
    // The pattern rules keep one pattern ticked, so exactly one branch runs.
    if (CheckContour.Checked()) RunContour();
    else if (CheckSurface.Checked()) RunSurface();
    else if (CheckMultiple.Checked()) RunMultipleContour();
    // Reached only when the pattern returns normally; an exception skips the soft-limit report.
    softLimits.ShowStop("digitizing");
}

// Reset clears the running flags, which ends a running pattern and finishes its files.
void TVDigitize::SaveClick() { Services().ResetMachine(); }

// The parameter file holds the settings beside the machine's model.
void TVDigitize::SaveDataClick() {
    // On a first activation the edits are loaded from the stored settings before they are read
    // back.
    FormActivate();
    EditsToDigitizeSettings();
    Services().WriteParameterFile(Services().Parameters());
}

// ---- check-box rules ----

void TVDigitize::CheckContourClick() { ApplyPatternRule(CheckContour, CheckSurface, CheckMultiple); }
// The clicked box comes first, then its two partners.
void TVDigitize::CheckSurfaceClick() { ApplyPatternRule(CheckSurface, CheckContour, CheckMultiple); }
void TVDigitize::CheckMultipleClick() { ApplyPatternRule(CheckMultiple, CheckContour, CheckSurface); }

// A pattern cannot be switched off by clicking it; the one ticked gets its
// layout.
void TVDigitize::ApplyPatternRule(TCheckBox& clicked, TCheckBox& other1, TCheckBox& other2) {
    // Clicking the only ticked pattern would untick it; this ticks it again. Example: Contour
    // ticked, Surface clicked, so Surface is ticked and Contour and Multiple are cleared.
    if (!other1.Checked() && !other2.Checked()) clicked.SetChecked(true);
    if (clicked.Checked()) {
        other1.SetChecked(false);
        other2.SetChecked(false);
    }
    ApplyPatternLayout(clicked);
}

void TVDigitize::ApplyPatternLayout(const TCheckBox& pattern) {
    // A contour offers every plane and both directions plus an initial angle. A surface fixes XY
    // and CW and shows the sizes, floor and line direction. A multiple contour fixes XY but keeps
    // both directions, the line spacing and the safe level.
    const bool contour = &pattern == &CheckContour;
    const bool surface = &pattern == &CheckSurface;
    XY.Show();
    // Surface and multiple contour work only in XY; XZ and YZ are unticked and hidden below.
    if (!contour) XY.SetChecked(true);
    if (surface) CW.SetChecked(true);  // before its partner goes
    CW.Show();
    for (TCheckBox* box : {&XZ, &YZ}) {
        box->SetVisible(contour);
        if (!contour) box->SetChecked(false);
    }
    CCW.SetVisible(!surface);
    // CW was ticked above, so the direction pair still has one box ticked.
    if (surface) CCW.SetChecked(false);
    LineDist.SetVisible(!contour);
    for (TEdit* edit : {&Xsize, &Ysize, &Zmin}) edit->SetVisible(surface);
    Zsafe.SetVisible(!contour);
    InitAngle.SetVisible(!surface);
    Xdir.SetVisible(surface);
    Ydir.SetVisible(surface);
}

void TVDigitize::XYClick() { ApplyPlaneRule(XY); }
void TVDigitize::XZClick() { ApplyPlaneRule(XZ); }
void TVDigitize::YZClick() { ApplyPlaneRule(YZ); }

void TVDigitize::ApplyPlaneRule(TCheckBox& clicked) {
    // Only a tick acts; unticking a plane box changes no other box.
    if (!clicked.Checked()) return;
    for (TCheckBox* box : {&XY, &XZ, &YZ}) {
        if (box != &clicked) box->SetChecked(false);
    }
}

void TVDigitize::CWClick() { ApplyPairRule(CW, CCW); }
void TVDigitize::CCWClick() { ApplyPairRule(CCW, CW); }
void TVDigitize::XdirClick() { ApplyPairRule(Xdir, Ydir); }
void TVDigitize::YdirClick() { ApplyPairRule(Ydir, Xdir); }

// Exactly one box of a pair stays ticked; beside a hidden partner the shown
// one cannot be unticked.
void TVDigitize::ApplyPairRule(TCheckBox& clicked, TCheckBox& partner) {
    // If the partner is unticked or hidden, the clicked box stays ticked. For example, in the
    // surface layout CCW is hidden, so clicking CW leaves it ticked.
    if (!partner.Checked() || !partner.Visible()) clicked.SetChecked(true);
    if (clicked.Checked()) partner.SetChecked(false);
}
