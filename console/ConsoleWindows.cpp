/*
 * Builds the console's windows in a fixed order and wires each one to the console adapters before
 * the next is made. Teardown begins with the console. Each window is owned here by a unique_ptr
 * and mirrored in its global reference, which is set on creation and cleared on destruction.
 */
#include "ConsoleWindows.h"

#include <utility>

namespace {

template <class Window, class... Args>
std::unique_ptr<Window> Create(Window*& global, Args&&... args) {
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    // The global is set before CreateForm, so the window's OnCreate can already reach it through
    // that global.
    global = window.get();
    Application().CreateForm(*window);
    return window;
}

template <class Window>
void Destroy(std::unique_ptr<Window>& window, Window*& global) {
    window.reset();
    global = nullptr;
}

}  // namespace

ConsoleWindows::ConsoleWindows(const ConsoleEdition& edition) {
    controlUnit_ = Create(Control_Unit, edition);
    // The services hold references to the console, so they are made only once it exists.
    probingServices_ = std::make_unique<ConsoleProbingServices>(*controlUnit_);
    parametersServices_ = std::make_unique<ConsoleParametersServices>(*controlUnit_);
    vtest_ = Create(Vtest);
    parametersAxis_ = Create(VParameters_Axis, *parametersServices_);
    graphics_ = Create(VGraphicsXYZ);
    isometric_ = Create(VIsometric);
    offsets_ = Create(Offsets);
    offsets_->SetServices(*probingServices_);
    offsets_->SetEdition(edition.OffsetsWindow());
    runMdi_ = Create(VRunMDI);
    // The machine adapter is made once runMdi_ and offsets_ exist and is then handed to them, to
    // the graphics window and later to the digitizer.
    machine_ = std::make_unique<ConsoleMachine>(*controlUnit_);
    runMdi_->SetMachine(*machine_);
    offsets_->SetMachine(*machine_, *machine_);
    runMdi_->SetRules(edition.Interpreter());
    graphics_->SetMachine(machine_.get());
    graphics_->Preview.SetRules(edition.Preview());
    parameters_ = Create(Vparameters, *parametersServices_, edition.ParametersWindow());
    digitize_ = Create(VDigitize);
    digitize_->SetMachine(*machine_, *machine_);
    digitize_->SetServices(*probingServices_);
    main_ = Create(Main);
    // The edition dresses the console last, once every window exists.
    edition.DressWindows(*controlUnit_);
}

ConsoleWindows::~ConsoleWindows() {
    // The main window goes first, as it does when the program ends: it ends
    // the service and closes the port while the other windows still exist.
    graphics_->SetMachine(nullptr);
    Destroy(controlUnit_, Control_Unit);
    Destroy(main_, Main);
    Destroy(digitize_, VDigitize);
    Destroy(parameters_, Vparameters);
    Destroy(runMdi_, VRunMDI);
    Destroy(offsets_, Offsets);
    Destroy(isometric_, VIsometric);
    Destroy(graphics_, VGraphicsXYZ);
    Destroy(parametersAxis_, VParameters_Axis);
    Destroy(vtest_, Vtest);
}
