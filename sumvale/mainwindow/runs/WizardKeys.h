// The keys of the wizard: the chosen action (WindowState::mstrAction), the run that the progress
// step starts, and the steps. Code names a key only through these constants, so a mistyped key
// fails to compile instead of raising the unexpected error.
#pragma once

#include <string_view>

namespace Sumvale {

// The action keys; Create and Create Tree share theirs.
namespace ActionKey {
inline constexpr std::string_view Create = "create";
inline constexpr std::string_view Open = "open";
inline constexpr std::string_view Split = "split";
inline constexpr std::string_view Combine = "combine";
} // namespace ActionKey

// The run keys (Runs.h): an action's own, and one of its own for Create Tree.
namespace RunKey {
inline constexpr std::string_view Create = ActionKey::Create;
inline constexpr std::string_view CreateTree = "createtree";
inline constexpr std::string_view Open = ActionKey::Open;
inline constexpr std::string_view Split = ActionKey::Split;
inline constexpr std::string_view Combine = ActionKey::Combine;
} // namespace RunKey

// The step keys, and the steps in the order they are added.
namespace StepKey {
inline constexpr std::string_view Action = "action";
inline constexpr std::string_view Source = "source";
inline constexpr std::string_view SourceTree = "sourcetree";
inline constexpr std::string_view File = "file";
inline constexpr std::string_view SplitSettings = "splitsettings";
inline constexpr std::string_view Progress = "progress";
} // namespace StepKey
inline constexpr std::string_view StepKeys[] = {StepKey::Action,        StepKey::Source,
                                                StepKey::SourceTree,    StepKey::File,
                                                StepKey::SplitSettings, StepKey::Progress};

} // namespace Sumvale
