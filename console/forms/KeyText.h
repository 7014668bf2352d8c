#pragma once
// A parameter key's value as a window edit shows it and takes it back:
// integers as decimal digits (taken with StrToIntZero: never an error), reals
// in the general format (taken with StrToFloat: EConvertError for a text that
// is no number), texts as they are.
#include <string>

#include "ParameterKeyTable.h"

std::string KeyText(const ParameterKey& key, TParameters& model);
std::string KeyDefaultText(const ParameterKey& key);
void TakeKeyText(const ParameterKey& key, const std::string& text, TParameters& model);
