#pragma once

#include <gtest/gtest.h>
#include <string>

namespace roomfall {

// Names each case of a table of test cases after its Name member.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.Name;
    }
};

} // namespace roomfall
