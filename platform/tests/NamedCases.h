#pragma once
// Table rows that carry a `name`: the test names and failure reports name the
// row, never its raw bytes.
//
//   namespace {
//   using named_cases::CaseName;
//   using named_cases::PrintTo;  // found for the rows declared here
//   struct Row { const char* name; ... };
//   INSTANTIATE_TEST_SUITE_P(Rows, RowTest, ::testing::Values(Row{"Empty", ...}), CaseName{});
//   }
#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace named_cases {

template <typename Case>
concept Named = requires(const Case& row) {
    { row.name } -> std::convertible_to<std::string_view>;
};

// GoogleTest prints a parameter through PrintTo found beside its type; the
// using-declaration puts this one there.
template <Named Case>
void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

// The test name's last part: the row's name.
struct CaseName {
    template <Named Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace named_cases
