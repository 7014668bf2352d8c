#include "ConsoleWindows.h"

namespace {

template <class Window>
std::unique_ptr<Window> Create(Window*& global) {
    auto window = std::make_unique<Window>();
    global = window.get();
    Application().CreateForm(*window);
    return window;
}

}  // namespace

ConsoleWindows::ConsoleWindows() {
    controlUnit_ = Create(Control_Unit);
    vtest_ = Create(Vtest);
    parametersAxis_ = Create(VParameters_Axis);
    graphics_ = Create(VGraphicsXYZ);
    isometric_ = Create(VIsometric);
    offsets_ = Create(Offsets);
    runMdi_ = Create(VRunMDI);
    parameters_ = Create(Vparameters);
    digitize_ = Create(VDigitize);
    main_ = Create(Main);
}

ConsoleWindows::~ConsoleWindows() {
    // The main window goes first, as it does when the program ends: it ends
    // the service and closes the port while the other windows still exist.
    controlUnit_.reset();
    Control_Unit = nullptr;
    main_.reset();
    Main = nullptr;
    digitize_.reset();
    VDigitize = nullptr;
    parameters_.reset();
    Vparameters = nullptr;
    runMdi_.reset();
    VRunMDI = nullptr;
    offsets_.reset();
    Offsets = nullptr;
    isometric_.reset();
    VIsometric = nullptr;
    graphics_.reset();
    VGraphicsXYZ = nullptr;
    parametersAxis_.reset();
    VParameters_Axis = nullptr;
    vtest_.reset();
    Vtest = nullptr;
}
