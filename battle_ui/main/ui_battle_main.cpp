/*
 * Connects the battle page to the battle's events. Awake subscribes the handlers, which read the
 * event's arguments or the static BattleContext and pass the work on to child widgets: card
 * selection, next-room doors, room items, round banner and weather. OnInit raises the loading
 * cover and OnInitData fades it out again. The top bar and the cover are animated by tweens, which
 * are killed before a new value or animation is applied. BuildUIBattleMain creates the object tree
 * and fills in the widget pointers the handlers use; they test these pointers, so a page lacking a
 * widget skips that step.
 */
#include "battle_ui/main/ui_battle_main.h"

#include <cctype>
#include <string>

#include "battle/context/battle_context.h"
#include "battle/context/battle_ui_events.h"
#include "battle/weather/ui_weather.h"
#include "battle_ui/cards/ui_battle_select.h"
#include "battle_ui/hud/ui_text_handier.h"
#include "battle_ui/input/ui_battle_input_tag.h"
#include "battle_ui/main/ui_battle_next_room.h"
#include "battle_ui/main/ui_battle_pause.h"
#include "battle_ui/main/ui_battle_round.h"
#include "battle_ui/rooms/ui_battle_item_control.h"
#include "core/assets/game_assets_manager.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "core/locale/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/render/sprites.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/fx/ui_vfx.h"
#include "meta/popups/message_manager.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/sliced_bar.h"
#include "ui/widgets/ui_dynamic_target_attacher.h"
#include "ui/widgets/ui_localization.h"

namespace {
using E = BattleUIEvents;
constexpr const char* TEXT_LOADING = "battle/loading";
constexpr const char* kTimeIcon = "hud_time";
}  // namespace

// Each StartListening needs a StopListening in OnDestroy with the same event, argument type and
// handler. Add or remove them in pairs, or the event manager keeps a handler for a destroyed page.
void UIBattleMain::Awake() {
    EventManager::StartListening<BattleUIArgs>(E::EVENT_BATTLE_INIT_UI, this, &UIBattleMain::OnInit);
    EventManager::StartListening<BattleUIArgs>(E::EVENT_BATTLE_START_INIT_UI, this, &UIBattleMain::OnInitData);
    EventManager::StartListening<BattleUIArgs>(E::EVENT_BATTLE_START_UI, this, &UIBattleMain::OnStart);
    EventManager::StartListening<BattleUIArgs>(E::EVENT_BATTLE_READY_UI, this, &UIBattleMain::UIReady);
    EventManager::StartListening<BattleUIArgs>(E::EVENT_BATTLE_START_PLAY_UI, this, &UIBattleMain::OnPlay);
    EventManager::StartListening<BattleUIArgs>(E::EVENT_BATTLE_SELECTBUFF_UI, this, &UIBattleMain::OnSelectBuff);
    EventManager::StartListening<BattleUIArgs>(E::EVENT_BATTLE_CARD_REFRESH, this, &UIBattleMain::OnCardRefresh);
    EventManager::StartListening<BattleUIArgs>(E::EVENT_BATTLE_NEXT_REFRESH_UI, this, &UIBattleMain::OnNextRefresh);
    EventManager::StartListening<BattleUIArgs>(E::EVENT_BATTLE_NEXTROUNG_UI, this, &UIBattleMain::OnNextRound);
    EventManager::StartListening<BattleSpecialRoomArgs>(E::EVENT_BATTLE_ROOM_SPECIAL_UI, this,
                                                        &UIBattleMain::OnBtnSelect);
    EventManager::StartListening<BattleSpecialRoomArgs>(E::EVENT_BATTLE_ROOM_ITEM_ADD, this, &UIBattleMain::OnItemAdd);
    EventManager::StartListening<BattleSpecialRoomArgs>(E::EVENT_BATTLE_ROOM_CLOSE_UI, this,
                                                        &UIBattleMain::OnCloseBattleRoom);
    EventManager::StartListening<BattleUIArgs>(E::EVENT_BATTLE_GOHOME_UI, this, &UIBattleMain::OnEnd);
    EventManager::StartListening<BattleUIArgs>(E::EVENT_BATTLE_CARDADD_UI, this, &UIBattleMain::OnCardAdd);
    EventManager::StartListening<BattleFailedArgs>(E::EVENT_BATTLE_FAILED_UI, this, &UIBattleMain::OnFailed);
    // The time callback is a lambda, so it is cancelled by the id kept in timeSubscription_ and
    // not by naming a method. It holds a Ref and tests it at each change instead of relying on a
    // raw this.
    engine::Ref<UIBattleMain> self = this;
    timeSubscription_ = BattleContext::OnTimeChanged.Subscribe([self](int time) {
        if (UIBattleMain* page = self.get()) page->UpdateTime(time);
    });
    // These two text handlers are registered by the page, so both fields have to be assigned
    // before Awake runs.
    if (UITextHandier* time = textSelectTime.get()) time->OnRegisterEvent();
    if (UITextHandier* coins = coinText.get()) coins->OnRegisterEvent();
}

