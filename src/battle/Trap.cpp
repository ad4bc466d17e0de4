/*
 * Marks the unit as a field trap when it is created.
 */
#include "battle/Trap.h"

void Trap::Awake() {
    fieldType = FieldType::Trap;
}
