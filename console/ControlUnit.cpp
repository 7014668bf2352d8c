// The main window's controls with their captions and hints, and FormCreate.
#include "ControlUnit.h"

#include "Files.h"
#include "ModalKeepAlive.h"

// Set and cleared by ConsoleWindows as the console window is created and destroyed; it is null
// outside that span.
TControl_Unit* Control_Unit = nullptr;

namespace {

// A controller silent this long is lost: the servos must not stay enabled
// by a console that can no longer see or stop the axes.
constexpr long long kLinkLostMs = 1000;

// Without a hint, the button's existing hint stays.
void SetButton(TButton& button, const char* caption, const char* hint = nullptr) {
    button.SetCaption(caption);
    if (hint) button.SetHint(hint);
}

// Timers start as the form made them: off, with their design-time interval.
void DesignTimer(TTimer& timer, int intervalMs) {
    timer.SetEnabled(false);
    timer.SetInterval(intervalMs);
}

}  // namespace

// Sets only captions, visibility and timers, and wires the handlers. The axes, their display and
// the file paths wait for FormCreate, which runs through OnCreate when CreateForm is called.
TControl_Unit::TControl_Unit(const ConsoleEdition& edition)
    : TForm("Control_Unit", edition.MainCaption()), Edition(edition) {
    Label6.SetCaption("Work");
    Label11.SetCaption("Error");
    Label12.SetCaption("Machine");
    Model_Axis.Hide();
    // These three labels serve as column templates: CreateAxisLabel reuses only their names for
    // each axis's labels.
    for (TLabel* label : {&LAtpos, &difpos, &Encoderpos}) label->SetCaption("*");
    for (int n = 0; n < kAxisCount; ++n) {
        AxisLetterLabel(n)->Hide();
        HomeMark(n)->SetCaption("*");
    }
    SetButton(BConnect, "CONNECT");
    SetButton(BDisconnect, "DISCONNECT");
    SetButton(Total_Reset, "Hard Reset");
    Total_Reset.Hide();
    ComStatus.SetCaption("ComStatus");
    Label14.SetCaption("Service Time");
    GroupBox1.SetCaption("Flags");
    GroupBox1.Hide();
    Sensor.SetCaption("Sensor");
    Display_Pos.SetCaption("Display Pos");
    Display_Pos.SetChecked(true);
    // The status line, the cycle time and the remaining wait only show.
    for (TEdit* shown : {&Edit1, &ServiceCount, &TimerWindow}) shown->SetReadOnly(true);

    SetButton(Reset_button, "RESET", "Resets the machine");
    SetButton(Run_button, "RUN", "Run Program");
    SetButton(Button14, "HOLD", "Pause program");
    ShowList.Hide();
    Opt_Stop_Check.SetCaption("Optional. Stop");
    SingleStep.SetCaption("SingleStep");
    Show_prog_Check.SetCaption("Show Prog");
    Block_skip_check.SetCaption("/ block skip");
    Block_skip_check.Hide();

    SetButton(F1_button, "STOP", "Spindle STOP");
    SetButton(F2_button, "FWD");
    SetButton(F3_Button, "OFF");
    SetButton(F4_Button, "ON");
    SetButton(Unclamp, "Unclamp");
    SetButton(Measure_tool_length, "Measure", "Measure Tool Length Offset");
    Measure_tool_length.SetEnabled(false);

    Home_Act.SetCaption("Home");
    const char* letters[] = {"X", "Y", "Z", "A"};
    for (int n = 0; n < kAxisCount; ++n) {
        JogButton(n, true)->SetCaption(std::string(letters[n]) + "+");
        JogButton(n, false)->SetCaption(std::string(letters[n]) + "-");
    }
    // Only axes 2 and 3 start hidden. FormCreate shows every jog pair once it marks each axis
    // present.
    for (int n = 2; n < kAxisCount; ++n) {  // hidden in the form; FormCreate shows them
        JogButton(n, true)->Hide();
        JogButton(n, false)->Hide();
    }
    Label24.SetCaption("Manual Speed");
    Label111.SetCaption("Manual Step");
    Label26.SetCaption("Cutting feed %");
    Label27.SetCaption("Rapid Feed %");
    // The two arrays pair by index: F5 with F6, F7 with F8, and so on.
    TButton* lower[] = {&F5_Button, &F7_Button, &F9_Button, &F11_Button};
    TButton* higher[] = {&F6_Button, &F8_Button, &F10_Button, &F12_Button};
    for (TButton* b : lower) b->SetCaption("<");
    for (TButton* b : higher) b->SetCaption(">");
    Spdl_Tool.SetText("0");
    CoolantLabel.SetCaption("COOLANT");
    SpindleLabel.SetCaption("SPINDLE");
    LabelConnect.SetCaption("Connect");
    LabelDisconect.SetCaption("Disconect");
    for (TControl* other : std::initializer_list<TControl*>{&Spdl_Tool, &CoolantLabel, &SpindleLabel, &LabelConnect,
                                                             &LabelDisconect})
        other->Hide();
    for (int n = 0; n < kAxisCount; ++n) {
        JogLegend(n, true)->SetCaption(std::string(letters[n]) + "+");
        JogLegend(n, false)->SetCaption(std::string(letters[n]) + "-");
        JogLegend(n, true)->Hide();
        JogLegend(n, false)->Hide();
    }
    Lwheel.SetCaption("Wheel Val");
    Lwheel.Hide();
    SetButton(Wheel, "Wheel");
    Wheel.Hide();

    // Intervals are in ms. Timer_Update ticks every 50, Timer_key every 150, Timer_lub and
    // Timer_between_lub every 1000, and Tool_Release_Timer every 2000; all of them start disabled.
    DesignTimer(Timer_Update, 50);
    DesignTimer(Timer_key, 150);
    // The keyboard tick only raises a flag for the next machine cycle: it
    // comes with the update timer's tick (or a cycle's pass over messages)
    // instead of waking the console ten times a second by itself.
    Timer_key.SetRidesAlong(true);
    DesignTimer(Timer_lub, 1000);
    DesignTimer(Timer_between_lub, 1000);
    DesignTimer(Tool_Release_Timer, 2000);

    WireHandlers();
    WireProgramRunControls();
    WireOutputControls();
    WireToolChangeControls();
    WireJogControls();
    WireManualSettingControls();
    WireFeedOverrideControls();
    WireWindowButtons();
    WireMainMenu();
    // FormCreate does not run in this constructor. It runs later, when ConsoleWindows passes the
    // window to the application's CreateForm.
    OnCreate = [this](TComponent&) { FormCreate(); };
    OnActivate = [this](TComponent&) { FormActivate(); };
}

