// Operations of interpreter features that come later. A part program that
// reaches one is refused as a block that does not convert is: the error
// names the missing operation, and the running program is held and ended
// with that one message before anything of the block moves.
#include <string>

#include "Errors.h"
#include "RunMDI.h"

namespace {

[[noreturn]] void NotAvailableYet(const std::string& name) { throw Exception(name + " not available yet"); }

}  // namespace

// ---- reached by the block executor ----
// The tool-change macro of M6.
void TVRunMDI::ToolChange() { NotAvailableYet("ToolChange"); }
