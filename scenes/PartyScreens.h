#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class HeroPopup;
class MainPopup;
class SeasonPopup;
struct MainSceneParts;

// The unit details, the party screen and the monster collection, on a canvas of the 1080 x 1920
// portrait reference.

// The unit details "CharacterInfoPopup" filling `parent`, its popup panel hidden: the strip, the
// battle, story and sound tabs with their pages, the preview and the level-up and enter buttons.
// With `heroScreen`, the details are the hero screen's: their page, header and voice-button labels
// become its texts 22 to 38 and their close button "HeroCloseBtn" its button 7, which it fills and
// handles, and its characterInfoPopup is wired.
engine::GameObject* BuildCharacterInfoPopup(engine::Transform* parent, HeroPopup* heroScreen = nullptr);
// One slot of the details' strip.
engine::GameObject* BuildCharacterSlot(engine::Transform* parent);

// The party screen "PartyPopup" filling `parent`, its popup panel hidden: the three members with the
// team power, the list, the slot chooser "ChoiceParty" and the panel "EnterUnitInfo". It closes
// `mainPopup` and reopens `seasonPopup` as its stage kind asks.
engine::GameObject* BuildPartyPopup(engine::Transform* parent, MainPopup* mainPopup = nullptr,
                                    SeasonPopup* seasonPopup = nullptr);
// One slot of the party screen's list.
engine::GameObject* BuildPartySlot(engine::Transform* parent);

// The monster collection "CollectionManager" filling `parent`, its popup panel hidden.
engine::GameObject* BuildCollectionManager(engine::Transform* parent);
// One monster of the collection.
engine::GameObject* BuildCollectionSlot(engine::Transform* parent);

// The lobby's places of the three: the party screen in the tab screens' layer with the lobby's
// "ParttySettingBtn", the details over it in the popup layer wired to the hero and party screens,
// the collection in the popup layer (the top bar's "CollcetionsBtn" opens it).
engine::GameObject* BuildMainSceneParty(MainSceneParts& parts);
engine::GameObject* BuildMainSceneUnitInfo(MainSceneParts& parts);
engine::GameObject* BuildMainSceneCollection(MainSceneParts& parts);
