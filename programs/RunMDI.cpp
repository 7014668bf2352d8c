#include "RunMDI.h"

TVRunMDI* VRunMDI = nullptr;

TVRunMDI::TVRunMDI() : TForm("VRunMDI", "2") {
    Search_Window_Check.SetCaption("Check to search");
    // The registers are the interpreter's state: the operator reads them, a
    // typed text would change the running program's words.
    for (TEdit* e : {&Ncode, &Fcode, &Scode, &Tcode, &Rcode, &Mcode, &Qcode, &Icode, &Jcode, &Kcode, &Dcode,
                     &Pcode, &Hcode, &Nnext, &Fnext, &Snext, &Tnext, &Rnext, &Mnext, &Qnext, &Inext, &Jnext,
                     &Knext, &Dnext, &Pnext, &Hnext, &Gcode, &Gnext, &Glast, &ActiveLine, &NextLine})
        e->SetReadOnly(true);
    for (int n = 0; n < kAxisCount; ++n) {
        for (TEdit* e : {AxisWord(n), AxisLast(n), AxisNext(n)}) e->SetReadOnly(true);
    }
    editMDI.SetReadOnly(true);
    BitBtn1.SetCancel(true);
    WireBlockQueueControls();
}


