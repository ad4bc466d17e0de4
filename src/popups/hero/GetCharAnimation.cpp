#include "popups/hero/GetCharAnimation.h"

#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "ui/ScreenElements.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace {

using WORDNAME = GlobalData::WORDNAME;

// Where a picture of the card comes from.
enum class Picture {
    // The row leaves the image out: it is hidden, so no picture of an earlier reveal shows.
    None,
    HeroIllust,
    NormalIllust,
    HeroIcon,
    // UserData::GetRewardImage of the reward.
    Reward,
    // SpriteZip::tierBg by the reward's tier (its count), and the second set 12 further on.
    TierBg,
    TierFrame,
    // The first picture of the second tier set.
    FirstTierFrame,
    // The empty picture, etcImgaes[2].
    Empty,
};
using Pictures = std::array<Picture, 5>;

// What the count text shows. A row without a count clears it, so no count of an earlier reveal
// shows beside a name.
enum class Count { None, Amount, Pieces };

// The card and the state of one variant of a reveal.
struct Variant {
    Pictures pictures;
    Count count;
    const char* state;
};

// One reward type's reveal: the name's table and keys (for kind 0 and for the other kinds; "{0}"
// takes the kind), the variant of draw type 2 and that of the other draw types.
struct Reveal {
    RewardType type;
    WORDNAME nameTable;
    const char* zeroKey;
    const char* key;
    Variant drawTwo;
    Variant other;
};

using P = Picture;
constexpr Pictures RewardOnly{P::None, P::None, P::Reward, P::None, P::None};
constexpr Pictures HeroCard{P::HeroIllust, P::HeroIllust, P::HeroIcon, P::Empty, P::FirstTierFrame};
constexpr Pictures PieceCard{P::HeroIllust, P::HeroIllust, P::Reward, P::Empty, P::FirstTierFrame};
constexpr Pictures UnitCard{P::NormalIllust, P::NormalIllust, P::Reward, P::TierBg, P::TierFrame};
constexpr Pictures EquipmentCard{P::None, P::None, P::Reward, P::TierBg, P::TierFrame};

// clang-format off
constexpr std::array<Reveal, 6> Reveals{{
    {RewardType::Money, WORDNAME::GoodsName, "Gold", "Vel",
     {RewardOnly, Count::Amount, "result11"}, {RewardOnly, Count::Amount, "result11"}},
    {RewardType::Scroll, WORDNAME::GoodsName, "NormalScroll", "HeroScroll",
     {RewardOnly, Count::Amount, "result11"}, {RewardOnly, Count::Amount, "result11"}},
    {RewardType::Tiket, WORDNAME::GoodsName, "Ticket{0}", "Ticket{0}",
     {RewardOnly, Count::Amount, "result11"}, {RewardOnly, Count::Amount, "result11"}},
    {RewardType::Piece, WORDNAME::HeroName, "Hero_{0}", "Hero_{0}",
     {HeroCard, Count::None, "result32"}, {PieceCard, Count::Pieces, "result41"}},
    {RewardType::Unit, WORDNAME::NormalUnitName, "Normal_{0}", "Normal_{0}",
     {UnitCard, Count::None, "result22"}, {UnitCard, Count::None, "result21"}},
    {RewardType::Equipment, WORDNAME::EquipmentName, "Equip_{0}", "Equip_{0}",
     {EquipmentCard, Count::None, "result12"}, {EquipmentCard, Count::None, "result11"}},
}};
// clang-format on

std::shared_ptr<engine::Sprite> PictureOf(Picture picture, RewardType type, int kind, int count) {
    const SpriteZip& zip = SpriteZip::Instance();
    const auto at = [](const SpriteZip::Sprites& sprites, int index) {
        return ScreenElements::SpriteAt(sprites, index);
    };
    switch (picture) {
    case Picture::HeroIllust:
        return at(zip.unitHeroIllust, kind);
    case Picture::NormalIllust:
        return at(zip.unitNormalIllust, kind);
    case Picture::HeroIcon:
        return at(zip.unitHeroIcons, kind);
    case Picture::Reward:
        return UserData::Instance().GetRewardImage(type, kind, -1);
    case Picture::TierBg:
        return at(zip.tierBg, count);
    case Picture::TierFrame:
        return at(zip.tierBg, count + 12);
    case Picture::FirstTierFrame:
        return at(zip.tierBg, 12);
    case Picture::Empty:
        return at(zip.etcImgaes, 2);
    case Picture::None:
        break;
    }
    return nullptr;
}

std::string CountText(Count count, int rewardCount) {
    switch (count) {
    case Count::Amount:
        return std::to_string(rewardCount);
    case Count::Pieces:
        return engine::Format("{0} {1}", rewardCount, GlobalData::Instance().GetWord(WORDNAME::WordUI, "Piece"));
    case Count::None:
        break;
    }
    return {};
}

template <class T> T* At(const std::vector<engine::Ref<T>>& elements, std::size_t index) {
    return index < elements.size() ? elements[index].get() : nullptr;
}

} // namespace

void GetCharAnimation::Awake() {
    if (!animator && getCharObject) animator = getCharObject->GetComponent<engine::Animator>();
}

void GetCharAnimation::OnGetChar(RewardType rewardType, int rewardKind, int rewardCount, int drawType) {
    gameObject()->SetActive(true);
    if (engine::GameObject* button = At(btns, 0)) button->SetActive(false);
    if (getCharObject) getCharObject->SetActive(true);

    const auto row = std::find_if(Reveals.begin(), Reveals.end(),
                                  [rewardType](const Reveal& reveal) { return reveal.type == rewardType; });
    if (row != Reveals.end()) {
        const Variant& variant = drawType == 2 ? row->drawTwo : row->other;
        for (std::size_t i = 0; i < variant.pictures.size(); ++i) {
            engine::Image* image = At(images, i);
            if (!image) continue;
            image->gameObject()->SetActive(variant.pictures[i] != Picture::None);
            image->sprite = PictureOf(variant.pictures[i], rewardType, rewardKind, rewardCount);
        }
        const std::string key = engine::Format(rewardKind == 0 ? row->zeroKey : row->key, rewardKind);
        if (engine::Text* name = At(textBoxes, 0)) name->text = GlobalData::Instance().GetWord(row->nameTable, key);
        if (engine::Text* count = At(textBoxes, 1)) count->text = CountText(variant.count, rewardCount);
        // Always from the start: the same state may still stand at its end from the reveal before.
        if (animator) animator->Play(variant.state, 0, 0.0f);
    }
    isPlaying = true;
}

void GetCharAnimation::Update() {
    if (!isPlaying) return;
    if (!animator) {
        engine::Debug::LogError("GetCharAnimation on '" + gameObject()->name + "': the animated part has no animator");
        Finish();
        return;
    }
    if (animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= EndTime) Finish();
}

void GetCharAnimation::Finish() {
    if (engine::GameObject* button = At(btns, 0)) button->SetActive(true);
    isPlaying = false;
    if (getCharObject) getCharObject->SetActive(false);
}

void GetCharAnimation::Close() {
    isPlaying = false;
    gameObject()->SetActive(false);
}
