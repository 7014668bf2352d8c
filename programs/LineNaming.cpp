// Block errors of a run name the program line they stopped at, in the error
// box and in the status line: the queue keeps with each block the program
// line it came from, and the steps of a run pass their errors through here.
#include <exception>

#include "LineNamedErrors.h"
#include "MachineInterface.h"
#include "RunMDI.h"

void TVRunMDI::RethrowNamingProgramLine(int lineIndex) {
    const std::exception_ptr error = std::current_exception();
    MachineInterface& m = Machine();
    if (lineIndex < 0 || lineIndex >= m.LoadedLineCount()) std::rethrow_exception(error);
    try {
        std::rethrow_exception(error);
    } catch (const LineNamedError&) {
        throw;
    } catch (const std::exception& reason) {
        const std::string text = LineNamedMessage(lineIndex + 1, m.ProgramText(lineIndex), reason.what());
        m.ShowStatus(text);
        throw LineNamedError(text);
    }
}

void TVRunMDI::RethrowNamingQueuedLine(int queueIndex) {
    RethrowNamingProgramLine(editMDI.Lines().Tag(queueIndex));
}

void TVRunMDI::TagQueuedLines(int from, int programLineIndex) {
    TRichLines& queue = editMDI.Lines();
    for (int i = from; i < queue.Count(); ++i) queue.SetTag(i, programLineIndex);
}
