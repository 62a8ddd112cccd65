/*
 * Runs a knock-out tournament: it draws the entrants, lets a bracket rule build the tree, decides
 * one stage at a time and tells the pages what to show. Initialize sets up the state, AdvanceRound
 * moves it on, and OnOpenUI opens the page and sends it a fresh snapshot. Control then returns
 * through callbacks: the page's callback leads to OnDuel, and the duel's callback closes the page.
 * The current round is the stage about to be played, so the results on show belong to the stage
 * before it.
 */
#include "competition/match/match_system.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

#include "competition/match/fixed_bracket_rule.h"
#include "competition/match/shuffled_bracket_rule.h"
#include "competition/names/name_generator.h"
#include "competition/rank/trophy_helper.h"
#include "core/events/event_manager.h"
#include "core/flow/developer_keys.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "ui/shell/ui_main.h"

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void MatchSystem::Init() {}

// ---------------------------------------------------------------- start

void MatchSystem::OnMatch() {
    // Replaces whatever tournament is running with one on the default settings.
    Initialize(MatchConfig{}, std::make_shared<ShuffledBracketRule>());
    OnOpenUI();
}

void MatchSystem::Initialize(std::optional<MatchConfig> config, std::shared_ptr<IMatchRule> rule) {
    const MatchConfig chosen = config.value_or(MatchConfig{});
    // Checked before anything is replaced, so a refused config leaves the running tournament whole.
    ValidateConfig(chosen);
    _config = chosen;
    // The order matters from here on: the entrants are drawn from the stored config, and the tree
    // is built from the entrants.
    _matchRule = rule ? std::move(rule) : std::make_shared<FixedBracketRule>();
    _currentRound = 1;
    GeneratePlayers();
    _matchTree = _matchRule->BuildBracket(_players);
    running_ = true;
    engine::Log::Info("tournament: {} entrants, {} nodes", _players.size(), _matchTree.size());
}

void MatchSystem::ValidateConfig(const MatchConfig& config) {
    if (config.PlayerCount < kMinPlayers)
        throw std::invalid_argument(fmt::format("a tournament needs at least {} players, not {}", kMinPlayers,
                                                config.PlayerCount));
    if (config.PlayerCount > kMaxPlayers)
        throw std::invalid_argument(fmt::format("a tournament takes at most {} players, not {}", kMaxPlayers,
                                                config.PlayerCount));
}

// Puts the user on a random slot and bots on the others, pushing entrant l at position l so that
// Index and list position agree.
void MatchSystem::GeneratePlayers() {
    _players.clear();
    _players.reserve(static_cast<size_t>(std::max(_config.PlayerCount, 0)));
    // The upper end is exclusive, so the slot lies between 0 and PlayerCount - 1.
    const int userIndex = engine::Random::Range(0, _config.PlayerCount);
    MatchPlayer user;
    user.Index = userIndex;
    user.Name = TrophyHelper::GetPlayerName();
    user.AvatarPath = TrophyHelper::GetPlayerAvatar();
    user.Trophy = TrophyHelper::GetPlayerTrophy();
    user.IsPlayer = true;
    user.IsActive = true;
    user.Delay = 0;
    for (int l = 0; l < _config.PlayerCount; ++l) {
        if (l == userIndex) {
            _players.push_back(user);
            continue;
        }
        MatchPlayer bot;
        bot.Index = l;
        bot.Name = NameGenerator::Generate(0);
        bot.AvatarPath = TrophyHelper::GenerateAvatar(engine::Random::Range(0, kAvatarSeedEnd));
        bot.Trophy = TrophyHelper::GetEnemyTrophy();
        bot.IsPlayer = false;
        bot.IsActive = true;
        bot.Delay = engine::Random::Range(0, kBotDelayEnd);
        _players.push_back(std::move(bot));
    }
}

// ---------------------------------------------------------------- moving on

