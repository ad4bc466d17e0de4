/*
 * Pairs SetTimeZero on enable with SetTimeOne on disable.
 */
#include "ui/PopupActiveCheck.h"

#include "common/MyTime.h"

void PopupActiveCheck::OnEnable() {
    MyTime::SetTimeZero();
}

void PopupActiveCheck::OnDisable() {
    MyTime::SetTimeOne();
}
