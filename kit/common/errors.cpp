/*
 * Builds the texts of the kit's exceptions: each constructor below hands its base class a fixed
 * message, filled in by Format where it has to name a file, folder or box.
 */
#include "kit/errors.h"

namespace {
const char SFOpenError[] = "Cannot open file %s";
const char SFReadError[] = "Cannot read file %s";
const char SFWriteError[] = "Cannot write file %s";
const char SFolderError[] = "Cannot open folder %s";
const char SOutputError[] = "Cannot write to standard output";
const char SConvertError[] = "Cannot read the key in box %s";
}

// Fills in the first %s only, and never scans the inserted text, so a file name that itself
// contains %s stays as it is. A pattern without %s comes back unchanged.
std::string Format(std::string_view pattern, std::string_view arg)
{
    std::string text(pattern);
    if (auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, arg);
    return text;
}

EFOpenError::EFOpenError(std::string_view fileName) : Exception(Format(SFOpenError, fileName)) {}

EFReadError::EFReadError(std::string_view fileName) : Exception(Format(SFReadError, fileName)) {}

EFWriteError::EFWriteError(std::string_view fileName) : Exception(Format(SFWriteError, fileName)) {}

EFolderError::EFolderError(std::string_view folderName) : Exception(Format(SFolderError, folderName)) {}

EOutputError::EOutputError() : Exception(SOutputError) {}

EConvertError::EConvertError(std::string_view boxName) : Exception(Format(SConvertError, boxName)) {}
