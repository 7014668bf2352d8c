#pragma once
// The earlier edition's offsets and parameters windows on screen.
class TOffsets;
class TVparameters;
class QWidget;

// The offsets window: offsets by axis, ten tools, the tool-length measuring
// under "Value", and the probe controls on the window itself beside "Use
// Sensor", without a panel.
QWidget* LayOutKolvarOffsetsWindow(TOffsets& window);
// The parameters window: a plain COM number, the tool-1 rack position and
// the offset to the next tool in four columns X Y Z A; no unit switch.
QWidget* LayOutKolvarParametersWindow(TVparameters& window);
