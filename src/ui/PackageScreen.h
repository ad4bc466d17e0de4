#pragma once

// The package window as the lobby top bar opens it: on one of its tabs (0 the beginner package).
class PackageScreen {
public:
    virtual ~PackageScreen() = default;

    virtual void SetOpenPopUp(int index) = 0;
};
