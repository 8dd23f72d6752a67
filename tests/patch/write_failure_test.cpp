// A write that fails part-way through a patch, at each place it can fail:
// the patch puts back the bytes it read, and its message says whether that
// held. The faults come from the tests' shim beneath the file stream.
#include "faults.h"

#include "patch/PatchKeys.h"

#include "fact_keys.h"
#include "support/target_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::size_t FixtureSize = 200000;
const std::string Patched = DefaultSites;
const std::string Unchanged = UnchangedMessage;
const std::string MayHaveChanged = MayHaveChangedMessage;

// The first `count` sites patched, the rest as they were.
std::string FirstPatched(std::size_t count)
{
    return Patched.substr(0, count) + UntouchedSites().substr(count);
}

TFaults WriteFails(int write, bool persist)
{
    TFaults faults;
    faults.Write = write;
    faults.Persist = persist;
    return faults;
}

TFaults FlushFails(int flush, bool persist)
{
    TFaults faults;
    faults.Flush = flush;
    faults.Persist = persist;
    return faults;
}

struct TFailureCase {
    std::string Name;
    TFaults Faults;
    std::string Message;
    std::string Sites;  // what the sites hold afterwards
    friend void PrintTo(const TFailureCase& c, std::ostream* os) { *os << c.Name; }
};

std::vector<TFailureCase> FailureCases()
{
    std::vector<TFailureCase> cases;
    for (int site = 1; site <= 11; ++site) {
        std::string name = "Site" + std::to_string(site);
        cases.push_back({name, WriteFails(site, false), Unchanged, UntouchedSites()});
        // The restore's writes fail too: the sites before keep the new keys.
        cases.push_back({name + "RestoreFails", WriteFails(site, true), MayHaveChanged,
                         FirstPatched(site - 1)});
    }
    cases.push_back({"Flush", FlushFails(1, false), Unchanged, UntouchedSites()});
    cases.push_back({"FlushRestoreFails", FlushFails(1, true), MayHaveChanged, Patched});
    // The old bytes are back in the file, but not known to be on the storage.
    TFaults restoreFlush = WriteFails(4, false);
    restoreFlush.Flush = 1;
    cases.push_back({"Site4RestoreFlushFails", restoreFlush, MayHaveChanged, UntouchedSites()});
    // Closed all the same: nothing can go back.
    TFaults close;
    close.Close = true;
    cases.push_back({"Close", close, MayHaveChanged, Patched});
    TFaults read;
    read.Read = true;
    cases.push_back({"ReadBeforeTheWrites", read, NoReadMessage, UntouchedSites()});
    return cases;
}

class WriteFailure : public ::testing::TestWithParam<TFailureCase> {
protected:
    TScratchDir dir;
    void SetUp() override { WriteFixture(TargetName, FixtureSize); }
};

TEST_P(WriteFailure, PutsBackWhatItReadAndSaysWhatBecameOfTheFile)
{
    try {
        TFaultInjection faults(GetParam().Faults);
        PatchKeys(FactKeys());
        ADD_FAILURE() << "PatchKeys succeeded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), GetParam().Message);
    }
    std::string after = ReadAll(TargetName);
    EXPECT_EQ(SiteBytes(after), GetParam().Sites);
    EXPECT_TRUE(OnlySitesDiffer(after, FixtureSize));
    // Closed after every failure: the next patch goes through.
    PatchKeys(FactKeys());
    EXPECT_EQ(SiteBytes(ReadAll(TargetName)), Patched);
}

INSTANTIATE_TEST_SUITE_P(Where, WriteFailure, ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return info.param.Name; });

// A patch of some keys writes every site as well, the kept ones with their
// own bytes, and puts back the same way.
TEST(WriteFailureOfSomeKeys, PutsBackWhatItRead)
{
    TScratchDir dir;
    WriteFixture(TargetName, FixtureSize);
    TKeyChanges changes;
    changes[pbStart] = 'Q';
    changes[pbR] = 'W';
    try {
        TFaultInjection faults(WriteFails(4, false));
        PatchSomeKeys(changes);
        ADD_FAILURE() << "PatchSomeKeys succeeded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Unchanged);
    }
    std::string after = ReadAll(TargetName);
    EXPECT_EQ(SiteBytes(after), UntouchedSites());
    EXPECT_TRUE(OnlySitesDiffer(after, FixtureSize));
}

}  // namespace
