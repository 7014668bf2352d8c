#pragma once
// The parameters window and the per-axis dialog on screen.
#include <functional>

class TEdit;
class TVparameters;
class TVParameters_Axis;
class QLineEdit;
class QWidget;

// Each builds its window's layout once and returns the window's widget.
QWidget* LayOutParametersWindow(TVparameters& window);
QWidget* LayOutAxisDialog(TVParameters_Axis& dialog);

// The parameters window of either edition: the General page's settings with
// the part that `lowerGeneralPart` builds beneath them (port, units, tool
// rack), the inputs page, and beside the pages the axis buttons, the
// password, OK and Cancel.
QWidget* LayOutParametersWindowWith(TVparameters& window, const std::function<QWidget*()>& lowerGeneralPart);
// A parameter's edit: wide enough for the widest value, aligned right.
QLineEdit* ParameterValueView(TEdit& edit);
