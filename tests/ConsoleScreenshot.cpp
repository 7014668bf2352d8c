// Takes the picture of the main window for the documentation: the console
// in a temporary program directory against the simulated controller (real
// time), connected, with X and Y moved off zero, grabbed with QWidget::grab.
//   console_screenshot <output.png>
#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Application.h"
#include "ConsoleWindows.h"
#include "ControllerModel.h"
#include "EventLoop.h"
#include "Files.h"
#include "MainWindowLayout.h"
#include "PtyEndpoint.h"
#include "QtPlatform.h"
#include "TempDirectory.h"
#include "Views.h"

namespace {

void PumpFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) WaitForEvents(5);
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: console_screenshot <output.png>\n");
        return 2;
    }
    const std::string output = std::filesystem::absolute(argv[1]).string();
    QtPlatform platform(argc, argv);
    TempDirectory dir;
    SetProgramDirectoryForTesting(dir.File(""));
    WriteFile(dir.File("sample.nc"), "G00 X10 Y10\r\nG01 Z-1 F100\r\nG02 X20 Y10 I5 J0\r\nG00 Z5\r\nM30\r\n");
    WriteFile(dir.File("Tavrel_Parameters.ini"),
              "[Parameter]\r\nProgram_Name=" + dir.File("sample.nc") +
                  "\r\nComPort=1\r\n[Axis_0]\r\nLetter_Ident=X\r\n[Axis_1]\r\nLetter_Ident=Y\r\n"
                  "[Axis_2]\r\nLetter_Ident=Z\r\n[Axis_3]\r\nLetter_Ident=A\r\n");
    sim::ControllerModel model;
    model.SetTimeMode(sim::TimeMode::RealTime);
    sim::PtyEndpoint endpoint(model, {dir.File(""), 1, true});
    std::string error;
    if (!endpoint.Start(error)) {
        std::fprintf(stderr, "console_screenshot: %s\n", error.c_str());
        return 1;
    }
    Application().SetTitle("Tavrel MC");
    int status = 0;
    {
        ConsoleWindows windows;
        TControl_Unit& console = windows.Console();
        QWidget* window = LayOutMainWindow(console);
        console.Show();
        PumpFor(300);
        // Without a window manager nothing activates the window: do it here.
        if (!console.Activated) console.Activate();
        PumpFor(500);
        console.BConnect.Click();
        for (int n = 0; n < 2; ++n) {
            console.Axes[n].Speed = 300000;
            console.Axes[n].Target = n == 0 ? 18250 : 9125;
        }
        console.ShowList.Show();
        PumpFor(2500);
        if (!window->grab().save(QString::fromStdString(output))) {
            std::fprintf(stderr, "console_screenshot: cannot write %s\n", output.c_str());
            status = 1;
        }
    }
    SetProgramDirectoryForTesting("");
    return status;
}
