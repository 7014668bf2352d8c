#pragma once
// Plain-language decoding of frames and answers for the frame log.
#include <string>

namespace sim {

std::string DescribeFrame(const std::string& frame);
// The answer as the console would read it; `frame` says which kind it is.
std::string DescribeAnswer(const std::string& frame, const std::string& answer);

}  // namespace sim
