/*
 * Holds the constant table that says how each attack type is fired, aimed, set up and moved. Small
 * constexpr builders write the common rows, and types that need more fields spell theirs out. Of
 * finds a row by using the type's number as the index, so the rows must follow the enumeration,
 * which is checked at compile time. Nothing here changes at run time.
 */
#include "battle/attack/AttackTypeTable.h"

#include <array>

namespace {

using T = AttackType;
using Table = AttackTypeTable;
using C = Table::Creation;
using A = Table::Aim;
using X = Table::Extra;
using D = Table::Detail;
using S = Table::Setup;
using M = Table::Motion;
using Row = Table::Row;

// Counts End as a type of its own, so End must stay the last enumerator: its row closes the table
// and also serves values outside the enumeration.
constexpr int TypeCount = static_cast<int>(AttackType::End) + 1;
// The aim of an ember drop has no angle limit: no direction is more than 180 degrees off.
constexpr float AnyAngle = 180.0f;
constexpr Table::Squad Piercing{.piercing = true};

// Fields not passed keep the defaults of Row: aim straight up, no extra, no set-up, no raise. A
// single shot that needs one of those is written out in full in the table.
constexpr Row Single(T type, M motion, Table::Squad squad = {}) {
    return {.type = type, .creation = C::Single, .squad = squad, .motion = motion};
}
// `extra` comes last here though it precedes `squad` in Row, so a salvo with an extra but no squad
// detail passes {} for the squad, as Breath does. The designated initializers themselves must keep
// Row's order of declaration.
constexpr Row Salvo(T type, Table::Salvo salvo, M motion, Table::Squad squad = {}, X extra = X::None) {
    return {.type = type, .creation = C::Salvo, .salvo = salvo, .extra = extra, .squad = squad, .motion = motion};
}
// The motion stays Keep, so such a type leaves an attack's motion as it was, whereas the row of
// None has Stand and clears it.
constexpr Row Nothing(T type) {
    return {.type = type};
}

constexpr std::array<Row, TypeCount> Rows{{
    {.type = T::None, .creation = C::Nothing, .squad = Piercing, .motion = M::Stand},
    Nothing(T::SpeedBuff),
    Nothing(T::RangeBuff),
    Nothing(T::DamageBuff),
    Single(T::Straight, M::MoveMent),
    Single(T::Freezing, M::MoveMent, {.status = 1}),
    Single(T::Splash, M::MoveMent),
    Single(T::Penetrating, M::MoveMent, Piercing),
    {.type = T::Multiway3, .creation = C::Fan, .fan = {3, 0.38f, 0.0f, 1.0f, 0.03f}, .motion = M::MoveMent},
    Single(T::Meteor, M::Meteor, {.detail = D::Falling}),
    Single(T::TwohandedSword, M::TwoHand, {.piercing = true, .maxAngle = 450.0f}),
    Single(T::Mace, M::MaceRotation, {.piercing = true, .maxAngle = 360.0f}),
    {.type = T::Shield, .creation = C::Single, .squad = Piercing, .setup = S::Shield, .motion = M::ShieldAttack},
    {.type = T::Target,
     .creation = C::Single,
     .aim = A::ShootTarget,
     .squad = {.detail = D::AimAtEnemy, .value = 30.0f},
     .motion = M::MoveMent},
    {.type = T::Multiway5, .creation = C::Fan, .fan = {5, 0.38f, 0.03f, 0.6f, 0.0f}, .motion = M::MoveMent},
    Salvo(T::Snapshot3, {.firstWait = 0.2f, .shots = 3}, M::MoveMent),
    Salvo(T::Breath, {.firstWait = 0.01f, .shots = 60, .dirType = 1}, M::MoveMent, {}, X::PlaySound),
    Single(T::FireRoad, M::FireRoad),
    Nothing(T::Rush),
    Nothing(T::RushPenetrating),
    Nothing(T::Reflection),
    {.type = T::DashAttack,
     .creation = C::Single,
     .extra = X::HideOwner,
     .squad = {.piercing = true, .detail = D::OwnPosition},
     .setup = S::Dash,
     .motion = M::DashAttack},
    {.type = T::Telekinesis,
     .creation = C::Salvo,
     .salvo = {.firstWait = 0.2f, .skillShots = true},
     .extra = X::StartSkill,
     .setup = S::Orb,
     .motion = M::TelekinesisAttack},
    Single(T::Gun, M::MoveMent, {.detail = D::Spread, .value = 0.035f, .turns = true}),
    Single(T::FlipAttack, M::MoveMent, {.detail = D::Flip}),
    Single(T::EmberDrop, M::MoveMent, {.detail = D::AimAtEnemy, .value = AnyAngle}),
    {.type = T::DropBullet, .creation = C::LaunchEmbers},
    {.type = T::GuidedMissile, .creation = C::Single, .setup = S::TargetEnemy, .motion = M::Pursuit},
    Single(T::CircleAttack, M::FireFox, {.maxAngle = 360.0f, .detail = D::Orbit}),
    Single(T::OnceAttack, M::OnceAttack),
    Salvo(T::TwoConsecutiveHits, {.firstWait = 0.2f, .shots = 2}, M::MoveMent),
    {.type = T::DashingBatter,
     .creation = C::Single,
     .extra = X::HideOwner,
     .squad = {.piercing = true, .detail = D::OwnPosition},
     .motion = M::DashConsecutiveHits},
    Salvo(T::FlameArrow, {.firstWait = 0.02f, .shots = 6, .shotsPerTier = 6}, M::MoveMent,
          {.detail = D::Spread, .value = 0.2f}),
    {.type = T::ShieldBoom, .creation = C::Single, .raise = 1.0f, .setup = S::Shield, .motion = M::ShieldBoomAttack},
    Single(T::BlackHole, M::BlackHole),
    {.type = T::MultiAttack,
     .creation = C::Salvo,
     .salvo = {.firstWait = 0.1f, .shots = 5, .shotsPerTier = 5},
     .extra = X::ReleaseGroup,
     .squad = {.detail = D::Group},
     .setup = S::TargetEnemy,
     .targetMin = 2.0f,
     .motion = M::MultiAttack},
    Nothing(T::DroneTarget),
    Nothing(T::Starbuster),
    Single(T::EffectAttack, M::MoveMentEffect),
    {.type = T::ActiveSkille,
     .creation = C::Single,
     .aim = A::Zero,
     .squad = {.piercing = true, .detail = D::ChildOfUnit},
     .motion = M::ActiveOffSkille},
    Salvo(T::MultiMeteor, {.firstWait = 0.1f, .shots = 4, .shotsPerTier = 1}, M::Meteor, {.detail = D::ScatteredFall}),
    {.type = T::TrapArrow, .creation = C::Single, .aim = A::Right, .setup = S::SideShot, .motion = M::SideStraight},
    {.type = T::TrapFireArrow, .creation = C::Single, .raise = 30.0f, .motion = M::MoveMent},
    Nothing(T::End),
}};

// Also catches a row left out at the end: the array fills the gap with a default Row, whose type
// None matches index 0 alone.
constexpr bool RowsInTypeOrder() {
    for (int i = 0; i < TypeCount; ++i)
        if (static_cast<int>(Rows[i].type) != i) return false;
    return true;
}
static_assert(RowsInTypeOrder(), "one row per attack type, in the order of the enumeration");

} // namespace

const AttackTypeTable::Row& AttackTypeTable::Of(AttackType type) {
    const int index = static_cast<int>(type);
    // A negative or too large number, such as -1, falls back to the last row, End. The row lives
    // as long as the program, so callers may keep the reference.
    return Rows[index >= 0 && index < TypeCount ? index : TypeCount - 1];
}