void UIBattleMain::OnDestroy() {
    EventManager::StopListening<BattleUIArgs>(E::EVENT_BATTLE_INIT_UI, this, &UIBattleMain::OnInit);
    EventManager::StopListening<BattleUIArgs>(E::EVENT_BATTLE_START_INIT_UI, this, &UIBattleMain::OnInitData);
    EventManager::StopListening<BattleUIArgs>(E::EVENT_BATTLE_START_UI, this, &UIBattleMain::OnStart);
    EventManager::StopListening<BattleUIArgs>(E::EVENT_BATTLE_READY_UI, this, &UIBattleMain::UIReady);
    EventManager::StopListening<BattleUIArgs>(E::EVENT_BATTLE_START_PLAY_UI, this, &UIBattleMain::OnPlay);
    EventManager::StopListening<BattleUIArgs>(E::EVENT_BATTLE_SELECTBUFF_UI, this, &UIBattleMain::OnSelectBuff);
    EventManager::StopListening<BattleUIArgs>(E::EVENT_BATTLE_CARD_REFRESH, this, &UIBattleMain::OnCardRefresh);
    EventManager::StopListening<BattleUIArgs>(E::EVENT_BATTLE_NEXT_REFRESH_UI, this, &UIBattleMain::OnNextRefresh);
    EventManager::StopListening<BattleUIArgs>(E::EVENT_BATTLE_NEXTROUNG_UI, this, &UIBattleMain::OnNextRound);
    EventManager::StopListening<BattleSpecialRoomArgs>(E::EVENT_BATTLE_ROOM_SPECIAL_UI, this,
                                                       &UIBattleMain::OnBtnSelect);
    EventManager::StopListening<BattleSpecialRoomArgs>(E::EVENT_BATTLE_ROOM_ITEM_ADD, this, &UIBattleMain::OnItemAdd);
    EventManager::StopListening<BattleSpecialRoomArgs>(E::EVENT_BATTLE_ROOM_CLOSE_UI, this,
                                                       &UIBattleMain::OnCloseBattleRoom);
    EventManager::StopListening<BattleUIArgs>(E::EVENT_BATTLE_GOHOME_UI, this, &UIBattleMain::OnEnd);
    EventManager::StopListening<BattleUIArgs>(E::EVENT_BATTLE_CARDADD_UI, this, &UIBattleMain::OnCardAdd);
    EventManager::StopListening<BattleFailedArgs>(E::EVENT_BATTLE_FAILED_UI, this, &UIBattleMain::OnFailed);
    // A negative id means there is no subscription to cancel.
    if (timeSubscription_ >= 0) BattleContext::OnTimeChanged.Unsubscribe(timeSubscription_);
    if (UITextHandier* time = textSelectTime.get()) time->OnUnRegisterEvent();
    if (UITextHandier* coins = coinText.get()) coins->OnUnRegisterEvent();
    if (UITextHandier* time = textTime.get()) time->OnUnRegisterEvent();
}

// ---------------------------------------------------------------- the run's steps

void UIBattleMain::OnInit(BattleUIArgs*) {
    if (engine::CanvasGroup* cover = loading.get()) {
        // A fade still running from an earlier run would go on lowering the alpha set below, so it
        // is killed first.
        engine::Tween::KillAll(cover);
        cover->gameObject().SetActive(true);
        cover->SetAlpha(1);
    }
    if (engine::Text* text = textCoin.get()) text->SetText(kInitialCoinText);
}

