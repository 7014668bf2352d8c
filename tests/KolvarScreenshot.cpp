// The earlier edition's windows for the documentation
// (tools/screenshot.sh kolvar): the sample desk machine's file as
// "Mirenta.ini", connected to the simulated controller, the main window
// mid-way through the sample program, then the offsets window with its probe
// controls shown, the parameters window and the per-axis dialog, grabbed on
// a 1280x800 screen.
#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "ConsoleWindows.h"
#include "ControllerModel.h"
#include "DeskMachine.h"
#include "EventLoop.h"
#include "Files.h"
#include "KolvarEdition.h"
#include "KolvarMainWindowLayout.h"
#include "PtyEndpoint.h"
#include "QtPlatform.h"
#include "RunMDI.h"
#include "Scenario.h"
#include "TempDirectory.h"
#include "Views.h"

namespace {

bool PumpUntil(const std::function<bool()>& done, int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        WaitForEvents(5);
    }
    return true;
}

bool Save(QWidget& window, const std::string& path) {
    if (window.grab().save(QString::fromStdString(path))) return true;
    std::fprintf(stderr, "kolvar_screenshot: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kolvar_screenshot <desk machine dir> <output dir>\n");
        return 2;
    }
    const std::string templates = std::filesystem::absolute(argv[1]).string();
    const std::string output = std::filesystem::absolute(argv[2]).string() + "/";
    QtPlatform platform(argc, argv);
    TempDirectory dir;
    SetProgramDirectoryForTesting(dir.File(""));
    desk_machine::Write(templates, dir.File(""));
    std::filesystem::rename(dir.File("Tavrel_Parameters.ini"), dir.File("Mirenta.ini"));
    sim::ControllerModel model;
    std::string error;
    if (!sim::LoadScenario(dir.File("controller.ini"), model, error)) {
        std::fprintf(stderr, "kolvar_screenshot: %s\n", error.c_str());
        return 1;
    }
    model.SetTimeMode(sim::TimeMode::RealTime);
    sim::PtyEndpoint endpoint(model, {dir.File(""), 1, true});
    if (!endpoint.Start(error)) {
        std::fprintf(stderr, "kolvar_screenshot: %s\n", error.c_str());
        return 1;
    }
    ConsoleWindows windows(TheKolvarEdition());
    TControl_Unit& console = windows.Console();
    QWidget* window = LayOutKolvarMainWindow(console);
    window->setGeometry(0, 0, 1280, 800);
    console.Show();
    PumpUntil([] { return false; }, 300);
    if (!console.Activated) console.Activate();
    PumpUntil([&] { return console.PortOpen() && !console.MotorOffPending; }, 3000);
    console.BConnect.Click();
    console.Run_button.Click();
    if (!console.Connected || !PumpUntil([] { return VRunMDI->Ncode.Text() == "40"; }, 20000)) {
        std::fprintf(stderr, "kolvar_screenshot: the sample program did not run: %s\n", console.Edit1.Text().c_str());
        return 1;
    }
    PumpUntil([] { return false; }, 1500);
    bool saved = Save(*window, output + "kolvar-console.png");
    console.ResetMachine();
    Offsets->SensorCheck.SetChecked(true);  // its probe controls shown
    PumpUntil([] { return false; }, 300);
    saved &= Save(*View(*Offsets), output + "kolvar-offsets-window.png");
    Vparameters->Variables_to_Window(console);
    Vparameters->Show();
    PumpUntil([] { return false; }, 300);
    saved &= Save(*View(*Vparameters), output + "kolvar-parameters-window.png");
    Vparameters->Hide();
    VParameters_Axis->Axis_Number = 0;
    VParameters_Axis->Variables_to_Parameters(console);
    VParameters_Axis->Show();
    PumpUntil([] { return false; }, 300);
    saved &= Save(*View(*VParameters_Axis), output + "kolvar-axis-dialog.png");
    VParameters_Axis->Hide();
    return saved ? 0 : 1;
}
