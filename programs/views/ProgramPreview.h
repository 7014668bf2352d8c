#pragma once
// The program preview: draws the loaded part program into the tool-path
// views without moving the machine, and writes its feed moves as contour
// text while that is asked for. Its own small reading of each line knows the
// motion words G0 to G3, the planes G17 to G19, X Y Z, I J K, R and comments;
// coordinates are absolute program coordinates, without offsets. Each step
// reads two lines: this one gives the start point, the next one the move
// that is drawn. Arcs are drawn chord by chord with a wait between chords.
#include <cstdint>
#include <string>

#include "BlockCheck.h"
#include "ContourText.h"
#include "ModalState.h"
#include "PlotDrawing.h"
#include "PreviewRules.h"

// What the preview needs from its window and the console.
class PreviewHost {
public:
    virtual ~PreviewHost() = default;
    virtual int ProgramLineCount() = 0;
    // Line `index` of the loaded program; "" past its end.
    virtual std::string ProgramLine(int index) = 0;
    // Plane XY, captions, pens to the current position, borders reset.
    virtual void PrepareViews() = 0;
    virtual void MoveToCurrent() = 0;
    // The pause before each chord of an arc (window messages go on).
    virtual void ChordWait() = 0;
    virtual void ProcessMessages() = 0;
    // "Make MCL file" is ticked.
    virtual bool MakeContourText() = 0;
    virtual void ClearContourText() = 0;
    // The unit the console's programs are written in.
    virtual ProgramUnit Unit() = 0;
};

class ProgramPreview {
public:
    ProgramPreview(PlotDrawing& drawing, ContourTextWriter& text, PreviewHost& host)
        : drawing_(drawing), text_(text), host_(host) {}

    // Arc words, kept from line to line until a line sets them again.
    double ArcI = 0, ArcJ = 0, ArcK = 0, ArcR = 0;
    // The X, Y, Z words of the line before the drawn one, kept from line to
    // line and from preview to preview.
    double PreviewStartX = 0, PreviewStartY = 0, PreviewStartZ = 0;
    MotionMode PreviewMode = MotionMode::Rapid;  // G00 to G03 only
    Plane PreviewPlane = Plane::XY;
    bool RadiusGiven = false;
    int32_t PreviewIndex = 0;
    int32_t PreviewCount = 0;
    // Set for the whole walk, however it ends; the live trace waits meanwhile.
    bool PreviewActive = false;

    // Walks the program from line 0 to two steps past its end. A walk asked
    // for while one runs is refused: both would share the line index and the
    // arc's working values.
    void PreviewProgram();
    // One step: reads line PreviewIndex and the next, draws the next's move.
    // A line that the run would refuse ends the walk with the run's reason,
    // before anything of it is drawn.
    void PreviewLine();
    // Ends the walk: no further chord and no further step is drawn.
    void StopProgram();
    // How lines are read: the current console's unless set.
    void SetRules(const PreviewRules& rules) { rules_ = &rules; }

private:
    void RefuseAsTheRun(const std::string& line);
    void ReadStartPoint(const std::string& line);
    void ReadDrawnLine(const std::string& line);
    void ReadGWord(const std::string& line, size_t letter);
    void DrawMove();
    void PreviewArc();

    PlotDrawing& drawing_;
    ContourTextWriter& text_;
    PreviewHost& host_;
    const PreviewRules* rules_ = &CurrentPreviewRules();
    // Set by the last G word of the drawn line: G1 after a rapid opens a
    // contour, G0 after a feed closes it.
    bool openingMark_ = false;
    bool closingMark_ = false;
    bool stopRequested_ = false;
    bool drawnLineNamesAxis_ = false;  // an X, Y, Z or A word in the drawn line
    bool drawnLineNamesCentre_[3] = {};  // its I, J and K words
};
