/*
 * Lists the key bytes' offsets; both sizes rely on the first row being lowest and the last
 * highest: 160322 bytes at least, 234 spanned.
 */
#include "PatchSites.h"

const char TargetFileName[] = "ultra.exe";

const std::array<TPatchSite, 11> PatchSites = {{
    {160088, pbStart},
    {160113, pbLeftC},
    {160193, pbRightC},
    {160209, pbUpC},
    {160225, pbDownC},
    {160241, pbLeftC},
    {160257, pbA},
    {160273, pbB},
    {160289, pbZ},
    {160305, pbL},
    {160321, pbR},
}};

const std::uint32_t MinTargetSize = PatchSites.back().Offset + 1;

const std::uint32_t SitesSpan = PatchSites.back().Offset - PatchSites.front().Offset + 1;
