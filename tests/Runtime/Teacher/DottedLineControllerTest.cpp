/*
 * Checks how a dotted line trims its ends, works out its dot count and turns its arrow head. The
 * fixture wires a line renderer, the controller and a head sprite while the object is inactive,
 * then activates it. Each test passes points to SetPosition and reads the results back from the
 * line's positions, its material's properties and the head's transform. The second test builds on
 * itself: spacing, dot size and points set early still count in its last check.
 */
#include "Runtime/Teacher/DottedLineController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Runtime_Teacher_DottedLineControllerTest {

using engine::Vector3;
using KesUtil::Teacher::DottedLineController;

namespace {

class DottedLineControllerTest : public testing::Test {
protected:
    DottedLineControllerTest() {
        engine::GameObject* object = engine::GameObject::Create("Line");
        object->SetActive(false);
        line = object->AddComponent<engine::LineRenderer>();
        dots = object->AddComponent<DottedLineController>();
        dots->lineRenderer = line;
        // Assigned before the object is activated, as are the line and head, so the controller has
        // its parts when it starts.
        dots->shader = "KesUtil/DottedLine";
        // The head is a child of the line's object, so its local position can be compared directly
        // with the points.
        head = engine::GameObject::Create("Arrow", object->transform())->AddComponent<engine::SpriteRenderer>();
        dots->head = head;
        object->SetActive(true);
    }

    engine::test::TestWorld world;
    engine::LineRenderer* line = nullptr;
    DottedLineController* dots = nullptr;
    engine::SpriteRenderer* head = nullptr;
};

} // namespace

// Start and end are lengths cut off along the first and last segments. An end offset of 2 moves
// (0, 10) towards (10, 10) and gives (2, 10); a start offset of 15 exceeds the 10 unit segment and
// stops at its neighbour.
TEST_F(DottedLineControllerTest, OffsetsTrimTheEndsTowardsTheirNeighboursNeverPastThem) {
    struct Case {
        float start, end;
        Vector3 first, last;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 0}, {0, 10, 0}},
        {1, 2, {1, 0, 0}, {2, 10, 0}},
        {15, 0, {10, 0, 0}, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, because SetPosition moves the end points in the caller's own
        // vector.
        std::vector<Vector3> points{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
        dots->SetPosition(points, c.start, c.end, false);
        EXPECT_EQ(points.front(), c.first) << c.start;
        EXPECT_EQ(points.back(), c.last) << c.end;
        EXPECT_EQ(line->GetPositions(), points) << "the caller's points are the line's";
    }
}

TEST_F(DottedLineControllerTest, TheDotCountFitsTheLengthAndTheHeadPointsAlongTheLastSegment) {
    ASSERT_NE(line->material, nullptr);
    EXPECT_EQ(line->material->shader, "KesUtil/DottedLine") << "a material of its own from the shader";
    // No points are set yet, so the update is left to the SetPosition call below.
    dots->SetSpacing(1, false);
    dots->SetDotSize(10, false);
    std::vector<Vector3> points{{0, 0, 5}, {120, 160, 0}, {120, 160, 9}};
    dots->SetPosition(points, 0, 0, true);
    // The spacing counts in dot sizes, so the period is 1 x 10 + 10 = 20 and 200 / 20 is 10. The
    // last segment differs in z alone and adds no length.
    EXPECT_FLOAT_EQ(line->material->GetFloat(DottedLineController::RepeatCountProperty), 10)
        << "200 in x and y (z left out), over a period of 10 + 10";
    EXPECT_FLOAT_EQ(line->startWidth, 10);
    EXPECT_FLOAT_EQ(line->endWidth, 10);

    std::vector<Vector3> bent{{0, 0, 0}, {0, 4, 0}, {4, 8, 0}};
    dots->SetPosition(bent, 0, 0, true);
    EXPECT_EQ(head->transform()->localPosition(), (Vector3{4, 8, 0}));
    // The last segment runs from (0, 4) to (4, 8), equal steps in x and y, hence 45 degrees.
    EXPECT_NEAR(head->transform()->eulerAngles().z, 45, 1e-3);

    dots->SetSpeed(2);
    dots->SetColor({1, 0, 0, 1});
    EXPECT_FLOAT_EQ(line->material->GetFloat(DottedLineController::SpeedProperty), 2);
    EXPECT_EQ(line->endColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(head->color, (engine::Color{1, 0, 0, 1}));

    dots->head = nullptr;
    dots->SetSpacing(3, true);
    // The points of the last SetPosition are used again: 4 plus the root of 32 is about 9.66, over
    // a period of 3 x 10 + 10 = 40.
    EXPECT_FLOAT_EQ(line->material->GetFloat(DottedLineController::RepeatCountProperty), (4 + std::sqrt(32.0f)) / 40)
        << "a line without a head lays its dots only";
}

} // namespace Runtime_Teacher_DottedLineControllerTest
