// The spindle panel's controls and the output timers: captions, hints, design
// texts and the handlers they fire.
#include "ControlUnit.h"

TControl_Unit::OutputControlsWiring::OutputControlsWiring(TControl_Unit& c) {
    c.F2_button.SetHint("Spindle Forward");
    c.F1_button.OnClick = [&c](TComponent&) { c.SpindleStop(); };
    c.F2_button.OnClick = [&c](TComponent&) { c.SpindleForward(); };
    c.F3_Button.OnClick = [&c](TComponent&) { c.CoolantOff(); };
    c.F4_Button.OnClick = [&c](TComponent&) { c.CoolantOn(); };

    c.TSpindle.SetText("500");
    c.Button16.SetCaption(">");
    c.Button16.OnClick = [&c](TComponent&) { c.IncreaseSpindleSpeed(); };
    c.Button15.SetCaption("<");
    c.Button15.OnClick = [&c](TComponent&) { c.DecreaseSpindleSpeed(); };
    c.SPL_set.SetCaption("SET Speed");
    c.SPL_set.SetHint("SET spindle speed");
    c.SPL_set.OnClick = [&c](TComponent&) { c.SPL_setClick(); };
    c.SPL_Interlock.SetCaption("SPL Interlock");

    c.Unclamp.SetHint("Click on this button for 2 seconds to clamp/unclamp the tool");
    c.Unclamp.OnMouseDown = [&c](TComponent&, TMouseButton) { c.UnclampMouseDown(); };
    c.Unclamp.OnMouseUp = [&c](TComponent&, TMouseButton) { c.UnclampMouseUp(); };
    c.Unclamp.OnMouseLeave = [&c](TComponent&) { c.UnclampMouseLeave(); };
    c.Current_tool.SetCaption("0");

    c.Tool_Release_Timer.OnTimer = [&c](TComponent&) { c.Tool_Release_TimerTimer(); };
    c.Timer_between_lub.OnTimer = [&c](TComponent&) { c.Timer_between_lubTimer(); };
    c.Timer_lub.OnTimer = [&c](TComponent&) { c.Timer_lubTimer(); };

    c.Movements = &c.MainMenu1.Add("Movements");
}
