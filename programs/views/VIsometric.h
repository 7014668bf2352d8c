#pragma once
// The isometric window: the tool path of the plot window in one oblique view
// (X to the lower right, Y to the upper right, Z up), in the plot window's
// centre and scale. It receives the plot window's pen moves and lines while
// it is visible; nothing is kept for it while it is hidden.
#include "Controls.h"
#include "PlotDrawing.h"

class TVIsometric : public TForm {
public:
    // The plot window (VGraphicsXYZ) exists already.
    TVIsometric();
    ~TVIsometric() override;

    TImage Iso{this, "Iso"};
    TButton Erase{this, "Erase"};
    TButton Show_Prog{this, "Show_Prog"};
    TButton Auto_Scale{this, "Auto_Scale"};
    TButton BitBtn1{this, "BitBtn1"};  // cancel: hides the window

    IsometricDrawing Drawing;

    void IsoMoveTo(double x, double y, double z) { Drawing.IsoMoveTo(x, y, z); }
    void IsoLineTo(double x, double y, double z) { Drawing.IsoLineTo(x, y, z); }

    // The image white; the pen, the plane views and the borders stay.
    void EraseClick();
    void Show_ProgClick();
    void Auto_ScaleClick();
    void BitBtn1Click() { Hide(); }

private:
    void WireHandlers();
};

extern TVIsometric* VIsometric;
