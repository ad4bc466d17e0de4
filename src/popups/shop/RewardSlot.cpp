#include "popups/shop/RewardSlot.h"

#include "common/GameDefine.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "popups/shop/ShowPicture.h"
#include "ui/IconExplainPopup.h"
#include "ui/ScreenElements.h"

#include <algorithm>
#include <array>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;

// Pictures of SpriteZip::etcImgaes and randImage the slot shows.
constexpr int ExperienceIcon = 1;
constexpr int PieceFrame = 2;
constexpr int GoodsFrame = 3;
constexpr int RandomPiecePicture = 1;

// The frame behind the icon: a picture of etcImgaes, or the tier frame of the count (tierBg[count]),
// or the first tier frame.
enum class Frame { Goods, Piece, Tier, FirstTier };

// How a slot draws one reward type. The name key comes from the reward's own kind and the kind
// shown (the drawn kind of a random reward, else its own); an empty key shows no name.
struct Row {
    RewardType type;
    bool count;
    WORDNAME table;
    std::string (*name)(int kind, int shown);
    Frame frame;
    // The count (the tier) from which the tier highlight shows; -1 never.
    int highlightFrom;
};

std::string ShownKindKey(const char* format, int shown) {
    return shown == -1 ? std::string() : engine::Format(format, shown);
}

constexpr std::array<Row, 7> Rows{{
    {RewardType::Money, true, WORDNAME::GoodsName,
     [](int kind, int) -> std::string { return kind == 0 ? "Gold" : "Vel"; }, Frame::Goods, -1},
    {RewardType::Scroll, true, WORDNAME::GoodsName,
     [](int kind, int) -> std::string { return kind == 0 ? "NormalScroll" : "HeroScroll"; }, Frame::Goods, -1},
    {RewardType::Tiket, true, WORDNAME::GoodsName, [](int kind, int) { return engine::Format("Ticket{0}", kind); },
     Frame::Goods, -1},
    {RewardType::Piece, true, WORDNAME::HeroName, [](int, int shown) { return ShownKindKey("Hero_{0}", shown); },
     Frame::Piece, -1},
    {RewardType::Unit, false, WORDNAME::NormalUnitName,
     [](int, int shown) { return ShownKindKey("Normal_{0}", shown); }, Frame::Tier, 2},
    {RewardType::Equipment, false, WORDNAME::EquipmentName,
     [](int, int shown) { return ShownKindKey("Equip_{0}", shown); }, Frame::Tier, 1},
    {RewardType::ETC, true, WORDNAME::GoodsName, [](int, int) -> std::string { return "Exp"; }, Frame::FirstTier, -1},
}};

bool IsHero(int kind) {
    return kind >= 0 && kind < GameDefine::HeroUnitSize;
}

std::shared_ptr<engine::Sprite> FramePicture(Frame frame, int count) {
    const SpriteZip& zip = SpriteZip::Instance();
    switch (frame) {
    case Frame::Goods: return E::SpriteAt(zip.etcImgaes, GoodsFrame);
    case Frame::Piece: return E::SpriteAt(zip.etcImgaes, PieceFrame);
    case Frame::Tier: return E::SpriteAt(zip.tierBg, count);
    case Frame::FirstTier: return E::SpriteAt(zip.tierBg, 0);
    }
    return nullptr;
}

} // namespace

void RewardSlot::SetReward(const RewardInfo& _rewardInfo) {
    rewardInfo = _rewardInfo;
    RewardInfo reward = *rewardInfo;
    // A piece of a kind outside the twelve heroes (12 is the random piece of the picture rule) is a
    // random piece, shown by its drawn kind when it has one, so no hero list entry beyond the heroes
    // is ever read.
    if (reward.rewardType == RewardType::Piece) {
        if (!IsHero(reward.rewardKind)) reward.rewardKind = -1;
        if (!IsHero(reward.rewardRandKind)) reward.rewardRandKind = -1;
    }
    for (int mark : {TierHighlight, UnlockMark, UnlockMark2})
        E::ShowObject(*this, mark, false);
    ShowPicture(*this, IconImage,
               UserData::Instance().GetRewardImage(reward.rewardType, reward.rewardKind, reward.rewardRandKind));
    E::SetText(*this, CountText, "");
    nameKey.clear();

    const auto row = std::find_if(Rows.begin(), Rows.end(), [&](const Row& r) { return r.type == reward.rewardType; });
    if (row == Rows.end()) {
        ShowPicture(*this, FrameImage, nullptr);
        ShowName();
        return;
    }
    const int kind = reward.rewardKind;
    const int shown = reward.rewardRandKind != -1 ? reward.rewardRandKind : kind;
    if (row->count) E::SetText(*this, CountText, std::to_string(reward.rewardCount));
    nameTable = row->table;
    nameKey = row->name(kind, shown);
    ShowPicture(*this, FrameImage, FramePicture(row->frame, reward.rewardCount));
    if (row->highlightFrom >= 0 && reward.rewardCount >= row->highlightFrom)
        E::ShowObject(*this, TierHighlight, true);

    if (reward.rewardType == RewardType::Piece && reward.rewardCount >= UnlockPieces) {
        DrawPiece(reward);
    } else if (reward.rewardType == RewardType::ETC) {
        ShowPicture(*this, IconImage, E::SpriteAt(SpriteZip::Instance().etcImgaes, ExperienceIcon));
        if (kind == -1) {
            E::SetText(*this, CountText, "");
            nameKey.clear();
            ShowPicture(*this, FrameImage, nullptr);
        }
    }
    ShowName();
}

// Ten or more pieces: the piece icon, and for a hero not owned yet its portrait with the two marks
// in place of the count, since ten pieces unlock it.
void RewardSlot::DrawPiece(const RewardInfo& reward) {
    const SpriteZip& zip = SpriteZip::Instance();
    E::SetText(*this, CountText, "");
    if (reward.rewardKind == -1) {
        if (reward.rewardRandKind == -1) {
            ShowPicture(*this, IconImage, E::SpriteAt(zip.randImage, RandomPiecePicture));
            nameKey.clear();
        } else {
            ShowPicture(*this, IconImage, E::SpriteAt(zip.pieces, reward.rewardRandKind));
        }
        return;
    }
    const int shown = reward.rewardRandKind != -1 ? reward.rewardRandKind : reward.rewardKind;
    ShowPicture(*this, IconImage, E::SpriteAt(zip.pieces, shown));
    const auto& heroes = UserData::Instance().heroList;
    const auto at = static_cast<std::size_t>(reward.rewardKind);
    if (at < heroes.size() && heroes[at] && heroes[at]->isOwn) {
        E::SetText(*this, CountText, std::to_string(reward.rewardCount));
        return;
    }
    ShowPicture(*this, IconImage, E::SpriteAt(zip.unitHeroIcons, reward.rewardKind));
    E::ShowObject(*this, UnlockMark, true);
    E::ShowObject(*this, UnlockMark2, true);
}

void RewardSlot::ShowName() const {
    E::SetText(*this, NameText, nameKey.empty() ? std::string() : GlobalData::Instance().GetWord(nameTable, nameKey));
}

void RewardSlot::SetLanguage() {
    SimpleUI::SetLanguage();
    ShowName();
}

void RewardSlot::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (!rewardInfo) return;
    if (IconExplainPopup* tooltip = IconExplainPopup::instance.get()) {
        tooltip->OpenIconExplan(*rewardInfo);
    } else {
        engine::Debug::LogWarning("RewardSlot: the scene has no reward tooltip");
    }
}