void MatchSystem::ProceedToNextRound() {
    if (!running_) {
        engine::Log::Info("no tournament is running: a new one starts");
        OnMatch();
        return;
    }
    AdvanceRound();
    OnOpenUI();
}

void MatchSystem::AdvanceRound() {
    if (!running_) return;
    // With 32 entrants there are 5 stages. Deciding the fifth moves the round to 6, the state in
    // which the champion is shown; a further call throws here before anything changes.
    if (_currentRound > GetTotalRounds())
        throw std::logic_error(fmt::format("the tournament is over: all {} stages are decided", GetTotalRounds()));
    // The winners must be written into the nodes before the rule carries them on, and both steps
    // need the old round number, so the increment comes last.
    GenerateRoundResults(_currentRound);
    _matchRule->AdvanceWinners(_matchTree, _currentRound);
    ++_currentRound;
}

// Decides the nodes of one stage in three ways: a missing side gives a bye, two active entrants
// play a duel, and otherwise the active one goes through. Only a duel changes the entrants
// themselves.
void MatchSystem::GenerateRoundResults(int round) {
    for (MatchNode& node : _matchTree) {
        if (node.Round != round) continue;
        if (!MatchNode::HasPlayer(node.Player1Index) || !MatchNode::HasPlayer(node.Player2Index)) {
            HandleBye(node);
            continue;
        }
        const MatchPlayer* p1 = GetPlayer(*node.Player1Index);
        const MatchPlayer* p2 = GetPlayer(*node.Player2Index);
        if (!p1 || !p2) {
            // A side naming nobody (GetPlayer has logged it) cannot be decided.
            engine::Log::Warning("tournament node {} names a missing entrant and stays undecided", node.NodeIndex);
            continue;
        }
        if (p1->IsActive && p2->IsActive) {
            // The user's own duel gets no delay; a duel between bots gets a random one, so their
            // results do not all appear together.
            node.Delay = p1->IsPlayer || p2->IsPlayer ? 0 : engine::Random::Range(0, kDuelDelayEnd);
            DetermineWinner(node, *p1, *p2);
            // DetermineWinner sets a winner on all its paths, so the value can be read without a
            // test.
            const int winner = *node.WinnerIndex;
            const int loser = winner == p1->Index ? p2->Index : p1->Index;
            UpdatePlayerStatus(winner, loser);
        } else {
            // If neither side is active, the second one is taken. Nobody loses trophies here, as
            // no duel was played.
            node.WinnerIndex = p1->IsActive ? p1->Index : p2->Index;
            node.Delay = _config.ByeDelay;
        }
    }
}

// Leaves a node with two empty sides undecided and its delay untouched. Such nodes occur when the
// entrants do not fill the first stage.
void MatchSystem::HandleBye(MatchNode& node) const {
    if (MatchNode::HasPlayer(node.Player1Index))
        node.WinnerIndex = node.Player1Index;
    else if (MatchNode::HasPlayer(node.Player2Index))
        node.WinnerIndex = node.Player2Index;
    else
        return;  // nobody on either side: nothing to decide
    node.Delay = _config.ByeDelay;
}

void MatchSystem::DetermineWinner(MatchNode& node, const MatchPlayer& p1, const MatchPlayer& p2) const {
    // With ForcePlayerWin the user's side is picked before any random draw, whichever side that
    // is; other duels are an even draw.
    if (_config.ForcePlayerWin && p1.IsPlayer)
        node.WinnerIndex = p1.Index;
    else if (_config.ForcePlayerWin && p2.IsPlayer)
        node.WinnerIndex = p2.Index;
    else
        node.WinnerIndex = engine::Random::value() > 0.5f ? p1.Index : p2.Index;
}

