#pragma once
// The title screen with its sub-screens.
void LoadTitleImages();
void ResetTitle();
void UpdateTitle();
