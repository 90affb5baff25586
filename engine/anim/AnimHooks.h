#pragma once
#include "engine/core/Hooks.h"

namespace zorvel
{
// The tool hooks for animators. Each handles what belongs to an Animator and hands everything else
// to the hook that was installed before it, so the modules' hooks stack in any order.
using ReadPropertyHook = decltype(Hooks::readProperty);
using WritePropertyHook = decltype(Hooks::writeProperty);
using AnimStateHook = decltype(Hooks::animState);

/// Reads `param.NAME` of an Animator.
ReadPropertyHook animatorReadProperty(ReadPropertyHook previous);
/// Writes `param.NAME` of an Animator.
WritePropertyHook animatorWriteProperty(WritePropertyHook previous);
/// Puts an Animator (given itself, or another component of its object) into a state.
AnimStateHook animatorPlayState(AnimStateHook previous);
} // namespace zorvel
