#pragma once
// The offsets window on screen: fixture and work offsets with the work
// systems and the measuring by axis, the tool tables, the tool-length
// measuring, the probe settings and OK.
class TOffsets;
class QWidget;

// Builds the window's layout once and returns the window's widget.
QWidget* LayOutOffsetsWindow(TOffsets& window);
