#pragma once
// The interpreter window on screen: the active and next block, the word
// registers of the block before, the active and the next block, the modal
// state, the block queue and the block search.
#include <string>

class TVRunMDI;
class QWidget;

// The modal state as G codes: motion, plane, distance mode, path mode,
// canned-cycle return and tool-length sign, e.g. "G01 G17 G90 G64 G98 G43".
std::string ModalStateText(const TVRunMDI& window);

// Builds the window's layout once and returns the window's widget. The
// modal-state line is the QLabel named "ModalState".
QWidget* LayOutInterpreterWindow(TVRunMDI& window);
