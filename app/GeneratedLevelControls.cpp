#include "app/GeneratedLevelControls.h"

#include "game/CodeCard.h"
#include "game/GameManager.h"
#include "game/LevelBaker.h"
#include "game/ShareCodeLabel.h"

namespace nt {

namespace {

// Says, once the game has started, why the code it was started with opened nothing: the card
// comes up with the code typed in and the reason under it.
class StartCodeNotice : public Component {
  public:
    GameManager* gameManager = nullptr;
    std::string code;

  protected:
    void Start() override {
        if (gameManager == nullptr || gameManager->Modes().StartCodeProblem().empty())
            return;
        CodeCard::Open(GetScene(), *gameManager)
            .Show(code, gameManager->Modes().StartCodeProblem());
    }
};

}  // namespace

void AddGeneratedLevels(SceneObject& number, GameManager& gameManager, const AppOptions& options) {
    SceneObject& strip = number.CreateChild("ShareCode");
    auto& face = strip.AddComponent<Image>();
    face.sprite = number.GetScene().Textures().Load("art/panel.png");
    face.color = Theme.StripFace;
    strip.AddComponent<Button>();
    auto& label = strip.CreateChild("Text").AddComponent<TextLabel>();
    label.color = Theme.Detail;
    strip.AddComponent<ShareCodeLabel>().gameManager = &gameManager;

    gameManager.GetObject().AddComponent<LevelBaker>().gameManager = &gameManager;
    gameManager.startCode = options.level.value_or("");
    auto& notice = number.AddComponent<StartCodeNotice>();
    notice.gameManager = &gameManager;
    notice.code = gameManager.startCode;
}

}  // namespace nt
