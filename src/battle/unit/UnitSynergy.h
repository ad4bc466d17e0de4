#pragma once

#include "engine/core/Component.h"

// The battle's synergy service, handed to every squad unit and enemy by their pools. Its one live
// rule is the squad-wide attack-speed setter through which the combo's attack-speed steps reach the
// squad; the synergy multipliers and effects themselves live on the squad members.
class UnitSynergy : public engine::Component {
public:
    // Every squad unit's attack and skill delay multipliers = value (1 restores the normal periods).
    void UnitBuffAttackSpeed(float value);
    // The end of a telekinesis skill shot; no synergy follows from it.
    void TimerSynergy(int) {}
};
