// Test fixtures: a scratch working directory holding a fake "ultra.exe".
#pragma once

#include "fixed_facts.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// Makes a fresh folder, makes it the working directory, and on destruction
// goes back and removes it.
class TScratchDir {
public:
    TScratchDir();
    ~TScratchDir();
    // A copy would remove the folder a second time.
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path previous_;
    fs::path path_;
};

// A byte pattern that no site's key repeats by chance: byte i of a fixture.
std::uint8_t FixtureByte(std::size_t i);

// The first `size` bytes of the pattern.
std::string FixtureBytes(std::size_t size);

// Writes a fixture file of `size` bytes of the pattern.
void WriteFixture(const fs::path& file, std::size_t size);

std::string ReadAll(const fs::path& file);

// The bytes at the eleven patch sites of `contents`, in site order.
std::string SiteBytes(const std::string& contents);

// What the sites of an untouched fixture hold, in site order.
std::string UntouchedSites();

// Whether every byte of `contents` outside the patch sites is the pattern's,
// and its length is `size`.
bool OnlySitesDiffer(const std::string& contents, std::size_t size);
