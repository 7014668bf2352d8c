#pragma once
// The main window: the console's controls, its handlers and the parts it
// composes. Each part owns its state behind its own small interface (the
// run, the link session, jog and homing, the tool, the views...); the
// window holds no state field of its own beyond the machine's model (the
// axes and the parameters) that every part reads. New state goes into the
// part it belongs to, or a new part; never a field here. The behaviour lives
// in the handlers, one file per purpose (StartUp, MachineCycle, Delay,
// Connect, Reset, Outputs, PositionDisplay...); the Qt layout shows the
// controls.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ActivationState.h"
#include "AxisState.h"
#include "Canvas.h"
#include "Communication.h"
#include "ConsoleEdition.h"
#include "ConsoleFiles.h"
#include "ConsoleOutputs.h"
#include "ConsoleRun.h"
#include "ConsoleViews.h"
#include "Controls.h"
#include "HandwheelState.h"
#include "JogAndHoming.h"
#include "LinkSession.h"
#include "MachineCycleNesting.h"
#include "MonotonicClock.h"
#include "MoveWait.h"
#include "OverridePercents.h"
#include "ParameterModel.h"
#include "PendantState.h"
#include "ProbeTouch.h"
#include "Serial4.h"
#include "ServiceState.h"
#include "SoftLimits.h"
#include "ToolState.h"

// The far target of a homing's approach and turn-back, in steps.
constexpr int32_t kFarHomingSteps = 10000000;

// Window colours, 0xRRGGBB.
constexpr TColor clTeal = 0x008080;
constexpr TColor clGreen = 0x008000;

class TControl_Unit : public TForm {
public:
    explicit TControl_Unit(const ConsoleEdition& edition = CurrentConsoleEdition());
    ~TControl_Unit() override;

    // What this edition of the console does its own way.
    const ConsoleEdition& Edition;

    // ---- controls ----
    // Machine panel: the per-axis display and the link and connect state.
    TPanel MachineWindow{this, "MachineWindow"};
    TPanel Panel_Axis{&MachineWindow, "Panel_Axis"};
    TLabel Label6{&Panel_Axis, "Label6"};    // "Work"
    TLabel Label11{&Panel_Axis, "Label11"};  // "Error", "To GO" while a program runs
    TLabel Label12{&Panel_Axis, "Label12"};  // "Machine"
    TGroupBox Model_Axis{&Panel_Axis, "Model_Axis"};  // template of the axis boxes
    TLabel LAtpos{&Model_Axis, "LAtpos"}, difpos{&Model_Axis, "difpos"}, Encoderpos{&Model_Axis, "Encoderpos"};
    TLabel Laxis0{&Panel_Axis, "Laxis0"}, Laxis1{&Panel_Axis, "Laxis1"}, laxis2{&Panel_Axis, "laxis2"},
        Laxis3{&Panel_Axis, "Laxis3"};
    TLabel HomeX{&Panel_Axis, "HomeX"}, HomeY{&Panel_Axis, "HomeY"}, HomeZ{&Panel_Axis, "HomeZ"},
        HomeA{&Panel_Axis, "HomeA"};
    TButton BConnect{&MachineWindow, "BConnect"};
    TButton BDisconnect{&MachineWindow, "BDisconnect"};
    TButton Total_Reset{&MachineWindow, "Total_Reset"};  // "Hard Reset", hidden
    TLabel ComStatus{&MachineWindow, "ComStatus"};
    TLabel Connect_Status{&MachineWindow, "Connect_Status"};
    TLabel LabelUnits{&MachineWindow, "LabelUnits"};
    TLabel Label14{&MachineWindow, "Label14"};  // "Service Time"
    TEdit ServiceCount{&MachineWindow, "ServiceCount"};
    TGroupBox GroupBox1{&MachineWindow, "GroupBox1"};  // "Flags", hidden
    TEdit TimerWindow{&MachineWindow, "TimerWindow"};
    TEdit Edit1{&MachineWindow, "Edit1"};  // the status line
    TCheckBox Sensor{&MachineWindow, "Sensor"};
    TCheckBox Display_Pos{&MachineWindow, "Display_Pos"};

