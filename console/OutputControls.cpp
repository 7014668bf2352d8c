// The spindle panel's controls and the output timers: captions, hints, design
// texts and the handlers they fire.
#include "ControlUnit.h"

// Only attaches captions, hints and handlers; nothing here switches an output or touches the port.
void TControl_Unit::WireOutputControls() {
    F2_button.SetHint("Spindle Forward");
    // F1 is handed to Edition, unlike the other function buttons, which call the console's own
    // switches.
    F1_button.OnClick = [this](TComponent&) { Edition.F1ButtonClick(*this); };
    F2_button.OnClick = [this](TComponent&) { SpindleForward(); };
    F3_Button.OnClick = [this](TComponent&) { CoolantOff(); };
    F4_Button.OnClick = [this](TComponent&) { CoolantOn(); };

    TSpindle.SetText("500");
    Button16.SetCaption(">");
    Button16.OnClick = [this](TComponent&) { IncreaseSpindleSpeed(); };
    Button15.SetCaption("<");
    Button15.OnClick = [this](TComponent&) { DecreaseSpindleSpeed(); };
    SPL_set.SetCaption("SET Speed");
    SPL_set.SetHint("SET spindle speed");
    SPL_set.OnClick = [this](TComponent&) { SPL_setClick(); };
    SPL_Interlock.SetCaption("SPL Interlock");

    Unclamp.SetHint("Click on this button for 2 seconds to clamp/unclamp the tool");
    // Press, release and leaving the button each go to their own handler, so a press whose pointer
    // slides off the button still reaches the code.
    Unclamp.OnMouseDown = [this](TComponent&, TMouseButton) { UnclampMouseDown(); };
    Unclamp.OnMouseUp = [this](TComponent&, TMouseButton) { UnclampMouseUp(); };
    Unclamp.OnMouseLeave = [this](TComponent&) { UnclampMouseLeave(); };
    Current_tool.SetCaption("0");

    Tool_Release_Timer.OnTimer = [this](TComponent&) { Tool_Release_TimerTimer(); };
    // The two lubrication timers alternate: the pause timer switches output 0x02 on and enables
    // the pulse timer, which switches it off and disables itself.
    Timer_between_lub.OnTimer = [this](TComponent&) { Timer_between_lubTimer(); };
    Timer_lub.OnTimer = [this](TComponent&) { Timer_lubTimer(); };
}
