#pragma once
// The MCL contour text: plain text lines, each contour one block
//   SPLINE[CE=0,
//   CL={
//   x,y,z,        one line per point
//   }
//   ]
// with blocks one after another and no separator lines. The digitizer's file
// starts with a header line; the plot window's text has none. Numbers are in
// the general float format, "." as decimal separator.
#include <functional>
#include <string>

namespace contour_text {

inline constexpr const char* kMacroHeader = "//Macro for SmartCam";
inline constexpr const char* kBlockOpening[] = {"SPLINE[CE=0,", "CL={"};
inline constexpr const char* kBlockClosing[] = {"}", "]"};

// "x,y,z," without spaces, each value in the general float format.
std::string PointLine(double x, double y, double z);
// The same from numbers already written.
std::string PointLine(const std::string& x, const std::string& y, const std::string& z);

}  // namespace contour_text

// Appends contour text line by line and keeps its blocks balanced: a block
// is opened only when none is open and closed only when one is.
class ContourTextWriter {
public:
    using AppendLine = std::function<void(const std::string&)>;
    explicit ContourTextWriter(AppendLine append) : append_(std::move(append)) {}

    bool BlockOpen() const { return blockOpen_; }
    void OpenBlock();
    void AddPoint(double x, double y, double z);
    void CloseBlock();
    // The text was emptied: no block is open.
    void Restart() { blockOpen_ = false; }

private:
    AppendLine append_;
    bool blockOpen_ = false;
};
