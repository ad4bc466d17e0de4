/*
 * Applies the state to two object lists, skipping empty entries. The second loop wins for an
 * object in both lists, so it is active only while off.
 */
#include "Runtime/UI/CheckButtonWithChangeActive.h"

namespace KesUtil::UI {

void CheckButtonWithChangeActive::Show(bool isOn) {
    for (const engine::Ref<engine::GameObject>& object : enableAtOnObjects)
        if (object) object->SetActive(isOn);
    for (const engine::Ref<engine::GameObject>& object : disableAtOnObjects)
        if (object) object->SetActive(!isOn);
}

} // namespace KesUtil::UI