void UIBattleMain::OnInitData(BattleUIArgs*) {
    if (engine::RectTransform* top = uiTop.get()) {
        top->gameObject().SetActive(true);
        // An unfinished slide would overwrite the position on its next step. After the kill the
        // bar is put in its shown place at once, without animation.
        engine::Tween::KillAll(top);
        top->anchoredPosition.y = kTopShownY;
    }
    if (UIBattleRound* banner = uiBattleRound.get()) banner->gameObject().SetActive(false);
    if (UIBattleSelect* cards = uiBattleSelect.get()) cards->Hide();
    if (UIWeather* weather = uiWeather.get()) weather->gameObject().SetActive(true);
    if (UIBattleNextRoom* doors = uiBattleNextRoom.get()) doors->Init();
    if (UIBattleItemControl* items = itemControl.get()) items->Init();
    // The cover restarts from full alpha whatever state the last fade left it in, then fades to 0
    // over kLoadingFadeSeconds.
    if (engine::CanvasGroup* cover = loading.get()) {
        engine::Tween::KillAll(cover);
        cover->SetAlpha(1);
        // Fading only changes the alpha: the object would stay active with its raycast-target
        // panel over the page, so it is switched off at the end. The callback holds a Ref because
        // the cover may be gone by then.
        engine::Ref<engine::GameObject> object = &cover->gameObject();
        engine::Tween::Fade(*cover, 0.0f, kLoadingFadeSeconds).OnComplete([object] {
            if (engine::GameObject* go = object.get()) go->SetActive(false);
        });
    }
}

float UIBattleMain::RoomProgress(int room, int roomMax) {
    // One room only would divide by zero: it is the first and the last room at once.
    if (roomMax < 2) return room >= roomMax ? 1.0f : 0.0f;
    // Rooms count from 1, and n rooms have n - 1 steps between them: room 3 of 5 gives 2 / 4 =
    // 0.5, the first room 0 and the last 1. The casts come before the division to keep the
    // fraction. Nothing is clamped, so a room number above roomMax gives more than 1.
    return static_cast<float>(room - 1) / static_cast<float>(roomMax - 1);
}

// Apart from the special room, the icon's name is the prefix plus the lower-cased enumerator name,
// so renaming an enumerator also changes which icon is looked up.
std::string UIBattleMain::RoomIconName(BattleRoomType type) {
    if (type == BattleRoomType::Special) return kSpecialRoomIcon;
    std::string name(EnumName(type));
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the step through unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return kRoomIconPrefix + name;
}

void UIBattleMain::OnStart(BattleUIArgs*) {
    if (UIBattleRound* banner = uiBattleRound.get()) banner->Hide();
    int room = BattleContext::battleRoom, roomMax = BattleContext::BattleRoomMax;
    float p = RoomProgress(room, roomMax);
    if (engine::RectTransform* marker = sign.get()) {
        // The marker is hidden in the first and the last room, where it would sit on the flags at
        // the ends of the track.
        if (room == 1) {
            marker->gameObject().SetActive(false);
        } else {
            marker->gameObject().SetActive(room != roomMax);
            // Positions are measured from the track's middle, so half the width is subtracted. On
            // a track 480 wide, room 2 of 5 has p = 0.25 and x = 120 - 240 = -120. Without a track
            // the width counts as 0 and the marker goes to the middle.
            float w = barRect ? barRect->rect().width : 0;
            marker->SetLocalPosition({p * w - 0.5f * w, marker->localPosition().y, 0});
        }
    }
    // Takes the same p as the marker, so the two agree: at 0.25 a quarter of the track is filled.
    if (engine::Image* fill = bar.get()) fill->SetFillAmount(p);
    if (engine::Image* icon = roomIcon.get()) {
        if (GameAssetsManager* assets = GameAssetsManager::Instance())
            assets->AssignIcon(RoomIconName(BattleContext::RoomType()), icon);
        else
            engine::Log::Warning("GameAssetsManager does not exist; the room icon stays");
    }
}

