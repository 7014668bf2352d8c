#pragma once
// Reading and writing the parameter file: every key of the layout's table, in
// the table's order, between the file and the model plus the digitizing
// settings.
#include <cstdint>
#include <functional>
#include <string>

#include "ParameterKeyTable.h"
#include "ParameterModel.h"

// Full path of the parameter file: the program directory plus the file name.
std::string ParameterFilePath(const ParameterFileLayout& layout);

// Takes over the layout's legacy file, then fills the model and the settings.
// A missing file with a missing-file message shows it, calls requestClose and
// reads nothing (returns false). Every missing, empty or unparsable value
// takes its key's default; a text key present but empty reads "".
bool Read_Parameter_File(TParameters& params, TDigitizeSettings& digitize,
                         const std::string& parameterFileName, const ParameterFileLayout& layout,
                         const std::function<void()>& requestClose);

// Writes every key of the layout and stores the file all or nothing. Raises
// EInOutError "Unable to write to <path>" and leaves the old file as it was
// when the file cannot be stored.
void Write_Parameter_File(const TParameters& params, const TDigitizeSettings& digitize,
                          const std::string& parameterFileName, const ParameterFileLayout& layout);

// Single keys that the console stores by themselves in section "Parameter":
// Program_Name (text) and Current_tool (integer).
void WriteParameterKey(const std::string& parameterFileName, const std::string& key,
                       const std::string& value);
void WriteParameterKey(const std::string& parameterFileName, const std::string& key, int32_t value);
