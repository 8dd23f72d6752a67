// A parametrized suite whose cases share one X session; when the suite ends,
// every build's programs are finished and the session goes.
#pragma once

#include "cases/dialog_case.h"

#include <gtest/gtest.h>

#include <memory>

template <typename Param>
class TDesktopSuite : public ::testing::TestWithParam<Param> {
public:
    static void SetUpTestSuite() { session_ = std::make_unique<TSession>(); }
    static void TearDownTestSuite()
    {
        for (TBuild* build : {&LinuxBuild(), &WindowsBuild()})
            build->Finish();
        session_.reset();
    }

protected:
    static inline std::unique_ptr<TSession> session_;
};