void UIBattleMain::UIReady(BattleUIArgs*) {
    BattleRoomType room = BattleContext::RoomType();
    // Only Monster and Boss rooms set the weather; for the other types the widget is left as it
    // was.
    if (room != BattleRoomType::Monster && room != BattleRoomType::Boss) return;
    if (UIWeather* banner = uiWeather.get()) banner->Init(BattleContext::weatherType);
}

void UIBattleMain::OnPlay(BattleUIArgs* args) {
    // Logs false both when the arguments are null and when isReady is not set.
    engine::Log::Info("battle screen: play, ready {}", args && args->isReady);
}

void UIBattleMain::RefreshCoin(int coins) {
    if (engine::Text* text = textCoin.get()) text->SetText(std::to_string(coins));
}

void UIBattleMain::SlideTop(float y) {
    engine::RectTransform* top = uiTop.get();
    if (!top) return;
    // Two slides at once would both write y, so the old one is stopped first. The new one starts
    // from the current y, which lets an interrupted slide turn round without a jump.
    engine::Tween::KillAll(top);
    // The tween works through a getter and a setter and does not know the object behind them.
    // SetTarget ties it to the bar, which is what lets KillAll(top) find it here and in
    // OnInitData.
    engine::Tween::To([top] { return top->anchoredPosition.y; }, [top](float v) { top->anchoredPosition.y = v; }, y,
                      kTopSlideSeconds)
        .SetTarget(top);
}

void UIBattleMain::OnSelectBuff(BattleUIArgs*) {
    // The bar moves to its selection position even when there is no card widget; the check comes
    // after it.
    SlideTop(kTopSelectY);
    UIBattleSelect* cards = uiBattleSelect.get();
    if (!cards) return;
    cards->Show();
    cards->RefreshList(kSelectLayoutSeconds);
}

void UIBattleMain::OnCardRefresh(BattleUIArgs* args) {
    // Null arguments become a null card list, and it is up to Refresh to deal with that.
    if (UIBattleSelect* cards = uiBattleSelect.get()) cards->Refresh(args ? args->cardList : nullptr);
}

void UIBattleMain::OnCardAdd(BattleUIArgs* args) {
    // The owner scope has to be open at the moment the routine starts, so it is declared before
    // the call and lasts until the handler returns.
    engine::TaskOwnerScope scope(this);
    // The position and the shared list are passed by value. The routine outlives this handler and
    // so never reads from args after a suspension.
    CardAddRoutine(args ? args->chestPos : engine::Vec3{}, args ? args->cardList : nullptr).Forget();
}

engine::Task<> UIBattleMain::CardAddRoutine(engine::Vec3 chestPos, std::shared_ptr<const CardHand> cardList) {
    UIBattleSelect* cards = uiBattleSelect.get();
    if (!cards) co_return;
    cards->Show();
    // The refresh info is updated only after the card has been added and a further delay has
    // passed.
    co_await cards->AddCardToSelectAtWorldPosition(chestPos, std::move(cardList));
    co_await engine::DelayMs(kRefreshInfoDelayMs);
    // The widget may have been destroyed during the waits, so it is fetched again; the pointer
    // from the start of the routine must not be used here.
    if (UIBattleSelect* still = uiBattleSelect.get()) still->RefreshCardRefreshInfo();
}

void UIBattleMain::OnNextRefresh(BattleUIArgs* args) {
    UIBattleNextRoom* doors = uiBattleNextRoom.get();
    // Showing the doors also slides the top bar back, undoing the move made by OnSelectBuff.
    // Hiding them leaves the bar where it is, and null arguments count as hiding.
    if (args && args->isShowNextRound) {
        SlideTop(kTopShownY);
        if (doors) doors->Show();
    } else if (doors) {
        doors->Hide();
    }
}

void UIBattleMain::OnNextRound(BattleUIArgs*) {
    if (UIBattleRound* banner = uiBattleRound.get()) banner->Show();
}

