#pragma once
// The digitizing window on screen: the settings with their labels, the
// pattern, plane, direction, line-direction and file boxes, the buttons,
// and the file buffers side by side.
class TVDigitize;
class QWidget;

// Builds the window's layout once and returns the window's widget.
QWidget* LayOutDigitizeWindow(TVDigitize& window);