TControl_Unit::~TControl_Unit() {
    SetModalKeepAlive({});
    FormDestroy();
}

void TControl_Unit::WireHandlers() {
    Timer_Update.OnTimer = [this](TComponent&) { Timer_UpdateTimer(); };
    Timer_key.OnTimer = [this](TComponent&) { Timer_keyTimer(); };
    BConnect.OnClick = [this](TComponent&) { ConnectMachine(); };
    BDisconnect.OnClick = [this](TComponent&) { DisconnectMachine(); };
    Total_Reset.OnClick = [this](TComponent&) { HardResetMachine(); };
    Reset_button.OnClick = [this](TComponent&) { ResetMachine(); };
    Wheel.OnClick = [this](TComponent&) { WheelClick(); };
    // Every link error goes through ShowLinkError, which decides whether the link counts as lost.
    Link.OnLinkError = [this] { ShowLinkError(); };
    KeepCyclesUnderDialogs();
}

// Each error updates the status line, but only a connected session with no valid answer for
// kLinkLostMs disconnects. After 1200 ms of silence it disconnects and ends the sequences; after
// 800 ms it only shows the error.
void TControl_Unit::ShowLinkError() {
    Session.NoteLinkError();
    ComStatus.SetCaption(NoAnswerComStatusCaption);
    Edit1.SetText(NoAnswerStatusLineText);
    if (Session.Connected() && Link.MsWithoutValidAnswer() >= kLinkLostMs) {
        DisconnectMachine();
        // Runs after DisconnectMachine, so the sequences end on a machine that is already
        // disconnected.
        EndSequencesAtLinkLoss();
        Edit1.SetText(NoAnswerStatusLineText);  // the cause stays in view
    }
}

