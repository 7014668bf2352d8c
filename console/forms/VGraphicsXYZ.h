#pragma once
// The plot window, as far as the console's Reset reaches it: the contour
// text that a preview writes while "Make MCL file" is ticked. The views come
// with the part-program work.
#include "Controls.h"

class TVGraphicsXYZ : public TForm {
public:
    TVGraphicsXYZ();

    TCheckBox CheckMCL{this, "CheckMCL"};
    TRichEdit RichEditMCL{this, "RichEditMCL"};

private:
    // The contour text is visible exactly while "Make MCL file" is ticked.
    void CheckMCLClick() { RichEditMCL.SetVisible(CheckMCL.Checked()); }
};

extern TVGraphicsXYZ* VGraphicsXYZ;
