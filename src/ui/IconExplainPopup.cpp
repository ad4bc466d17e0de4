/*
 * Turns a reward into the texts and pictures of one shared tooltip. OpenIconExplan opens the
 * popup, settles which kind to show and branches on the reward type; SetCard then writes the
 * pictures and the name, and ShowHeld the amount the player owns. The fields are not cleared
 * between openings, so what a branch does not write still shows the previous reward. For units and
 * equipment the reward's count is read as a rank, not as a quantity.
 */
#include "ui/IconExplainPopup.h"

#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "ui/ScreenElements.h"

#include <span>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;

enum Images { Background = 0, Icon = 1 };
enum Texts { NameText = 0, AmountText = 1, ExplanationText = 2, DetailsText = 3 };
// ETCImage 2 is the plain background of the currency and material rewards.
constexpr int GoodsBackground = 2;
// RandImage 2 and 3 are the random unit and random equipment.
constexpr int RandomUnitImage = 2;
constexpr int RandomEquipmentImage = 3;

std::string Word(WORDNAME table, const std::string& key) {
    return E::WordOrEmpty(table, key);
}

// An amount the player holds; 0, after a warning, for a kind the record does not have.
int HeldAt(std::span<const int> held, int kind, const char* what) {
    // The kind comes from reward data and is used as a position in the player's record, so it is
    // checked against the size before the read.
    if (kind >= 0 && kind < static_cast<int>(held.size())) return held[static_cast<std::size_t>(kind)];
    engine::Debug::LogWarning(std::string("IconExplainPopup: no ") + what + " of kind " + std::to_string(kind));
    return 0;
}

} // namespace

void IconExplainPopup::Awake() {
    // An instance that is already set wins. Awake can run again on the same object without
    // removing it, because the test leaves out the instance itself.
    if (instance && instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
}

// The title is the lobby's own word. It is written with the other words, at start-up and at every
// change of language, so it never stays behind in the language the lobby started in.
void IconExplainPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    if (GameStatic::currentSceneName == "MainScene") E::SetText(*this, DetailsText, Word(WORDNAME::WordUI, "Details"));
}

void IconExplainPopup::ButtonFuntion(const std::string& btnname, const std::string&) {
    if (btnname == "ItemCloseBtn") SetClosePopUp(0);
}

void IconExplainPopup::SetCard(std::shared_ptr<engine::Sprite> background, std::shared_ptr<engine::Sprite> icon,
                               std::string name) {
    E::SetSprite(*this, Background, std::move(background));
    E::SetSprite(*this, Icon, std::move(icon));
    E::SetText(*this, NameText, std::move(name));
}

void IconExplainPopup::ShowHeld(int count) {
    E::SetText(*this, AmountText, engine::Format("{0}: {1}", Word(WORDNAME::WordUI, "Reserves"), count));
    E::SetText(*this, ExplanationText, Word(WORDNAME::WordUI, "Explanation"));
}

void IconExplainPopup::OpenIconExplan(const RewardInfo& rewardInfo) {
    SetOpenPopUp();
    if (engine::Button* close = E::Button(*this, 0)) close->SetInteractable(true);
    // A drawn kind wins over the reward's own: with rewardKind 2 and rewardRandKind 5 the tooltip
    // shows kind 5. The result is -1 when the drawn kind and the own kind are both -1, which the
    // cases below treat as a reward not drawn yet.
    const int kind = rewardInfo.rewardRandKind == -1 ? rewardInfo.rewardKind : rewardInfo.rewardRandKind;
    const int count = rewardInfo.rewardCount;
    UserData& data = UserData::Instance();
    const SpriteZip& zip = SpriteZip::Instance();
    const Goodsinfo& goods = data.goodsinfo;
    // Shared by the currency and material cases, which have the same background and differ in the
    // name. It captures by reference, so it must not outlive this call.
    const auto goodsCard = [&](std::string name) {
        SetCard(E::SpriteAt(zip.etcImgaes, GoodsBackground), data.GetRewardImage(rewardInfo.rewardType, kind, kind),
                std::move(name));
    };
    switch (rewardInfo.rewardType) {
    case RewardType::Money:
        goodsCard(Word(WORDNAME::GoodsName, GameDefine::Moneyname(kind)));
        // Energy names itself only: its amount and explanation stay as the last reward left them.
        if (kind == 0) ShowHeld(goods.gold);
        if (kind == 1) ShowHeld(goods.vel);
        break;
    case RewardType::Scroll:
        goodsCard(Word(WORDNAME::GoodsName, GameDefine::Scrollsname(kind)));
        ShowHeld(HeldAt(goods.experienceScroll, kind, "scroll"));
        break;
    case RewardType::Tiket:
        goodsCard(Word(WORDNAME::GoodsName, engine::Format("Ticket{0}", kind)));
        ShowHeld(HeldAt(goods.tiket, kind, "ticket"));
        break;
    case RewardType::Piece: {
        // With no kind at all there is no hero to name, so the name is blanked and the other
        // fields stay as they were.
        if (rewardInfo.rewardKind == -1 && rewardInfo.rewardRandKind == -1) {
            E::SetText(*this, NameText, "");
            break;
        }
        goodsCard(Word(WORDNAME::HeroName, engine::Format("Hero_{0}", kind)));
        // The kind is used as a position in heroList, so the list has to stay in hero order for
        // the pieces to belong to the hero named above.
        const bool known = kind >= 0 && kind < static_cast<int>(data.heroList.size());
        if (!known) engine::Debug::LogWarning("IconExplainPopup: no hero " + std::to_string(kind) + " for its pieces");
        ShowHeld(known ? data.heroList[static_cast<std::size_t>(kind)]->piece : 0);
        break;
    }
    case RewardType::Unit:
        // A unit's count is a rank starting at 0: count 0 takes tierBg[0] and is written as rank
        // 1.
        SetCard(E::SpriteAt(zip.tierBg, count),
                kind == -1 ? E::SpriteAt(zip.randImage, RandomUnitImage) : E::SpriteAt(zip.unitNormalIcons, kind),
                Word(WORDNAME::NormalUnitName, engine::Format("Normal_{0}", kind)));
        E::SetText(*this, AmountText, engine::Format("{0} : {1}", Word(WORDNAME::WordUI, "Rank"), count + 1));
        E::SetText(*this, ExplanationText, Word(WORDNAME::NormalExplain, engine::Format("Normal_B_{0}", kind)));
        break;
    case RewardType::Equipment:
        // An equipment's count starts at 1 instead, so the offset sits on the picture: count 1
        // takes tierBg[2] and is written as rank 1. Keep the two cases apart when changing either.
        SetCard(E::SpriteAt(zip.tierBg, count + 1),
                kind == -1 ? E::SpriteAt(zip.randImage, RandomEquipmentImage) : E::SpriteAt(zip.equipments, kind),
                Word(WORDNAME::EquipmentName, engine::Format("Equip_{0}", kind)));
        E::SetText(*this, AmountText, engine::Format("{0} : {1}", Word(WORDNAME::WordUI, "Rank"), count));
        E::SetText(*this, ExplanationText, Word(WORDNAME::WordUI, "Explanation"));
        break;
    default:
        break;
    }
}