void TControl_Unit::FormCreate() {
    Service.Forget();
    InitFilePaths();
    Session.NoteDisconnected();
    Activation.Forget();
    // Binds each axis to its jog buttons by index, marks it present and shows the pair, including
    // those the constructor hid.
    for (int n = 0; n < kAxisCount; ++n) {
        Axes[n].JogPlusButton = JogButton(n, true);
        Axes[n].JogMinusButton = JogButton(n, false);
        Axes[n].Present = true;
        Axes[n].JogPlusButton->Show();
        Axes[n].JogMinusButton->Show();
    }
    BuildAxisDisplay();
}

// One box per axis, one below the other, each with the three columns of the
// template box; the boxes carry no caption (the letter labels name the axes).
void TControl_Unit::BuildAxisDisplay() {
    for (int n = 0; n < kAxisCount; ++n) {
        // Boxes are named AxisBox0, AxisBox1 and so on, owned by AxisBoxes and parented to
        // Panel_Axis.
        AxisBoxes[n] = std::make_unique<TGroupBox>(&Panel_Axis, "AxisBox" + std::to_string(n));
        TGroupBox& box = *AxisBoxes[n];
        box.Show();
        // Columns 0 to 2 follow the templates LAtpos, difpos and Encoderpos, and the axis keeps a
        // raw pointer to each label.
        Axes[n].WorkLabel = CreateAxisLabel(box, LAtpos, n, 0);
        Axes[n].ErrorLabel = CreateAxisLabel(box, difpos, n, 1);
        Axes[n].MachineLabel = CreateAxisLabel(box, Encoderpos, n, 2);
    }
}

TLabel* TControl_Unit::CreateAxisLabel(TGroupBox& box, const TLabel& columnTemplate, int axis, int column) {
    // The name joins the template's name and the axis; LAtpos with axis 2 gives LAtpos2.
    auto label = std::make_unique<TLabel>(&box, columnTemplate.Name() + std::to_string(axis));
    label->SetCaption("*");
    label->SetAlignment(TAlignment::Right);
    label->Show();
    AxisLabels[axis][column] = std::move(label);
    // AxisLabels owns the label, and the returned pointer stays valid while that slot is not
    // replaced.
    return AxisLabels[axis][column].get();
}

void TControl_Unit::InitFilePaths() {
    // The parameter file is placed in the program's directory under the edition's file name.
    Files.SetParameterFileName(ProgramDirectory() + Edition.ParameterFile().fileName);
}

// Indexes 0 to 3 follow the X, Y, Z, A order of the constructor's letters, as in HomeMark,
// AxisLetterLabel and JogButton.
TLabel* TControl_Unit::JogLegend(int axis, bool plus) {
    TLabel* plusLabels[] = {&LAxis_0_for, &LAxis_1_for, &LAxis_2_for, &LAxis_3_for};
    TLabel* minusLabels[] = {&LAxis_0_rev, &LAxis_1_rev, &LAxis_2_rev, &LAxis_3_rev};
    return plus ? plusLabels[axis] : minusLabels[axis];
}

TLabel* TControl_Unit::HomeMark(int axis) {
    TLabel* marks[] = {&HomeX, &HomeY, &HomeZ, &HomeA};
    return marks[axis];
}

TLabel* TControl_Unit::AxisLetterLabel(int axis) {
    TLabel* labels[] = {&Laxis0, &Laxis1, &laxis2, &Laxis3};
    return labels[axis];
}

// The constructor captions these buttons, and FormCreate binds them to Axes[n].
TButton* TControl_Unit::JogButton(int axis, bool plus) {
    TButton* plusButtons[] = {&BAxis_0_for, &BAxis_1_for, &BAxis_2_for, &BAxis_3_for};
    TButton* minusButtons[] = {&BAxis_0_rev, &BAxis_1_rev, &BAxis_2_rev, &BAxis_3_rev};
    return plus ? plusButtons[axis] : minusButtons[axis];
}
