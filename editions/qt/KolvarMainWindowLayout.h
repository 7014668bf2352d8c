#pragma once
// The earlier edition's main window on screen: its controls directly on the
// window, without the current console's group panels, and the twelve
// function-key buttons in one row along the bottom under their legends.
class TControl_Unit;
class QWidget;

QWidget* LayOutKolvarMainWindow(TControl_Unit& console);
