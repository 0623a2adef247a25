#pragma once

#include "app/tick_clock.h"

// The tick clock the idle callback measures with.
extern TickClock tickClock;

void onDisplay();
void onReshape(int width, int height);
void onKey(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
void onIdle();