    // Program panel.
    TPanel ProgramWindow{this, "ProgramWindow"};
    TButton Reset_button{&ProgramWindow, "Reset_button"};
    TButton Run_button{&ProgramWindow, "Run_button"};
    TButton Button14{&ProgramWindow, "Button14"};  // "HOLD"
    TRichEdit Program_list{&ProgramWindow, "Program_list"};
    TRichEdit ShowList{&ProgramWindow, "ShowList"};  // the error list
    TCheckBox Opt_Stop_Check{&ProgramWindow, "Opt_Stop_Check"};
    TCheckBox SingleStep{&ProgramWindow, "SingleStep"};
    TCheckBox Show_prog_Check{&ProgramWindow, "Show_prog_Check"};
    TCheckBox Block_skip_check{&ProgramWindow, "Block_skip_check"};
    TCheckBox CheckErrorList{&ProgramWindow, "CheckErrorList"};  // "Show Error": shows ShowList
    // The window buttons.
    TButton Offset_window{&ProgramWindow, "Offset_window"};  // "OFFSETS"
    TButton Button1{&ProgramWindow, "Button1"};              // "GRAPHICS"
    TButton Button2{&ProgramWindow, "Button2"};              // "ISO VIEW"
    TButton Button3{&ProgramWindow, "Button3"};              // "MDI"
    TButton Button4{&ProgramWindow, "Button4"};              // "Digitize"

    // Spindle panel.
    TPanel Spindle{this, "Spindle"};
    TButton F1_button{&Spindle, "F1_button"};  // spindle "STOP"
    TButton F2_button{&Spindle, "F2_button"};  // spindle "FWD"
    TButton F3_Button{&Spindle, "F3_Button"};  // coolant "OFF"
    TButton F4_Button{&Spindle, "F4_Button"};  // coolant "ON"
    TButton Unclamp{&Spindle, "Unclamp"};
    TCheckBox Measure_enable{&Spindle, "Measure_enable"};       // enables "Measure"
    TButton Measure_tool_length{&Spindle, "Measure_tool_length"};
    TCheckBox AutoToolMeasure{&Spindle, "AutoToolMeasure"};     // "Auto": touch the tool sensor first
    TButton Set_tool{&Spindle, "Set_tool"};                     // "SET" the tool in the spindle
    TButton GET_Tool{&Spindle, "GET_Tool"};                     // "GET" the next tool from the rack

    // Jog and override panel.
    TPanel Panel1{this, "Panel1"};
    TCheckBox Home_Act{&Panel1, "Home_Act"};
    TButton BAxis_0_for{&Panel1, "BAxis_0_for"}, BAxis_0_rev{&Panel1, "BAxis_0_rev"};
    TButton BAxis_1_for{&Panel1, "BAxis_1_for"}, BAxis_1_rev{&Panel1, "BAxis_1_rev"};
    TButton BAxis_2_for{&Panel1, "BAxis_2_for"}, BAxis_2_rev{&Panel1, "BAxis_2_rev"};
    TButton BAxis_3_for{&Panel1, "BAxis_3_for"}, BAxis_3_rev{&Panel1, "BAxis_3_rev"};
    TLabel Label24{&Panel1, "Label24"}, Label111{&Panel1, "Label111"}, Label26{&Panel1, "Label26"},
        Label27{&Panel1, "Label27"};
    TEdit Tman_vel{&Panel1, "Tman_vel"}, Tman_step{&Panel1, "Tman_step"};
    TEdit Tcutting_feed{&Panel1, "Tcutting_feed"}, TRapid_feed{&Panel1, "TRapid_feed"};
    TButton F5_Button{&Panel1, "F5_Button"}, F6_Button{&Panel1, "F6_Button"};
    TButton F7_Button{&Panel1, "F7_Button"}, F8_Button{&Panel1, "F8_Button"};
    TButton F9_Button{&Panel1, "F9_Button"}, F10_Button{&Panel1, "F10_Button"};
    TButton F11_Button{&Panel1, "F11_Button"}, F12_Button{&Panel1, "F12_Button"};
    // Take the typed velocity and overrides; glyph buttons, named by their hints.
    TButton ManualSpeedSET{&Panel1, "ManualSpeedSET"};
    TButton CuttingFeedSET{&Panel1, "CuttingFeedSET"};
    TButton RapidFeedSET{&Panel1, "RapidFeedSET"};

