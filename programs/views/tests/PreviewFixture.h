/*
 * Derives from both the test base and PreviewHost, so the preview under test calls back into the
 * fixture. The program comes from a vector, the work position is a three-value array, and each
 * chord wait only counts and runs an optional hook. Message processing runs a second hook, which
 * lets a test stop or re-enter the preview partway through a walk.
 */
#pragma once
// The program preview with its three plane views, its contour text and a
// host that stands in for the plot window and the console: the program's
// lines, the work position, the chord waits counted instead of waited.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContourText.h"
#include "PlotDrawing.h"
#include "ProgramPreview.h"

class PreviewFixture : public testing::Test, public PreviewHost {
protected:
    PreviewFixture() {
        xy.SetSize(365, 238);
        xz.SetSize(365, 245);
        yz.SetSize(360, 245);
        drawing.Frame = {0, 0, 0, 10};
    }

    // PreviewHost
    int ProgramLineCount() override { return static_cast<int>(program.size()); }
    std::string ProgramLine(int index) override {
        return index >= 0 && index < ProgramLineCount() ? program[static_cast<size_t>(index)] : "";
    }
    // The pens move to the current position before the borders are reset, so that starting move
    // does not widen them.
    void PrepareViews() override {
        preview.PreviewPlane = Plane::XY;
        drawing.WriteCaptions();
        MoveToCurrent();
        drawing.Borders.Reset();
        drawing.ShowViewsWithBlackPens();
    }
    void MoveToCurrent() override {
        drawing.PenX = position[0];
        drawing.PenY = position[1];
        drawing.PenZ = position[2];
        drawing.DrawMoveTo(drawing.PenX, drawing.PenY, drawing.PenZ);
    }
    // Nothing is waited: the count lets a test check chords, and the hook lets it act between
    // them.
    void ChordWait() override {
        ++chordWaits;
        if (duringChordWait) duringChordWait();
    }
    void ProcessMessages() override {
        if (betweenSteps) betweenSteps();
    }
    bool MakeContourText() override { return makeText; }
    void ClearContourText() override { text.clear(); }
    ProgramUnit Unit() override { return unit; }

    void Preview(std::vector<std::string> lines) {
        program = std::move(lines);
        preview.PreviewProgram();
    }

    TImage xy, xz, yz;
    PlotDrawing drawing{xy, xz, yz};
    std::vector<std::string> text;
    ContourTextWriter writer{[this](const std::string& line) { text.push_back(line); }};
    // Declared after drawing and writer, so both are built before the preview takes references to
    // them.
    ProgramPreview preview{drawing, writer, *this};

    std::vector<std::string> program;
    double position[3] = {0, 0, 0};
    bool makeText = true;
    ProgramUnit unit = ProgramUnit::Millimetre;
    int chordWaits = 0;
    std::function<void()> duringChordWait;
    std::function<void()> betweenSteps;
};
