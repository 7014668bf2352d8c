#pragma once
// Room in the position columns for every position the axes can show: the
// columns of all four axes are as wide as the widest position the mask and
// the axes' travel allow, so digits never shift and nothing is cut.
#include <string>

class TControl_Unit;

// The widest text a position label of the present axes can show: a position
// of the whole travel between the soft limits below zero, in program units,
// with the display mask ("" before the first Reset set the mask).
std::string WidestPositionText(const TControl_Unit& console);

// Sets the widths of the Work, Error and Machine labels (fixed, one line
// high) and the minimum widths of their headings; called after each Reset
// has set the display mask.
void FitPositionColumns(TControl_Unit& console);
