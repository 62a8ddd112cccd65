/*
 * Registers builders for the map pieces, the room sceneries and the coin, and draws their pictures
 * in code. RegisterMapTemplates stores closures under template names; the objects are made when a
 * template is instantiated and its closure fills the root it is given. The closures draw through
 * SpritePiece and Paint, which runs a colour function over the pixels once and keeps the sprite by
 * name for later copies. Doors share one animator controller and chests another, and their clips
 * find child objects by name. BuildScenery also fills in the references that MapData and MapEnd
 * work with.
 */
#include "battle/map/map_templates.h"

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/map/door_arrow.h"
#include "battle/map/door_component.h"
#include "battle/map/map_control.h"
#include "battle/map/map_data.h"
#include "battle/map/map_end.h"
#include "core/assets/asset_names.h"
#include "core/assets/view_asset_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {

using engine::Color;
using engine::Vec3;
using Pixel = std::function<Color(int x, int y)>;

constexpr int kCell = 64;  // pixels of one grid cell, and pixels per unit of every map picture
constexpr int kCoinOrder = 8;
// The lid is drawn one above this, at 5, so it covers the chest's body where the two overlap.
constexpr int kChestOrder = 4;

// ---------------------------------------------------------------- painting

uint32_t Hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so these products may overflow freely. The result
    // depends on the arguments alone, which makes a piece look the same whenever it is painted;
    // the seed separates patterns that share coordinates.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// The low 16 bits over 65535 give 0 to 1, both ends included. Callers divide x and y first to get
// grains larger than a pixel: with x / 4, columns 0 to 3 share one value.
float Noise(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFF) / 65535.0f; }

