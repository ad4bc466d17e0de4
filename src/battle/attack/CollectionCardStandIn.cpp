/*
 * Copies a monster's pictures and words into the UI slots the card has, then shows it; the two
 * trailing flags are ignored.
 */
#include "battle/attack/CollectionCardStandIn.h"

#include "engine/core/GameObject.h"

#include <array>

void CollectionCardStandIn::SetCollectionInfo(int index, std::shared_ptr<engine::Sprite> unitImage,
                                              std::shared_ptr<engine::Sprite> typeIcon, const std::string& name,
                                              const std::string& hp, const std::string& desc, bool, bool) {
    unitIndex = index;
    const std::array<std::shared_ptr<engine::Sprite>, 2> pictures{std::move(unitImage), std::move(typeIcon)};
    // Slots pair by position and the shorter list ends the loop: with one image, just the unit
    // picture is set.
    for (std::size_t i = 0; i < pictures.size() && i < images.size(); ++i)
        if (images[i]) images[i]->sprite = pictures[i];
    const std::array<const std::string*, 3> words{&name, &hp, &desc};
    for (std::size_t i = 0; i < words.size() && i < texts.size(); ++i)
        if (texts[i]) texts[i]->text = *words[i];
    gameObject()->SetActive(true);
}
