/*
 * Forwards the player state's display calls to the effect manager, the sound system and the shop,
 * looking each up at the call, so no reference to a scene's object is kept here.
 */
#include "ui/LobbyStateView.h"

#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "ui/ShopScreen.h"
#include "ui/SoundSystem.h"
#include "ui/UIEffectManager.h"

void LobbyStateView::TextEffect(engine::Text& text, std::int64_t initValue, std::int64_t reachValue, float delayTime) {
    UIEffectManager::Instance().TextEffect(text, initValue, reachValue, delayTime);
}

void LobbyStateView::GoodsEffect(int goodsKind, int value, engine::Vector3 startPosition) {
    UIEffectManager::Instance().GoodsEffect(goodsKind, value, startPosition, IconSeconds);
}

void LobbyStateView::SetGoodsEffect(int goodsKind, int size, engine::Vector3 startPosition) {
    UIEffectManager& effects = UIEffectManager::Instance();
    // The routine is started on the effect manager, which therefore runs it; this view is no
    // component.
    effects.StartCoroutine(effects.SetGoodsEffect(goodsKind, size, startPosition, IconSeconds));
}

void LobbyStateView::PlayInterfaceSound(int position) {
    const auto group = GameStatic::effectSoundNames.find(EffectSoundTypes::Interface);
    // An unknown group or position stays silent: with four sounds in the group, positions 0 to 3
    // play and 4 does nothing.
    if (group == GameStatic::effectSoundNames.end() || position < 0 ||
        position >= static_cast<int>(group->second.size()))
        return;
    SoundSystem::Instance().PlayUISound(group->second[static_cast<std::size_t>(position)]);
}

void LobbyStateView::RefreshShopNotice() {
    // Without a shop in the scene the call has no effect.
    if (auto* shop = GlobalData::FindObjectScript<ShopScreen>("ShopPopup")) shop->SetNotice();
}
