#pragma once
// The main window on screen: its controls' Qt views arranged with Qt layouts,
// panels grouped as the console groups them, and the window colours that
// tell connected from disconnected.
class TControl_Unit;
class QHBoxLayout;
class QWidget;

// Builds the layout once; returns the window's widget.
QWidget* LayOutMainWindow(TControl_Unit& console);

// Pieces an edition's own main-window layout shares: the other windows'
// layouts, and the window and link-label colours.
void LayOutSecondaryWindows();
// The axis display in the panel Panel_Axis: letters, the three position
// columns and the homed marks.
void LayOutAxisDisplay(TControl_Unit& console);
// The controls the console hides and shows again keep their place.
void KeepPlacesOfConsoleControls(TControl_Unit& console);
// The service counter and its reset on the left; on the right the cycle
// timer, `gapBeforeSensor` pixels, the sensor and the position display.
QHBoxLayout* ServiceRow(TControl_Unit& console, int gapBeforeSensor);
void ApplyConsoleColours(TControl_Unit& console, QWidget& window);