// Both entrants are looked up before either is changed, so a bad index throws without leaving a
// half-applied result.
void MatchSystem::UpdatePlayerStatus(int winnerIndex, int loserIndex) {
    MatchPlayer* winner = GetPlayer(winnerIndex);
    MatchPlayer* loser = GetPlayer(loserIndex);
    if (!winner) throw std::invalid_argument(fmt::format("the winner {} is not in the tournament", winnerIndex));
    if (!loser) throw std::invalid_argument(fmt::format("the loser {} is not in the tournament", loserIndex));
    winner->IsActive = true;
    loser->IsActive = false;
    // Trophies stop at 0: an entrant holding kTrophyLoss or fewer ends with none.
    loser->Trophy = loser->Trophy > kTrophyLoss ? loser->Trophy - kTrophyLoss : 0;
}

// Clears the entrants and the tree but keeps the config and the rule. An open page is not closed
// from here. With running_ false, the next ProceedToNextRound starts a new tournament.
void MatchSystem::EndTournament() {
    _players.clear();
    _matchTree.clear();
    _currentRound = 0;
    running_ = false;
    engine::Log::Info("the tournament has ended");
}

// ---------------------------------------------------------------- queries

MatchPlayer* MatchSystem::GetPlayer(int index) {
    // Reuses the const search; casting the const away is allowed because this overload runs on a
    // non-const object.
    return const_cast<MatchPlayer*>(static_cast<const MatchSystem*>(this)->GetPlayer(index));
}

// The pointer leads into the entrant list, so it must not be kept past EndTournament or a new
// Initialize. An unknown index is logged and gives null.
const MatchPlayer* MatchSystem::GetPlayer(int index) const {
    for (const MatchPlayer& p : _players)
        if (p.Index == index) return &p;
    engine::Log::Warning("the tournament has no entrant {} ({} entrants)", index, _players.size());
    return nullptr;
}

int MatchSystem::GetBattleDelay(int index) const {
    // Reads the stage just decided, one below the current round. An entrant who was in no node of
    // that stage gets 0.
    for (const MatchNode& node : _matchTree)
        if (node.Round == _currentRound - 1 && node.Holds(index)) return node.Delay;
    return 0;
}

const MatchPlayer* MatchSystem::User() const {
    for (const MatchPlayer& p : _players)
        if (p.IsPlayer) return &p;
    return nullptr;
}

// Finds the user's node in the stage about to be played. The result is null when there is no user,
// when no such node holds them (they are out, or the final is over), and when their other side is
// empty or a bye.
const MatchPlayer* MatchSystem::GetCurrentOpponent() const {
    const MatchPlayer* user = User();
    if (!user) return nullptr;
    for (const MatchNode& node : _matchTree) {
        if (node.Round != _currentRound || !node.Holds(user->Index)) continue;
        // If the user is on the first side the opponent is the second, and the other way round.
        const std::optional<int>& other =
            MatchNode::HasPlayer(node.Player1Index) && *node.Player1Index == user->Index ? node.Player2Index
                                                                                          : node.Player1Index;
        return MatchNode::HasPlayer(other) ? GetPlayer(*other) : nullptr;
    }
    return nullptr;
}

std::optional<MatchBattleData> MatchSystem::GetBattleData() const {
    const MatchPlayer* user = User();
    const MatchPlayer* opponent = GetCurrentOpponent();
    if (!user || !opponent) return std::nullopt;
    MatchBattleData data;
    data.player = ToInfo(*user);
    data.opponent = ToInfo(*opponent);
    return data;
}

// Gives 0 until a rule has been set by Initialize.
int MatchSystem::GetTotalRounds() const { return _matchRule ? _matchRule->GetTotalRounds(_config.PlayerCount) : 0; }

MatchPlayerInfo MatchSystem::ToInfo(const MatchPlayer& p) {
    MatchPlayerInfo info;
    info.index = p.Index;
    info.nickname = p.Name;
    info.avatar = p.AvatarPath;
    info.trophy = p.Trophy;
    info.isPlayer = p.IsPlayer;
    // The views' isWin means still in the tournament, not the winner of a particular duel.
    info.isWin = p.IsActive;
    return info;
}

// ---------------------------------------------------------------- the pages

