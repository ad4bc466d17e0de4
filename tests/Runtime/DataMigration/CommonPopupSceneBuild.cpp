// The common popup's test layout, built into this test program too (each test folder is its own
// program and that builder lives with the popup's tests).
#include "Runtime/UI/CommonPopupScene.cpp"
