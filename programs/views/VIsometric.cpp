/*
 * Sets up the isometric window on the plot window's frame, hooks it to the plot window's drawing
 * and preview buttons, and unhooks it when it is destroyed.
 */
#include "VIsometric.h"

#include "VGraphicsXYZ.h"

TVIsometric* VIsometric = nullptr;

TVIsometric::TVIsometric() : TForm("VIsometric", "VIsometric"), Drawing(Iso, VGraphicsXYZ->Drawing.Frame) {
    Iso.SetSize(700, 500);
    Erase.SetCaption("Erase");
    Show_Prog.SetCaption("Show_Prog");
    Auto_Scale.SetCaption("Auto_Scale");
    BitBtn1.SetCaption("Cancel");
    BitBtn1.SetCancel(true);
    WireHandlers();
    // The drawing receives the plot window's moves only while this window is visible.
    VGraphicsXYZ->Drawing.FeedIsometric(&Drawing, [this] { return Visible(); });
    VGraphicsXYZ->AddPreviewButton(Show_Prog);
}

TVIsometric::~TVIsometric() {
    if (!VGraphicsXYZ) return;
    // Unhooked so the plot window stops feeding a destroyed drawing.
    VGraphicsXYZ->Drawing.FeedIsometric(nullptr, {});
    VGraphicsXYZ->RemovePreviewButton(Show_Prog);
}

void TVIsometric::WireHandlers() {
    Erase.OnClick = [this](TComponent&) { EraseClick(); };
    Show_Prog.OnClick = [this](TComponent&) { Show_ProgClick(); };
    Auto_Scale.OnClick = [this](TComponent&) { Auto_ScaleClick(); };
    BitBtn1.OnClick = [this](TComponent&) { BitBtn1Click(); };
}

void TVIsometric::EraseClick() {
    Iso.Canvas().SetBrushColor(clWhite);
    Iso.Canvas().FillRect(0, 0, Iso.Width(), Iso.Height());
}

// Takes the same path as Show Progr, so a click inside a machine cycle is deferred too.
void TVIsometric::Show_ProgClick() { VGraphicsXYZ->ShowProgClick(); }

void TVIsometric::Auto_ScaleClick() { VGraphicsXYZ->AutoScale(); }