void MatchSystem::OnOpenUI() {
    // Counts showings, so that a delayed close belonging to an earlier one can tell that it is out
    // of date.
    ++shownStage_;
    OpenRoutine().Forget();
}

engine::Task<> MatchSystem::OpenRoutine() {
    // The service may be destroyed while the page is opening, so it is tested again after the
    // wait.
    engine::Ref<MatchSystem> self = this;
    UIMain* ui = UIMain::Instance();
    if (!ui) {
        engine::Log::Error("no page manager: the tournament page cannot open");
        co_return;
    }
    engine::GameObject* page = co_await ui->OpenUI(kPageName, UIPageType::Overlay);
    if (!page) {
        engine::Log::Error("the tournament page did not open: stage {} is not shown", self ? self->_currentRound : 0);
        co_return;
    }
    // Sent after the page has opened, because the page is what listens for the refresh. The
    // snapshot is taken now, not when the opening was requested.
    if (self) self->RefreshUI();
}

MatchRefreshArgs MatchSystem::BuildRefreshArgs() const {
    MatchRefreshArgs args;
    const int previous = _currentRound - 1;
    for (const MatchPlayer& p : _players) {
        if (p.IsActive) continue;
        bool lostJustNow = false;
        // An entrant who is out lost just now if a decided node of the previous stage holds them
        // and names another winner. With stage 3 on show, someone beaten in stage 2 goes to
        // listCurrentOut, and someone beaten in stage 1, held by no stage 2 node, goes to
        // listLastOut.
        for (const MatchNode& node : _matchTree)
            if (node.Round == previous && node.WinnerIndex && node.Holds(p.Index) && *node.WinnerIndex != p.Index) {
                lostJustNow = true;
                break;
            }
        (lostJustNow ? args.listCurrentOut : args.listLastOut).push_back(p.Index);
    }
    // From stage 2 on, the winners of the previous stage go on, byes included. At stage 1 nothing
    // has been decided yet, so everyone does.
    if (_currentRound >= 2) {
        for (const MatchNode& node : _matchTree)
            if (node.Round == previous && node.WinnerIndex) args.listAdvance.push_back(*node.WinnerIndex);
    } else {
        for (const MatchPlayer& p : _players) args.listAdvance.push_back(p.Index);
    }
    engine::Log::Info("tournament stage {}: out now [{}] | out before [{}] | going on [{}]", _currentRound,
                      fmt::join(args.listCurrentOut, ", "), fmt::join(args.listLastOut, ", "),
                      fmt::join(args.listAdvance, ", "));

    args.listGrid.reserve(_players.size());
    for (const MatchPlayer& p : _players) {
        MatchGridSlotData slot;
        slot.index = p.Index;
        slot.avatar = p.AvatarPath;
        slot.isPlayer = p.IsPlayer;
        slot.isOut = !p.IsActive;
        slot.delay = static_cast<float>(GetBattleDelay(p.Index));
        slot.isFind = _currentRound == 1;
        slot.isCurrentOut = Contains(args.listCurrentOut, p.Index);
        slot.isLastOut = Contains(args.listLastOut, p.Index);
        args.listGrid.push_back(std::move(slot));
    }
    if (const MatchPlayer* user = User()) args.player = ToInfo(*user);
    args.round = _currentRound;
    // The callback needs a non-const service to call OnDuel, though building the snapshot changes
    // nothing. It may run much later, hence the reference that is tested first.
    engine::Ref<MatchSystem> self = const_cast<MatchSystem*>(this);
    args.callback = [self] {
        if (MatchSystem* match = self.get()) match->OnDuel();
    };
    return args;
}

void MatchSystem::RefreshUI() {
    // The record lives on this stack frame, so a listener that needs it after the event has to
    // copy what it uses.
    MatchRefreshArgs args = BuildRefreshArgs();
    EventManager::TriggerEvent(MatchEvents::EVENT_MATCH_REFRESH_UI, &args);
}

