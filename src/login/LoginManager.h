#pragma once

#include "engine/core/Routine.h"
#include "ui/SimpleUI.h"

#include <string>

// The login screen of "LoginScene": asks the server for its status, logs in (a new guest account,
// or the token stored on the device), downloads the player's state in two waves, and then leads on
// through the play button: into a campaign battle or the lobby (start path 1, the default), through
// the first tutorial battle rule (start path 0), or nowhere (any other path), as the remote
// configuration decides. With "ShowResetOnLogin" off it presses Play by itself once the data is in;
// with it on, the reset button (a new guest account) shows and the player presses Play.
//
// The login never reads a reply: it waits for an idle request queue and then reads the player state.
//
// Scene elements: btns[0] the play button "PlayBtn" (its parent is what the voice download reveals),
// btns[2] the reset button "ResetStartBtn"; textBoxes[0] and [1] their captions; uiObjs[0] the
// nickname panel with its caption textBoxes[2] and the account's nickname textBoxes[3], shown once
// the account's data is in and it has a nickname.
class LoginManager : public SimpleUI {
public:
    static constexpr const char* PlayButton = "PlayBtn";
    static constexpr const char* ResetButton = "ResetStartBtn";
    // The range of the number the content unlock draws for a nickname (upper end excluded).
    static constexpr int NickNameNumbers = 65532;

    // The nickname the content unlock builds.
    std::string nickName;

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void SetLanguage() override;
    void StartUp() override;

    // The status request, the account request and both download waves; `ResetStart` forces a guest
    // login. Ends with the play button shown, or early on a status other than online.
    engine::Routine CheckUser(bool ResetStart);
    // Start path 1: into a campaign battle for a new player, else the lobby.
    void FirstTest_8_22();
    // The extra requests of start path 1 for a player who has not played the first tutorial battle.
    void FirstSoftNetwork();
    // A new guest account, its download, then start path 1.
    engine::Routine ResetStart();

    // Developer shortcuts, for a control of the scene; nothing in the game calls them.
    engine::Routine PassTutorial();
    void TutorialPass();
    engine::Routine ContentUnLockCheat();
    void TutorialPassBtn();

private:
    void PlayPressed();
    void SetResetInteractable(bool interactable) const;
    // The nickname panel shows the account's nickname, when it has one.
    void ShowNickName();
    engine::Button* Button(std::size_t index) const;
};
