/*
 * Checks that Prefs carry over from one Engine to the next on the same folder. The first engine
 * sets values, quits and is destroyed before the second one is created and reads them.
 */
#include "TempFolder.h"

#include "engine/core/Engine.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"

#include <gtest/gtest.h>

namespace engine_io_PrefsWorldTest {

using namespace engine;

TEST(PrefsWorld, WrittenByOneWorldAreReadByTheNextOnTheSameFolder) {
    TempFolder folder;
    Application::SetPersistentDataPath(folder.path.string());
    Prefs::Close();
    {
        Engine first;
        Prefs::SetInt("QV_SessionCount", 2);
        Prefs::SetString("Saved", "explicitly");
        ASSERT_TRUE(Prefs::Save());
        // Set after the explicit Save, so this value depends on being kept when the engine quits.
        Prefs::SetFloat("AtQuit", 0.25f);
        first.Tick();
        Application::Quit();
        // One more frame after Quit lets the engine act on the request.
        first.Tick();
    }
    {
        Engine second;
        EXPECT_EQ(Prefs::GetInt("QV_SessionCount"), 2);
        EXPECT_EQ(Prefs::GetString("Saved"), "explicitly");
        EXPECT_EQ(Prefs::GetFloat("AtQuit"), 0.25f);
    }
    Prefs::Close();
    Application::Reset();
}

} // namespace engine_io_PrefsWorldTest
