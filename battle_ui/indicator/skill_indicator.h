// The circle that follows the finger over the battlefield while a card is aimed: it is as big as the card
// reaches (the card's radius plus the run's relic bonus), shows the card's text, and collects the pawns
// whose bodies are inside it, in the order they came in, each once. The drag input creates it from its
// template, moves it and destroys it; the card is played on `unitsInRange`.
//   auto& go = engine::Instantiate(*engine::Templates::Find(SkillIndicator::kTemplateAddress));
//   go.GetComponent<SkillIndicator>()->Initialize(*card);
// Any object with the pawn tag and a PawnUnit counts, of either side; a pawn's own trigger areas (a knight's
// charge sensor) are not counted, so a pawn with two colliders comes and goes once.
#pragma once

#include <vector>

#include "core/data/card_data.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/contact_listener.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine
class PawnUnit;

class SkillIndicator : public engine::Component, public engine::ITriggerListener {
public:
    /// The indicator's template address.
    static constexpr const char* kTemplateAddress = "SkillIndicator";
    /// The area's alpha for a placement that can and that cannot be played.
    static constexpr float kValidAlpha = 0.7f, kInvalidAlpha = 0.4f;

    SkillIndicator() { wantsFrameCalls_ = false; }

    engine::Ref<engine::SpriteRenderer> areaIndicator;
    /// The card's reach in world units; the indicator's scale.
    float EffectRadius = 0;
    bool isValidPlacement = true;
    /// The pawns inside, in order of entry, each once.
    std::vector<engine::Ref<PawnUnit>> unitsInRange;
    engine::Ref<engine::Text> text;

    /// Sizes the indicator for `cardData` (radius + relic bonus / 100), empties the list, shows the card's text.
    void Initialize(const CardData& cardData);
    /// True when at least one pawn is inside.
    bool IsValidPlacement() const;
    /// The list itself.
    const std::vector<engine::Ref<PawnUnit>>& GetUnitsInRange() const { return unitsInRange; }
    /// The pawns inside that still exist, as plain pointers for a call.
    std::vector<PawnUnit*> LivePawns() const;
    /// Stores the flag and sets the area's alpha (0.7 valid, 0.4 not), keeping its colour.
    void UpdatePlacementValidity(bool isValid);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    static PawnUnit* PawnOf(engine::Collider2D& other);
};

/// Builds the indicator's template into `root`: the area sprite (radius 1 at scale 1), its trigger circle,
/// the text above it and the component.
void BuildSkillIndicator(engine::GameObject& root);