void UIBattleMain::OnBtnSelect(BattleSpecialRoomArgs* args) {
    UIBattleItemControl* items = itemControl.get();
    if (!args || !items) return;
    // Each kind of room hands over its own subset of the arguments, in an order that differs
    // between the Show methods, so check the signature when changing a call.
    switch (args->specialType) {
        case BattleSpecialType::Spring:
            items->ShowSpring(args->listAction, args->buttonInList, args->isAllow);
            break;
        case BattleSpecialType::Sacrifice:
            items->ShowSacrifice(args->item, args->listAction, args->buttonInList);
            break;
        case BattleSpecialType::Thief:
            items->ShowThief(args->listAction, args->item);
            break;
        case BattleSpecialType::Merchant:
            items->ShowMerchant(args->item, args->listAction, args->buttonInList, args->isAllow);
            break;
        // Chests open nothing through this handler. They are listed instead of being left to a
        // default, so a compiler that warns about unhandled enumerators can point out a newly
        // added type.
        case BattleSpecialType::CardChest:
        case BattleSpecialType::RelicChest:
            break;
    }
}

void UIBattleMain::OnItemAdd(BattleSpecialRoomArgs* args) {
    if (UIBattleItemControl* items = itemControl.get(); items && args) items->AddItem(args->itemPos, args->item);
}

void UIBattleMain::OnCloseBattleRoom(BattleSpecialRoomArgs*) {
    if (UIBattleItemControl* items = itemControl.get()) items->Close();
}

void UIBattleMain::OnFailed(BattleFailedArgs* args) {
    if (!args) return;
    MessageManager* messages = MessageManager::Instance();
    if (!messages) {
        // Without the message service the arguments stay untouched: shown is not set and
        // callbackClose is not called from here.
        engine::Log::Warning("no message service: the battle's failure is not shown ({})", args->message);
        return;
    }
    std::string text = Localization::Get(TEXT_BATTLE_FAILED);
    // The line break is added only with a detail text, so an empty message leaves just the
    // localized sentence.
    if (!args->message.empty()) text += "\n" + args->message;
    messages->OnTextMessage(MessageManager::kGenericDialog, std::move(text), args->callbackClose);
    // Written back into the caller's arguments, and only after the dialog has been requested.
    args->shown = true;
}

void UIBattleMain::OnEnd(BattleUIArgs*) {
    if (Game* game = Game::Instance()) {
        game->OnChangeState(GameStates::Home);
        // Entering Home keeps the battle's time scale: a run played at x2 would leave the lobby at x2.
        game->OnApplyGameSpeed();
    } else
        engine::Log::Warning("Game does not exist; the battle screen cannot go home");
}

// ---------------------------------------------------------------- the template

