#include "RunMDI.h"

TVRunMDI* VRunMDI = nullptr;

TVRunMDI::TVRunMDI() : TForm("VRunMDI", "VRunMDI") {
    Search_Window_Check.SetCaption("Check to search");
}

TEdit* TVRunMDI::AxisWord(int axis) {
    TEdit* edits[] = {&Xaxis, &Yaxis, &Zaxis, &Aaxis};
    return edits[axis];
}

TEdit* TVRunMDI::AxisLast(int axis) {
    TEdit* edits[] = {&Xlast, &Ylast, &Zlast, &Alast};
    return edits[axis];
}

TEdit* TVRunMDI::AxisNext(int axis) {
    TEdit* edits[] = {&Xnext, &Ynext, &Znext, &Anext};
    return edits[axis];
}
