#include "target_file.h"

#include "fixed_facts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

TScratchDir::TScratchDir() : previous_(fs::current_path())
{
    // Test programs run side by side, and two may read the same tick (Wine's
    // clock counts in 100 ns): the folder must be one that this call made.
    static std::atomic<int> serial{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    do
        path_ = fs::temp_directory_path() /
                ("padwright-" + std::to_string(stamp) + "-" + std::to_string(serial++));
    while (!fs::create_directory(path_));
    fs::current_path(path_);
}

TScratchDir::~TScratchDir()
{
    // Leave the folder first: Windows does not remove a working directory.
    fs::current_path(previous_);
    std::error_code ignored;
    // Read-only files inside must not keep the folder from going.
    for (auto& entry : fs::recursive_directory_iterator(path_, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::uint8_t FixtureByte(std::size_t i)
{
    // The shift keeps the pattern from repeating every 256 bytes: byte 0 is 7, byte 256 is 6.
    return static_cast<std::uint8_t>((i * 131 + 7) ^ (i >> 8));
}

std::string FixtureBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(FixtureByte(i));
    return bytes;
}

void WriteFixture(const fs::path& file, std::size_t size)
{
    const std::string bytes = FixtureBytes(size);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write fixture " + file.string());
}

std::string ReadAll(const fs::path& file)
{
    // A file that cannot be opened reads as an empty string, with no exception.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string SiteBytes(const std::string& contents)
{
    std::string sites;
    // A site past the end gives '?', so the result keeps one character per site.
    for (const TSiteFact& site : SiteFacts)
        sites += site.Offset < contents.size() ? contents[site.Offset] : '?';
    return sites;
}

std::string UntouchedSites()
{
    return SiteBytes(FixtureBytes(SmallestTarget));
}

bool OnlySitesDiffer(const std::string& contents, std::size_t size)
{
    if (contents.size() != size)
        return false;
    // The lengths are equal by now, so i stays inside contents.
    for (std::size_t i = 0; i < size; ++i) {
        bool isSite = std::any_of(SiteFacts.begin(), SiteFacts.end(),
                                  [i](const TSiteFact& site) { return site.Offset == i; });
        if (!isSite && static_cast<std::uint8_t>(contents[i]) != FixtureByte(i))
            return false;
    }
    return true;
}
