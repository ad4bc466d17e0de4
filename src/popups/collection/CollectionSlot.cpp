/*
 * Shows one monster of the collection and pays out its reward. SetCollectionInfo fills the slot
 * and stores the monster's index, which GetJem later uses to claim, so the slot must be filled
 * before its button can pay. Both keep the slot's buttons and badge in step with the claim.
 */
#include "popups/collection/CollectionSlot.h"

#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/UserData.h"
#include "popups/collection/MonsterCollection.h"
#include "ui/ScreenElements.h"

void CollectionSlot::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    ScreenElements::SetText(*this, 0, words.GetWord(GlobalData::WORDNAME::WordUI, "Claim"));
    ScreenElements::SetText(*this, 1, words.GetWord(GlobalData::WORDNAME::WordUI, "Acquired"));
}

void CollectionSlot::SetCollectionInfo(int index, std::shared_ptr<engine::Sprite> image,
                                       std::shared_ptr<engine::Sprite> typeIcon, const std::string& name,
                                       const std::string& hp, const std::string& desc, bool isBtn, bool isClaim) {
    unitIndex = index;
    if (isBtn) {
        if (claimBtn) claimBtn->SetActive(true);
        if (claimOffBtn) claimOffBtn->SetActive(isClaim);
        // A reused slot may have shown an unclaimed monster's badge.
        SetBadge(!isClaim);
    } else if (claimBtn) {
        claimBtn->SetActive(false);
    }
    SetText(NameText, name);
    SetText(AttackTypeText, GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "AttackType"));
    SetText(HpText, hp);
    SetText(DescriptionText, desc);
    if (unitImage) unitImage->sprite = std::move(image);
    if (typeIconImage) typeIconImage->sprite = std::move(typeIcon);
    gameObject()->SetActive(true);
}

void CollectionSlot::GetJem() {
    // The claim comes first and guards the payment: when it is refused, no gems are added and
    // nothing is saved.
    if (!MonsterCollection::Claim(unitIndex)) return;
    UserData& data = UserData::Instance();
    // The button's position is read here, before the button is hidden; without a button a default
    // vector stands in.
    data.AddJem(ClaimGems, claimBtn ? claimBtn->transform()->position() : engine::Vector3(), true);
    data.SaveUserData(NetWorkURLType::POST_UseMoneys);
    if (claimBtn) claimBtn->SetActive(false);
    if (claimOffBtn) claimOffBtn->SetActive(true);
    SetBadge(false);
    // The flag is shared by the whole collection, so it goes down once no other reward is left to
    // claim.
    if (!MonsterCollection::AnyUnclaimed()) GameStatic::notifys[static_cast<std::size_t>(Notifys::Collection)] = false;
    MonsterCollection::Save();
}

void CollectionSlot::SetBadge(bool shown) const {
    if (!noticeObject.empty() && noticeObject.front()) noticeObject.front()->SetActive(shown);
}

// The index is not checked against the size of texts, so callers must pass an existing position;
// an unbound box is skipped.
void CollectionSlot::SetText(int index, const std::string& text) const {
    if (const engine::Ref<engine::Text>& box = texts[static_cast<std::size_t>(index)]) box->text = text;
}
