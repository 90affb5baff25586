#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// The hero's small body wears the character last bought in the shop ("PlayerPurchased"): on the
/// first frame the look of that character is shown in place of the default parts. Nothing bought
/// (or character 0, the free one) keeps the default body.
class BoughtCharacter : public zorvel::Component
{
    ZV_COMPONENT(BoughtCharacter)
public:
    /// One look per shop character, by the shop's index; entry 0 (the free one) may stay empty.
    std::vector<zorvel::Ref<zorvel::GameObject>> looks;
    /// The default body's parts, hidden while a bought look is worn.
    std::vector<zorvel::Ref<zorvel::GameObject>> defaultParts;

    void start() override;
};
