/*
 * Stops and restarts the clock by counting pauses.
 */
#include "common/MyTime.h"

void MyTime::SetTimeZero() {
    timeScale = 0.0f;
    ++zeroTimeCount;
}

void MyTime::SetTimeOne() {
    --zeroTimeCount;
    // A surplus release reaches -1 here and is put back to 0.
    if (zeroTimeCount <= 0) SetTimeReset();
}

void MyTime::SetTimeReset() {
    timeScale = 1.0f;
    zeroTimeCount = 0;
}
