#pragma once

#include "Runtime/DB/EncryptedIntVariable.h"
#include "Runtime/UI/OwnVariable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace KesUtil::UI {

// Grade marks with a number of lives per grade, and marks for the perfect state (the highest grade
// with all its lives). Losing the last life of a grade drops a grade, which refills the lives.
class GradeController : public engine::Component {
public:
    enum class MarkType { Grade = 0, Life = 1, Perfact = 2 };
    // Shows or hides a mark in place of plain activation: (kind, mark, on, initial).
    using Effector = std::function<void(MarkType type, engine::GameObject* mark, bool on, bool initial)>;

    // Shown in the perfect state.
    std::vector<engine::Ref<engine::GameObject>> perfactObjects;
    // One per grade step: marks 0 .. grade - 1 are on.
    std::vector<engine::Ref<engine::GameObject>> gradeObjects;
    // One per life: marks 0 .. lives - 1 are on.
    std::vector<engine::Ref<engine::GameObject>> gradeLifeObjects;

    // Lives per grade (entry g - 1 for grade g; its length is the number of grades), the effector,
    // and the grade to start at (below 0: the highest). Shows every mark as initial.
    void Setup(std::vector<int> gradeLifeMax, Effector effector = nullptr, int initialGrade = -1);
    void DecreaseGradeLife();
    void IncreaseGrade();

    // The current grade, 1 .. number of grades.
    KesDB::Variable::IVariableReadOnly& Grade() const { return *grade; }
    // The lives left in the current grade.
    KesDB::Variable::IVariableReadOnly& GradeLife() const { return *gradeLife; }
    bool IsPerfact() const;

    GradeController() = default;
    // A copy has variables and listeners of its own, set up by its own first Setup.
    GradeController(const GradeController& other);

private:
    int GradeCount() const { return static_cast<int>(gradeLifeMax.size()); }
    int LivesOf(int gradeNumber) const;
    void ShowGrade(bool initial);
    void ShowLife(bool initial);
    void SetMark(MarkType type, const engine::Ref<engine::GameObject>& mark, bool on, bool initial);
    void StoreGrade(int gradeNumber);

    Effector effector;
    OwnVariable<KesDB::Variable::EncryptedIntVariable> grade{1};
    OwnVariable<KesDB::Variable::EncryptedIntVariable> gradeLife{0};
    std::vector<int> gradeLifeMax;
    bool isSubscribe = false;
};

} // namespace KesUtil::UI
