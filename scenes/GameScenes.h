#pragma once

// Registers every scene of the game under its name, as the engine loads them. Programs and tests
// that load the game's scenes call it once before the first load.
//
// Each scene is a builder function in a file of its own here ("Loading.cpp" holds BuildLoading);
// a new scene adds its builder to the table in GameScenes.cpp. Templates that several scenes
// place (the sound system, the notice panel) are builders here too, returning their root.
void RegisterGameScenes();

// The scene the game loads first.
inline constexpr const char* FirstScene = "IntroScene";
