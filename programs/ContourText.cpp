/*
 * Builds contour point lines and appends a block's opening and closing lines through the writer's
 * callback, tracking whether a block is open so that repeated opens or closes add nothing.
 */
#include "ContourText.h"

#include "NumberText.h"

std::string contour_text::PointLine(double x, double y, double z) {
    return PointLine(FloatToStr(x), FloatToStr(y), FloatToStr(z));
}

std::string contour_text::PointLine(const std::string& x, const std::string& y, const std::string& z) {
    return x + "," + y + "," + z + ",";
}

void ContourTextWriter::OpenBlock() {
    if (blockOpen_) return;
    for (const char* line : contour_text::kBlockOpening) append_(line);
    blockOpen_ = true;
}

void ContourTextWriter::AddPoint(double x, double y, double z) {
    append_(contour_text::PointLine(x, y, z));
}

void ContourTextWriter::CloseBlock() {
    // With no block open, nothing is appended, so the text never gets an unmatched "}" and "]".
    if (!blockOpen_) return;
    for (const char* line : contour_text::kBlockClosing) append_(line);
    blockOpen_ = false;
}
