/*
 * Turns two observable integers, the grade and the lives left in it, into marks that are switched
 * on or off. Setup comes first: it stores the lives table, subscribes once and draws everything as
 * initial. Afterwards the public moves only write the variables and the listeners redraw: a grade
 * change refills the lives, and a life change redraws the life marks and the perfect marks.
 */
#include "Runtime/UI/GradeController.h"

#include "Runtime/UI/OwnListener.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace KesUtil::UI {

using KesDB::Variable::IVariableReadOnly;

// isSubscribe is not copied and starts false, so the first Setup of the copy subscribes its own
// listeners.
GradeController::GradeController(const GradeController& other)
    : engine::Component(other), perfactObjects(other.perfactObjects), gradeObjects(other.gradeObjects),
      gradeLifeObjects(other.gradeLifeObjects), effector(other.effector), grade(other.grade),
      gradeLife(other.gradeLife), gradeLifeMax(other.gradeLifeMax) {}

// The table needs at least one entry: with an empty one no grade is valid and LivesOf throws from
// ShowGrade.
void GradeController::Setup(std::vector<int> max, Effector markEffector, int initialGrade) {
    effector = std::move(markEffector);
    gradeLifeMax = std::move(max);
    // With lives {3, 5} and -1 the grade becomes 2. It is written silently because on a repeated
    // Setup the listeners already exist and would redraw as not initial.
    grade->SetAsIntWithoutNotify(initialGrade < 0 ? GradeCount() : initialGrade);
    if (!isSubscribe) {
        isSubscribe = true;
        grade->Subscribe(OwnListener(this, [](GradeController& c, IVariableReadOnly&) { c.ShowGrade(false); }), false);
        gradeLife->Subscribe(OwnListener(this, [](GradeController& c, IVariableReadOnly&) { c.ShowLife(false); }),
                             false);
    }
    ShowGrade(true);
    ShowLife(true);
}

int GradeController::LivesOf(int gradeNumber) const {
    if (gradeNumber < 1 || gradeNumber > GradeCount())
        throw std::out_of_range("[GradeController] grade " + std::to_string(gradeNumber) + " outside 1 .. " +
                                std::to_string(GradeCount()));
    return gradeLifeMax[gradeNumber - 1];
}

bool GradeController::IsPerfact() const {
    return !gradeLifeMax.empty() && grade->AsInt() == GradeCount() && gradeLife->AsInt() == gradeLifeMax.back();
}

void GradeController::ShowGrade(bool initial) {
    const int current = grade->AsInt();
    for (std::size_t i = 0; i < gradeObjects.size(); ++i)
        SetMark(MarkType::Grade, gradeObjects[i], static_cast<int>(i) < current, initial);
    const int lives = LivesOf(current);
    if (initial) {
        gradeLife->SetAsIntWithoutNotify(lives);
    } else {
        gradeLife->SetAsInt(lives);
    }
}

void GradeController::ShowLife(bool initial) {
    const int lives = gradeLife->AsInt();
    for (std::size_t i = 0; i < gradeLifeObjects.size(); ++i)
        SetMark(MarkType::Life, gradeLifeObjects[i], static_cast<int>(i) < lives, initial);
    const bool perfect = IsPerfact();
    for (const engine::Ref<engine::GameObject>& mark : perfactObjects)
        SetMark(MarkType::Perfact, mark, perfect, initial);
}

void GradeController::SetMark(MarkType type, const engine::Ref<engine::GameObject>& mark, bool on, bool initial) {
    engine::GameObject* object = mark.get();
    // Outside the initial draw a mark already in the wanted state is skipped, so the effector is
    // not called for it again.
    if (!object || (!initial && object->activeSelf() == on)) return;
    if (effector) {
        effector(type, object, on, initial);
    } else {
        object->SetActive(on);
    }
}

void GradeController::StoreGrade(int gradeNumber) {
    // The inner max keeps the upper bound at 1 or more, since clamp requires bounds in order even
    // while the table is empty.
    grade->SetAsInt(std::clamp(gradeNumber, 1, std::max(1, GradeCount())));
}

void GradeController::DecreaseGradeLife() {
    gradeLife->SetAsInt(gradeLife->AsInt() - 1);
    if (gradeLife->AsInt() > 0 || IsPerfact()) return;
    // With lives {3, 5}, losing the last life of grade 2 stores grade 1, and its listener sets the
    // lives to 3.
    StoreGrade(grade->AsInt() - 1);
}

void GradeController::IncreaseGrade() {
    StoreGrade(grade->AsInt() + 1);
}

} // namespace KesUtil::UI
