/*
 * Checks a tool-length name against the tool's decimal number: "7" or "T7", or "T7" or "t7", as
 * the edition chooses.
 */
#include "OffsetsEdition.h"

bool NamesTool(OffsetsEdition::ToolNames names, const std::string& name, int tool) {
    const std::string number = std::to_string(tool);
    switch (names) {
        case OffsetsEdition::ToolNames::NumberOrT: return name == number || name == "T" + number;
        case OffsetsEdition::ToolNames::UpperOrLowerT: return name == "T" + number || name == "t" + number;
    }
    return false;
}
