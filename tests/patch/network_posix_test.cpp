// Linux: on a network file system the kernel's refusal of a lease says
// nothing about other openers, so the patch looks for them itself; on a
// local one the same refusal means the file is open elsewhere.
#include "patch/PatchKeys.h"

#include "fact_keys.h"
#include "held_open.h"
#include "support/target_file.h"
#include "withheld_leases.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

const std::size_t FixtureSize = 200000;
const long Nfs = 0x6969;
const long Cifs = 0xFF534D42;
const long Ext4 = 0xEF53;

struct TWithheldCase {
    const char* Name;
    long FileSystemType;
    bool Held;     // another process has the file open
    bool Patched;  // else refused as in use
};

void PrintTo(const TWithheldCase& c, std::ostream* out) { *out << c.Name; }

const TWithheldCase WithheldCases[] = {
    {"NfsNobodyElse", Nfs, false, true},
    {"NfsHeldOpen", Nfs, true, false},
    {"CifsNobodyElse", Cifs, false, true},
    {"CifsHeldOpen", Cifs, true, false},
    {"LocalRefusalMeansInUse", Ext4, false, false},
};

class LeaseWithheld : public ::testing::TestWithParam<TWithheldCase> {
protected:
    TScratchDir dir;
};

TEST_P(LeaseWithheld, RefusedOnlyForAHolder)
{
    const TWithheldCase& c = GetParam();
    WriteFixture(TargetName, FixtureSize);
    std::unique_ptr<THeldOpen> holder;
    if (c.Held)
        holder = std::make_unique<THeldOpen>(TargetName);
    {
        TLeasesWithheld withheld(c.FileSystemType);
        if (c.Patched)
            EXPECT_NO_THROW(PatchKeys(FactKeys()));
        else
            EXPECT_THROW(PatchKeys(FactKeys()), EFOpenError);
    }
    EXPECT_EQ(SiteBytes(ReadAll(TargetName)) == "SFLIKFAXZCV", c.Patched);
    EXPECT_TRUE(OnlySitesDiffer(ReadAll(TargetName), FixtureSize));
}

INSTANTIATE_TEST_SUITE_P(FileSystems, LeaseWithheld, ::testing::ValuesIn(WithheldCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
