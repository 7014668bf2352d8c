// The first activation, which brings the console up, the serial port, and
// the end of the window.
#include <algorithm>
#include <climits>
#include <vector>

#include "ControlUnit.h"
#include "DialogService.h"
#include "ErrorBoundary.h"
#include "NumberText.h"
#include "ParameterFile.h"
#include "VDigitize.h"
#include "Vparameters.h"
#include "RunMDI.h"

void TControl_Unit::FormActivate() {
    if (!Activation.Done()) FirstActivation();
    // A closing console gets no service: it would only outlive the window.
    if (!Service.Service() && !Activation.Closing())
        Service.Start([this] { return Run.ProgramRunning(); }, [this] { MachineCycle(); });
}

void TControl_Unit::FirstActivation() {
    DisconnectMachine();
    Activation.NoteDone();
    std::vector<RejectedParameterValue> rejected;
    const bool fileRead = Read_Parameter_File(Params, VDigitize->Settings, Files.ParameterFileName(),
                                              Edition.ParameterFile(), [this] { Close(); }, &rejected);
    if (!fileRead) {
        // The missing file has been reported and the window asked to close.
        // The rest would open the port and run cycles on an empty model,
        // dividing by its zero scales: skip it.
        Activation.NoteClosing();
        return;
    }
    // Their defaults are in the model now and the next save writes them:
    // the operator hears of every such value, and of what the file lacks,
    // once, before anything else.
    const std::string& fileName = Edition.ParameterFile().fileName;
    const ParameterFileGaps gaps = FindParameterFileGaps(Files.ParameterFileName(), Edition.ParameterFile());
    std::string warning = gaps.Any() ? ParameterFileGapsMessage(fileName, gaps) : "";
    if (!rejected.empty()) warning += (warning.empty() ? "" : "\r\n\r\n") + RejectedValuesMessage(fileName, rejected);
    if (!warning.empty()) Dialogs().MessageDlg(warning, MsgType::Warning, mbOK);
    BuildMovementMenu();
    for (int n = 0; n < kAxisCount; ++n) {
        if (Params.Axis[n].Axis_Dir == 0) Axes[n].Present = false;
    }
    // A program file that cannot be read is reported, and the start goes on.
    RunGuarded([this] { LoadProgram(""); });
    Vparameters->Variables_to_Window();
    Overrides.SetCuttingFeed(100);
    Tcutting_feed.SetText("100");
    Overrides.SetRapid(Edition.RapidPercentAtStart());
    TRapid_feed.SetText(IntToStr(Overrides.Rapid()));
    Jog.SetManualStep(1000);
    Jog.SetManualVelocity(2000);
    Timer_Update.SetInterval(50);
    Timer_key.SetInterval(100);
    Timer_Update.SetEnabled(false);
    Timer_key.SetEnabled(true);
    const int64_t betweenLubMs = LubricationIntervalMs(Params.GeneralParams);
    Timer_between_lub.SetInterval(static_cast<int>(std::clamp<int64_t>(betweenLubMs, 0, INT_MAX)));
    Timer_lub.SetInterval(Params.GeneralParams.Lubrication_Time);
    Timer_between_lub.SetEnabled(false);
    Timer_lub.SetEnabled(false);
    ServiceCount.Hide();
    Service.Withdraw();
    VRunMDI->SetFirstActivationValues();
    VRunMDI->Show();
    VRunMDI->Hide();
    Edition.AfterInterpreterWindowShown(*this);
    CreateSerialPort();
    if (!PortOpen()) Timer_Update.SetEnabled(false);
    ResetMachine();
    Service.Grant();
    Edit1.SetText("Press <Connect> to activate servos");
}

void TControl_Unit::CreateSerialPort() {
    TSerial& port = Session.CreatePort();
    Link.SetSerial(&port);
    port.SetNotifyErrors(neNone);
    port.SetPort(static_cast<sPorts>(Params.GeneralParams.ComPort & 0xFF));
    port.SetBaudrate(115200);
    port.SetCheckParity(false);
    port.SetDataBits(d8bit);
    port.SetStopBits(st1bit);
    port.SetActive(true);
}

// Nothing is sent first: the outputs stay as the controller last had them.
void TControl_Unit::FormDestroy() {
    Service.End();
    Timer_Update.SetEnabled(false);
    Timer_key.SetEnabled(false);
    Link.SetSerial(nullptr);
    Session.ClosePort();
}
