#include "patch/PatchKeys.h"

#include "fact_keys.h"
#include "held_open.h"
#include "support/target_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

const std::size_t FixtureSize = 200000;

class PatchKeysTest : public ::testing::Test {
protected:
    TScratchDir dir;
    void SetUp() override { WriteFixture(TargetName, FixtureSize); }
};

// The program's own default keys, which the dialog and the command line
// start from; the other tests drive the patch with the facts' keys.
TEST_F(PatchKeysTest, DefaultKeysLandAtTheSitesAndNowhereElse)
{
    PatchKeys(DefaultKeys);
    std::string after = ReadAll(TargetName);
    EXPECT_EQ(SiteBytes(after), "SFLIKFAXZCV");
    EXPECT_TRUE(OnlySitesDiffer(after, FixtureSize));
}

struct BindingCase {
    const char* name;
    std::function<void(TKeyBindings&)> change;
    std::string sites;  // expected bytes, in site order
    friend void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }
};

class BindingsTest : public PatchKeysTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(BindingsTest, WritesEachKeyAsItsByte)
{
    TKeyBindings keys = FactKeys();
    GetParam().change(keys);
    PatchKeys(keys);
    std::string after = ReadAll(TargetName);
    EXPECT_EQ(SiteBytes(after), GetParam().sites);
    EXPECT_TRUE(OnlySitesDiffer(after, FixtureSize));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BindingsTest,
    ::testing::Values(
        BindingCase{"LeftCReachesBothSites", [](TKeyBindings& k) { k[pbLeftC] = 'G'; }, "SGLIKGAXZCV"},
        BindingCase{"EmptyBoxIsZero", [](TKeyBindings& k) { k[pbA] = 0; k[pbLeftC] = 0; },
                    std::string("S\0LIK\0\0XZCV", 11)},
        BindingCase{"LowerCaseStays", [](TKeyBindings& k) { k[pbA] = 'q'; }, "SFLIKFqXZCV"},
        BindingCase{"SameKeyTwice", [](TKeyBindings& k) { k[pbB] = 'Q'; k[pbZ] = 'Q'; }, "SFLIKFAQQCV"},
        BindingCase{"AnyByte", [](TKeyBindings& k) { k[pbR] = 0xE9; k[pbStart] = 0x80; },
                    "\x80" "FLIKFAXZC\xE9"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every input a key of its own. Each site holds the key of the input it
// names: Start, Left C, Right C, Up C, Down C, Left C, A, B, Z, L, R.
TEST_F(PatchKeysTest, EachSiteHoldsTheKeyOfItsOwnInput)
{
    TKeyBindings keys{};
    keys[pbStart] = 'a';
    keys[pbA] = 'b';
    keys[pbB] = 'c';
    keys[pbZ] = 'd';
    keys[pbLeftC] = 'e';
    keys[pbUpC] = 'f';
    keys[pbDownC] = 'g';
    keys[pbRightC] = 'h';
    keys[pbL] = 'i';
    keys[pbR] = 'j';
    PatchKeys(keys);
    std::string after = ReadAll(TargetName);
    EXPECT_EQ(SiteBytes(after), "aehfgebcdij");
    EXPECT_TRUE(OnlySitesDiffer(after, FixtureSize));
}

TEST_F(PatchKeysTest, SecondCallWorksLikeTheFirst)
{
    PatchKeys(FactKeys());
    std::string first = ReadAll(TargetName);
    PatchKeys(FactKeys());
    EXPECT_EQ(ReadAll(TargetName), first);

    TKeyBindings other = FactKeys();
    other[pbA] = 'Q';
    PatchKeys(other);
    EXPECT_EQ(SiteBytes(ReadAll(TargetName)), "SFLIKFQXZCV");
}

TEST_F(PatchKeysTest, WorkingDirectoryDecidesTheTarget)
{
    fs::create_directory("elsewhere");
    WriteFixture("elsewhere/ultra.exe", FixtureSize);
    fs::current_path("elsewhere");
    PatchKeys(FactKeys());
    fs::current_path("..");
    EXPECT_EQ(SiteBytes(ReadAll("elsewhere/ultra.exe")), "SFLIKFAXZCV");
    EXPECT_TRUE(OnlySitesDiffer(ReadAll(TargetName), FixtureSize));
    EXPECT_NE(SiteBytes(ReadAll(TargetName)), "SFLIKFAXZCV");
}

// Expects PatchKeys to fail with `E` and `message`, leaving the working
// directory's files as they were.
template <typename E>
void ExpectRefused(const char* message)
{
    std::string before = fs::exists(TargetName) && fs::is_regular_file(TargetName)
                             ? ReadAll(TargetName) : std::string();
    try {
        PatchKeys(FactKeys());
        ADD_FAILURE() << "PatchKeys succeeded";
    } catch (const E& e) {
        EXPECT_EQ(e.Message(), message);
    }
    if (fs::is_regular_file(TargetName)) {
        EXPECT_EQ(ReadAll(TargetName), before);
    }
}

TEST(PatchKeysOpen, MissingTargetFailsAndCreatesNothing)
{
    TScratchDir dir;
    ExpectRefused<EFOpenError>(NoFileMessage);
    EXPECT_FALSE(fs::exists(TargetName));
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST(PatchKeysOpen, FolderOfThatNameFails)
{
    TScratchDir dir;
    fs::create_directory(TargetName);
    ExpectRefused<EFOpenError>(NoFileMessage);
    EXPECT_TRUE(fs::is_directory(TargetName));
}

TEST_F(PatchKeysTest, ReadOnlyTargetFails)
{
    fs::permissions(TargetName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ExpectRefused<EFOpenError>(NoFileMessage);
}

TEST_F(PatchKeysTest, TargetHeldOpenElsewhereFails)
{
    {
        THeldOpen held(TargetName);
        ExpectRefused<EFOpenError>(NoFileMessage);
    }
    PatchKeys(FactKeys());  // free again once the other holder lets go
    EXPECT_EQ(SiteBytes(ReadAll(TargetName)), "SFLIKFAXZCV");
}

class TargetSizeTest : public ::testing::TestWithParam<std::size_t> {
protected:
    TScratchDir dir;
};

TEST_P(TargetSizeTest, ShortTargetIsRefusedUntouched)
{
    WriteFixture(TargetName, GetParam());
    ExpectRefused<ETooSmallError>(TooSmallMessage);
    EXPECT_EQ(fs::file_size(TargetName), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TargetSizeTest, ::testing::Values(0, 160088, 160321));

TEST(PatchKeysSize, SmallestTargetThatHoldsEverySiteIsPatched)
{
    TScratchDir dir;
    WriteFixture(TargetName, 160322);
    PatchKeys(FactKeys());
    std::string after = ReadAll(TargetName);
    EXPECT_EQ(SiteBytes(after), "SFLIKFAXZCV");
    EXPECT_TRUE(OnlySitesDiffer(after, 160322));
}

// The fixture with `sites` at the sites, as ReadAll gives it.
std::string WriteSites(const std::string& sites)
{
    {
        std::fstream file(TargetName, std::ios::binary | std::ios::in | std::ios::out);
        for (std::size_t site = 0; site < sites.size(); ++site) {
            file.seekp(static_cast<std::streamoff>(SiteFacts[site].Offset));
            file.put(sites[site]);
        }
    }
    return ReadAll(TargetName);
}

TEST_F(PatchKeysTest, ReadKeysGivesEachSiteAndChangesNothing)
{
    const std::string sites("SFLIKGA\xE9\0CV", 11);
    std::string before = WriteSites(sites);
    TSiteKeys keys = ReadKeys();
    EXPECT_EQ(std::string(keys.begin(), keys.end()), sites);
    EXPECT_EQ(ReadAll(TargetName), before);
}

TEST(ReadKeysRefusal, MissingOrTooSmallTargetFailsAsThePatchDoes)
{
    TScratchDir dir;
    try {
        ReadKeys();
        ADD_FAILURE() << "ReadKeys succeeded without a target";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), NoFileMessage);
    }
    WriteFixture(TargetName, 160321);
    try {
        ReadKeys();
        ADD_FAILURE() << "ReadKeys succeeded on a short target";
    } catch (const ETooSmallError& e) {
        EXPECT_EQ(e.Message(), TooSmallMessage);
    }
    EXPECT_EQ(fs::file_size(TargetName), 160321u);
}

TEST_F(PatchKeysTest, ReadKeysOfAReadOnlyTarget)
{
    WriteSites("SFLIKFAXZCV");
    fs::permissions(TargetName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TSiteKeys keys = ReadKeys();
    EXPECT_EQ(std::string(keys.begin(), keys.end()), "SFLIKFAXZCV");
}

struct SomeKeysCase {
    const char* name;
    std::function<void(TKeyChanges&)> change;
    std::string sites;  // expected bytes, in site order, from "SFLIKGAXZCV"
    friend void PrintTo(const SomeKeysCase& c, std::ostream* os) { *os << c.name; }
};

class SomeKeysTest : public PatchKeysTest, public ::testing::WithParamInterface<SomeKeysCase> {};

// Left C's two sites disagree before: a patch that keeps Left C keeps both.
TEST_P(SomeKeysTest, WritesTheChangesAndKeepsEveryOtherSite)
{
    std::string before = WriteSites("SFLIKGAXZCV");
    TKeyChanges changes;
    GetParam().change(changes);
    PatchSomeKeys(changes);
    std::string after = ReadAll(TargetName);
    for (std::size_t site = 0; site < SiteFacts.size(); ++site) {
        const std::size_t offset = SiteFacts[site].Offset;
        EXPECT_EQ(after[offset], GetParam().sites[site]) << "at " << offset;
        before[offset] = GetParam().sites[site];
    }
    EXPECT_TRUE(after == before) << "a byte outside the sites changed";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SomeKeysTest,
    ::testing::Values(
        SomeKeysCase{"NoneKeepsAll", [](TKeyChanges&) {}, "SFLIKGAXZCV"},
        SomeKeysCase{"OneKeepsLeftCApart", [](TKeyChanges& c) { c[pbA] = 'Q'; }, "SFLIKGQXZCV"},
        SomeKeysCase{"LeftCReachesBothSites", [](TKeyChanges& c) { c[pbLeftC] = 'H'; },
                     "SHLIKHAXZCV"},
        SomeKeysCase{"ZeroAndHighBytes", [](TKeyChanges& c) { c[pbStart] = 0; c[pbR] = 0xE9; },
                     std::string("\0FLIKGAXZC\xE9", 11)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
