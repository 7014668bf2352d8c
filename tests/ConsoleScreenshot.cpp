// Takes the documentation's pictures of the console's windows on a
// 1280x800 screen: the sample desk machine (tools/desk-machine) against the
// simulated controller in real time, connected and running its sample
// program with "Show Prog" ticked and the plot and isometric windows open;
// then the main window (its tool measuring enabled) and the interpreter window, each grabbed with
// QWidget::grab; after the run, the program's preview over its trace, the
// whole screen with the views open and the two view windows alone; then the
// offsets window, the parameters window (both pages), the per-axis dialog
// and the two test windows; last the digitizing window after a contour walk
// round a small block placed beside the probe.
//   console_screenshot <desk machine dir> <output dir>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "Application.h"
#include "ConsoleWindows.h"
#include "ControllerModel.h"
#include "DeskMachine.h"
#include "EventLoop.h"
#include "Files.h"
#include "MainWindowLayout.h"
#include "PtyEndpoint.h"
#include "QtPlatform.h"
#include "Scenario.h"
#include "TempDirectory.h"
#include "VDigitize.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "Views.h"

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

bool PumpUntil(const std::function<bool()>& done, int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        WaitForEvents(5);
    }
    return true;
}

void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
}

bool Save(const QPixmap& picture, const std::string& path) {
    if (picture.save(QString::fromStdString(path))) return true;
    std::fprintf(stderr, "console_screenshot: cannot write %s\n", path.c_str());
    return false;
}

bool Save(QWidget& window, const std::string& path) { return Save(window.grab(), path); }

// The plot window framed on the sample program's rectangle, X 10 to 60 and
// Y 10 to 40 at Z -10, as the operator sets it: borders typed, "Center &
// Scale"; the window to the right of the screen. The isometric window below
// on the left, its pen at the origin, as the console's "ISO VIEW" leaves it.
void OpenToolPathViews() {
    TVGraphicsXYZ& plot = *VGraphicsXYZ;
    const std::pair<TEdit*, const char*> borders[] = {{&plot.Max_X, "70"}, {&plot.Min_X, "0"}, {&plot.Max_Y, "50"},
                                                      {&plot.Min_Y, "0"},  {&plot.Max_Z, "0"}, {&plot.Min_Z, "-12"}};
    for (const auto& [edit, text] : borders) edit->SetText(text);
    plot.PrepareViews();
    plot.CentreFromBorders();
    View(plot)->setGeometry(515, 0, 760, 600);
    plot.Show();
    View(*VIsometric)->setGeometry(0, 330, 500, 470);
    VIsometric->Show();
    VIsometric->IsoMoveTo(0, 0, 0);
}

// A block 1.5 mm to the probe's +X, 10 by 8 mm, walked clockwise with
// every file ticked; the part program, the macro and the point list shown.
bool DigitizeABlock(sim::ControllerModel& model, const std::string& path) {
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
    const bool saved = Save(*View(w), path);
    model.ClearSolids();
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: console_screenshot <desk machine dir> <output dir>\n");
        return 2;
    }
    const std::string templates = std::filesystem::absolute(argv[1]).string();
    const std::string output = std::filesystem::absolute(argv[2]).string() + "/";
    QtPlatform platform(argc, argv);
    TempDirectory dir;
    SetProgramDirectoryForTesting(dir.File(""));
    desk_machine::Write(templates, dir.File(""));
    sim::ControllerModel model;
    std::string error;
    if (!sim::LoadScenario(dir.File("controller.ini"), model, error)) {
        std::fprintf(stderr, "console_screenshot: %s\n", error.c_str());
        return 1;
    }
    model.SetTimeMode(sim::TimeMode::RealTime);
    sim::PtyEndpoint endpoint(model, {dir.File(""), 1, true});
    if (!endpoint.Start(error)) {
        std::fprintf(stderr, "console_screenshot: %s\n", error.c_str());
        return 1;
    }
    Application().SetTitle("Tavrel MC");
    bool saved = true;
    {
        ConsoleWindows windows;
        TControl_Unit& console = windows.Console();
        QWidget* window = LayOutMainWindow(console);
        window->setGeometry(0, 0, kScreenWidth, kScreenHeight);
        console.Show();
        PumpFor(300);
        // Without a window manager nothing activates the window: do it here.
        if (!console.Activated) console.Activate();
        PumpUntil([&] { return console.PortOpen() && !console.MotorOffPending; }, 3000);
        console.BConnect.Click();
        console.Show_prog_Check.SetChecked(true);
        OpenToolPathViews();
        PumpFor(300);
        console.Run_button.Click();
        // Mid-way through the program's first feed move along X.
        if (!console.Connected || !PumpUntil([] { return VRunMDI->Ncode.Text() == "40"; }, 20000)) {
            std::fprintf(stderr, "console_screenshot: the sample program did not run: %s\n",
                         console.Edit1.Text().c_str());
            return 1;
        }
        // The spindle panel with the tool measuring enabled ("Auto" shows)
        // and the next tool typed for GET.
        console.Measure_enable.SetChecked(true);
        console.next_tool.SetText("2");
        PumpFor(1500);
        saved &= Save(*window, output + "console.png");
        saved &= Save(*View(*VRunMDI), output + "interpreter-window.png");
        if (!PumpUntil([&] { return !console.ProgramRunning; }, 60000)) {
            std::fprintf(stderr, "console_screenshot: the sample program did not end\n");
            return 1;
        }
        VGraphicsXYZ->CheckMCL.SetChecked(true);
        VGraphicsXYZ->ShowProg.Click();
        // Above the main window, which the run may have brought up.
        View(*VIsometric)->raise();
        View(*VGraphicsXYZ)->raise();
        PumpFor(500);
        saved &= Save(QGuiApplication::primaryScreen()->grabWindow(0), output + "console-with-views.png");
        saved &= Save(*View(*VGraphicsXYZ), output + "graphics-window.png");
        saved &= Save(*View(*VIsometric), output + "isometric-window.png");
        console.ResetMachine();
        VGraphicsXYZ->Hide();
        VIsometric->Hide();
        for (TForm* test : {static_cast<TForm*>(Vtest), static_cast<TForm*>(Main)}) {
            test->Show();
            PumpFor(300);
        }
        Offsets->SensorCheck.SetChecked(true);  // with its probe panel
        PumpFor(300);
        saved &= Save(*View(*Offsets), output + "offsets-window.png");
        Vparameters->Variables_to_Window(console);
        Vparameters->Show();
        PumpFor(300);
        saved &= Save(*View(*Vparameters), output + "parameters-window.png");
        Vparameters->Tparameters.SetActivePageIndex(1);
        PumpFor(300);
        saved &= Save(*View(*Vparameters), output + "parameters-window-inputs.png");
        Vparameters->Tparameters.SetActivePageIndex(0);
        Vparameters->Hide();
        VParameters_Axis->Axis_Number = 0;
        VParameters_Axis->Variables_to_Parameters(console);
        VParameters_Axis->Show();
        PumpFor(300);
        saved &= Save(*View(*VParameters_Axis), output + "axis-dialog.png");
        VParameters_Axis->Hide();
        saved &= Save(*View(*Vtest), output + "io-test-window.png");
        saved &= Save(*View(*Main), output + "serial-test-window.png");
        Vtest->Hide();
        Main->Hide();
        saved &= DigitizeABlock(model, output + "digitize-window.png");
    }
    SetProgramDirectoryForTesting("");
    return saved ? 0 : 1;
}