    TTimer Timer_Update{"Timer_Update"};
    TTimer Timer_key{"Timer_key"};
    TTimer Timer_lub{"Timer_lub"};
    TTimer Timer_between_lub{"Timer_between_lub"};
    TTimer Tool_Release_Timer{"Tool_Release_Timer"};

    // The per-axis boxes built at run time; their labels are the axes'
    // WorkLabel, ErrorLabel and MachineLabel.
    std::unique_ptr<TGroupBox> AxisBoxes[kAxisCount];
    std::unique_ptr<TLabel> AxisLabels[kAxisCount][3];

    // ---- the machine's model ----
    // Positions, targets, speeds and offsets of the axes, in steps; the
    // machine parameters. Every part reads them; the machine cycle, the moves
    // and the parameters road write them.
    TAxisState Axes[kAxisCount];
    TParameters Params;

    // ---- the parts it composes ----
    // What runs (one RunState), HOLD, the Resets, the soft-limit stops, the
    // program's line.
    ConsoleRun Run;
    // The port, the connection and the controller's answers.
    LinkSession Session;
    // The cutting-feed and rapid overrides.
    OverridePercents Overrides;
    // The output byte, the spindle and its speed, the motors-off frames owed.
    ConsoleOutputs Outputs;
    // The tool's clamp, length offset and cutter radius.
    ToolState Tool;
    // The probe's last touch and the point latched there.
    ProbeTouch Touch;
    // The manual velocity and step, homing, the home definitions.
    JogAndHoming Jog;
    // The handwheel's selection and count.
    HandwheelState Handwheel;
    // The pendant keyboard between two scans, the door, the power check owed.
    PendantState Pendant;
    // The service and its permission.
    ServiceState Service;
    // The first activation; the program ending without a parameter file.
    ActivationState Activation;
    // The parameter file's path; a program without a name.
    ConsoleFiles Files;
    // The window's colours, the position format, the test window's bytes,
    // the cycle time.
    ConsoleViews Views;
    // The frames to the controller; the port is created by CreateSerialPort.
    TControllerLink Link;

    // ---- start-up and end ----
    void FormCreate();
    void FormActivate();
    void FormDestroy();
    void InitFilePaths();
    // A label of an axis box in the column of `columnTemplate` (LAtpos, difpos
    // or Encoderpos): caption "*", right-aligned. The Qt layout places it.
    TLabel* CreateAxisLabel(TGroupBox& box, const TLabel& columnTemplate, int axis, int column);
    void CreateSerialPort();
    bool PortOpen() const { return Session.PortOpen(); }

    // ---- machine cycle, waits, service ----
    void MachineCycle();
    // True while the innermost cycle under way is the update timer's own: its
    // passes over messages (its tail, an arc step) process only those known
    // to wait, the event loop that delivered its tick the rest as soon as
    // the tick returns.
    bool MessagesLeftToTheLoop() const { return cycle_.messagesLeftToTheLoop; }
    // A machine cycle is on the stack: a handler runs nested inside one.
    bool MachineCycleUnderWay() const { return cycle_.cyclesUnderWay > 0; }
    AxisExchangeState& ExchangeState() { return exchange_; }
    void Timer_UpdateTimer();
    void Timer_keyTimer() { Pendant.Tick(); }
    void Delay(double ms);
    void PauseService();

    // ---- connect, chips, reset ----
    void ConnectMachine();
    void DisconnectMachine();
    bool InitControllers();
    bool LoadErrorLimits();
    void HardResetMachine();
    void MotorsOff();
    void DefineAxisHome(int axis);
    void ResetMachine();
    void ResetAxisTargets();
    void HideCommandButtons();
    void ShowCommandButtons();

    // ---- outputs that Reset switches off ----
    void SpindleStop();
    void CoolantOff();
    void Output6Off();
    void Relay7Off();
    void Relay8Off();
    void ClampTool();
    void HoldAxes();

