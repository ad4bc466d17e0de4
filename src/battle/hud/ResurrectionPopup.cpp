/*
 * Offers a choice of units to bring back and pauses the game clock while it is shown. Opening
 * draws the units first, since an empty draw leaves the popup closed and the clock running; then
 * the pause is taken and the cards are filled from reviveUnits. A card's button passes its index
 * to ReviveUnit, which hands that unit to the squad manager and closes the popup, returning the
 * pause.
 */
#include "battle/hud/ResurrectionPopup.h"

#include "battle/core/SceneLink.h"
#include "battle/squad/Player.h"
#include "common/GameDefine.h"
#include "common/GlobalData.h"
#include "common/MyTime.h"
#include "common/SpriteZip.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"

#include <numeric>
#include <utility>

namespace {

template <class T> T At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : T{};
}

} // namespace

IPlayerManager* ResurrectionPopup::Squad() {
    // A failed lookup is not remembered, so the next call searches again; callers must handle
    // null.
    if (!playerManager) playerManager = SceneLink<IPlayerManager>::Find();
    return playerManager.get();
}

void ResurrectionPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const std::string choice = GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "Choice");
    // The third text of card j sits at 3j + 2, after its name and DPS.
    for (std::size_t index : {2u, 5u, 8u})
        if (index < textBoxes.size() && textBoxes[index].textBoxes) textBoxes[index].textBoxes->text = choice;
}

void ResurrectionPopup::SetOpenPopUp() {
    ChoiceRiviveUnits();
    if (reviveUnits.empty()) return;
    SimpleUI::SetOpenPopUp();
    if (!pauseHeld) {
        MyTime::SetTimeZero();
        pauseHeld = true;
    }
    SetRiviveUnits();
}

void ResurrectionPopup::SetClosePopUp(int state) {
    if (istouch) return;
    SimpleUI::SetClosePopUp(state);
    if (!pauseHeld) return;
    pauseHeld = false;
    MyTime::SetTimeOne();
}

void ResurrectionPopup::ReviveUnit(int index) {
    // An index without a card gives null: nobody is revived, yet the close is still requested.
    Player* unit = At(reviveUnits, index).get();
    IPlayerManager* squad = Squad();
    if (unit && squad) squad->PlayerResurrection(*unit);
    SetClosePopUp(0);
}

void ResurrectionPopup::ChoiceRiviveUnits() {
    reviveUnits.clear();
    std::vector<engine::Ref<Player>> fallen;
    if (IPlayerManager* squad = Squad())
        for (const engine::Ref<Player>& unit : squad->PlayUnits())
            if (unit) fallen.push_back(unit);
    const int n = static_cast<int>(fallen.size());
    if (n == 0) return;
    reviveUnits.assign(CardCount, {});
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // A partial shuffle: position i trades with a random one from i to n - 1, so a drawn unit
    // cannot come up again. With n = 5 and a first draw of 3, the order becomes 3, 1, 2, 0, 4 and
    // the next draw picks from the last four.
    for (int i = 0; i < std::min(n, CardCount); ++i) {
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(engine::Random::Range(i, n))]);
        reviveUnits[static_cast<std::size_t>(i)] = fallen[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
    }
    // Runs only below three units: with n = 2, the third card copies card 0 or 1.
    for (int k = n; k < CardCount; ++k)
        reviveUnits[static_cast<std::size_t>(k)] = reviveUnits[static_cast<std::size_t>(engine::Random::Range(0, n))];
}

void ResurrectionPopup::SetRiviveUnits() {
    const GlobalData& words = GlobalData::Instance();
    const SpriteZip& sprites = SpriteZip::Instance();
    for (int j = 0; j < static_cast<int>(reviveUnits.size()) && j < CardCount; ++j) {
        const Player* unit = reviveUnits[static_cast<std::size_t>(j)].get();
        if (!unit) continue;
        const int n = unit->playerData.playerIndex;
        const bool hero = n < GameDefine::NormalUnitStartIndex;
        // Counts normal units from 0; for a hero the result is not used.
        const int normal = n % GameDefine::NormalUnitStartIndex;
        const std::string name =
            hero ? words.GetWord(GlobalData::WORDNAME::HeroName, engine::Format("Hero_{0}", n))
                 : words.GetWord(GlobalData::WORDNAME::NormalUnitName, engine::Format("Normal_{0}", normal));
        const auto text = [&](int index, const std::string& value) {
            if (index < static_cast<int>(textBoxes.size()) && textBoxes[static_cast<std::size_t>(index)].textBoxes)
                textBoxes[static_cast<std::size_t>(index)].textBoxes->text = value;
        };
        text(3 * j, name);
        if (engine::Image* card = At(images, j).get())
            card->sprite = hero ? At(sprites.heroCardIlluset, n) : At(sprites.normalCardIlluset, normal);
        text(3 * j + 1, engine::Format("DPS : {0}", unit->dps));
    }
}
