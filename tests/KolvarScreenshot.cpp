// The earlier edition's windows for the documentation
// (tools/screenshot.sh kolvar): the sample desk machine's "Mirenta.ini",
// connected to the simulated controller, the main window mid-way through the
// sample program, then the offsets window with its probe controls shown, the
// parameters window and the per-axis dialog, grabbed on a 1280x800 screen.
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ConsoleOnScreen.h"
#include "ConsoleWindows.h"
#include "KolvarEdition.h"
#include "KolvarMainWindowLayout.h"
#include "QtPlatform.h"
#include "RunMDI.h"
#include "Screenshots.h"
#include "Views.h"

using console_on_screen::BringUpAndConnect;
using console_on_screen::PumpFor;
using console_on_screen::PumpUntil;

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "kolvar_screenshot: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kolvar_screenshot <desk machine dir> <output dir>\n");
        return 2;
    }
    const std::string templates = std::filesystem::absolute(argv[1]).string();
    PictureFolder pictures("kolvar_screenshot", argv[2]);
    QtPlatform platform(argc, argv);
    DeskMachineOnSimulator machine;
    std::string error;
    if (!machine.Start(templates, "Mirenta.ini", error)) return Fail(error);
    ConsoleWindows windows(TheKolvarEdition());
    TControl_Unit& console = windows.Console();
    QWidget* window = LayOutKolvarMainWindow(console);
    window->setGeometry(0, 0, 1280, 800);
    if (!BringUpAndConnect(console, error)) return Fail(error);
    console.Run_button.Click();
    if (!PumpUntil([] { return VRunMDI->Ncode.Text() == "40"; }, 20000))
        return Fail("the sample program did not run: " + console.Edit1.Text());
    PumpFor(1500);
    pictures.Save(*window, "kolvar-console.png");
    console.ResetMachine();
    Offsets->SensorCheck.SetChecked(true);  // its probe controls shown
    PumpFor(300);
    pictures.Save(*View(*Offsets), "kolvar-offsets-window.png");
    Vparameters->Variables_to_Window();
    Vparameters->Show();
    PumpFor(300);
    pictures.Save(*View(*Vparameters), "kolvar-parameters-window.png");
    Vparameters->Hide();
    VParameters_Axis->Axis_Number = 0;
    VParameters_Axis->Variables_to_Parameters();
    VParameters_Axis->Show();
    PumpFor(300);
    pictures.Save(*View(*VParameters_Axis), "kolvar-axis-dialog.png");
    VParameters_Axis->Hide();
    return pictures.AllWritten() ? 0 : 1;
}
