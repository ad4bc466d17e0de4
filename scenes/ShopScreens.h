#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

// The reward screens and the shop, on a canvas of the 1080 x 1920 portrait reference.

// The size the reward slot is laid out for; other sizes scale its parts.
inline constexpr engine::Vector2 RewardSlotSize{240.0f, 280.0f};

// One reward slot (RewardSlot) of `size`, a list slot anchored at its parent's top left with a
// centre pivot: the frame "Frame" with the icon "Icon" over it, the tier highlight "TierHighlight"
// behind them, the two unlock marks "UnlockMark" and "UnlockMark2", the count "Count" and the name
// "Name", and a press anywhere ("RewardSlotBtn") for the tooltip.
engine::GameObject* BuildRewardSlot(engine::Transform* parent, engine::Vector2 size);
// The slot at RewardSlotSize, the template of the reward lists.
engine::GameObject* BuildRewardSlot(engine::Transform* parent);
// The template of a list of smaller or larger slots.
engine::Template RewardSlotOfSize(engine::Vector2 size);
// A slot standing on its own at `position` from its parent's centre, at RewardSlotSize or `size`.
engine::GameObject* PlaceRewardSlot(engine::Transform* parent, engine::Vector2 position);
engine::GameObject* PlaceRewardSlot(engine::Transform* parent, engine::Vector2 position, engine::Vector2 size);

// The rewards-received popup "RewardPopup" filling `parent`, its dialog hidden: the title, the grid
// "RewardList" and "DoneBtn".
engine::GameObject* BuildRewardPopup(engine::Transform* parent);
// The season party and membership screens, each filling `parent` with its titled panel hidden.
engine::GameObject* BuildSeasonPartyPopup(engine::Transform* parent);
engine::GameObject* BuildMembershipPopup(engine::Transform* parent);

// The shop "ShopPopup" filling `parent` as a tab screen, its panel hidden: the scrolled page
// "ShopPage" (the daily offers, the draws, the gem packs from GemPage, the gold exchange from
// GoldPage, the starter package and the developer layer "ContentUnlockLayer"), and the draw result
// panel "GachaRewardPopup" over it. Its badge goes on `badgeParent` (the lobby's shop tab), or on
// the page when there is none. The draw reveal "GachaPanel", hidden, covers the whole screen from
// `revealParent` (a layer over the lobby's bars), or from the shop's own object.
engine::GameObject* BuildShopPopup(engine::Transform* parent, engine::Transform* badgeParent = nullptr,
                                   engine::Transform* revealParent = nullptr);

// Where the lobby's gem and gold buttons move the shop's page (MainPopup::MoveShop): the top of the
// gem packs and of the gold exchange.
inline constexpr float GemPage = 1550.0f;
inline constexpr float GoldPage = 2010.0f;

struct MainSceneParts;
// The lobby's shop tab: the shop in the tab screens' layer, its badge on the shop tab, its draw
// reveal in the dialogs' layer.
engine::GameObject* BuildMainSceneShop(MainSceneParts& parts);

// The package window "PackagePopup" filling `parent`, its panel hidden: the back button, the tabs
// "Tab0" to "Tab2" and the three tab screens "FirstPackagePopup", "DailyPackagePopup" and
// "WeeklyPackagePopup", each with a reward slot per reward of its packages and their buy buttons.
engine::GameObject* BuildPackagePopup(engine::Transform* parent);
// The first-purchase screen "FirstRewardPopup" filling `parent`, its dialog hidden.
engine::GameObject* BuildFirstRewardPopup(engine::Transform* parent);
