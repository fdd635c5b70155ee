// Moving a file to a new name without ever replacing a file: within one file system a rename
// that refuses an existing target; across file systems a copy that reaches the disk before the
// source is removed.
#pragma once

#include <string>

namespace Sumvale {

// Moves the file Source to Target, whose folder must exist. False when Target exists (also
// when it is Source itself), Source is gone or cannot be read, or any step fails; a failed move
// leaves Source where it was and creates nothing at Target.
bool MoveFileNoReplace(const std::string& Source, const std::string& Target);

// Test hooks: tests have one file system at hand.
namespace testhooks {
// While set, every move takes the way across file systems (copy, sync, remove the source).
void MoveFilesByCopy(bool ByCopy);
} // namespace testhooks

} // namespace Sumvale