    // ---- display ----
    void UpdatePositionDisplay();
    // False when refused because a program runs ("Must not be Running
    // Program" in the status line); nothing changed then. A program file
    // that cannot be read is reported by the edition; a parameter file that
    // cannot be written afterwards raises its own error, named with why.
    bool LoadProgram(const std::string& name);

    // ---- program run, part-program files, work offsets ----
    // (ProgramRun.cpp, ProgramFile.cpp, WorkOffsets.cpp)
    void RunProgram();
    void Button14Click();  // HOLD: hold request, then 100 ms
    void SaveProgram(const std::string& name);
    void New1Click();
    void LoadFile1Click();
    void Save1Click();
    void Saveas1Click();
    void FormClose();
    // The current console's close: the program name into an existing file, then 500 ms.
    void WriteProgramNameAndWait();
    bool RefuseWhileProgramRuns();  // says so in the status line when it refuses
    // Also while the rack tool change runs or a console move is waited for.
    bool RefuseWhileMachineBusy();
    void SelectG54();
    void SelectG55();
    void SelectG56();
    void SelectG57();
    void SelectG58();
    // Selects the first ticked work system again; none ticked: nothing.
    void ReselectWorkOffset();
    // The probing wait (MachineInterface.h): Touched, MoveEnded or Reset.
    MoveWaitEnd WaitForProbeTouch();
    // While the surface pattern runs: Z below its floor counts as a touch.
    bool BelowSurfaceFloor() const;
    void LatchTouchPoint();

    // ---- outputs, tool clamp, lubrication, spindle speed, Movements menu ----
    // (Outputs.cpp, ToolClamp.cpp, Lubrication.cpp, SpindleSpeed.cpp,
    // MovementMenu.cpp, OutputControls.cpp)
    TEdit TSpindle{&Spindle, "TSpindle"};   // spindle speed in rpm, taken by "SET Speed"
    TButton Button16{&Spindle, "Button16"};  // spindle speed ">"
    TButton Button15{&Spindle, "Button15"};  // spindle speed "<"
    TButton SPL_set{&Spindle, "SPL_set"};    // "SET Speed"
    TCheckBox SPL_Interlock{&Spindle, "SPL_Interlock"};
    TLabel Current_tool{&Spindle, "Current_tool"};  // tool in the spindle
    // Controls of an edition that does not track the tool, hidden unless its
    // edition shows them: the tool in the spindle as the operator types it,
    // the outputs' and the link's status labels and the jog legends.
    TEdit Spdl_Tool{&Spindle, "Spdl_Tool"};
    TLabel CoolantLabel{&Spindle, "CoolantLabel"}, SpindleLabel{&Spindle, "SpindleLabel"};
    TLabel LabelConnect{&MachineWindow, "LabelConnect"}, LabelDisconect{&MachineWindow, "LabelDisconect"};
    TLabel LAxis_0_for{&Panel1, "LAxis_0_for"}, LAxis_0_rev{&Panel1, "LAxis_0_rev"};
    TLabel LAxis_1_for{&Panel1, "LAxis_1_for"}, LAxis_1_rev{&Panel1, "LAxis_1_rev"};
    TLabel LAxis_2_for{&Panel1, "LAxis_2_for"}, LAxis_2_rev{&Panel1, "LAxis_2_rev"};
    TLabel LAxis_3_for{&Panel1, "LAxis_3_for"}, LAxis_3_rev{&Panel1, "LAxis_3_rev"};
    TLabel* JogLegend(int axis, bool plus);
    // G54..G58 as the current console selects them: the axes keep their
    // machine positions, nothing is sent (WorkOffsets.cpp).
    void SelectWorkOffsetHere(int system);
    // The steps of work system `system`'s offset on the axis (WorkOffsets.cpp),
    // from the machine's model or from `model`.
    int32_t WorkOffsetSteps(int system, int axis) const;
    int32_t WorkOffsetSteps(const TParameters& model, int system, int axis) const;
    // Raises what ReselectWorkOffset would raise with `model` as the model.
    void RefuseWorkOffsetInForce(const TParameters& model) const;
    TEdit next_tool{&Spindle, "next_tool"};         // number of the tool wanted
    TMainMenu MainMenu1{"MainMenu1"};
    TMenuItem* Movements = nullptr;  // the generated jog items
    TMenuItem* Digitize1 = nullptr;  // Window / Digitize
    void CoolantOn();
    void Output6On();
    void Relay7On();
    void Relay8On();
    void SpindleForward();
    void SpindleReverse();
    void UnclampTool();
    // The current console's tool tracking after a clamp and a release (ToolClamp.cpp).
    void TrackClampedTool();
    void TrackReleasedTool();
    void IncreaseSpindleSpeed();
    void DecreaseSpindleSpeed();
    void SPL_setClick();
    void UnclampMouseDown();
    void UnclampMouseUp();
    void UnclampMouseLeave();
    void Tool_Release_TimerTimer();
    void Timer_between_lubTimer();
    void Timer_lubTimer();
    void SetMovementItem(TMenuItem& item, int tag, const std::string& shortCutText, const std::string& caption);

