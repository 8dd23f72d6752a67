/*
 * Decides for each intercepted call whether it fails, from one state shared by the whole program.
 * A TFaultInjection creates that state and clears it, so two must not overlap: the second would
 * restart the counts, and the first to go would end both. FailsNow counts the target's calls until
 * its close.
 */
#include "faults.h"

#include <optional>

namespace {

struct TState {
    TFaults Faults;
    std::optional<std::intptr_t> Target;
    int Writes = 0;
    int Flushes = 0;
    bool Closed = false;
    bool Failed = false;
};

std::optional<TState> state;

}  // namespace

TFaultInjection::TFaultInjection(const TFaults& faults)
{
    InterceptFileCalls();
    state.emplace();
    state->Faults = faults;
}

TFaultInjection::~TFaultInjection() { state.reset(); }

bool FailsNow(TFileCall call, std::intptr_t file)
{
    // Once closed, its number may come back for another file.
    if (!state || state->Closed)
        return false;
    if (call == TFileCall::Read && !state->Target)
        state->Target = file;
    // An empty Target equals no file, so calls before the first read pass.
    if (file != state->Target)
        return false;
    bool fails = false;
    switch (call) {
    case TFileCall::Read: fails = state->Faults.Read; break;
    // Counted from 1, so a setting of 0 never matches.
    case TFileCall::Write: fails = ++state->Writes == state->Faults.Write; break;
    case TFileCall::Flush: fails = ++state->Flushes == state->Faults.Flush; break;
    case TFileCall::Close:
        fails = state->Faults.Close;
        state->Closed = true;
        break;
    }
    // With Write = 3, the fourth write and later flushes fail too.
    if (state->Failed && state->Faults.Persist && (call == TFileCall::Write || call == TFileCall::Flush))
        fails = true;
    state->Failed = state->Failed || fails;
    return fails;
}
