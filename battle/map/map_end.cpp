/*
 * Slides one bank and grows one strip of grass, with OnWin and OnLose differing just in what they
 * hand to Play; tweens and sequences are targeted at those transforms so that OnDestroy can kill
 * them.
 */
#include "battle/map/map_end.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

void MapEnd::Play(engine::Transform* bg, float y, engine::Transform* grass) {
    if (bg) {
        if (auto* sr = bg->gameObject().GetComponent<engine::SpriteRenderer>()) sr->SetSortingOrder(-5);
        engine::Tween::LocalMoveY(*bg, y, 1.0f).SetTarget(bg);
    }
    if (!grass) return;
    grass->gameObject().SetActive(true);
    std::vector<engine::Transform*> children = grass->children();
    // With eight children, the last (i = 7) returns after 0.85 s.
    for (engine::Transform* c : children) c->gameObject().SetActive(false);
    for (size_t i = 0; i < children.size(); ++i) {
        // The callback runs later, so it holds a Ref and checks it again.
        engine::Ref<engine::Transform> child = children[i];
        engine::Sequence::Create()
            .AppendInterval(0.5f + 0.05f * static_cast<float>(i))
            .AppendCallback([child] {
                if (engine::Transform* c = child.get()) c->gameObject().SetActive(true);
            })
            .SetTarget(grass);
    }
}

void MapEnd::OnWin() { Play(bg_bottom.get(), 7, enemyGrassBule.get()); }
void MapEnd::OnLose() { Play(bg_top.get(), -7, playerGrassRed.get()); }

void MapEnd::OnDestroy() {
    for (auto* t : {bg_top.get(), bg_bottom.get(), playerGrassRed.get(), enemyGrassBule.get()})
        if (t) engine::Tween::KillAll(t);
}
