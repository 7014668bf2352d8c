#pragma once
// The input/output test window and the serial test window on screen.
class TVtest;
class TMain;
class QWidget;

// Each builds its window's layout once and returns the window's widget.
QWidget* LayOutTestWindow(TVtest& window);
QWidget* LayOutSerialTestWindow(TMain& window);
