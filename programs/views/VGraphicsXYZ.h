#pragma once
// The plot window: the tool path in three plane views (XY, XZ, YZ), drawn by
// the live trace while a program runs and by the program preview; the
// borders, centres and scale of the views; the contour text of the preview.
#include <functional>
#include <string>
#include <vector>

#include "ContourText.h"
#include "Controls.h"
#include "PlotDrawing.h"
#include "ProgramPreview.h"
#include "MachineInterface.h"

class TVGraphicsXYZ : public TForm, private PreviewHost {
public:
    TVGraphicsXYZ();

    // ---- controls ----
    TPanel PanelXY{this, "PanelXY"};
    TPanel PanelXZ{this, "PanelXZ"};
    TPanel PanelYZ{this, "PanelYZ"};
    TImage XY{&PanelXY, "XY"};
    TImage XZ{&PanelXZ, "XZ"};
    TImage YZ{&PanelYZ, "YZ"};
    TEdit Max_X{this, "Max_X"}, Min_X{this, "Min_X"};
    TEdit Max_Y{this, "Max_Y"}, Min_Y{this, "Min_Y"};
    TEdit Max_Z{this, "Max_Z"}, Min_Z{this, "Min_Z"};
    TEdit EditCenterX{this, "EditCenterX"}, EditCenterY{this, "EditCenterY"}, EditCenterZ{this, "EditCenterZ"};
    TEdit EditScale{this, "EditScale"};
    TButton BCalculate{this, "BCalculate"};  // "Center & Scale"
    TButton Button1{this, "Button1"};        // "Borders"
    TButton Auto_Scale{this, "Auto_Scale"};
    TButton Berrase{this, "Berrase"};        // "Errase"
    TButton ShowProg{this, "ShowProg"};      // "Show Progr"
    TButton StopProg{this, "StopProg"};      // "Stop Progr"
    TCheckBox CheckMCL{this, "CheckMCL"};    // "Make MCL file"
    TRichEdit RichEditMCL{this, "RichEditMCL"};
    TButton BitBtn1{this, "BitBtn1"};        // cancel: hides the window
    TTimer Timer1{"Timer1"};                 // the live trace, 50 ms
    // Starts a preview asked for inside a machine cycle once the cycle is over.
    TTimer PreviewStart{"PreviewStart"};

    // ---- state ----
    PlotDrawing Drawing{XY, XZ, YZ};
    ContourTextWriter ContourText{[this](const std::string& line) { RichEditMCL.Lines().Add(line); }};
    ProgramPreview Preview{Drawing, ContourText, *this};

    // Where positions, the program and the waits come from (not owned).
    void SetMachine(MachineInterface* machine) { machine_ = machine; }
    // A button that starts the preview: disabled while one runs.
    void AddPreviewButton(TButton& button) { previewButtons_.push_back(&button); }
    void RemovePreviewButton(TButton& button);

    // ---- drawing core ----
    void DrawMoveTo(double x, double y, double z) { Drawing.DrawMoveTo(x, y, z); }
    void DrawLineTo(double x, double y, double z) { Drawing.DrawLineTo(x, y, z); }
    // The pens to the work position, without drawing.
    void MoveToCurrent() override;
    // A line to the work position, unless a preview is being drawn.
    void TraceCurrent();
    void PrepareViews() override;
    // "Center & Scale": borders from their edits, centres and scale from them.
    void CentreFromBorders();
    // "Borders": centres and scale from their edits.
    void BordersFromCentres();
    // "Auto_Scale": the frame that fits what was drawn since the borders were
    // reset; with nothing drawn since, nothing changes.
    void AutoScale();

    // ---- handlers ----
    void FormActivate() { MoveToCurrent(); }
    void BerraseClick();
    void BitBtn1Click() { Hide(); }
    void Timer1Timer();
    // The live trace ticks only while the window shows and a program runs
    // (RUN calls it too): otherwise it would wake the console 20 times a
    // second for nothing.
    void TraceTheRun();
    void ShowProgClick();
    void StopProgClick();
    void CheckMCLClick() { RichEditMCL.SetVisible(CheckMCL.Checked()); }

    // The console's Reset: with "Make MCL file" ticked, a block still open is
    // closed, the box unticked and the text saved under `path`.
    void SaveContourTextAtReset(const std::string& path);

protected:
    void VisibleChanged() override;

private:
    void SetCaptions();
    void WireHandlers();
    void RunPreview();
    void EnablePreviewButtons(bool enabled);

    // PreviewHost
    int ProgramLineCount() override;
    std::string ProgramLine(int index) override;
    void ChordWait() override;
    void ProcessMessages() override;
    bool MakeContourText() override { return CheckMCL.Checked(); }
    void ClearContourText() override { RichEditMCL.Lines().Clear(); }
    ProgramUnit Unit() override;

    // X, Y and Z in program units: each axis's work position in steps
    // divided by its N_Pulses_unit x Convert; 0 without a machine.
    void WorkPosition(double& x, double& y, double& z) const;

    MachineInterface* machine_ = nullptr;
    std::vector<TButton*> previewButtons_;
};

extern TVGraphicsXYZ* VGraphicsXYZ;
