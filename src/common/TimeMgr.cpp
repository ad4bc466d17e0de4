/*
 * Fills the countdown list with TimerCount default entries at construction.
 */
#include "common/TimeMgr.h"

TimeMgr::TimeMgr() : simpleTimes(TimerCount) {}
