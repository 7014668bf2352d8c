/*
 * Builds the plot window with the contour text hidden; each checkbox click re-syncs its
 * visibility.
 */
#include "VGraphicsXYZ.h"

TVGraphicsXYZ* VGraphicsXYZ = nullptr;

TVGraphicsXYZ::TVGraphicsXYZ() : TForm("VGraphicsXYZ", "VGraphicsXYZ") {
    CheckMCL.SetCaption("Make MCL file");
    RichEditMCL.Lines().Add("RichEditMCL");
    RichEditMCL.Hide();
    CheckMCL.OnClick = [this](TComponent&) { CheckMCLClick(); };
}
