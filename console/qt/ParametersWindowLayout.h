#pragma once
// The parameters window and the per-axis dialog on screen.
class TVparameters;
class TVParameters_Axis;
class QWidget;

// Each builds its window's layout once and returns the window's widget.
QWidget* LayOutParametersWindow(TVparameters& window);
QWidget* LayOutAxisDialog(TVParameters_Axis& dialog);
