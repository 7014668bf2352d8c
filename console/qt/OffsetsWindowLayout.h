#pragma once
// The offsets window on screen: fixture and work offsets with the work
// systems and the measuring by axis, the tool tables, the tool-length
// measuring, the probe settings and OK.
class TEdit;
class TOffsets;
class QGroupBox;
class QLineEdit;
class QWidget;

// Builds the window's layout once and returns the window's widget.
QWidget* LayOutOffsetsWindow(TOffsets& window);

// The parts that either edition's offsets window is built of.
// An offset's edit: wide enough for four decimals, aligned right.
QLineEdit* OffsetValueView(TEdit& edit);
// Fixture and work offsets by axis, the work systems and the measuring.
QGroupBox* OffsetsByAxisBox(TOffsets& window);
// The length, radius, time and variable tables of tools 1 to `tools`.
QGroupBox* ToolTablesBox(TOffsets& window, int tools);
// The tool number, its measured value under `valueHeading` and "Measure".
QGroupBox* ToolLengthMeasuringBox(TOffsets& window, const char* valueHeading);
// The measuring buttons keep their place while a Reset hides them.
void KeepPlacesOfMeasuringButtons(TOffsets& window);
// Sized to its contents; where it stands is the console's placement's.
void SizeOffsetsWindow(QWidget& window);