namespace {

constexpr engine::Color kRoomIconFrame = engine::Color::FromBytes(40, 48, 70);
constexpr engine::Color kTrack = engine::Color::FromBytes(50, 56, 74);
constexpr engine::Color kBossFlag = engine::Color::FromBytes(210, 60, 60);
constexpr engine::Color kLoadingCover = engine::Color::FromBytes(10, 12, 20);
/// The white flag at each end of the room track, tinted there.
constexpr const char* kTrackFlag = "hud_track_flag";

/// The top bar: the room's icon at the left and the progress track with its fill and marker beside it.
engine::GameObject& BuildTopBar(engine::GameObject& root, UIBattleMain& page) {
    // Plate, icon and track all hang below this object, so moving page.uiTop slides the whole bar
    // as one piece.
    auto& top = engine::GameObject::CreateUI("UITop", &root.transform());
    ui::Place(top, {0, 1}, {0, 1}, {0, 0}, {720, 180});
    auto& plate = ui::Child(top, "Plate");
    ui::Place(plate, {0, 1}, {0, 1}, {24, -24}, {680, 140});
    ui::Panel(plate, "", ui::theme::kPlate);
    auto& iconFrame = engine::GameObject::CreateUI("RoomIconFrame", &plate.transform());
    ui::Place(iconFrame, {0, 0.5f}, {0, 0.5f}, {14, 0}, {116, 116});
    ui::Panel(iconFrame, "", kRoomIconFrame);
    engine::Image& icon = ui::Icon(iconFrame, "RoomIcon", "", {0, 0}, {100, 100});
    page.roomIcon = &icon;

    auto& track = engine::GameObject::CreateUI("BarRect", &plate.transform());
    // The flags below stand at -240 and 240, half of this width of 480 to either side of the
    // middle. Changing the width means moving them too, while OnStart reads the width from barRect
    // by itself.
    ui::Place(track, {0, 0.5f}, {0.5f, 0.5f}, {400, 0}, {480, 30});
    ui::Panel(track, "", kTrack);
    page.barRect = track.rectTransform();
    auto& fill = ui::Child(track, "Bar");
    engine::Image& bar = ui::Panel(fill, "", ui::theme::kBattleAccent);
    // The Filled type is what gives SetFillAmount its effect, so OnStart can show the progress as
    // a share of the width.
    bar.SetType(engine::Image::Type::Filled);
    bar.SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar.SetFillAmount(0);
    page.bar = &bar;
    // Start and boss flags at the track's ends, the marker between them.
    engine::Image& start = ui::Icon(track, "Start", kTrackFlag, {-240, 0}, {26, 54});
    start.SetColor(ui::theme::kBattleAccent);
    engine::Image& boss = ui::Icon(track, "Boss", kTrackFlag, {240, 0}, {26, 54});
    boss.SetColor(kBossFlag);
    auto& sign = engine::GameObject::CreateUI("Sign", &track.transform());
    // Anchored to the track's middle, the origin that the position formula in OnStart assumes.
    ui::Place(sign, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {46, 46});
    ui::Panel(sign, "", engine::Color::white());
    auto& dot = ui::Child(sign, "Dot");
    ui::Stretch(dot, 8);
    ui::Panel(dot, "", ui::theme::kBattleAccent);
    // Hidden until OnStart knows the room and can place it.
    sign.SetActive(false);
    page.sign = sign.rectTransform();
    page.uiTop = top.rectTransform();
    return top;
}

}  // namespace

