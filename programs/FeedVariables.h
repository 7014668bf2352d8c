#pragma once
// The program variables as the line feeder must read them. The feeder
// offsets a line under cutter compensation up to 8 lines before the line
// runs, and the lines queued between the active block and the fed line have
// not run yet: an assignment among them has not reached its edit. The
// feeder therefore reads the variables here: the offsets window's edits as
// the lines run so far have left them, with the queued lines played on them
// in their order, as the executor will run them. Nothing here writes an
// edit or changes what the executor reads, and no value raises an error:
// what cannot be known before its line runs reads as unknown.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ModalState.h"

class TVRunMDI;

// A word's value as its line will read it when it runs.
struct FedWordValue {
    std::string text;   // the value text; the reference as written ("#31") when not known
    bool known = true;
};

class FeedVariables {
public:
    // The variables as they stand, with the lines queued behind the active
    // block (queue line 1 on) played on them.
    explicit FeedVariables(const TVRunMDI& mdi);

    // The value of variable `number` once the lines played so far have run;
    // none where it cannot be known ahead: a position, the probe latch
    // after a probe move, the tool in the spindle after a tool change, a
    // work offset after G92, an edit that holds no number.
    std::optional<double> Value(int32_t number) const;
    // The value of the word whose letter stands at the 1-based `letterPos`.
    // A variable number not written as digits raises the integer conversion
    // error, as it does when the line runs.
    FedWordValue WordValue(const std::string& line, int letterPos) const;

    // Plays `line` as the decoder and the executor will run it: `act` gets
    // every character the decoder acts on (ForEachDecodedChar) while the
    // variables stand as they will at that point of the line; an
    // assignment, a set position (G92) and the block's M code change them
    // where they come.
    void Play(const std::string& line, const std::function<void(char c, int pos)>& act = {});

private:
    std::optional<std::string> EditText(int32_t number) const;
    std::optional<int64_t> CodeOf(const std::string& line, int letterPos) const;
    void PlayAssignment(const std::string& line, int hashPos);
    void PlayStore();
    void PlaySetPosition();

    const TVRunMDI& mdi_;
    MotionMode motionMode_;
    bool probed_;               // a probe move may have latched a new touch point
    bool toolChanged_ = false;  // an M6, M35 or M36 may have changed the tool in the spindle
    bool stored_ = false;       // the offsets were stored: every edit rounded to 4 decimals
    // Edits that the played lines changed: their text, none when not known.
    std::map<int32_t, std::optional<std::string>> edits_;
};