// Scales the colour and leaves alpha alone. Factors above 1 brighten, and the clamp stops a
// channel at 1: 0.9 times 1.35 gives 1, not 1.215.
Color Shade(Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

std::unordered_map<std::string, engine::SpritePtr>& Painted() {
    static engine::ResetOnEngineReset<std::unordered_map<std::string, engine::SpritePtr>> cache;
    return *cache;
}

/// A picture of `w` x `h` pixels painted by `pixel` (y down from the top), centred, 64 pixels a unit.
engine::SpritePtr Paint(const std::string& name, int w, int h, const Pixel& pixel, engine::Vec2 pivot = {0.5f, 0.5f}) {
    // The name is the whole key: size, pivot and painter are not compared. Two different pictures
    // under one name would both show the one painted first, so whatever changes the pixels must
    // show in the name, as the variant number does for tiles.
    auto& cache = Painted();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = pixel(x, y);
            // Clamping first keeps a channel from spilling into its neighbour, and the added 0.5
            // rounds to nearest, so 0.5 becomes 128. The word below is packed alpha, red, green,
            // blue from the top byte down.
            auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            px[y * w + x] = (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
        }
    auto sprite = engine::Sprite::Create(engine::Texture::FromPixels(w, h, px, name), name, {}, pivot, kCell);
    cache[name] = sprite;
    return sprite;
}

/// Inside an ellipse filling the box, with a one-pixel soft edge.
float Ellipse(int x, int y, int w, int h) {
    // The half pixel samples at pixel centres, so dx and dy stay within -1 to 1 inside the box.
    // Coordinates outside it are allowed, and callers pass shifted ones: d then exceeds 1 and the
    // result clamps to 0.
    float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
    float d = std::sqrt(dx * dx + dy * dy);
    // (1 - d) times the shorter half-axis is roughly the distance to the rim in pixels. In a 40 by
    // 40 box, d = 0.975 lies half a pixel inside and gives 0.5.
    return std::clamp((1 - d) * static_cast<float>(std::min(w, h)) / 2, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- the pieces

Color FloorColour(int variant, int x, int y) {
    const Color stone{0.40f, 0.37f, 0.33f, 1};
    // n runs from -0.04 to 0.04, so the stone varies by 4 percent either way in grains of 2 by 2
    // pixels. Adding the variant to the seed gives each variant its own grain.
    float n = Noise(x / 2, y / 2, 11 + static_cast<uint32_t>(variant)) * 0.08f - 0.04f;
    Color c = Shade(stone, 1 + n);
    // One darker pixel along each side; two tiles laid edge to edge show a joint two pixels wide.
    bool seam = x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1;
    if (seam) c = Shade(c, 0.78f);
    switch (variant) {
        case 1:  // a crack across
            // In whole numbers, "less than 1" means exactly 0, so the crack is one pixel per row.
            // At y = 8 the sine term truncates to 5 and the dark pixel is x = 13.
            if (std::abs(x - y - static_cast<int>(6 * std::sin(y * 0.2f))) < 1) c = Shade(c, 0.6f);
            break;
        case 2:  // moss
            if (Noise(x / 4, y / 4, 77) > 0.72f) c = Color::Lerp(c, {0.30f, 0.45f, 0.22f, 1}, 0.6f);
            break;
        case 3:  // pebbles
            if (Noise(x / 3, y / 3, 5) > 0.9f) c = Shade(c, 1.25f);
            break;
        case 4:  // a worn slab
            if (x > 8 && x < 56 && y > 8 && y < 56) c = Shade(c, 1.07f);
            break;
        default:
            break;
    }
    return c;
}

Color VoidColour(int variant, int x, int y) {
    Color c{0.08f, 0.09f, 0.11f, 1};
    // The base is brightened by up to a fifth in grains of 4 pixels. Variant 1 then lightens about
    // one 6-pixel block in five, while variant 2 tests single pixels, which leaves about 20 glints
    // among the 4096 of a cell.
    c = Shade(c, 1 + Noise(x / 4, y / 4, 3) * 0.2f);
    if (variant == 1 && Noise(x / 6, y / 6, 19) > 0.8f) c = Shade(c, 1.6f);    // rubble
    if (variant == 2 && Noise(x, y, 23) > 0.995f) c = {0.5f, 0.5f, 0.55f, 1};  // a glint
    return c;
}

/// Bricks, with the face toward the floor lit. `lit` is the side the floor lies on: 0 top, 1 bottom, 2 left,
/// 3 right (the wall's direction names where the wall stands, so a bottom wall is lit on its top).
Color WallColour(int lit, bool rare, int x, int y) {
    Color brick{0.30f, 0.26f, 0.24f, 1};
    // Courses are 16 pixels high and bricks 32 wide, odd courses shifted by half a brick: upright
    // joints fall at x = 0 and 32 in course 0, at 16 and 48 in course 1. Both sizes divide 64, so
    // the pattern runs on from cell to cell.
    int row = y / 16;
    int offset = row % 2 ? 16 : 0;
    bool mortar = y % 16 == 0 || (x + offset) % 32 == 0;
    // Noise gets the brick's column and row instead of pixel coordinates, so a brick has one shade
    // throughout, between 0.9 and 1.1 of the base.
    Color c =
        mortar ? Color{0.17f, 0.15f, 0.14f, 1} : Shade(brick, 1 + Noise((x + offset) / 32, row, 41) * 0.2f - 0.1f);
    if (rare && Noise(x / 5, y / 5, 91) > 0.75f) c = Color::Lerp(c, {0.25f, 0.4f, 0.2f, 1}, 0.7f);
    // Counts pixels from the lit side, with y growing downward. For lit = 1, row 63 gives 0 and
    // row 58 gives 5, so the bright strip is rows 58 to 63. It is applied last and lightens moss
    // and mortar too.
    int edge = lit == 0 ? y : lit == 1 ? kCell - 1 - y : lit == 2 ? x : kCell - 1 - x;
    if (edge < 6) c = Shade(c, 1.35f);
    return c;
}

// Adds one renderer to the object it is given. A second picture with its own order goes on a child
// object, as the door's leaf and the chest's lid do.
void SpritePiece(engine::GameObject& root, const engine::SpritePtr& sprite, int order) {
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(sprite);
    sr.SetSortingOrder(order);
}

std::shared_ptr<engine::AnimatorController> DoorController() {
    static engine::ResetOnEngineReset<std::shared_ptr<engine::AnimatorController>> cached;
    // A reference to the cached pointer, so the assignment below fills the cache. With a copy, the
    // controller would be rebuilt for each door.
    std::shared_ptr<engine::AnimatorController>& ctrl = *cached;
    if (ctrl) return ctrl;
    ctrl = std::make_shared<engine::AnimatorController>();
    constexpr float kSeconds = 0.3f;
    auto idle = std::make_shared<engine::AnimationClip>(DoorComponent::STATE_IDLE, 0.5f, false);
    // The clips find the leaf by the name "Leaf", which BuildDoor gives the child; the two must
    // change together. Idle is the closed look: full width, the scale at which open starts and
    // close ends, so moving between the states causes no jump.
    idle->AddLocalScale("Leaf", {{0, {1, 1, 1}}, {0.5f, {1, 1, 1}}});
    auto open = std::make_shared<engine::AnimationClip>(DoorComponent::STATE_OPEN, kSeconds, false);
    // The leaf is 236 pixels wide, about 3.7 units; at a scale of 0.05 a sliver of about 0.18
    // remains and the dark way through comes into view.
    open->AddLocalScale("Leaf", {{0, {1, 1, 1}}, {kSeconds, {0.05f, 1, 1}}});
    // The position is a fraction of the clip, not seconds: 1.0 is the end of a clip that lasts 0.3
    // s.
    open->AddEvent(1.0f, DoorComponent::EVENT_OPEN_COMPLETE);
    auto close = std::make_shared<engine::AnimationClip>(DoorComponent::STATE_CLOSE, kSeconds, false);
    close->AddLocalScale("Leaf", {{0, {0.05f, 1, 1}}, {kSeconds, {1, 1, 1}}});
    close->AddEvent(1.0f, DoorComponent::EVENT_CLOSE_COMPLETE);
    ctrl->AddState(DoorComponent::STATE_IDLE, idle);
    ctrl->AddState(DoorComponent::STATE_OPEN, open);
    ctrl->AddState(DoorComponent::STATE_CLOSE, close);
    return ctrl;
}

/// A door four cells wide: the frame, the dark way through and the leaf that slides aside. Its trigger
/// reaches a cell and a half around it, so that a pawn running for the door at full speed, turning
/// late, still meets it.
void BuildDoor(engine::GameObject& root, bool top) {
    const Color frame = top ? Color{0.45f, 0.36f, 0.24f, 1} : Color{0.36f, 0.38f, 0.42f, 1};
    // Top and bottom doors differ in colour, so they need separate picture names; the leaf adds a
    // suffix to stay apart from the frame.
    std::string name = top ? MapObjectNames::DOOR_TOP : MapObjectNames::DOOR_BOTTOM;
    SpritePiece(root,
                Paint(name, 4 * kCell, kCell,
                      [frame](int x, int y) {
                          bool post = x < 10 || x >= 4 * kCell - 10;
                          bool lintel = y < 8 || y >= kCell - 8;
                          if (post || lintel) return Shade(frame, 1 + Noise(x / 3, y / 3, 7) * 0.2f);
                          return Color{0.05f, 0.04f, 0.04f, 1};
                      }),
                MapSorting::DOOR);
    auto& leaf = engine::GameObject::Create("Leaf", &root.transform());
    // Smaller than the frame by its two 10-pixel posts and two 8-pixel lintels, so the leaf, 236
    // by 48, just fills the opening.
    SpritePiece(leaf,
                Paint(name + "_leaf", 4 * kCell - 20, kCell - 16,
                      [top](int x, int y) {
                          Color wood = top ? Color{0.55f, 0.35f, 0.18f, 1} : Color{0.42f, 0.44f, 0.48f, 1};
                          if (x % 28 < 2) return Shade(wood, 0.6f);
                          if (y == 20 || y == 21) return Shade(wood, 0.75f);
                          return Shade(wood, 1 + Noise(x / 2, y / 6, 13) * 0.15f - 0.07f);
                      }),
                MapSorting::DOOR + 1);
    auto& trigger = root.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize({4, 4});
    trigger.SetIsTrigger(true);
    // The closed door stops pawns as the wall beside it does, reaching as far outward.
    auto& block = engine::GameObject::Create("Block", &root.transform());
    auto& solid = block.AddComponent<engine::BoxCollider2D>();
    constexpr auto depth = static_cast<float>(MapControl::kWallDepthCells);
    // The box grows outward while its inner face stays level with the door's own. With a depth of
    // 2, for example, it is 3 high and shifted by 1, so at the top door it spans y from -0.5 to
    // 2.5. The sign of the offset turns this round for the bottom door.
    solid.SetSize({4, 1 + depth});
    solid.SetOffset({0, (top ? depth : -depth) / 2});
    root.AddComponent<engine::Animator>().SetController(DoorController());
    auto& door = root.AddComponent<DoorComponent>();
    door.block = &solid;
    // The bubble (the battle HUD's, when it registered one) stands over the door's way through, on the room's
    // side of it.
    if (const engine::Template* bubble = engine::Templates::Find(DoorBubble::kTemplate)) {
        engine::GameObject& made = engine::Instantiate(*bubble, &root.transform());
        // The room lies below a top door and above a bottom one, hence the change of sign.
        made.transform().SetLocalPosition({0, top ? -1.4f : 1.4f, 0});
        door.hudGateBubble = made.GetComponent<DoorBubble>();
    } else {
        engine::Log::Warning("no door bubble template '{}': the door shows no bubble", DoorBubble::kTemplate);
    }
    // An exit's arrow: chevrons painted on the floor in front of the way through, pointing at the door, below
    // the bubble and the next-room page's own arrow; hidden until the door can be chosen. Entrances (the bottom
    // doors) are never chosen.
    if (!top) return;
    auto& arrowGo = engine::GameObject::Create(DoorArrow::kObjectName, &root.transform());
    arrowGo.transform().SetLocalPosition({0, -4.6f, 0});
    constexpr int kArrowW = 104, kArrowH = 84;
    SpritePiece(arrowGo,
                Paint("door_arrow", kArrowW, kArrowH,
                      [](int x, int y) {
                          // Two chevrons, the apex up; a dark edge round the gold.
                          const float side = std::abs(x + 0.5f - kArrowW / 2.0f);
                          if (side > kArrowW / 2.0f - 2) return Color{0, 0, 0, 0};
                          // y grows downward, so adding 0.7 of the sideways distance bends both
                          // arms down from the apex. In column 62, side is 10.5: the upper chevron
                          // is gold in rows 13 to 26, with dark edges in rows 10 to 12 and 27 to
                          // 29. The apexes lie 38 rows apart and a band is 20 deep, so the
                          // chevrons do not touch.
                          for (int apex : {2, 40}) {
                              const float d = static_cast<float>(y - apex) - side * 0.7f;
                              if (d >= 3 && d < 17) return Color{1.0f, 0.84f, 0.32f, 0.9f};
                              if (d >= 0 && d < 20) return Color{0.3f, 0.2f, 0.06f, 0.8f};
                          }
                          return Color{0, 0, 0, 0};
                      }),
                MapSorting::TILE + 1);
    arrowGo.AddComponent<DoorArrow>().door = &door;
    // Switched off after its renderer and DoorArrow are in place; the door keeps a reference in
    // door.arrow, through which the hidden object can still be reached.
    arrowGo.SetActive(false);
    door.arrow = &arrowGo;
}

/// A special room's figure: a body and a head in its colours, and what it holds.
void BuildFigure(engine::GameObject& root, const std::string& name) {
    Color body{0.4f, 0.4f, 0.4f, 1}, mark{0.9f, 0.9f, 0.9f, 1};
    // The comma joins both assignments into one statement, so both depend on the if. A name that
    // matches none of the four keeps the greys above.
    if (name == MapObjectNames::NPC_SPRING) body = {0.25f, 0.55f, 0.85f, 1}, mark = {0.7f, 0.9f, 1, 1};
    if (name == MapObjectNames::NPC_SACRIFICE) body = {0.35f, 0.33f, 0.33f, 1}, mark = {0.85f, 0.15f, 0.15f, 1};
    if (name == MapObjectNames::NPC_THIEF) body = {0.28f, 0.18f, 0.38f, 1}, mark = {0.9f, 0.8f, 0.3f, 1};
    if (name == MapObjectNames::NPC_MERCHANT) body = {0.55f, 0.38f, 0.2f, 1}, mark = {0.95f, 0.8f, 0.25f, 1};
    bool spring = name == MapObjectNames::NPC_SPRING, altar = name == MapObjectNames::NPC_SACRIFICE;
    constexpr int W = 96, H = 128;
    SpritePiece(root,
                Paint(name, W, H,
                      [=](int x, int y) {
                          if (spring) {  // a pool with a glimmer
                              // The pool's box is 64 high and starts at row 48, filling the lower
                              // half of the 128 rows and a little more.
                              float a = Ellipse(x, y - 48, W, 64);
                              Color water = Color::Lerp(body, mark, Noise(x / 6, y / 3, 5) * 0.5f);
                              return y >= 48 ? water.WithAlpha(a) : Color::clear();
                          }
                          if (altar) {  // a stone block with a red flame on it
                              if (y >= 64 && x > 8 && x < W - 8) return Shade(body, 1 + Noise(x / 4, y / 4, 9) * 0.2f);
                              // The flame's box covers columns 28 to 67 and rows 8 to 63, so it
                              // ends right where the block begins. Outside the ellipse f is 0 and
                              // the pixel is transparent.
                              float f = Ellipse(x - 28, y - 8, 40, 56);
                              return mark.WithAlpha(f);
                          }
                          float head = Ellipse(x - 28, y - 4, 40, 40);
                          float torso = Ellipse(x - 8, y - 40, 80, 88);
                          // The head is tested first because its box and the torso's share rows 40
                          // to 43; there the head is drawn in front. The soft edge from Ellipse
                          // serves as alpha.
                          if (head > 0) return Color{0.9f, 0.75f, 0.6f, head};
                          if (torso > 0) return (x > 56 && y > 70 ? mark : body).WithAlpha(torso);
                          return Color::clear();
                      },
                      {0.5f, 0.2f}),
                MapSorting::NPC);
    // About twice a pawn's height: a figure of the room, not a giant.
    root.transform().SetLocalScale({0.6f, 0.6f, 1});
}

void RegisterPieces() {
    for (int v = 0; v <= 4; ++v) {
        // Variant 0 carries the bare name and the others a suffix from _1 to _4. FloorColour needs
        // a case for each number registered here, or the tile comes out plain.
        std::string name = v == 0 ? MapObjectNames::TILE : std::string(MapObjectNames::TILE) + "_" + std::to_string(v);
        // The name and variant are captured by value because the closure runs long after this loop
        // has ended; references would dangle.
        engine::Templates::Register(name, [name, v](engine::GameObject& root) {
            SpritePiece(root, Paint(name, kCell, kCell, [v](int x, int y) { return FloorColour(v, x, y); }),
                        MapSorting::TILE);
        });
    }
    for (int v = 0; v <= 2; ++v) {
        std::string name = v == 0 ? MapObjectNames::VOID : std::string(MapObjectNames::VOID) + "_" + std::to_string(v);
        engine::Templates::Register(name, [name, v](engine::GameObject& root) {
            SpritePiece(root, Paint(name, kCell, kCell, [v](int x, int y) { return VoidColour(v, x, y); }),
                        MapSorting::VOID);
        });
    }
    // The number is the side of the picture that faces the floor, so it is the opposite of the
    // wall's own: a top wall is lit at the bottom (1), a left wall on the right (3).
    const std::pair<const char*, int> sides[] = {{MapObjectNames::WALL_TOP, 1},
                                                 {MapObjectNames::WALL_BOTTOM, 0},
                                                 {MapObjectNames::WALL_LEFT, 3},
                                                 {MapObjectNames::WALL_RIGHT, 2}};
    for (const auto& [prefix, lit] : sides)
        for (bool rare : {false, true}) {
            std::string name = std::string(prefix) + (rare ? MapObjectNames::WALL_RARE : MapObjectNames::WALL_COMMON);
            // Copied because a structured binding cannot be captured by a lambda before C++20.
            int side = lit;
            engine::Templates::Register(name, [name, side, rare](engine::GameObject& root) {
                SpritePiece(
                    root,
                    Paint(name, kCell, kCell, [side, rare](int x, int y) { return WallColour(side, rare, x, y); }),
                    MapSorting::WALL);
            });
        }
    engine::Templates::Register(MapObjectNames::WALL_CORNER, [](engine::GameObject& root) {
        SpritePiece(root,
                    Paint(MapObjectNames::WALL_CORNER, kCell, kCell,
                          [](int x, int y) {
                              bool rim = x < 5 || y < 5 || x >= kCell - 5 || y >= kCell - 5;
                              Color c{0.26f, 0.23f, 0.21f, 1};
                              return rim ? Shade(c, 0.7f) : Shade(c, 1 + Noise(x / 8, y / 8, 71) * 0.2f);
                          }),
                    MapSorting::WALL);
    });
    engine::Templates::Register(MapObjectNames::DOOR_TOP, [](engine::GameObject& root) { BuildDoor(root, true); });
    engine::Templates::Register(MapObjectNames::DOOR_BOTTOM, [](engine::GameObject& root) { BuildDoor(root, false); });
    for (const char* figure : {MapObjectNames::NPC_SPRING, MapObjectNames::NPC_SACRIFICE, MapObjectNames::NPC_THIEF,
                               MapObjectNames::NPC_MERCHANT}) {
        std::string name = figure;
        engine::Templates::Register(name, [name](engine::GameObject& root) { BuildFigure(root, name); });
    }
}

// ---------------------------------------------------------------- the scenery

struct Theme {
    Color tint;
};

// The alpha is the strength of the wash laid over the floor, from 0.2 for the castle to 0.3 for
// snow. A name not listed here falls through to the last line.
Theme ThemeOf(std::string_view mapName) {
    if (mapName == "map_forest") return {{0.25f, 0.55f, 0.2f, 0.22f}};
    if (mapName == "map_desert") return {{0.85f, 0.7f, 0.35f, 0.25f}};
    if (mapName == "map_castle") return {{0.45f, 0.5f, 0.65f, 0.2f}};
    if (mapName == "map_swamp") return {{0.35f, 0.45f, 0.2f, 0.28f}};
    if (mapName == "map_snow") return {{0.85f, 0.9f, 1.0f, 0.3f}};
    if (mapName == "map_endless") return {{0.6f, 0.2f, 0.25f, 0.2f}};
    return {{0.45f, 0.35f, 0.55f, 0.2f}};  // the crypt
}

std::shared_ptr<engine::AnimatorController> ChestController() {
    static engine::ResetOnEngineReset<std::shared_ptr<engine::AnimatorController>> cached;
    std::shared_ptr<engine::AnimatorController>& ctrl = *cached;
    if (ctrl) return ctrl;
    ctrl = std::make_shared<engine::AnimatorController>();
    auto hidden = std::make_shared<engine::AnimationClip>(MapData::STATE_CHEST_HIDDEN, 0.1f, false);
    auto appear = std::make_shared<engine::AnimationClip>(MapData::STATE_CHEST_APPEAR, 0.3f, false);
    appear->AddLocalScale("", {{0, {0.2f, 0.2f, 1}}, {0.2f, {1.15f, 1.15f, 1}}, {0.3f, {1, 1, 1}}});
    // Both keys hold the lid at 0.3, the height at which Chest places it. This also brings the lid
    // back down if an earlier opening left it raised. The two heights must change together.
    appear->AddLocalPosition("Lid", {{0, {0, 0.3f, 0}}, {0.3f, {0, 0.3f, 0}}});
    // The lid lifts, the chest shakes, and the clip's end hands out what is inside, once.
    auto open = std::make_shared<engine::AnimationClip>(MapData::STATE_CHEST_OPEN, 0.6f, false);
    open->AddLocalScale("", {{0, {1, 1, 1}}, {0.15f, {1.1f, 0.9f, 1}}, {0.3f, {1, 1, 1}}, {0.6f, {1, 1, 1}}});
    // The lid rests until 0.3 s, then rises by 0.45 while the colour track below fades it out,
    // both finishing at 0.6 s with the clip.
    open->AddLocalPosition("Lid", {{0, {0, 0.3f, 0}}, {0.3f, {0, 0.3f, 0}}, {0.6f, {0, 0.75f, 0}}});
    open->AddColor("Lid", {{0, Color::white()}, {0.3f, Color::white()}, {0.6f, Color::white().WithAlpha(0)}});
    open->AddEvent(1.0f, ChestOpenAction::EVENT_COMPLETE);
    ctrl->AddState(MapData::STATE_CHEST_HIDDEN, hidden);
    ctrl->AddState(MapData::STATE_CHEST_APPEAR, appear);
    ctrl->AddState(MapData::STATE_CHEST_OPEN, open);
    return ctrl;
}

engine::Transform& Chest(engine::GameObject& scenery, const char* name, Color body, Color trim) {
    auto& chest = engine::GameObject::Create(name, &scenery.transform());
    // The first letter of the object's name picks the picture: "CardChest" gives map_chest_card,
    // while a name with another initial gives map_chest_item. Renaming the objects can therefore
    // make both chests share one cached picture.
    std::string picture = std::string("map_chest_") + (name[0] == 'C' ? "card" : "item");
    SpritePiece(chest,
                Paint(picture, 56, 40,
                      [body, trim](int x, int y) {
                          bool band = x < 4 || x >= 52 || y >= 36 || (x >= 24 && x < 32);
                          return band ? trim : Shade(body, 1 + Noise(x / 3, y / 8, 17) * 0.15f);
                      }),
                kChestOrder);
    auto& lid = engine::GameObject::Create("Lid", &chest.transform());
    lid.transform().SetLocalPosition({0, 0.3f, 0});
    // At 60 pixels against the body's 56, the lid overhangs by two on each side.
    SpritePiece(lid,
                Paint(picture + "_lid", 60, 20,
                      [body, trim](int x, int y) {
                          bool band = y < 4 || x < 4 || x >= 56 || (x >= 26 && x < 34);
                          return band ? trim : Shade(body, 1.15f);
                      }),
                kChestOrder + 1);
    chest.AddComponent<engine::Animator>().SetController(ChestController());
    chest.AddComponent<ChestOpenAction>();
    // Chests start hidden; MapData::Show is what turns one on.
    chest.SetActive(false);
    return chest.transform();
}

engine::Transform& Anchor(engine::GameObject& scenery, const char* name, Vec3 at) {
    auto& go = engine::GameObject::Create(name, &scenery.transform());
    go.transform().SetLocalPosition(at);
    return go.transform();
}

void BuildScenery(engine::GameObject& root, std::string_view mapName) {
    Theme theme = ThemeOf(mapName);
    auto& data = root.AddComponent<MapData>();
    auto& tint = engine::GameObject::Create("Tint", &root.transform());
    // Painted white so that the renderer's colour gives the tint. One cached picture thus serves
    // every theme.
    SpritePiece(tint, Paint("map_tint", 4, 4, [](int, int) { return Color::white(); }), MapSorting::TILE + 1);
    tint.GetComponent<engine::SpriteRenderer>()->SetColor(theme.tint);
    // 4 pixels at 64 per unit make 1/16 unit, so the factor 16 cancels it and the sizes read
    // directly in units: 6 wide and 10.8 high.
    tint.transform().SetLocalScale({6.0f * 16, 10.8f * 16, 1});  // a picture of 1/16 unit over the floor
    data.npc = &Anchor(root, "Npc", {0, 1.4f, 0});
    // Where ShowChest puts a chest when it is not asked for the middle.
    data.oldPosition = {2.25f, 4.55f, 0};
    data.cardChest = &Chest(root, "CardChest", {0.2f, 0.35f, 0.7f, 1}, {0.95f, 0.8f, 0.3f, 1});
    data.itemChest = &Chest(root, "ItemChest", {0.55f, 0.15f, 0.45f, 1}, {0.85f, 0.85f, 0.9f, 1});
    data.leftDoorEnter = &Anchor(root, "LeftDoorEnter", {-1.8f, -5.7f, 0});
    data.rightDoorEnter = &Anchor(root, "RightDoorEnter", {1.8f, -5.7f, 0});
    data.leftDoorLeave = &Anchor(root, "LeftDoorLeave", {-1.8f, 5.7f, 0});
    data.rightDoorLeave = &Anchor(root, "RightDoorLeave", {1.8f, 5.7f, 0});
    data.topDoor = &Anchor(root, "TopDoor", {0, 5.7f, 0});
    data.bottomDoor = &Anchor(root, "BottomDoor", {0, -5.7f, 0});

    auto& end = root.AddComponent<MapEnd>();
    // The return type is spelled out because a lambda would otherwise deduce a plain Transform and
    // return a copy instead of the object in the scene.
    auto bank = [&](const char* name, float y) -> engine::Transform& {
        auto& go = engine::GameObject::Create(name, &root.transform());
        go.transform().SetLocalPosition({0, y, 0});
        SpritePiece(go,
                    Paint("map_bank", 4, 4,
                          [](int, int) {
                              return Color{0.05f, 0.06f, 0.07f, 1};
                          }),
                    MapSorting::VOID + 1);
        // 13.2 by 4.5 units, by the same factor of 16. Centred at y = 8.6, the top bank spans 6.35
        // to 10.85, and the bottom one mirrors it.
        go.transform().SetLocalScale({13.2f * 16, 4.5f * 16, 1});
        return go.transform();
    };
    end.bg_top = &bank("BgTop", 8.6f);
    end.bg_bottom = &bank("BgBottom", -8.6f);
    end.cliff = &Anchor(root, "Cliff", {0, 0, 0});
    auto grass = [&](const char* name, float y, Color colour) -> engine::Transform& {
        auto& group = engine::GameObject::Create(name, &root.transform());
        group.transform().SetLocalPosition({0, y, 0});
        for (int i = 0; i < 8; ++i) {
            auto& tuft = engine::GameObject::Create("Tuft", &group.transform());
            // Eight tufts from x = -2.6 to 2.65. They are created from left to right, and
            // MapEnd::Play staggers them in the order children() returns.
            tuft.transform().SetLocalPosition({-2.6f + 0.75f * static_cast<float>(i), 0, 0});
            SpritePiece(tuft,
                        Paint("map_tuft", 24, 24,
                              [](int x, int y) {
                                  // Columns 3 and 4 of every 8 make three blades, each two pixels
                                  // wide. The second test starts a blade lower the further it is
                                  // from column 12: column 12 is filled from row 1, column 3 from
                                  // row 10.
                                  bool blade = (x % 8 == 3 || x % 8 == 4) && y > std::abs(x - 12);
                                  return blade ? Color::white() : Color::clear();
                              }),
                        MapSorting::NPC - 1);
            tuft.GetComponent<engine::SpriteRenderer>()->SetColor(colour);
        }
        // The group is off until MapEnd::Play turns it on, which then hides the tufts and brings
        // them back one at a time.
        group.SetActive(false);
        return group.transform();
    };
    end.playerGrassRed = &grass("PlayerGrassRed", -4.8f, {0.85f, 0.3f, 0.3f, 1});
    end.enemyGrassBule = &grass("EnemyGrassBlue", 4.8f, {0.3f, 0.5f, 0.9f, 1});
}

}  // namespace

// Has to run before the first of these templates is looked up or instantiated. It paints nothing
// itself.
void RegisterMapTemplates() {
    RegisterPieces();
    for (std::string_view name : kMapNames) {
        // An owned copy of the name, captured by value, so the closure does not depend on the view
        // it came from.
        std::string address(name);
        engine::Templates::Register(address, [address](engine::GameObject& root) {
            root.SetName(address);
            BuildScenery(root, address);
        });
    }
    engine::Templates::Register(kCoinTemplate, [](engine::GameObject& root) {
        SpritePiece(root,
                    Paint(kCoinTemplate, 20, 20,
                          [](int x, int y) {
                              float a = Ellipse(x, y, 20, 20);
                              // Despite its name, this is the inner disc, inset by 3 pixels:
                              // inside it the coin is full gold, and the ring left around it is
                              // darkened to 0.75. The outer ellipse gives the alpha.
                              float rim = Ellipse(x - 3, y - 3, 14, 14);
                              Color gold{1.0f, 0.8f, 0.2f, 1};
                              return (rim > 0.5f ? gold : Shade(gold, 0.75f)).WithAlpha(a);
                          }),
                    kCoinOrder);
    });
}