// Creation order under the root is also the stacking order, back to front: the loading cover is
// made after the play widgets, and the pause object after the cover. Keep new children in the
// place where they should be drawn.
void BuildUIBattleMain(engine::GameObject& root) {
    engine::BuildScope scope;  // the page wakes up wired, also when built outside a template
    ui::Stretch(root);
    // The boundary marker: its top edge divides the hand from the field. The card bar over it.
    auto& tag = engine::GameObject::CreateUI("UIBattleInputTag", &root.transform());
    // The width is 0 because stretchX takes it from the parent. The height equals the hand's,
    // which puts the tag's top edge exactly where the hand ends.
    ui::Place(tag, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, UIBattleSelect::kHandHeight}, /*stretchX=*/true);
    auto& marker = tag.AddComponent<UIBattleInputTag>();
    auto& cards = engine::GameObject::CreateUI("UIBattleSelect", &root.transform());
    BuildUIBattleSelect(cards);
    // The component is added before its fields are filled. The build scope opened above holds back
    // Awake until they are, which matters because Awake registers textSelectTime and coinText,
    // both assigned further down.
    auto& page = root.AddComponent<UIBattleMain>();

    BuildTopBar(root, page);
    engine::GameObject& coins = ui::Child(root, "BattleCoin");
    ui::Place(coins, {1, 1}, {1, 1}, {-36, -48}, {300, 110});
    ui::Panel(coins, "", ui::theme::kPlate);
    engine::Image& coinIcon = ui::Icon(coins, "IconCoin", "", {-92, 0}, {84, 84});
    coinIcon.SetSprite(UIVFX::CoinSprite());
    coinIcon.gameObject().AddComponent<UIDynamicTargetAttacher>().targetType = DynamicTargetType::BattleCoin;
    engine::Text& text = ui::Label(coins, "TextCoin", UIBattleMain::kInitialCoinText, ui::theme::kFontHeading,
                                   engine::TextAnchor::MiddleRight, ui::theme::kTextCounter);
    ui::Place(text.gameObject(), {1, 0.5f}, {1, 0.5f}, {-24, 0}, {170, 90});

    // Under the coins: the time to choose cards, as a number and a bar full at 30 s.
    engine::GameObject& time = ui::Child(root, "BattleSelectTime");
    ui::Place(time, {1, 1}, {1, 1}, {-36, -176}, {300, 110});
    ui::Panel(time, "", ui::theme::kPlate);
    engine::Image& clock = ui::Icon(time, "IconTime", "", {-100, 6}, {70, 70});
    clock.SetSprite(engine::Sprites::Load(kTimeIcon));
    engine::Text& timeText = ui::Label(time, "TextSelectTime", "", ui::theme::kFontHeading,
                                       engine::TextAnchor::MiddleRight, ui::theme::kTextCounter);
    ui::Place(timeText.gameObject(), {1, 0.5f}, {1, 0.5f}, {-24, 12}, {170, 76});
    engine::GameObject& track = engine::GameObject::CreateUI("TimeBar", &time.transform());
    ui::Place(track, {0.5f, 0}, {0.5f, 0}, {0, 14}, {256, 18});
    ui::Panel(track, "", kTrack);
    engine::GameObject& timeFill = ui::Child(track, "Fill");
    // An inset of 3 on each side leaves 250 by 12 of the 256 by 18 track for the fill.
    ui::Stretch(timeFill, 3);
    ui::Panel(timeFill, "", ui::theme::kBattleAccent);
    // The bar component sits on the track but works on the fill's rectangle, so it needs that
    // reference.
    auto& timeBar = track.AddComponent<SlicedBar>();
    timeBar.rectBar = timeFill.rectTransform();
    // One handler serves both displays of the selection time, the number and the bar; textType
    // tells it which value to follow.
    auto& selectTime = timeText.gameObject().AddComponent<UITextHandier>();
    selectTime.text = &timeText;
    selectTime.textType = UITextType::Battle_Time;
    selectTime.bar = &timeBar;
    page.textSelectTime = &selectTime;

    auto& doors = engine::GameObject::CreateUI("UIBattleNextRoom", &root.transform());
    BuildUIBattleNextRoom(doors);
    auto& items = engine::GameObject::CreateUI("UIBattleItemControl", &root.transform());
    BuildUIBattleItemControl(items);
    auto& banner = engine::GameObject::CreateUI("UIBattleRound", &root.transform());
    BuildUIBattleRound(banner);
    engine::GameObject& weather = ui::Child(root, "UIWeather");
    BuildUIWeather(weather);

    // The loading cover over everything while a run loads.
    auto& cover = ui::Child(root, "Loading");
    ui::Panel(cover, "", kLoadingCover, /*raycastTarget=*/true);
    ui::LocalizedLabel(cover, "Text", TEXT_LOADING, ui::theme::kFontTitle, engine::TextAnchor::MiddleCenter,
                       ui::theme::kTextCounter);
    // The group lets OnInit and OnInitData change the alpha of the panel and its label together.
    auto& coverGroup = cover.AddComponent<engine::CanvasGroup>();
    // The cover starts inactive, and OnInit switches it on.
    cover.SetActive(false);
    // The pause and speed buttons, and the pause popup over everything else.
    auto& pause = engine::GameObject::CreateUI("UIBattlePause", &root.transform());
    BuildUIBattlePause(pause);

    // The coin label is reached in two ways: OnInit and RefreshCoin write to it through textCoin,
    // and the handler added below is registered on its own in Awake.
    page.textCoin = &text;
    auto& coinText = text.gameObject().AddComponent<UITextHandier>();
    coinText.text = &text;
    coinText.textType = UITextType::Battle_Coin;
    page.coinText = &coinText;
    // The widgets are looked up on the objects passed to their build functions, so each of those
    // has to add its component to that very object and not to a child.
    page.uiWeather = weather.GetComponent<UIWeather>();
    page.inputTag = &marker;
    page.uiBattleSelect = cards.GetComponent<UIBattleSelect>();
    page.uiBattleNextRoom = doors.GetComponent<UIBattleNextRoom>();
    page.itemControl = items.GetComponent<UIBattleItemControl>();
    page.uiBattleRound = banner.GetComponent<UIBattleRound>();
    page.loading = &coverGroup;
    page.uiPause = pause.GetComponent<UIBattlePause>();
    // Replaces the initial text with the current coin count, so a page built in the middle of a
    // run shows the right number until OnInit resets it.
    page.RefreshCoin(BattleContext::battleCoin);
}
