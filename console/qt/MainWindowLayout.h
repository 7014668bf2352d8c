#pragma once
// The main window on screen: its controls' Qt views arranged with Qt layouts,
// panels grouped as the console groups them, and the window colours that
// tell connected from disconnected.
class TControl_Unit;
class QWidget;

// Builds the layout once; returns the window's widget.
QWidget* LayOutMainWindow(TControl_Unit& console);
