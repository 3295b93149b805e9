#pragma once
// The options screen: the three volumes, the way to the key configuration, texture filtering.

extern int optionsRow;  // 0 music, 1 sound effects, 2 voices, 3 key configuration, 4 filter, 5 back

void UpdateConfig();
void DrawConfig();
// The panel that the options and the key configuration share (slot 2).
void DrawConfigPanel();
