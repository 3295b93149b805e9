#pragma once
// Stage play: the scene function of CurrentScene 5.
void UpdateStageScene();
