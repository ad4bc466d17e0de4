/*
 * Opens the assigned panel, then watches it in Update and reopens the inventory once it closes.
 */
#include "popups/inventory/MergeScreenStandIn.h"

void MergeScreenStandIn::SetOpenPopUp() {
    if (!screen) return;
    screen->SetOpenPopUp();
    opened = true;
}

void MergeScreenStandIn::Update() {
    if (!opened || (screen && screen->popupActive())) return;
    opened = false;
    if (inventoryPopup) inventoryPopup->SetOpenPopUp();
}
