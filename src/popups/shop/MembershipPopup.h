#pragma once

#include "ui/SimpleUI.h"

// The membership screen: a popup with no behaviour of its own beyond the popup base's start-up; its
// buttons do nothing.
class MembershipPopup : public SimpleUI {};
