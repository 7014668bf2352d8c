#pragma once
// What the machine's users tell the operator: the status line.
#include <string>

class OperatorMessages {
public:
    virtual ~OperatorMessages() = default;

    virtual void ShowStatus(const std::string& text) = 0;
};