// Called back by the page once it has shown the stage. The user has no duel when they are out,
// have a bye or have already won the final; then the page closes by itself after a pause.
void MatchSystem::OnDuel() {
    std::optional<MatchBattleData> duel = GetBattleData();
    if (!duel) {
        engine::Log::Info("tournament stage {}: the user has no duel to show, the page closes", _currentRound);
        CloseWithoutDuel().Forget();
        return;
    }
    MatchRefreshArgs args;
    args.player = duel->player;
    args.opponent = duel->opponent;
    engine::Ref<MatchSystem> self = this;
    args.callback = [self] {
        if (MatchSystem* match = self.get()) match->OnCloseUI();
    };
    EventManager::TriggerEvent(MatchEvents::EVENT_MATCH_ON_DUEL, &args);
}

engine::Task<> MatchSystem::CloseWithoutDuel() {
    engine::Ref<MatchSystem> self = this;
    // If stage 2 is opened while stage 1's close is waiting, shownStage_ has moved on and the old
    // close does nothing.
    const int stage = shownStage_;
    // The stage's last picture (the champion, a bye) stays as long as a bye's result waits; a stage shown
    // meanwhile keeps its page.
    co_await engine::Delay(static_cast<float>(std::max(_config.ByeDelay, 0)), engine::TimeKind::Unscaled);
    if (self && self->shownStage_ == stage) self->OnCloseUI();
}

void MatchSystem::OnCloseUI() {
    MatchRefreshArgs args;
    EventManager::TriggerEvent(MatchEvents::EVENT_MATCH_CLOSE_UI, &args);
}

void MatchSystem::TutOnMatech() { TutRoutine().Forget(); }

// Stands apart from the tournament: it reads neither the entrants nor the tree, so it works with
// none running. The opponent has a fixed name but a random avatar and drawn trophies.
engine::Task<> MatchSystem::TutRoutine() {
    UIMain* ui = UIMain::Instance();
    if (!ui) {
        engine::Log::Error("no page manager: the tutorial duel cannot open");
        co_return;
    }
    engine::GameObject* page = co_await ui->OpenUI(kTutDuelPageName, UIPageType::Overlay);
    if (!page) {
        engine::Log::Error("the tutorial duel page did not open");
        co_return;
    }
    MatchRefreshArgs args;
    args.player.nickname = TrophyHelper::GetPlayerName();
    args.player.avatar = TrophyHelper::GetPlayerAvatar();
    args.player.trophy = TrophyHelper::GetPlayerTrophy();
    args.opponent.nickname = kTutOpponentName;
    args.opponent.avatar = TrophyHelper::GenerateAvatar(engine::Random::Range(0, kAvatarSeedEnd));
    args.opponent.trophy = TrophyHelper::GetEnemyTrophy();
    // An empty function that can still be called, since nothing has to follow the tutorial duel.
    args.callback = [] {};
    EventManager::TriggerEvent(MatchEvents::EVENT_MATCH_TUT_DUEL_UI, &args);
}

// ---------------------------------------------------------------- the developer key

void MatchSystem::TriggerNextRound() {
    MatchSystem* match = Instance();
    if (!match) {
        engine::Log::Warning("no tournament service: the next round key does nothing");
        return;
    }
    // Going past the final makes AdvanceRound throw, and that ends up here. With 32 entrants, five
    // presses after the start lead to the champion, the sixth ends the tournament and the seventh
    // starts a new one.
    try {
        match->ProceedToNextRound();
        engine::Log::Info("the tournament shows stage {}", match->CurrentRound());
    } catch (const std::exception& e) {
        engine::Log::Warning("the tournament cannot go on ({}); it ends, the next press starts a new one", e.what());
        match->EndTournament();
    }
}

// Registers a static function that looks the service up at each press, so the key holds no pointer
// to a particular instance.
void MatchSystem::RegisterDeveloperKey() { DeveloperKeys::Register(engine::Key::S, &MatchSystem::TriggerNextRound); }