    // ---- rack tool change and tool-length measuring ----
    // (RackToolChange.cpp, ToolMeasure.cpp, PositioningMoves.h)
    void Set_toolClick();
    void GET_ToolClick();
    void Measure_enableClick();
    void Measure_tool_lengthClick();

    // ---- jogging and homing ----
    // (Jog.cpp, Homing.cpp, PositionDisplay.cpp)
    // One manual move of one axis. step: thousandths of a mm (ten-thousandths
    // of an inch in inch mode); speed: the velocity word; dir: +1 or -1,
    // already multiplied by the axis's Key_dir.
    void JogAxis(int axis, int32_t step, int32_t speed, int32_t dir);
    // round(ManualVelocity x 0.3 x N_Pulses_unit): the velocity word of every manual jog.
    int32_t JogSpeedWord(int axis) const;
    void BAxis_0_forClick();
    void BAxis_0_revClick();
    void BAxis_1_forClick();
    void BAxis_1_revClick();
    void BAxis_2_forClick();
    void BAxis_2_revClick();
    void BAxis_3_forClick();
    void BAxis_3_revClick();
    void AxisMovement(TComponent& sender);  // Movements menu items: Tag +-(axis + 1)
    void BAxis_MouseDown(TComponent& sender);
    void BAxis_MouseUp(TComponent& sender);
    void FormMouseMove();
    void HomeAxis(int axis);
    void RefreshBacklashInForce();

    // ---- pendant keyboard, power check, handwheel, manual settings ----
    // (Pendant.cpp, PowerCheck.cpp, Handwheel.cpp, ManualSettings.cpp)
    TLabel Lwheel{&Panel1, "Lwheel"};  // wheel axis and distance per count group, shown while on
    TButton Wheel{&Panel1, "Wheel"};    // hidden in the window and never shown
    void CheckAxisPower();
    void ScanKeyboard();
    void HandwheelStep();
    void RefreshHandwheel();
    void WheelClick();
    void IncreaseManVel();
    void DecreaseManVel();
    void IncreaseManStep();
    void DecreaseManStep();
    // The pendant byte: key code in bits 2-7, wheel multiplier in bits 0-1;
    // no key and the wheel off when the key port is neither 8 nor 12.
    int32_t KeyboardByte() const;
    void Test1Click();  // shows the I/O test window when hidden, hides it when shown
    void mParametersClick();

