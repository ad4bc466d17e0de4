#pragma once

#include "battle/loot/CardReward.h"
#include "battle/loot/ICardManager.h"
#include "common/StageType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class InGameUnitPopup;
class InputManager;
class Player;

// The reward cards offered when a mid-boss dies or the squad opens a treasure box. Each request
// pauses the game clock once and waits in a queue; the open choice shows three cards drawn from a
// weighted table of three tiers by twelve rewards, adjusted to the squad and the stage kind. A
// tapped card applies at once, releases its pause and brings up the next queued choice.
class CardManager : public engine::Component, public ICardManager {
public:
    static constexpr int CARDSIZE = 3;
    static constexpr int MAXLEVEL = 20;
    static constexpr int MAXSKILL = 5;
    static constexpr int Rewards = static_cast<int>(CardReward::End);
    static constexpr int Tiers = static_cast<int>(CardTier::End);
    static constexpr int StageKinds = 6;
    static constexpr int HelperHeroes = 10;
    using Weights = std::array<int, Tiers * Rewards>;
    // A squad member of the draw: its unit or hero index and its squad position.
    using Member = std::pair<int, int>;

    // The rewards each stage kind allows, rows by StageType.
    std::array<std::array<bool, Rewards>, StageKinds> rewardSettings{};
    // 0 the heading, 1 to 3 the "Choice" label of each card; set in the scene.
    std::vector<engine::Ref<engine::Text>> textBoxes;
    engine::Ref<engine::GameObject> cardUI;
    std::vector<engine::Ref<engine::Button>> cardSlots;
    // 0 to 2 the card titles, 3 to 5 the descriptions.
    std::vector<engine::Ref<engine::Text>> cardSlotTexts;
    // The card pictures; each one's first child is the shield overlay.
    std::vector<engine::Ref<engine::Image>> cardImages;
    engine::Ref<engine::Image> enemyImage;
    std::vector<int> rescueHeroList;
    std::vector<int> rescues;
    std::vector<Member> heros;
    std::vector<Member> normals;
    bool isShowGetHero = false;
    Weights probabilitys{};
    std::array<CardInfo, CARDSIZE> cardInfos{};
    std::array<std::array<int, Rewards>, Tiers> cardAbilitys{};
    engine::Ref<InputManager> inputManager;
    engine::Ref<InGameUnitPopup> inGameUnitPopup;
    // Set 0: card pictures (0 party level, 1 invincibility, 2 haste, 3 super dash, 5 range, 6 power);
    // set 1: card frames by tier.
    std::vector<std::vector<std::shared_ptr<engine::Sprite>>> cardSprites;
    // The monster pictures, "mob" + the queued name + "_8".
    std::shared_ptr<engine::SpriteAtlas> spriteAtlas;
    std::array<int, 12> heroLevelList{};
    std::array<int, 12> heroSkillLevelList{};
    // The pending choices: a mid-boss picture number, or "-1" for a treasure box.
    std::deque<std::string> choiceCardCount;
    std::shared_ptr<engine::Sprite> box;

    CardManager();

    // The heroes that may join, and the card buttons wired.
    void Awake() override;
    void Start() override;

    void SetCardsInfo(const std::string& enemyImageName) override;
    void CloseUI() override;
    // The tapped card: its pause released, its reward applied, the next choice shown. With no choice
    // open (a second tap) it does nothing.
    void ChoiceCard(int index);
    void SetLanguege();
    // Draws and shows the choice of the queue's first entry.
    void SetCardInfo();
    void UseCard(int index);
    void InitProbabilitys();

    const std::array<int, 12>& HeroLevelList() const { return heroLevelList; }
    const std::array<int, 12>& HeroSkillLevelList() const { return heroSkillLevelList; }

private:
    struct DrawState;

    // The per-card weight rules of a draw.
    void CardRules(const DrawState& state, int card);
    void StageRules();
    int& Weight(CardTier tier, CardReward reward);
    void ZeroReward(CardReward reward);
    // The target, picture and texts of the drawn card; false when its reward has no target left.
    bool FillCard(DrawState& state, int card);
    void SetTexts(int card, const std::string& title, const std::string& description);
    void SetPicture(int card, std::shared_ptr<engine::Sprite> sprite);
    void ShowShield(int card, bool on);
    Player* SquadUnit(int tableIndex) const;
    template <class F> void ForEachUnit(F&& each) const;
    void RefreshSquadList() const;
};
