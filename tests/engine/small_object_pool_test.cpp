// Recycled object storage: blocks of every size class stay apart and aligned, freed blocks are reused
// without overlapping live ones, and objects of any size made and destroyed through the world keep working.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/small_object_pool.h"
#include "tests/support/harness.h"

namespace {

using engine::detail::SmallObjectPool;

struct Block {
    unsigned char* p;
    size_t size;
    unsigned char fill;
};

bool Intact(const Block& b) {
    for (size_t i = 0; i < b.size; ++i)
        if (b.p[i] != b.fill) return false;
    return true;
}

TEST(SmallObjectPoolTest, BlocksOfEverySizeStayApartAcrossReuse) {
    const size_t sizes[] = {1, 15, 16, 17, 48, 100, 255, 1000, SmallObjectPool::kMaxSize,
                            SmallObjectPool::kMaxSize + 1, 5000};
    std::vector<Block> live;
    unsigned char fill = 1;
    auto make = [&](size_t size) {
        auto* p = static_cast<unsigned char*>(SmallObjectPool::Allocate(size));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
        std::memset(p, fill, size);
        live.push_back({p, size, fill});
        fill = static_cast<unsigned char>(fill % 250 + 1);
    };
    // Enough of each size to need more than one slab of the small classes.
    for (int round = 0; round < 200; ++round)
        for (size_t size : sizes) make(size);
    // Free every other block, then allocate again into the freed places.
    std::vector<Block> kept;
    for (size_t i = 0; i < live.size(); ++i) {
        if (i % 2) {
            SmallObjectPool::Free(live[i].p, live[i].size);
        } else {
            kept.push_back(live[i]);
        }
    }
    live = kept;
    for (int round = 0; round < 150; ++round)
        for (size_t size : sizes) make(size);
    for (const Block& b : live) EXPECT_TRUE(Intact(b)) << b.size;
    for (const Block& b : live) SmallObjectPool::Free(b.p, b.size);
}

// Components far beyond the largest pooled size and tiny ones, destroyed through the world and made again.
template <size_t N>
struct Payload : engine::Component {
    unsigned char bytes[N];
    void Awake() override { std::memset(bytes, static_cast<int>(N & 0xff), N); }
    bool Intact() const {
        for (unsigned char b : bytes)
            if (b != static_cast<unsigned char>(N & 0xff)) return false;
        return true;
    }
};

class SmallObjectWorldTest : public testsupport::EngineTest {};

TEST_F(SmallObjectWorldTest, ObjectsOfAnySizeSurviveManyLivesAndDeaths) {
    for (int round = 0; round < 3; ++round) {
        std::vector<engine::GameObject*> objects;
        for (int i = 0; i < 100; ++i) {
            auto& go = engine::GameObject::Create("go");
            go.AddComponent<Payload<8>>();
            go.AddComponent<Payload<300>>();
            go.AddComponent<Payload<4000>>();
            objects.push_back(&go);
        }
        for (size_t i = 0; i < objects.size(); i += 2) engine::Object::DestroyImmediate(objects[i]);
        for (size_t i = 1; i < objects.size(); i += 2) {
            EXPECT_TRUE(objects[i]->GetComponent<Payload<8>>()->Intact());
            EXPECT_TRUE(objects[i]->GetComponent<Payload<300>>()->Intact());
            EXPECT_TRUE(objects[i]->GetComponent<Payload<4000>>()->Intact());
        }
    }
}

}  // namespace
