// Operations of interpreter features that come later. Each only says in the
// status line that it is not available yet, so that the code which calls
// them already runs its road up to them.
#include <string>

#include "ControlUnit.h"
#include "RunMDI.h"

namespace {

void NotAvailableYet(const std::string& name) { Control_Unit->Edit1.SetText(name + " not available yet"); }

}  // namespace

// ---- program variables ----
double TVRunMDI::ReadVariable(int32_t) {
    NotAvailableYet("ReadVariable");
    return 0;
}

void TVRunMDI::AssignVariable(const std::string&, int) { NotAvailableYet("AssignVariable"); }

// ---- block queue: cutter compensation ----
// Cutter radius compensation of the line being fed. Until it comes, a line
// fed under G41/G42 does not enter the queue: an uncompensated path would
// cut on the wrong side.
void TVRunMDI::CompensateLine() { NotAvailableYet("CompensateLine"); }

// ---- reached by the block executor and the set-position words ----
// Arcs and helices.
void TVRunMDI::StartArc() { NotAvailableYet("StartArc"); }
void TVRunMDI::ArcStep() { NotAvailableYet("ArcStep"); }
// Canned cycles, return to machine zero and the probe move.
void TVRunMDI::ProbeMove() { NotAvailableYet("ProbeMove"); }
void TVRunMDI::ReturnHome() { NotAvailableYet("ReturnHome"); }
void TVRunMDI::DrillCycle() { NotAvailableYet("DrillCycle"); }
void TVRunMDI::PeckCycle() { NotAvailableYet("PeckCycle"); }
void TVRunMDI::PeckCycleHere() { NotAvailableYet("PeckCycleHere"); }
// The tool-change macro of M6.
void TVRunMDI::ToolChange() { NotAvailableYet("ToolChange"); }