    // ---- main menu, window buttons, feed overrides ----
    // (MainMenu.cpp, WindowCommands.cpp, FeedOverrides.cpp; the velocity and
    // step in ManualSettings.cpp)
    void HoldProgram1Click();  // the hold request, without the HOLD button's wait
    // Shows the hard reset button, the service time and its label when the
    // button is hidden, else hides all three.
    void HardReset1Click();
    void Offsets1Click();         // the model into the windows, the offsets window shown
    void Offset_windowClick();    // the same, and the offsets window takes the focus
    void GraphicsXYZ1Click();     // the plot window prepared, framed from its borders and shown
    void Button1Click();          // the plot window shown as it is
    void IsometricGraph1Click();  // the isometric window shown, its pen at the origin
    void RunMDI1Click();          // the interpreter window shown
    void Digitize1Click();        // the digitizing window shown in front
    void SerialTest1Click();      // shows the serial test window when hidden, hides it when shown
    void CheckErrorListClick();   // the error list visible exactly while "Show Error" is ticked
    void IncreaseCutFeed();
    void DecreaseCutFeed();
    void IncreaseRapidFeed();
    void DecreaseRapidFeed();
    void ManualSpeedSETClick();
    void CuttingFeedSETClick();
    void RapidFeedSETClick();

    // ---- the program's jobs in the machine cycle (ProgramRun.cpp) ----
    void MotionProgress();
    // Queues the next program line unless the queue is full or the program
    // all fed; false when no line was queued (also when the line failed,
    // which ends the run).
    bool FeedBlockQueue();
    // Feeds lines until the queue is full, the program all fed or the run ended.
    void FillBlockQueue();
    // ---- steps of start-up, Reset and the display, each in its own file ----
    void BuildMovementMenu();           // MovementMenu.cpp
    void SelectWorkOffset(int system);  // 0..4 = G54..G58, WorkOffsets.cpp
    void ShowTestWindowBits();          // TestWindowBits.cpp
    void RepeatHeldJogs(int axis);      // Jog.cpp

    // The three display labels of an axis, the homed mark and letter label.
    TLabel* HomeMark(int axis);
    TLabel* AxisLetterLabel(int axis);
    TButton* JogButton(int axis, bool plus);

private:
    void BuildAxisDisplay();
    // The handlers of the controls, wired in this order from the constructor,
    // each group in the file of its behaviour.
    void WireHandlers();               // connect, reset, the update timer, the link
    void WireProgramRunControls();     // ProgramRun.cpp
    void WireOutputControls();         // OutputControls.cpp
    void WireToolChangeControls();     // RackToolChange.cpp
    void WireJogControls();            // Jog.cpp
    void WireManualSettingControls();  // ManualSettings.cpp
    void WireFeedOverrideControls();   // FeedOverrides.cpp
    void WireWindowButtons();          // WindowCommands.cpp
    void WireMainMenu();               // MainMenu.cpp
    void FirstActivation();
    void ShowLinkError();
    void EndSequencesAtLinkLoss();     // LinkLossEnds.cpp
    void EndRunAfterLinkError();
    void RunCycleBody();
    void RunMachineCycle(bool leaveMessagesToTheLoop);
    // The machine cycle under open dialogs (MachineCycle.cpp).
    void KeepCyclesUnderDialogs();
    bool DialogStopsNoCycle() const;
    void RunCycleUnderDialog();
    MachineCycleNesting cycle_;
    bool OpenLinkPort();
    std::string PortNotOpenedText() const;
    bool ControllerAnswers() const;
    void RefuseConnection();
    void TakeBacklashOffPositions();
    void CheckPositionError(int axis);
    void CheckSoftLimits(int axis);
    void RunCycleJobs();
    void ShowCycleTime();
    bool SendChipInitialisation(int axis);
    bool SendErrorLimits(int axis);
    void ResetUnitDisplays();
    void KeepDoorInterlock(int32_t code);
    void RunKeyActions(int32_t code);
    void WatchMachineReady(int32_t inputB);
    void ShowManualStep();
    void ShowManualVelocity();
    void CloseContourText();

    // The console's state as the status exchange reads and writes it; built
    // once, after every member it refers to.
    AxisExchangeState MakeExchangeState();
    AxisExchangeState exchange_ = MakeExchangeState();
};

// Notes the Reset counter; ResetSince tells whether a Reset ran since.
class ResetWatch {
public:
    explicit ResetWatch(const TControl_Unit& console) : console_(console), noted_(console.Run.ResetCount()) {}
    bool ResetSince() const { return console_.Run.ResetCount() != noted_; }

private:
    const TControl_Unit& console_;
    uint64_t noted_;
};

extern TControl_Unit* Control_Unit;
