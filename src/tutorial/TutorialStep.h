#pragma once

#include <array>
#include <cstdint>
#include <span>

class TutorialUI;

// The rows of the lobby tutorials, read by TutorialUI::CheckTutorialProgress (one pass a frame)
// and TutorialUI::SetTutorialFunc (when a step's dialogue closes).
//
// A step row: while the current step is `step` at sub-step `sub`, a pass tests `wait` (none: it
// holds) and, when it holds, runs `then`. Of the rows of one (step, sub-step) the first whose wait
// holds runs, and only that one; a pass in which none holds changes nothing. The rows with sub-step
// AfterDialogue are what the step does when its dialogue closes. The rows of a tutorial's first
// step at sub-step 0 are its start: they are tested only while no tutorial is under way and the
// tutorial's gate holds.
struct TutorialStep {
    static constexpr int AfterDialogue = -1;

    int step;
    int sub;
    bool (*wait)(TutorialUI& ui);
    void (*then)(TutorialUI& ui);
};

// What a tutorial needs before its start (and, for `needs` and, with levelEveryStep, `level`,
// before every pass of its rows).
struct TutorialGate {
    // Conditions that hold for every row of the tutorial.
    enum Need : std::uint32_t {
        HeroSlot = 1u << 0,      // the hero list has a slot
        InventorySlot = 1u << 1, // the inventory list has a slot
        NoResultAlways = 1u << 2,
        NotDoneItself = 1u << 3,
    };
    // Conditions of the start only.
    enum Also : std::uint32_t {
        Idle = 1u << 0,
        Main = 1u << 1,
        NoResult = 1u << 2,
        NoReturnWait = 1u << 3,
        PartyClosed = 1u << 4,
        DungeonClosed = 1u << 5,
        InventoryClosed = 1u << 6,
        HeroClosed = 1u << 7,
    };

    // Tutorials that must be done; -1 for none.
    std::array<int, 2> done{-1, -1};
    std::uint32_t needs = 0;
    // The account level needed; 0 for none.
    int level = 0;
    bool levelEveryStep = false;
    std::uint32_t also = 0;
    // The tutorial's own "something to do", tested last at the start; it may remember what it found
    // (TutorialUI::item, slotIndex). None: nothing more is needed.
    bool (*more)(TutorialUI& ui) = nullptr;
};

// The gates, by tutorial number (TutorialGates.cpp).
std::span<const TutorialGate> TutorialGates();

// The step rows, one group per file: tutorials 1 to 5 and 22 (LobbyTutorialSteps1.cpp) and
// tutorials 6 to 21 (LobbyTutorialSteps2.cpp).
std::span<const TutorialStep> LobbyTutorialSteps1();
std::span<const TutorialStep> LobbyTutorialSteps2();
// Every group, in the order their rows are searched.
inline constexpr std::array<std::span<const TutorialStep> (*)(), 2> TutorialStepGroups{LobbyTutorialSteps1,
                                                                                        LobbyTutorialSteps2};
