#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/SimpleUI.h"

#include <array>
#include <memory>
#include <string>

// One monster of the collection: its picture, attack-kind icon, name, hit points and description,
// and the claim button that pays the met monster's 3 gems once, under a cover once claimed. The
// battle's start tip shows the stage's boss on one without the claim button.
//
// Scene elements: textBoxes 0 the claim button's word, 1 the cover's word; noticeObject 0 the
// slot's badge. The claim button runs GetJem.
class CollectionSlot : public SimpleUI {
public:
    static constexpr int ClaimGems = 3;
    enum Texts { NameText = 0, AttackTypeText = 1, HpText = 2, DescriptionText = 3 };

    // The name, the attack-type label, the hit points and the description, in that order.
    std::array<engine::Ref<engine::Text>, 4> texts;
    engine::Ref<engine::Image> unitImage;
    engine::Ref<engine::Image> typeIconImage;
    engine::Ref<engine::GameObject> claimBtn;
    // Covers the claim button of a claimed reward.
    engine::Ref<engine::GameObject> claimOffBtn;
    // The enemy kind shown.
    int unitIndex = -1;

    void SetLanguage() override;

    // Fills and shows the entry. With isBtn the claim button shows, the cover exactly when isClaim
    // and the badge exactly when not; without it (the start tip's card) the claim button hides and
    // the cover stays as it is.
    void SetCollectionInfo(int index, std::shared_ptr<engine::Sprite> image, std::shared_ptr<engine::Sprite> typeIcon,
                           const std::string& name, const std::string& hp, const std::string& desc, bool isBtn,
                           bool isClaim);
    // The claim: only a met monster whose reward is unclaimed pays, so a press that reaches the
    // button under the cover, or a second press, pays nothing. Then the button and the badge hide,
    // the cover shows, the collection's badge flag clears with the last unclaimed reward, and the
    // states are saved.
    void GetJem();

private:
    void SetBadge(bool shown) const;
    void SetText(int index, const std::string& text) const;
};
