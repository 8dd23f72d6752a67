// One of two patchers that race on the same "ultra.exe": patches it over and
// over with every key set to its own letter, and after each call checks that
// the sites hold one whole set of keys (its own or the other's), never a mix.
// Usage: patch_loop LETTER CALLS SECONDS; exits 0 when every check held and
// at least one patch got through. patch_loop LETTER alone writes the fixture
// they start from, every site holding LETTER: a whole set already, so that
// a patcher refused before either wrote finds one too.
#include "patch/PatchKeys.h"

#include "support/target_file.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The sites as another opener sees them; the target may be held by the
// other patcher for a moment (on Windows the open then fails: try again).
std::string ReadSites()
{
    for (;;) {
        std::string contents = ReadAll(TargetName);
        if (!contents.empty())
            return SiteBytes(contents);
        std::this_thread::yield();
    }
}

bool IsOneWholeSet(const std::string& sites)
{
    return sites.find_first_not_of(sites.front()) == std::string::npos;
}

const std::size_t FixtureSize = 200000;

// The pattern's bytes, and `letter` at every site; false if it cannot.
bool WriteFixtureOfOneSet(char letter)
{
    std::string bytes = FixtureBytes(FixtureSize);
    for (const TSiteFact& site : SiteFacts)
        bytes[site.Offset] = letter;
    std::FILE* file = std::fopen(TargetName, "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2)
        return WriteFixtureOfOneSet(argv[1][0]) ? 0 : 1;
    if (argc != 4)
        return 2;
    TKeyBindings keys;
    keys.fill(static_cast<TKey>(argv[1][0]));
    long calls = std::atol(argv[2]);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atol(argv[3]));
    long patched = 0, refused = 0;
    for (long i = 0; i < calls && std::chrono::steady_clock::now() < end; ++i) {
        try {
            PatchKeys(keys);
            ++patched;
        } catch (const EFOpenError&) {
            ++refused;  // the other patcher held the file
        }
        std::string sites = ReadSites();
        if (!IsOneWholeSet(sites)) {
            std::printf("mixed sites after call %ld: %s\n", i, sites.c_str());
            return 1;
        }
    }
    std::printf("%c: %ld patched, %ld refused\n", argv[1][0], patched, refused);
    return patched > 0 ? 0 : 1;
}
