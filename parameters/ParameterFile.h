#pragma once
// Reading and writing the parameter file: every key of the layout's table, in
// the table's order, between the file and the model plus the digitizing
// settings.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ParameterKeyTable.h"
#include "ParameterModel.h"

// Full path of the parameter file: the program directory plus the file name.
std::string ParameterFilePath(const ParameterFileLayout& layout);

// A value of the file that could not be taken, so that its key's default was
// used in its place.
struct RejectedParameterValue {
    std::string section;
    std::string key;
    std::string text;         // as the file holds it
    std::string reason;       // "is not a number", ...
    std::string defaultUsed;  // as the file would hold it
};

// Why the text is no 32-bit integer ("is not a number", "is not an
// integer", "is out of range"), "" when it is one (then in `value`).
std::string IntegerTextRefusal(const std::string& text, int32_t& value);

// "N_Pulses_unit in [Axis_0]: '1,000' is not a number, 1440 used"
std::string DescribeRejectedValue(const RejectedParameterValue& value);
// One message listing every rejected value of the file, one per line.
std::string RejectedValuesMessage(const std::string& fileName,
                                  const std::vector<RejectedParameterValue>& values);

// Takes over the layout's legacy file, then fills the model and the settings.
// A missing file with a missing-file message shows it, calls requestClose and
// reads nothing (returns false). Every missing or empty value takes its key's
// default; so does a number that does not convert or breaks its key's
// limits (a speed not above 0, an offset beyond the axis range, a direction
// other than -1, 0 or 1), or that the file's other values make unworkable (a
// negative limit at or above the positive one, a backlash longer than the
// travel, a rapid speed whose speed word overflows, a work plus fixture
// offset beyond the axis range); each is also listed in `rejected` when
// given. A text key present but empty reads "".
bool Read_Parameter_File(TParameters& params, TDigitizeSettings& digitize,
                         const std::string& parameterFileName, const ParameterFileLayout& layout,
                         const std::function<void()>& requestClose,
                         std::vector<RejectedParameterValue>* rejected = nullptr);

// What an existing parameter file lacks of the layout: its sections that
// are not there, and, when the file's last line has no line end while keys
// of that line's section are missing, the file is cut short there. (Files
// the console writes hold every key and end with a line end.)
struct ParameterFileGaps {
    std::vector<std::string> missingSections;  // "Axis_1"
    std::string cutSection;                    // "" when the file is not cut
    std::string lastLine;                      // the line without a line end
    std::vector<std::string> cutKeys;          // keys of cutSection missing
    bool Any() const { return !missingSections.empty() || !cutSection.empty(); }
};
ParameterFileGaps FindParameterFileGaps(const std::string& parameterFileName, const ParameterFileLayout& layout);
// "Tavrel_Parameters.ini is incomplete, the defaults are used for what it
// lacks:" and a line for each gap.
std::string ParameterFileGapsMessage(const std::string& fileName, const ParameterFileGaps& gaps);

// Writes every key of the layout and stores the file all or nothing. Raises
// EInOutError "Unable to write to <path>: <why>" ("the file is read-only")
// and leaves the old file as it was when the file cannot be stored.
void Write_Parameter_File(const TParameters& params, const TDigitizeSettings& digitize,
                          const std::string& parameterFileName, const ParameterFileLayout& layout);

// Single keys that the console stores by themselves in section "Parameter":
// Program_Name (text) and Current_tool (integer).
void WriteParameterKey(const std::string& parameterFileName, const std::string& key,
                       const std::string& value);
void WriteParameterKey(const std::string& parameterFileName, const std::string& key, int32_t value);
