#pragma once

// What the stage screens ask of the lobby's top bar, which the scene object "UserManager" carries.
class LobbyTopBar {
public:
    virtual ~LobbyTopBar() = default;

    // 0 shows the energy purchase panel, 1 the gem purchase panel.
    virtual void SetOpenEnterGoods(int type) = 0;
    // Shows the account and currency values again.
    virtual void UserUISetting() = 0;
};
