#pragma once
// Names of the hidden files that are written and then renamed into place. They are
// short (a data file's name may use nearly all the room a name has), nobody can know
// one in advance to plant a link under it, and each carries its process's id, so that
// a later run can tell what a killed run left behind from what a running one writes.
#include <cstdint>
#include <string>
#include <string_view>

namespace ordwell {

// ".ordwell-PID-RANDOM.tmp", new at every call.
std::string NewTemporaryName();

// Removes from `folder` the temporary files of processes that no longer run and hold
// no lock on them. Anything else is left alone; failures are ignored.
void RemoveAbandonedTemporaries(const std::string& folder);

// The process id in a temporary file's name; 0 for any other name.
uint64_t TemporaryOwner(std::string_view name);
// A temporary file's name whose process no longer runs (its file may still be locked).
bool AbandonedTemporary(std::string_view name);

}  // namespace ordwell
