#pragma once
// A parameter key's value as a window edit shows it and takes it back:
// integers as decimal digits (taken with StrToIntZero: never an error), reals
// in the general format (taken with StrToFloat: EConvertError for a text that
// is no number), texts as they are. A key with limits (a speed, the
// acceleration, a gain, the steps per millimetre, an offset) takes only a
// number of its type within them; an integer key without limits refuses
// only a number too large for it, which would otherwise be stored as 0.
#include <string>

#include "ParameterKeyTable.h"

std::string KeyText(const ParameterKey& key, TParameters& model);
std::string KeyDefaultText(const ParameterKey& key);
// Raises the refusal of a text for a key with limits, "<field> '<text>'
// <why>" ("Max G00 Velocity '-5' must be above 0"); `model` gives the steps
// per millimetre of the axes. Keys without limits take any text.
void RefuseKeyText(const ParameterKey& key, const std::string& text, const TParameters& model,
                   const std::string& field);
// Refused as above, named by the key, before anything is taken.
void TakeKeyText(const ParameterKey& key, const std::string& text, TParameters& model);
