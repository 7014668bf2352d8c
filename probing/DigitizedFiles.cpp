/*
 * Turns touch points into lines in four text buffers and saves them. The helpers in
 * digitized_files format a point's numbers once, in PointText, and build each format's lines from
 * them. DigitizedFileWriter adds those lines to each ticked buffer in the order the patterns call
 * it. EndContourBlock and FinishDigitizedFiles both pass the ticked buffers to SaveTicked, which
 * writes them together through WriteFilesAtomically. The boxes are read on each call, so a box
 * changed between calls affects only the lines added after the change.
 */
#include "DigitizedFiles.h"

#include <vector>

#include "Files.h"
#include "NumberText.h"

namespace digitized_files {

namespace {

std::string Num(double v) { return FloatToStr(v); }  // "0" also for -0

}  // namespace

PointText::PointText(const Point& p) : x(Num(p.x)), y(Num(p.y)), z(Num(p.z)) {}

std::string NcPointLine(const PointText& p) { return "X" + p.x + " Y" + p.y + " Z" + p.z; }

std::array<std::string, 2> NcRapidLines(const Point& p) {
    return {"G00Z" + Num(p.z), "G00X" + Num(p.x) + " Y" + Num(p.y)};
}

std::string TxtLine(const PointText& p) { return p.x + " " + p.y + " " + p.z; }

std::array<std::string, 18> DxfLineEntity(const PointText& from, const PointText& to) {
    // Group codes 10/20/30 carry the start and 11/21/31 the end. The closing "0" opens whatever
    // follows, another LINE or ENDSEC, so the header's own final "0" comes before the first LINE.
    return {"LINE", "8", "1",  "62", "3",  "10", from.x, "20", from.y,
            "30",   from.z, "11", to.x, "21", to.y, "31", to.z,   "0"};
}

}  // namespace digitized_files

using digitized_files::Point;

DigitizedFileWriter::DigitizedFileWriter(DigitizedFile nc, DigitizedFile mcl, DigitizedFile dxf, DigitizedFile txt)
    : nc_(nc), mcl_(mcl), dxf_(dxf), txt_(txt) {}

void DigitizedFileWriter::WriteHeaders(bool fromSafeLevel, const std::string& safeLevelText, const Point& start) {
    // Only the ticked buffers are shown.
    for (DigitizedFile* f : {&nc_, &mcl_, &dxf_, &txt_}) f->buffer.Hide();
    for (DigitizedFile* f : {&nc_, &mcl_, &dxf_, &txt_}) {
        if (Ticked(*f)) f->buffer.Show();
    }
    if (Ticked(nc_)) {
        Add(nc_, "(nc file)");
        if (fromSafeLevel) {
            Add(nc_, "G00Z" + safeLevelText);
            // Unlike NcPointLine, this line has no space before Y, and safeLevelText goes in
            // exactly as typed, without being reformatted.
            Add(nc_, "X" + FloatToStr(start.x) + "Y" + FloatToStr(start.y));
        }
    }
    if (Ticked(mcl_)) Add(mcl_, contour_text::kMacroHeader);
    if (Ticked(dxf_)) {
        for (const char* line : {"0", "SECTION", "2", "ENTITIES", "0"}) Add(dxf_, line);
    }
}

void DigitizedFileWriter::StartContourBlock(const char* compensation, const Point& at) {
    if (Ticked(nc_)) {
        if (compensation) Add(nc_, std::string(compensation) + "X" + FloatToStr(at.x) + " Y" + FloatToStr(at.y));
        Add(nc_, "G01 F200");
    }
    if (Ticked(mcl_)) {
        for (const char* line : contour_text::kBlockOpening) Add(mcl_, line);
    }
}

void DigitizedFileWriter::WritePoint(const Point& previous, const Point& latest) {
    // Each number is written once for all four files.
    const digitized_files::PointText from(previous), to(latest);
    if (Ticked(nc_)) Add(nc_, digitized_files::NcPointLine(to));
    if (Ticked(mcl_)) Add(mcl_, contour_text::PointLine(to.x, to.y, to.z));
    if (Ticked(dxf_)) {
        for (std::string& line : digitized_files::DxfLineEntity(from, to)) Add(dxf_, line);
    }
    // The latest touch reaches the point list only as the `previous` of the next call.
    if (Ticked(txt_)) Add(txt_, digitized_files::TxtLine(from));
}

void DigitizedFileWriter::WriteRapidLines(const Point& at) {
    if (!Ticked(nc_)) return;
    for (const std::string& line : digitized_files::NcRapidLines(at)) Add(nc_, line);
}

void DigitizedFileWriter::EndContourBlock(const std::string& baseName) {
    if (Ticked(mcl_)) {
        for (const char* line : contour_text::kBlockClosing) Add(mcl_, line);
    }
    // Saving here puts each finished contour on disk before the next one starts.
    SaveTicked(baseName);
}

void DigitizedFileWriter::FinishDigitizedFiles(const std::string& baseName) {
    if (Ticked(nc_)) Add(nc_, "M30");
    if (Ticked(dxf_)) {
        for (const char* line : {"ENDSEC", "0", "EOF"}) Add(dxf_, line);
    }
    if (Ticked(txt_)) Add(txt_, "End, TXT");
    SaveTicked(baseName);
}

// The ticked files as one set: all are replaced or, when one cannot be
// written, none. Each file on the disk is always whole; only a crash while
// the set is being put in place (one rename per file) can leave files of
// two saves side by side.
void DigitizedFileWriter::SaveTicked(const std::string& baseName) {
    std::vector<WholeFile> files;
    for (DigitizedFile* f : {&nc_, &mcl_, &dxf_, &txt_}) {
        // Each save takes the buffer's whole text, so it rewrites all the earlier lines as well as
        // adding the new ones.
        if (Ticked(*f)) files.push_back(f->buffer.Lines().AsFile(baseName + f->extension));
    }
    WriteFilesAtomically(files);
}
