#pragma once
// The digitized files: a part program (.NC), the MCL contour text (.MCL), a
// drawing-exchange file with one LINE entity per walked segment (.DXF) and a
// point list (.TXT). Each is a line buffer of the digitizing window, written
// to only while its file box is ticked and saved whole, the ticked ones as
// one set (all or none, CR LF line ends), after every contour and at the
// pattern's end. Numbers are in the
// general float format with "." as decimal separator; touch points carry
// four decimals at most.
#include <array>
#include <string>

#include "ContourText.h"
#include "Controls.h"

namespace digitized_files {

// X, Y, Z in program units.
struct Point {
    double x = 0, y = 0, z = 0;
};

// A point's three numbers as the files write them.
struct PointText {
    explicit PointText(const Point& p);
    std::string x, y, z;
};

// "X1.5 Y-2 Z0": a point of the part program.
std::string NcPointLine(const PointText& p);
// "G00Z-2", then "G00X1 Y2": where a positioning move ended.
std::array<std::string, 2> NcRapidLines(const Point& p);
// "1.5 -2 0": a point of the point list.
std::string TxtLine(const PointText& p);
// The 18 lines of one LINE entity on layer 1 in colour 3, from `from` to
// `to`, ending with the group code 0 of whatever follows.
std::array<std::string, 18> DxfLineEntity(const PointText& from, const PointText& to);

}  // namespace digitized_files

// One file: its buffer, its box and its extension.
struct DigitizedFile {
    TRichEdit& buffer;
    TCheckBox& box;
    const char* extension;
};

// The writers the patterns call, in this order: WriteHeaders once; per
// contour StartContourBlock, WritePoint per touch, EndContourBlock;
// WriteRapidLines after a pattern's repositioning moves; FinishDigitizedFiles
// once. Each looks at the file boxes when it runs.
class DigitizedFileWriter {
public:
    DigitizedFileWriter(DigitizedFile nc, DigitizedFile mcl, DigitizedFile dxf, DigitizedFile txt);

    // `safeLevelText` and `start`: written only for the patterns that begin
    // at a safe level (the surface and the multiple contours).
    void WriteHeaders(bool fromSafeLevel, const std::string& safeLevelText, const digitized_files::Point& start);
    // `compensation`: "G41" or "G42" with the point where it starts, or
    // nullptr for none.
    void StartContourBlock(const char* compensation, const digitized_files::Point& at);
    // The latest touch goes to the part program and the macro, the segment
    // from the previous touch to the latest to the drawing, the previous
    // touch to the point list.
    void WritePoint(const digitized_files::Point& previous, const digitized_files::Point& latest);
    void WriteRapidLines(const digitized_files::Point& at);
    // Both save the ticked files as `baseName` + extension.
    void EndContourBlock(const std::string& baseName);
    void FinishDigitizedFiles(const std::string& baseName);

private:
    static bool Ticked(const DigitizedFile& f) { return f.box.Checked(); }
    static void Add(DigitizedFile& f, const std::string& line) { f.buffer.Lines().Add(line); }
    void SaveTicked(const std::string& baseName);

    DigitizedFile nc_, mcl_, dxf_, txt_;
};
