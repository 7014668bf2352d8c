// Takes the documentation's pictures of the console's windows on a
// 1280x800 screen: the sample desk machine (tools/desk-machine) against the
// simulated controller in real time, connected and running its sample
// program with "Show Prog" ticked and the plot and isometric windows open;
// then the main window (its tool measuring enabled) and the interpreter
// window, each grabbed with QWidget::grab; after the run, the program's
// preview over its trace, the whole screen with the views open beside the
// main window and the two view windows alone; then the
// offsets window, the parameters window (both pages), the per-axis dialog
// and the two test windows; last the digitizing window after a contour walk
// round a small block placed beside the probe.
//   console_screenshot <desk machine dir> <output dir>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Application.h"
#include "ConsoleOnScreen.h"
#include "ConsoleWindows.h"
#include "MainWindowLayout.h"
#include "Offsets.h"
#include "QtPlatform.h"
#include "RunMDI.h"
#include "Screenshots.h"
#include "VDigitize.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "Views.h"

using console_on_screen::BringUpAndConnect;
using console_on_screen::PumpFor;
using console_on_screen::PumpUntil;

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

int Fail(const std::string& why) {
    std::fprintf(stderr, "console_screenshot: %s\n", why.c_str());
    return 1;
}

// The plot window framed on the sample program's rectangle to the right of
// the screen, the isometric window below on the left, its pen at the origin,
// as the console's "ISO VIEW" leaves it.
void OpenToolPathViews() {
    console_on_screen::OpenToolPathViews();
    VIsometric->IsoMoveTo(0, 0, 0);
}

// A block 1.5 mm to the probe's +X, 10 by 8 mm, walked clockwise with
// every file ticked; the part program, the macro and the point list shown.
void DigitizeABlock(sim::ControllerModel& model, PictureFolder& pictures) {
    constexpr long double kStepsPerMm = 1000;  // the desk machine's
    const long double x = model.Chip(0).Physical() / kStepsPerMm, y = model.Chip(1).Physical() / kStepsPerMm,
                      z = model.Chip(2).Physical() / kStepsPerMm;
    sim::Solid block;
    block.kind = sim::SolidKind::Box;
    block.x1 = x + 1.5, block.x2 = x + 11.5, block.y1 = y - 4, block.y2 = y + 4, block.z1 = z - 20, block.z2 = z + 20;
    model.AddSolid(block);
    // Each exchange one time step, as in the tests: the walk as fast as the
    // line allows.
    model.SetTimeMode(sim::TimeMode::Deterministic);
    Control_Unit->Digitize1Click();
    TVDigitize& w = *VDigitize;
    View(w)->move(40, 60);
    w.ProgName.SetText(QDir::tempPath().toStdString() + "/block");
    w.PointDist.SetText("1");
    w.ProveFeed.SetText("1500");
    for (TCheckBox* box : {&w.CheckNC, &w.CheckMCL, &w.CheckTXT}) box->SetChecked(true);
    w.Start.Click();
    PumpFor(300);
    pictures.Save(*View(w), "digitize-window.png");
    model.ClearSolids();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: console_screenshot <desk machine dir> <output dir>\n");
        return 2;
    }
    const std::string templates = std::filesystem::absolute(argv[1]).string();
    PictureFolder pictures("console_screenshot", argv[2]);
    QtPlatform platform(argc, argv);
    DeskMachineOnSimulator machine;
    std::string error;
    if (!machine.Start(templates, "Tavrel_Parameters.ini", error)) return Fail(error);
    Application().SetTitle("Tavrel MC");
    ConsoleWindows windows;
    TControl_Unit& console = windows.Console();
    QWidget* window = LayOutMainWindow(console);
    window->setGeometry(0, 0, kScreenWidth, kScreenHeight);
    if (!BringUpAndConnect(console, error)) return Fail(error);
    console.Show_prog_Check.SetChecked(true);
    OpenToolPathViews();
    PumpFor(300);
    console.Run_button.Click();
    // Mid-way through the program's first feed move along X.
    if (!PumpUntil([] { return VRunMDI->Ncode.Text() == "40"; }, 20000))
        return Fail("the sample program did not run: " + console.Edit1.Text());
    // The spindle panel with the tool measuring enabled ("Auto" shows)
    // and the next tool typed for GET.
    console.Measure_enable.SetChecked(true);
    console.next_tool.SetText("2");
    PumpFor(1500);
    pictures.Save(*window, "console.png");
    pictures.Save(*View(*VRunMDI), "interpreter-window.png");
    if (!PumpUntil([&] { return !console.ProgramRunning; }, 60000)) return Fail("the sample program did not end");
    VGraphicsXYZ->CheckMCL.SetChecked(true);
    VGraphicsXYZ->ShowProg.Click();
    // The operator closes the offsets and interpreter windows to see the
    // views beside the main window.
    Offsets->Hide();
    VRunMDI->Hide();
    PumpFor(500);
    pictures.Save(QGuiApplication::primaryScreen()->grabWindow(0), "console-with-views.png");
    pictures.Save(*View(*VGraphicsXYZ), "graphics-window.png");
    pictures.Save(*View(*VIsometric), "isometric-window.png");
    console.ResetMachine();
    VGraphicsXYZ->Hide();
    VIsometric->Hide();
    for (TForm* test : {static_cast<TForm*>(Vtest), static_cast<TForm*>(Main)}) {
        test->Show();
        PumpFor(300);
    }
    Offsets->Show();
    Offsets->SensorCheck.SetChecked(true);  // with its probe panel
    PumpFor(300);
    pictures.Save(*View(*Offsets), "offsets-window.png");
    Vparameters->Variables_to_Window();
    Vparameters->Show();
    PumpFor(300);
    pictures.Save(*View(*Vparameters), "parameters-window.png");
    Vparameters->Tparameters.SetActivePageIndex(1);
    PumpFor(300);
    pictures.Save(*View(*Vparameters), "parameters-window-inputs.png");
    Vparameters->Tparameters.SetActivePageIndex(0);
    Vparameters->Hide();
    VParameters_Axis->Axis_Number = 0;
    VParameters_Axis->Variables_to_Parameters();
    VParameters_Axis->Show();
    PumpFor(300);
    pictures.Save(*View(*VParameters_Axis), "axis-dialog.png");
    VParameters_Axis->Hide();
    pictures.Save(*View(*Vtest), "io-test-window.png");
    pictures.Save(*View(*Main), "serial-test-window.png");
    Vtest->Hide();
    Main->Hide();
    DigitizeABlock(machine.model, pictures);
    return pictures.AllWritten() ? 0 : 1;
}
