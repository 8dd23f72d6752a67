// Names in the working directory as Linux spells them: a Windows program's
// files may be named in any case.
#pragma once

#include <string>

// The working directory's one entry whose name equals `name` ignoring ASCII
// case, or "" when there is none or more than one.
std::string FindIgnoringCase(const std::string& name);
