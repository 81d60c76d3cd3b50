/*
 * Connects the level flow and the generated modes to the scene. Awake builds the modes, then the
 * flow that starts in the slot they restore; Start runs the flow once the scene's other parts
 * exist. From then on the flow calls out through FlowHost, which raises the manager's events or
 * forwards to the board view, sound, advertisements and analytics where these are set. Update
 * separately tracks the open card and answers the back key.
 */
#include "game/GameManager.h"

#include <stdexcept>

#include "ads/AdManager.h"
#include "ads/HouseAdCard.h"
#include "engine/ui/ModalCard.h"
#include "game/BoardView.h"
#include "game/GamePreferences.h"
#include "solve/SolutionsManager.h"

namespace nt {

// Defined here, where SolutionsManager is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

SolutionsManager& GameManager::Solutions() {
    if (!_solutions)
        _solutions = std::make_unique<SolutionsManager>(GetScene().Resources());
    return *_solutions;
}

// The stored index goes through ClampLevel with the catalogue's count, so callers don't use the
// raw preference.
int GameManager::LastUnlockedLevel() {
    return LevelFlow::ClampLevel(GamePreferences::LastUnlockedLevel(), Level::Count());
}

bool GameManager::AllLevelsUnlocked() {
    // The index is 0-based: with 48 levels the last is 47, and 47 + 1 = 48.
    return LastUnlockedLevel() + 1 == Level::Count();
}

void GameManager::SetBoard(std::unique_ptr<Board> board) {
    // The flow exists from Awake on; an earlier call throws and the given board is destroyed with
    // the argument.
    if (!_flow)
        throw std::logic_error("the game manager makes its board in the creation phase");
    _flow->SetBoard(std::move(board));
}

void GameManager::Awake() {
    Scene& scene = GetScene();
    // The clock and the log are passed as callbacks that hold the scene by reference, so they may
    // run only while the scene exists.
    _modes = std::make_unique<GeneratedModes>(
        scene.Prefs(), [&scene] { return scene.Clock().UtcSeconds(); },
        [&scene](std::string_view line) { scene.Log().Error(line); });
    _modes->onLevelWon = [this] { OnGeneratedLevelWon.Raise(); };
    // Restore has to come before the flow is made, since the flow takes the slot to start in as a
    // constructor argument.
    ILevelSlot* const startIn = _modes->Restore(startCode);
    _flow = std::make_unique<LevelFlow>(scene.Prefs(), _host, Level::Levels(), startIn);
}

int GameManager::ColorLevel() const {
    const GeneratedLevel* level = PlayedLevel();
    // PlayedLevel is null while a ring level is on the board, and the current level's own index is
    // used then.
    return level != nullptr ? GeneratedModes::ColorLevel(level->Tier) : GetCurrentLevel();
}

void GameManager::Start() {
    Wired(tilesRenderer, "tilesRenderer", "the board is neither locked nor shown as won");
    Wired(winSound, "winSound", "a solved level plays no sound");
    // The renderer's start phase has built its tile objects by now, so a restored win can
    // freeze them at once.
    _flow->Start();
}

ModalCard* GameManager::FollowCards() {
    Scene& scene = GetScene();
    // With an advertisement card present, own is null even if FindOpen returned a card, so the
    // platform is told that no card is open and the back key quits.
    ModalCard* const card = ModalCard::FindOpen(scene);
    ModalCard* const own = HouseAdCard::Find(scene) == nullptr ? card : nullptr;
    // Reports only a change of state, not every frame.
    if ((own != nullptr) != _cardOpen) {
        _cardOpen = own != nullptr;
        scene.App().SetCardOpen(_cardOpen);
    }
    return own;
}

void GameManager::Update() {
    // Runs before the test of the back key, so the platform also hears of cards opened or closed
    // in frames without a key press.
    ModalCard* const card = FollowCards();
    if (!GetScene().Input().GetKeyDown(KeyCode::Back))
        return;
    // The back key closes a card of the game's own first; over none, or over an
    // advertisement, it quits.
    if (card != nullptr) {
        card->Close();
        // Looks again at once, so that the closing can be reported in this frame instead of at the
        // next Update.
        FollowCards();
        return;
    }
    GetScene().App().Quit();
}

void GameManager::OnDestroy() {
    // The flow is null if the component is destroyed before Awake has run.
    if (_flow)
        _flow->Stop();
}

void GameManager::FlowHost::LevelChanged(int level) {
    // The modes learn the slot now played before the event is raised, so listeners that ask them
    // about the level find them up to date.
    _manager._modes->Follow(_manager._flow->PlayedSlot());
    _manager.OnLevelChange.Raise(level);
}

void GameManager::FlowHost::LastUnlockedLevelChanged() {
    _manager.OnLastUnlockedLevelChange.Raise();
}

void GameManager::FlowHost::ReportLevelStart(int levelNumber) {
    if (_manager.analytics != nullptr)
        _manager.analytics->LevelStart(levelNumber);
}

void GameManager::FlowHost::ReportLevelComplete(int levelNumber,
                                                const AnalyticsParameters& parameters) {
    if (_manager.analytics != nullptr)
        _manager.analytics->LevelComplete(levelNumber, parameters);
}

void GameManager::FlowHost::PlayWinSound() {
    if (_manager.winSound != nullptr)
        _manager.winSound->Play();
}

void GameManager::FlowHost::LockBoardView(bool animate) {
    if (_manager.tilesRenderer != nullptr)
        _manager.tilesRenderer->Lock(animate);
}

void GameManager::FlowHost::UnlockBoardView() {
    if (_manager.tilesRenderer != nullptr)
        _manager.tilesRenderer->Unlock();
}

bool GameManager::FlowHost::IsLevelWonAdReady() {
    // Without an ad manager the answer is false, so the flow sees no advertisement as ready.
    return _manager.adManager != nullptr && _manager.adManager->IsLevelWonAdReady();
}

void GameManager::FlowHost::ShowLevelWonAd() {
    if (_manager.adManager != nullptr)
        _manager.adManager->ShowLevelWonAd();
}

void GameManager::FlowHost::HistoryChanged() {
    _manager.OnHistoryChange.Raise();
}

void GameManager::FlowHost::LevelWon() {
    _manager.OnLevelWon.Raise();
}

void GameManager::FlowHost::LogError(std::string_view line) {
    _manager.GetScene().Log().Error(line);
}

}  // namespace nt
