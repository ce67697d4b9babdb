// Test names made of a table case's label, for value-parameterised tests. Test threads only.
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace MakoTest {

// The case's `label` (a C string) as a test name: its letters and digits, words joined by "_".
template <typename Case>
std::string labelName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.label; *c != '\0'; ++c) {
        const bool alnum = std::isalnum(static_cast<unsigned char>(*c)) != 0;
        if (alnum) {
            name += *c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    return name;
}

}  // namespace MakoTest
