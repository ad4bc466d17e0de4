/*
 * Works out what a battle entry costs and carries out the payment. EnterCount gives the free
 * entries left, and that number feeds Price, CanPay and ShowCost. SpendEnergy and PayGems check no
 * balance themselves, so the test has to come first; both change the user data before saving it.
 */
#include "ui/StageEntry.h"

#include "common/GameDefine.h"
#include "common/GlobalData.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Image.h"
#include "network/NetWorkManager.h"
#include "ui/LobbyTopBar.h"
#include "ui/SceneSystem.h"

#include <array>

int StageEntry::EnterCount(DungeonType dungeonType) {
    const auto& entries = UserData::Instance().goodsinfo.dungeonEntryScroll;
    const auto index = static_cast<std::size_t>(dungeonType);
    // The cast turns a negative type into a huge index, so it also gives 0, which counts as no
    // free entry left.
    return index < entries.size() ? FreeEntriesPerDay - entries[index].useCount : 0;
}

int StageEntry::Price(int enterCount) {
    // With the unit price of 5, counts of 0, -1 and -2 cost 5, 10 and 15. With 2 free entries left
    // the formula gives -5, so CanPay and ShowCost look for a free entry before they use it.
    return GameDefine::CostEndlessVelValue * (1 - enterCount);
}

bool StageEntry::CanPay(int enterCount) {
    const Goodsinfo& goods = UserData::Instance().goodsinfo;
    return goods.nowEnergy >= EntryEnergy && (enterCount > 0 || goods.vel >= Price(enterCount));
}

void StageEntry::OpenEnergyShortage() {
    if (auto* topBar = GlobalData::FindObjectScript<LobbyTopBar>("UserManager"))
        topBar->SetOpenEnterGoods(0);
    else
        engine::Debug::LogWarning("StageEntry: no top bar \"UserManager\" to show the energy shortage");
}

void StageEntry::SpendEnergy() {
    UserData& data = UserData::Instance();
    data.AddEnergy(-EntryEnergy, engine::Vector3());
    data.SaveUserData(NetWorkURLType::POST_UseEnergy);
}

void StageEntry::PayGems(int price) {
    UserData& data = UserData::Instance();
    data.AddJem(-price, engine::Vector3(), true);
    data.SaveUserData(NetWorkURLType::POST_UseMoneys);
}

void StageEntry::UseDungeonTicket(DungeonType dungeonType) {
    std::vector<RequestValue> used;
    // DungeonType 1 sends false, true, false, false, false; None ends the list and has no flag.
    for (int type = 0; type < static_cast<int>(DungeonType::None); ++type)
        used.emplace_back(type == static_cast<int>(dungeonType));
    UserData::Request(NetWorkURLType::POST_UseDungeonTiket, HTTPMethods::POST, std::move(used));
}

engine::WaitUntil StageEntry::QueueIdle() {
    return engine::WaitUntil{[] { return NetWorkManager::Instance().currentLoadCountIsZero(); }};
}

void StageEntry::ChangeScene(const std::string& sceneName) {
    SceneSystem::Instance().ChangeScene(sceneName);
}

void StageEntry::ShowCost(const CostView& view, int enterCount) {
    const bool paid = enterCount <= 0;
    if (view.price) {
        view.price->gameObject()->SetActive(paid);
        if (paid) view.price->text = engine::Format("x{0}", Price(enterCount));
    }
    // Each pointer of the view may be null; that part of the screen is then left as it is.
    if (auto* picture = view.battle ? view.battle->GetComponent<engine::Image>() : nullptr)
        picture->sprite = paid ? view.paidPicture : view.freePicture;
    if (view.energy) view.energy->text = engine::Format("x{0}", EntryEnergy);
}
