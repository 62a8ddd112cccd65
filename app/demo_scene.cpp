/*
 * Builds a small scene from code alone: sprites in the world, a canvas of controls above them, and
 * one component that animates a few of both. The helpers at the top create and lay out single UI
 * elements, and the two builders combine them into the full tree. As they go, the builders store
 * references to the moving parts in DemoMotion, which sets those parts from the clock on each
 * update. The leaderboard works the other way round: its list asks DemoBoard for rows, and
 * DemoBoard fills them from the row index.
 */
#include "app/demo_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// A UI element placed by anchors (both at `anchor`), pivot and position.
RectTransform& Place(GameObject& go, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    // The object must have a RectTransform, so callers pass ones made with CreateUI.
    auto& rt = *go.rectTransform();
    // With both anchors on one point the parent's size plays no part, so sizeDelta is the
    // element's own size.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

// Stretches the element over its parent, less `inset` on each side. The anchors span the whole
// parent, so sizeDelta is a difference from its size: an inset of 8 in a 470 x 100 parent leaves
// 454 x 84.
RectTransform& Fill(GameObject& go, float inset = 0) {
    auto& rt = *go.rectTransform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {-2 * inset, -2 * inset};
    rt.anchoredPosition = {0, 0};
    return rt;
}

// Adds the text as a child that fills `parent` with a margin of 8. Callers use the returned Text
// to shift or resize that rectangle afterwards, which replaces the values set here.
engine::Text& Label(engine::Transform& parent, const std::string& text, int size,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, Color color = Color::white()) {
    auto& go = GameObject::CreateUI("Label", &parent);
    Fill(go, 8);
    auto& t = go.AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(align);
    t.SetColor(color);
    // A label lies over the control it names; as a raycast target it would take the taps meant for
    // that control.
    t.SetRaycastTarget(false);
    return t;
}

// Gives the object a tinted background. With a null `sprite` it stays a flat rectangle of `color`;
// with a sprite it is sliced, so that the borders keep their shape at any panel size.
engine::Image& Panel(GameObject& go, const char* sprite, Color color) {
    auto& img = go.AddComponent<engine::Image>();
    if (sprite) {
        img.SetSprite(engine::Sprites::Load(sprite));
        img.SetType(engine::Image::Type::Sliced);
    }
    img.SetColor(color);
    return img;
}

// Moves the demo along: a spinning tower, a flashing unit, filling bars.
class DemoMotion : public engine::Component {
public:
    // The builders fill these in. Update tests each one before use, so a target that was not set
    // or no longer exists is skipped and the others go on moving.
    engine::Ref<engine::Transform> tower;
    engine::Ref<engine::SpriteRenderer> flashing;
    engine::Ref<engine::Image> cooldown, health, worldHealth;

    // Every value is computed from the current time and nothing is accumulated, so the motion runs
    // at the same speed at any frame rate.
    void Update() override {
        float t = engine::Time::time();
        if (auto* tw = tower.get()) tw->SetLocalRotation(t * 45);
        // Lights up for the first 0.12 s of every 1.5 s: at t = 3.05 the remainder is 0.05 and the
        // flash is on, at t = 3.2 it is 0.2 and the flash is off.
        if (auto* f = flashing.get()) f->SetFlashAmount(std::fmod(t, 1.5f) < 0.12f ? 1.0f : 0.0f);
        // Fills from 0 to 1 in 2.5 s and then starts again: t = 3 gives 1.2, which wraps to 0.2.
        if (auto* c = cooldown.get()) c->SetFillAmount(std::fmod(t * 0.4f, 1.0f));
        // Swings between 0.15 and 0.95, so the bars never look quite empty or full. The screen bar
        // and the world bar share the value and stay in step.
        float hp = 0.55f + 0.4f * std::sin(t * 1.3f);
        if (auto* h = health.get()) h->SetFillAmount(hp);
        if (auto* w = worldHealth.get()) w->SetFillAmount(hp);
    }
};

// The leaderboard rows of the recycling list.
class DemoRow : public engine::RecyclingListCell {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> background;
    // Sets everything in the row that depends on the index, because a recycled cell still holds
    // its previous row. Index 0 reads "#1  Player 1000   5000" and index 99 reads "#100  Player
    // 1693   1337".
    void Show(int index) {
        if (auto* t = text.get())
            t->SetText("#" + std::to_string(index + 1) + "  Player " + std::to_string(1000 + index * 7) +
                       "   <color=#ffd34d>" + std::to_string(5000 - index * 37) + "</color>");
        if (auto* b = background.get())
            b->SetColor(index % 2 ? Color::FromBytes(52, 58, 74) : Color::FromBytes(62, 70, 90));
    }
};

// Supplies the list with its row count, row height and cells. The rows have no stored data:
// DemoRow works out its contents from the index.
class DemoBoard : public engine::Component, public engine::IRecyclingListDelegate {
public:
    int GetNumberOfCells(engine::RecyclingList&) override { return 100; }
    float GetCellViewSize(engine::RecyclingList&, int) override { return 64; }
    engine::RecyclingListCell* GetCellView(engine::RecyclingList& list, int dataIndex, int) override {
        // The lambda builds a row for the list, with the text as a child of the object that
        // carries the background. It leaves the text empty, since Show below fills new and reused
        // cells alike.
        auto* cell = list.GetCellView("DemoRow", [](engine::Transform& parent) -> engine::RecyclingListCell* {
            auto& go = GameObject::CreateUI("Row", &parent);
            auto& row = go.AddComponent<DemoRow>();
            row.background = &go.AddComponent<engine::Image>();
            row.text = &Label(go.transform(), "", 30, engine::TextAnchor::MiddleLeft);
            return &row;
        });
        // The cast holds because the cells under the "DemoRow" key are made by the lambda above;
        // another kind of cell needs a key of its own.
        static_cast<DemoRow*>(cell)->Show(dataIndex);
        return cell;
    }
};

// Creates the camera, the three sprites and the health bar, and hands `motion` its flashing unit,
// tower and world bar.
void BuildWorld(DemoMotion& motion) {
    auto& camGo = GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(9.6f);
    cam.SetBackgroundColor(Color::FromBytes(38, 62, 84));

    struct Unit {
        const char* sprite;
        engine::Vec3 pos;
        float scale;
    } units[] = {{"unit_knight", {-3.2f, 0.6f, 0}, 1.6f},
                 {"unit_archer", {0, 0.2f, 0}, 1.9f},
                 {"tower_T1", {3.2f, 0.6f, 0}, 1.6f}};
    // The index decides each entry's role: 0 flashes, 1 gets the glow, 2 turns. Reordering `units`
    // moves these effects to other sprites.
    for (size_t i = 0; i < 3; ++i) {
        auto& go = GameObject::Create(units[i].sprite);
        go.transform().SetPosition(units[i].pos);
        go.transform().SetLocalScale({units[i].scale, units[i].scale, 1});
        auto& sr = go.AddComponent<engine::SpriteRenderer>();
        sr.SetSprite(engine::Sprites::Load(units[i].sprite));
        if (i == 0) motion.flashing = &sr;
        if (i == 1) {
            // The glow look the outline copies use, behind the unit.
            auto& glow = GameObject::Create("Glow", &go.transform());
            // The scale multiplies the parent's 1.9, giving about 2.13 overall, so the copy shows
            // past the unit's edges.
            glow.transform().SetLocalScale({1.12f, 1.12f, 1});
            auto& g = glow.AddComponent<engine::SpriteRenderer>();
            g.SetSprite(sr.sprite());
            g.SetGlowAmount(1);
            g.SetSortingOrder(-1);
        }
        if (i == 2) motion.tower = &go.transform();
    }

    // A world-space health bar over the middle unit.
    auto& hud = GameObject::CreateUI("Hud");
    auto& canvas = hud.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    canvas.SetSortingOrder(10);
    hud.transform().SetPosition({0, 1.9f, 0});
    // Brings UI units down to world units: the 200 x 28 rectangle becomes 2 x 0.28 in the world.
    hud.transform().SetLocalScale({0.01f, 0.01f, 1});
    hud.rectTransform()->sizeDelta = {200, 28};
    auto& back = GameObject::CreateUI("Back", &hud.transform());
    Fill(back);
    back.AddComponent<engine::Image>().SetColor(Color::FromBytes(20, 20, 20, 200));
    auto& bar = GameObject::CreateUI("Bar", &hud.transform());
    Fill(bar, 4);
    auto& img = bar.AddComponent<engine::Image>();
    img.SetColor(Color::FromBytes(90, 220, 110));
    // The fill amount set by DemoMotion crops the image only in the Filled type.
    img.SetType(engine::Image::Type::Filled);
    img.SetFillMethod(engine::Image::FillMethod::Horizontal);
    motion.worldHealth = &img;
}

// Builds the screen canvas block by block and hands `motion` the cooldown and the health fill.
void BuildUi(DemoMotion& motion) {
    auto& ui = GameObject::CreateUI("UI");
    ui.AddComponent<engine::Canvas>();
    // The positions and sizes below are in units of this 1080 x 1920 layout. A block 1040 wide
    // leaves 20 at either side; the controls end at x = 540 and the leaderboard starts at 560.
    ui.AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
    auto& root = ui.transform();

    // Header.
    auto& header = GameObject::CreateUI("Header", &root);
    // Anchor and pivot are both the top centre, so the -20 is simply the gap to the screen's top
    // edge. The other blocks use the same pairing at their own edge or corner.
    Place(header, {0.5f, 1}, {0.5f, 1}, {0, -20}, {1040, 140});
    Panel(header, "ui_header_bg", Color::FromBytes(30, 34, 44, 235));
    Label(header.transform(), "<b>Battle Demo</b>", 56, engine::TextAnchor::MiddleLeft).rectTransform().sizeDelta = {-60, 0};
    auto& coin = GameObject::CreateUI("Coin", &header.transform());
    Place(coin, {1, 0.5f}, {1, 0.5f}, {-250, 0}, {90, 90});
    coin.AddComponent<engine::Image>().SetSprite(engine::Sprites::Load("icon_coin"));
    auto& coins = GameObject::CreateUI("Coins", &header.transform());
    Place(coins, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {210, 90});
    Label(coins.transform(), "<color=#ffd34d>12,345</color>", 44, engine::TextAnchor::MiddleRight);

    // Text in four scripts.
    const char* lines[] = {"English: Welcome, <b>hero</b>! <color=#ffd34d>Gold +120</color>",
                           "Русский: Добро пожаловать, герой!", "中文：欢迎你，勇士！准备战斗！",
                           "ไทย: ยินดีต้อนรับ นักรบผู้กล้า"};
    auto& texts = GameObject::CreateUI("Texts", &root);
    Place(texts, {0.5f, 1}, {0.5f, 1}, {0, -180}, {1040, 400});
    Panel(texts, "ui_panel", Color::FromBytes(24, 28, 36, 200));
    auto& column = texts.AddComponent<engine::VerticalLayoutGroup>();
    column.padding = {30, 30, 20, 20};
    column.SetChildForceExpandHeight(true);
    // The rows get no Place or Fill: the layout group sets their rectangles.
    for (const char* line : lines) {
        auto& row = GameObject::CreateUI("Line", &texts.transform());
        auto& t = row.AddComponent<engine::Text>();
        t.SetText(line);
        t.SetFontSize(46);
        t.SetAlignment(engine::TextAnchor::MiddleLeft);
        t.SetRaycastTarget(false);
    }

    // Controls, lower left.
    auto& controls = GameObject::CreateUI("Controls", &root);
    Place(controls, {0, 0}, {0, 0}, {20, 190}, {520, 640});
    Panel(controls, "ui_panel", Color::FromBytes(24, 28, 36, 220));

    auto& play = GameObject::CreateUI("Play", &controls.transform());
    Place(play, {0.5f, 1}, {0.5f, 1}, {0, -24}, {470, 100});
    Panel(play, "btn_green", Color::white());
    auto& playLabel = Label(play.transform(), "<b>Play</b>", 46);
    auto& button = play.AddComponent<engine::Button>();
    // The count is shared with the listener, which keeps it alive after this function returns. It
    // is raised before it is printed, so the first click shows "Played 1x".
    auto clicks = std::make_shared<int>(0);
    button.onClick.AddListener([clicks, label = engine::Ref<engine::Text>(&playLabel)] {
        if (auto* l = label.get()) l->SetText("<b>Played " + std::to_string(++*clicks) + "x</b>");
    });

    auto& toggleGo = GameObject::CreateUI("Sound", &controls.transform());
    Place(toggleGo, {0, 1}, {0, 1}, {24, -150}, {220, 80});
    auto& box = GameObject::CreateUI("Box", &toggleGo.transform());
    Place(box, {0, 0.5f}, {0, 0.5f}, {0, 0}, {70, 70});
    box.AddComponent<engine::Image>().SetColor(Color::FromBytes(230, 230, 230));
    auto& check = GameObject::CreateUI("Check", &box.transform());
    Fill(check, 12);
    auto& checkImg = check.AddComponent<engine::Image>();
    checkImg.SetColor(Color::FromBytes(60, 160, 80));
    checkImg.SetRaycastTarget(false);
    auto& toggleLabel = Label(toggleGo.transform(), "Sound", 38, engine::TextAnchor::MiddleLeft);
    // Moves only the label's left edge, clear of the box: 70 for the box and 16 of gap.
    toggleLabel.rectTransform().SetOffsetMin({86, 0});
    auto& toggle = toggleGo.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(box.GetComponent<engine::Image>());
    toggle.SetGraphic(&checkImg);
    // Sets the starting state without raising the change event, as no user has switched anything
    // yet.
    toggle.SetIsOnWithoutNotify(true);

    // Language drop-down: switching it changes the font tried first.
    auto& ddGo = GameObject::CreateUI("Language", &controls.transform());
    Place(ddGo, {1, 1}, {1, 1}, {-24, -150}, {230, 80});
    Panel(ddGo, nullptr, Color::FromBytes(230, 230, 230));
    auto& caption = Label(ddGo.transform(), "", 34, engine::TextAnchor::MiddleCenter, Color::FromBytes(30, 30, 30));
    auto& dd = ddGo.AddComponent<engine::Dropdown>();
    dd.SetCaptionText(&caption);
    // The order must match `codes` in the listener below, which looks up the language by option
    // index.
    dd.AddOptions({"English", "Русский", "中文", "ไทย"});
    dd.onValueChanged.AddListener([](int v) {
        static const char* codes[] = {"en", "ru", "zhs", "th"};
        // The clamp keeps the index inside the four codes, so -1 gives "en" and 7 gives "th". A
        // fifth language needs an option, a code and a higher upper bound here, or it would select
        // "th".
        engine::Fonts::SetLanguage(codes[std::clamp(v, 0, 3)]);
    });

    auto& fieldGo = GameObject::CreateUI("Name", &controls.transform());
    Place(fieldGo, {0.5f, 1}, {0.5f, 1}, {0, -256}, {470, 84});
    Panel(fieldGo, nullptr, Color::FromBytes(245, 245, 245));
    // The typed text and the hint have the same rectangle, size and alignment, so the first letter
    // appears where the hint began.
    auto& fieldText = Label(fieldGo.transform(), "", 36, engine::TextAnchor::MiddleLeft, Color::FromBytes(20, 20, 20));
    auto& hint = Label(fieldGo.transform(), "Your name...", 36, engine::TextAnchor::MiddleLeft, Color::FromBytes(140, 140, 140));
    auto& field = fieldGo.AddComponent<engine::InputField>();
    field.SetTextComponent(&fieldText);
    field.SetPlaceholder(&hint);
    field.SetCharacterLimit(16);

    // A radial cooldown over an icon, and a health bar.
    auto& skill = GameObject::CreateUI("Skill", &controls.transform());
    Place(skill, {0, 0}, {0, 0}, {24, 150}, {160, 160});
    skill.AddComponent<engine::Image>().SetSprite(engine::Sprites::Load("skill_fireball"));
    auto& shade = GameObject::CreateUI("Cooldown", &skill.transform());
    Fill(shade);
    auto& cd = shade.AddComponent<engine::Image>();
    cd.SetColor(Color{0, 0, 0, 0.6f});
    cd.SetType(engine::Image::Type::Filled);
    cd.SetFillMethod(engine::Image::FillMethod::Radial360);
    cd.SetFillOrigin(2);
    motion.cooldown = &cd;
    // Moves the label from the icon's middle to 100 below it. The icon is 160 high, so the label's
    // centre lands 20 under its lower edge.
    Label(skill.transform(), "<b>Skill</b>", 30).rectTransform().anchoredPosition = {0, -100};

    auto& hpBack = GameObject::CreateUI("Health", &controls.transform());
    Place(hpBack, {0, 0}, {0, 0}, {210, 200}, {280, 50});
    hpBack.AddComponent<engine::Image>().SetColor(Color::FromBytes(15, 15, 15));
    auto& hpFill = GameObject::CreateUI("Fill", &hpBack.transform());
    Fill(hpFill, 5);
    auto& hp = hpFill.AddComponent<engine::Image>();
    hp.SetColor(Color::FromBytes(220, 70, 70));
    hp.SetType(engine::Image::Type::Filled);
    hp.SetFillMethod(engine::Image::FillMethod::Horizontal);
    motion.health = &hp;
    // The shift equals the bar's height of 50, which puts the label directly above the bar.
    Label(hpBack.transform(), "HP", 30).rectTransform().anchoredPosition = {0, 50};

    auto& gem = GameObject::CreateUI("Gem", &controls.transform());
    Place(gem, {0, 0}, {0, 0}, {210, 40}, {280, 110});
    Panel(gem, "btn_blue", Color::white());
    Label(gem.transform(), "Shop 商店", 38);
    gem.AddComponent<engine::Button>();

    // A leaderboard on the right: a recycling list of 100 rows.
    auto& board = GameObject::CreateUI("Leaderboard", &root);
    Place(board, {1, 0}, {1, 0}, {-20, 190}, {500, 640});
    Panel(board, "ui_panel", Color::FromBytes(24, 28, 36, 220));
    Label(board.transform(), "<b>Leaderboard</b>", 40, engine::TextAnchor::UpperCenter).rectTransform().sizeDelta = {-16, -20};
    auto& listGo = GameObject::CreateUI("List", &board.transform());
    Fill(listGo, 16);
    // Replaces Fill's even margin to make room for the title. In the 500 x 640 panel the list
    // becomes 468 x 540 and, moved down by 34, keeps 16 free below and 84 above.
    listGo.rectTransform()->sizeDelta = {-32, -100};
    listGo.rectTransform()->anchoredPosition = {0, -34};
    auto& list = engine::RecyclingList::Build(listGo);
    list.SetSpacing(4);
    // The delegate sits on the list's own object, so both go away together.
    auto& rows = listGo.AddComponent<DemoBoard>();
    list.SetDelegate(&rows);
    // Comes last, since the reload needs the delegate to ask for the row count and cells.
    list.ReloadData();

    // A footer of cards laid out by a horizontal group.
    auto& footer = GameObject::CreateUI("Cards", &root);
    Place(footer, {0.5f, 0}, {0.5f, 0}, {0, 20}, {1040, 150});
    Panel(footer, "ui_panel", Color::FromBytes(24, 28, 36, 235));
    auto& rowGroup = footer.AddComponent<engine::HorizontalLayoutGroup>();
    rowGroup.padding = {20, 20, 15, 15};
    rowGroup.SetSpacing(16);
    for (const char* card : {"card_knight", "card_archer", "card_mage", "card_healer", "card_giant", "card_dragon"}) {
        auto& c = GameObject::CreateUI(card, &footer.transform());
        c.AddComponent<engine::Image>().SetSprite(engine::Sprites::Load(card));
        // The group decides each card's rectangle, so the picture has to keep its own proportions
        // inside it.
        c.GetComponent<engine::Image>()->SetPreserveAspect(true);
        c.AddComponent<engine::Button>();
    }
}

}  // namespace

// The lambda holds all of the construction. The driver and its DemoMotion come first because both
// builders write their references into it.
void RegisterDemoScene() {
    engine::SceneManager::Register(kDemoScene, [] {
        auto& driver = GameObject::Create("Demo");
        auto& motion = driver.AddComponent<DemoMotion>();
        BuildWorld(motion);
        BuildUi(motion);
    });
}

}  // namespace game
